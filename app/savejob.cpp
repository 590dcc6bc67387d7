#include "app/savejob.h"

#include <exception>
#include <new>
#include <utility>

#include "imaging/bitmap.h"
#include "ui/application.h"

std::size_t SignatureOfJob(const TSaveJob& job) {
  return job.kind == TClipKind::Picture ? SignatureOfTaken(job.picture) : TextSignature(job.text);
}

TSaveDone WriteJob(TSaveJob&& job) {
  TSaveDone done;
  try {
    TClipSnapshot clip;
    clip.kind = job.kind;
    if (job.kind == TClipKind::Picture)
      done.picture = clip.picture = DecodeTakenPicture(std::move(job.picture));
    else
      clip.text = std::move(job.text);
    WriteClip(clip, job.format, job.path, job.options);
    done.text = std::move(clip.text);
  } catch (const std::bad_alloc&) {
    // A copy too large for the memory left fails alone, with words a person reads.
    done.picture.reset();
    done.error = SNotEnoughMemory;
  } catch (const std::exception& e) {
    done.error = e.what();
  }
  return done;
}
