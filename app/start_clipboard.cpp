// The reaction to a change of the clipboard: the indicator, the save button's look, and the
// automatic save when the change matches the chosen target; emptying the clipboard.
#include <functional>

#include "app/clipread.h"
#include "app/fileformat.h"
#include "app/start.h"
#include "forms/thumbnail.h"
#include "imaging/clipdib.h"
#include "ui/application.h"
#include "ui/clipbrd.h"
#include "ui/platform.h"

// Whether this failure to read the clipboard was reported for this copy already: the same
// failure announced again within the moment is that copy again (a bridge to another clipboard
// announces one copy twice), and is not shown a second time.
bool TStart::ReportedAlready(const std::exception& failure) {
  const std::size_t signature = std::hash<std::string>{}(failure.what());
  const auto now = Application().Platform().Now();
  if (unreadable_.Repeats(signature, now)) return true;
  unreadable_.Saved(signature, now);
  return false;
}

// The clipboard's picture, or none when it cannot be read: the failure is raised (and shown) once
// for a copy. A picture that cannot be read right after a copy was saved is that copy announced
// again by the bridge after the program emptied the clipboard (its data is gone): not a copy of
// its own to report.
std::shared_ptr<const TBitmap> TStart::ReadPictureOnce() {
  try {
    return ReadClipboardPicture(Clipboard());
  } catch (const std::exception& e) {
    if (repeats_.Recent(Application().Platform().Now()) || ReportedAlready(e)) return nullptr;
    throw;
  }
}

// The picture as a thumbnail of the size shows it, made at that size: one with transparency
// over the window's colour. Painting a thumbnail then never reads a big picture.
std::shared_ptr<const TBitmap> TStart::OverBackground(const TBitmap& picture,
                                                      const TThumbSize& shown) const {
  return std::make_shared<const TBitmap>(OverColour(picture, Color(), shown.width, shown.height));
}

// The clipboard's picture taken as it is for the saving thread, or none when it cannot be read;
// reported as ReadPictureOnce reports.
std::optional<TTakenPicture> TStart::TakePictureOnce() {
  try {
    return TakeClipboardPicture(Clipboard());
  } catch (const std::exception& e) {
    if (repeats_.Recent(Application().Platform().Now()) || ReportedAlready(e)) return std::nullopt;
    throw;
  }
}

// The clipboard indicator's picture, and the content box's while a copy is saved.
void TStart::SetClipThumbnail(const TBitmap& picture) {
  State.clipThumbnail =
      OverBackground(picture, FitThumbnail(kClipBox, picture.GetWidth(), picture.GetHeight()));
}

void TStart::SetContentToPicture(const TBitmap& picture) {
  const TThumbSize shown = FitThumbnail(kSaveBox, picture.GetWidth(), picture.GetHeight());
  State.SetContentPicture(OverBackground(picture, shown), shown.width, shown.height);
}

void TStart::ClipboardChange(TObject*) {
  TClipboard& clipboard = Clipboard();
  // A private copy shows as nothing, and nothing of it is kept.
  const bool secret = IsPrivateCopy(clipboard);
  TCopyOnClipboard copy;
  copy.kind = secret ? TClipKind::Empty : KindOfClipboard(clipboard, State.richText);
  copy.sequence = clipboard.SequenceNumber();
  const bool text = copy.kind == TClipKind::Text;
  const bool picture = copy.kind == TClipKind::Picture;
  const bool saving =
      State.autoSave && !secret && !IsOwnCopy(copy.sequence) &&
      (picture ? TakesPictures(State.autoTarget) : text && TakesTexts(State.autoTarget));
  // The copy taken already, announced again with no change between (a bridge to another
  // clipboard may announce one change twice, the second inside the handling of the first): the
  // clipboard is not read again for it, nor the copy saved twice.
  const bool takenAlready = saving && takenSequence_ == copy.sequence;
  State.clipKind = copy.kind;
  if (takenAlready) return;
  State.clipThumbnail = nullptr;
  TakeTitle(text);
  if (picture && saving) {
    // Taken as it is for the save; the indicator shows it once it is decoded and written.
    copy.picture = TakePictureOnce();
    if (!copy.picture) return;
    if (copy.picture->bitmap) SetClipThumbnail(*copy.picture->bitmap);
  } else if (picture) {
    const std::shared_ptr<const TBitmap> bitmap = ReadPictureOnce();
    if (!bitmap) return;
    SetClipThumbnail(*bitmap);
  }
  // A private copy may still be saved by a click, after a question.
  State.saveEnabled = State.clipHolds = picture || text || secret;
  if (!State.autoSave || secret) return;
  if (text) ChangeFormat(TFileFormat::Text);
  if (saving) SaveCopy(std::move(copy), TSaveHow::Automatic);
}

// Whether the change is the program's own copy of a file back onto the clipboard: it was saved
// already, and saving it automatically would make a second file of it.
bool TStart::IsOwnCopy(std::uint32_t sequence) {
  if (puttingOwnCopy_) ownCopySequence_ = sequence;
  return ownCopySequence_ == sequence;
}

// The first words of a copied text, for a base string that names files by them: the shown name
// follows the copy. A private copy is never read; a text that cannot be read names nothing.
void TStart::TakeTitle(bool text) {
  if (!UsesTitleField(State.baseName)) return;
  State.clipTitle.clear();
  if (text) {
    try {
      if (const std::optional<TClipText> clip = ReadClipboardText(Clipboard()))
        State.clipTitle = TitleOfClip(*clip);
    } catch (const ETextTooLarge&) {
      // said when it is saved
    }
  }
  RefreshName();
}

std::string TStart::TitleOfClip(const TClipText& clip) const {
  return TitleOfText(clip.unicode ? clip.text : Application().Platform().FromAnsi(clip.text));
}

void TStart::EmptyClipboardClick(TObject*) { Clipboard().Clear(); }
