#pragma once
// One copy on its way to its file: what the window took from the clipboard and where it goes,
// and the saving thread's account of it. The window decides everything about the job; writing
// it only decodes, encodes and writes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/clipread.h"
#include "app/clipsave.h"
#include "app/fileformat.h"
#include "app/naming.h"

class TBitmap;

struct TSaveJob {
  TClipKind kind = TClipKind::Empty;
  TTakenPicture picture;  // a picture as the clipboard held it
  std::string text;       // a text file's bytes
  bool asIs = false;      // a rich text's bytes, written as they are
  TFileFormat format = TFileFormat::Png;
  std::string path;
  TSaveOptions options;
  // A save that must not replace a file (every automatic one, and a click nobody agreed to
  // replace with): the naming it was named by and its number, from which the next free name
  // is found when its own is taken at the moment of writing. None: the file may be replaced.
  struct TFreeNames {
    TNaming naming;
    int number = 0;
    TNumberStyle style = TNumberStyle::TwoDigits;
  };
  std::optional<TFreeNames> freeNames;
  // The bytes the job holds while it waits.
  std::size_t Size() const { return picture.Size() + text.size(); }
};

// A job written, or why not. `ticket` is the one its handing over gave.
struct TSaveDone {
  std::uint64_t ticket = 0;
  std::shared_ptr<const TBitmap> picture;  // the picture decoded, for the preview
  std::string text;                        // the text file's bytes written, for the preview
  bool asIs = false;                       // a rich text's file
  std::optional<std::string> error;        // the failure's text: nothing was written
  // Where it was written, and the number that name carries: another than the job's when its
  // name was taken at the moment of writing.
  std::string path;
  int number = -1;
};

// What the job writes, as one number: one copy announced twice gives the same one.
std::size_t SignatureOfJob(const TSaveJob& job);

// Decodes the picture (its taken bytes let go as soon as it is read) and writes the file in
// one step, as WriteClip does; a failure of either is told, not raised.
TSaveDone WriteJob(TSaveJob&& job);
