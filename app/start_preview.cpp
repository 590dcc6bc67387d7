// The chosen file of the list: its preview in the content box, its size for the viewer, the
// copy of it back onto the clipboard.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/chosenfile.h"
#include "app/clipread.h"
#include "app/filecontent.h"
#include "app/fileformat.h"
#include "app/start.h"
#include "forms/graph.h"
#include "forms/thumbnail.h"
#include "imaging/clipdib.h"
#include "imaging/stream.h"
#include "imaging/webpimage.h"
#include "png/pngobject.h"
#include "ui/application.h"
#include "ui/clipbrd.h"
#include "ui/paths.h"
#include "ui/platform.h"
#include "ui/unicode.h"

// The selected entry lowest in the list, or -1.
int TStart::ChosenFile() const {
  for (int i = FileList.Count() - 1; i >= 0; --i)
    if (FileList.Selected(i)) return i;
  return -1;
}

void TStart::FileListClick(TObject* sender) {
  const int chosen = ChosenFile();
  State.copyEnabled = chosen >= 0;
  if (chosen < 0) return;
  const std::string path = FullPath(FileList.Items()[static_cast<std::size_t>(chosen)]);
  if (Graph) Graph->ShowFileLength(FileLength(path));
  chosen_.reset();  // a choice is read anew, also the same file chosen again
  const TChosenFile& file = ReadChosen(path);
  if (file.format == TFileFormat::Text) {
    State.SetContentLines(FileTextLines(path, file.text, State.richText));
  } else {
    // As it is drawn: a PNG over white, as the clipboard gets it.
    const TThumbSize shown =
        FitThumbnail(kPreviewBox, file.drawn->GetWidth(), file.drawn->GetHeight());
    State.SetContentPicture(file.drawn, shown.width, shown.height);
  }
  if (!State.viewerFollows) {
    if (Graph) Graph->Hide();
  } else if (file.format == TFileFormat::Text) {
    ContentTextClick(sender);
  } else {
    ContentPictureClick(sender);
  }
}

// The chosen file as it was read when it was chosen; read now when the choice is another file
// or the list shows another format since.
const TChosenFile& TStart::ReadChosen(const std::string& path) {
  if (!chosen_ || chosen_->path != path || chosen_->format != State.ShownFormat())
    chosen_ = ReadChosenFile(path, State.ShownFormat());
  return *chosen_;
}

// The file just saved, chosen in the list, previewed (and shown in the viewer when it is on)
// from what the save wrote: the file is not read back. A picture shows as its file does, over
// white where it has transparency; a text as its file's lines.
void TStart::PreviewSaved(const TClipSnapshot& clip, const std::string& path) {
  chosen_.reset();  // the saved file is read only when the viewer or the copy needs it
  if (Graph) Graph->ShowFileLength(FileLength(path));
  if (!clip.picture) {
    const std::string bytes = clip.asIs ? clip.text : clip.text + "\r\n";
    const std::vector<std::string> lines =
        FileTextLines(path, {bytes.begin(), bytes.end()}, clip.asIs);
    State.SetContentLines(lines);
    if (State.viewerFollows && Graph) Graph->ShowText(path, lines);
  } else {
    const std::shared_ptr<const TBitmap>& picture = clip.picture;
    const TThumbSize shown = FitThumbnail(kPreviewBox, picture->GetWidth(), picture->GetHeight());
    State.SetContentPicture(Opaque(picture, shown.width, shown.height), shown.width, shown.height);
    if (State.viewerFollows && Graph) Graph->ShowPicture(path, Opaque(picture));
  }
  if (!State.viewerFollows && Graph) Graph->Hide();
}

// Only the chosen file is copied: a picture as the bitmap its class hands over (a PNG with
// transparency first as itself and as a DIB with alpha, for the programs that take those), a
// text file as its text. Every form is made from the file before the clipboard is touched, so a
// file that cannot be read (gone, damaged, too large) leaves what the person had copied; then
// the clipboard is emptied and filled at once, one change like any other.
void TStart::CopyBackClick(TObject*) {
  State.copyEnabled = false;
  const int chosen = ChosenFile();
  if (chosen < 0) return;
  const TChosenFile& file =
      ReadChosen(FullPath(FileList.Items()[static_cast<std::size_t>(chosen)]));
  if (file.format == TFileFormat::Text) {
    PutOwnCopy(TextFileContent(file));
    return;
  }
  TClipContent content;
  if (const auto* png = dynamic_cast<const TPNGObject*>(file.picture.get());
      png && png->GetTransparent()) {
    content.blocks.emplace_back(TClipFormat::Png, ReadFileBytes(file.path));
    content.blocks.emplace_back(TClipFormat::DibV5, DibV5Of(png->AlphaBitmap()));
  }
  // A WebP picture with alpha goes as a PNG and a DIB with alpha, as a transparent PNG does:
  // the forms other programs take transparency in.
  if (const auto* webp = dynamic_cast<const TWebPImage*>(file.picture.get());
      webp && webp->HasAlpha()) {
    content.blocks.emplace_back(TClipFormat::Png, PngBytes(webp->Bitmap()));
    content.blocks.emplace_back(TClipFormat::DibV5, DibV5Of(webp->Bitmap()));
  }
  content.bitmap = file.drawn;
  PutOwnCopy(content);
}

// The program's own copy: its change is known as the program's (announced while it is put, or
// by its count afterwards), and automatic saving leaves it alone. A click still saves it.
void TStart::PutOwnCopy(const TClipContent& content) {
  {
    const TScopedFlag putting(puttingOwnCopy_);
    Clipboard().Put(content);
  }
  ownCopySequence_ = Clipboard().SequenceNumber();
}

// A text file for the clipboard: its text, and a rich form's file (with the option on) in its
// own form besides, so that it pastes rich where rich is taken.
TClipContent TStart::TextFileContent(const TChosenFile& file) {
  const TRichForm form = State.richText ? RichFormOfName(file.path) : TRichForm::None;
  if (form == TRichForm::None) {
    State.contentLines = TextLines(file.text);
    return TextContent(file.text);
  }
  const std::string bytes(file.text.begin(), file.text.end());
  const std::string text = TextOfRichFile(form, bytes);
  State.contentLines = ShownLines(text);
  TClipContent content = TextContent({text.begin(), text.end()});
  const std::string rich = form == TRichForm::Html ? HtmlClipOfDocument(bytes) : std::string(bytes);
  content.blocks.emplace_back(form == TRichForm::Html ? TClipFormat::Html : TClipFormat::Rtf,
                              std::vector<std::uint8_t>(rich.begin(), rich.end()));
  return content;
}

// A text file's text for the clipboard, up to its first zero byte: the file's own bytes as the
// 8-bit text when it is in the code page (as always), and every character as UTF-16.
TClipContent TStart::TextContent(const std::vector<std::uint8_t>& bytes) const {
  TPlatform& platform = Application().Platform();
  const std::string raw(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0));
  const std::string text = TextOfFile(raw, platform);
  const bool codePage = text == platform.FromAnsi(raw);
  std::u16string units = Utf16FromUtf8(text);
  units += u'\0';
  std::vector<std::uint8_t> wide(units.size() * 2);
  std::memcpy(wide.data(), units.data(), wide.size());
  TClipContent content;
  content.text = codePage ? raw : platform.ToAnsi(text);
  content.blocks.emplace_back(TClipFormat::UnicodeText, std::move(wide));
  return content;
}
