#pragma once
// The save of what the clipboard holds: which format it goes in, the bytes of the file, the one
// atomic write, and whether an automatic save would repeat the one just made. No controls: the
// main window asks these and shows the outcome.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "app/fileformat.h"
#include "imaging/stream.h"

class TBitmap;

enum class TClipKind { Empty, Text, Picture };

// What a save writes: the picture as read from the clipboard, or its 8-bit text.
struct TClipSnapshot {
  TClipKind kind = TClipKind::Empty;
  std::shared_ptr<const TBitmap> picture;
  std::string text;
  bool asIs = false;  // a rich text's file: its bytes written as they are, no line end added
};

// The format a save of `kind` is written in, decided before anything is read.
struct TSaveTarget {
  enum class TRefusal { None, Empty, PictureAsText };
  TRefusal refusal = TRefusal::None;
  std::optional<TFileFormat> format;  // the format to switch to first, when not the chosen one
};
// A text always goes in the text format. A picture cannot go in the text format when the user
// saves it; saved automatically, it goes in the picture format announced for automatic saving.
TSaveTarget TargetOfSave(TClipKind kind, std::optional<TFileFormat> chosen, bool autoSaveOn,
                         int autoPictureFormat);

// Writes the snapshot as a file of the format: a picture encoded, a text as its bytes and CR LF.
// The file is made beside `path` and replaces it in one step (a failure leaves an old file as
// it was); failures are the stream's exceptions. With `next` it never replaces a file: a name
// found taken when the file is to take it gives way to the one `next` gives. The path written.
std::string WriteClip(const TClipSnapshot& clip, TFileFormat format, const std::string& path,
                      const TSaveOptions& options, const TNextFreeName* next = nullptr);

// What is saved, as one number: a copy of the same content gives the same one. A picture counts
// by its colours, whatever depth it comes in (the unused fourth byte of a 32-bit picture may
// differ between two offers of the same copy).
std::size_t ContentSignature(const TClipSnapshot& clip);
// The same for a text file's bytes.
std::size_t TextSignature(const std::string& text);

// A bridge to another clipboard (Wine's to the X11 clipboard) may announce one copy twice: the
// same content again, as a new change, within a moment (even nested inside the handling of the
// first). Automatic saving writes such a copy once; the same content a second later is a copy
// of its own.
class TRepeatFilter {
 public:
  using TTime = std::chrono::steady_clock::time_point;
  static constexpr std::chrono::milliseconds kWindow{1000};
  bool Repeats(std::size_t signature, TTime now) const {
    return saved_ && signature == signature_ && now - time_ < kWindow;
  }
  // Whether a copy was handled within the moment before `now`.
  bool Recent(TTime now) const { return saved_ && now - time_ < kWindow; }
  // The copy handled last, and when.
  void Saved(std::size_t signature, TTime now) {
    saved_ = true;
    signature_ = signature;
    time_ = now;
  }

 private:
  bool saved_ = false;
  std::size_t signature_ = 0;
  TTime time_;
};
