#include "app/savejob.h"

#include <exception>
#include <new>
#include <utility>

#include "imaging/bitmap.h"
#include "imaging/systemfile.h"
#include "imaging/utf8path.h"
#include "ui/application.h"

std::size_t SignatureOfJob(const TSaveJob& job) {
  return job.kind == TClipKind::Picture ? SignatureOfTaken(job.picture) : TextSignature(job.text);
}

namespace {

// The next name that names nothing in the folder, for a job whose name was found taken; the
// number it carries is kept in `number`. None, to give up, when the folder's answer is the name
// just refused (the system says it is free, yet will not take it): no loop without end.
TNextFreeName NextFreeName(TSaveJob::TFreeNames& free, int& number) {
  return [&free, &number](const std::string& taken) -> std::optional<std::string> {
    const TNaming& naming = free.naming;
    const std::optional<TNaming::TFreeName> found = naming.FirstFree(
        number, free.style,
        [&](const std::string& name) { return ExistsAt(PathFromUtf8(naming.PathOf(name))); });
    if (!found || naming.PathOf(found->name.name) == taken) return std::nullopt;
    number = found->number;
    free.naming.numberText = NumberText(number, free.style);
    return naming.PathOf(found->name.name);
  };
}

}  // namespace

TSaveDone WriteJob(TSaveJob&& job) {
  TSaveDone done;
  done.number = job.freeNames ? job.freeNames->number : -1;
  try {
    TClipSnapshot clip;
    clip.kind = job.kind;
    if (job.kind == TClipKind::Picture)
      done.picture = clip.picture = DecodeTakenPicture(std::move(job.picture));
    else
      clip.text = std::move(job.text);
    clip.asIs = job.asIs;
    const std::optional<TNextFreeName> next =
        job.freeNames ? std::optional(NextFreeName(*job.freeNames, done.number)) : std::nullopt;
    done.path = WriteClip(clip, job.format, job.path, job.options, next ? &*next : nullptr);
    done.text = std::move(clip.text);
    done.asIs = clip.asIs;
  } catch (const std::bad_alloc&) {
    // A copy too large for the memory left fails alone, with words a person reads.
    done.picture.reset();
    done.error = SNotEnoughMemory;
  } catch (const std::exception& e) {
    done.error = e.what();
  }
  return done;
}
