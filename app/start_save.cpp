// Saving the clipboard into the next numbered file: the one path by which files are written.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/start.h"
#include "imaging/jpegimage.h"
#include "imaging/stream.h"
#include "png/pngobject.h"
#include "ui/application.h"
#include "ui/clipbrd.h"
#include "ui/paths.h"

namespace {

enum class ClipKind { Empty, Text, Picture };

ClipKind KindOfClipboard() {
  TClipboard& clipboard = Clipboard();
  if (clipboard.HasFormat(TClipFormat::Bitmap)) return ClipKind::Picture;
  if (clipboard.HasFormat(TClipFormat::Text)) return ClipKind::Text;
  return ClipKind::Empty;
}

// The text taken from the clipboard holds at most this many bytes (a buffer of 1,000,000 with
// its zero byte).
constexpr std::size_t kTextBuffer = 1000000;

// What is saved, as one number: a copy of the same content gives the same one. A picture
// counts by its colours, whatever depth it comes in (the unused fourth byte of a 32-bit picture
// may differ between two offers of the same copy).
std::size_t Signature(const TBitmap* picture, const std::string& text) {
  if (!picture) return std::hash<std::string>{}(text) ^ 0x5A5A;
  const int bits = picture->BitsPerPixel() <= 8 ? picture->BitsPerPixel() : 24;
  const std::vector<std::uint8_t> pixels = picture->BottomUpPixels(bits);
  const std::string_view view(reinterpret_cast<const char*>(pixels.data()), pixels.size());
  return std::hash<std::string_view>{}(view) ^ static_cast<std::size_t>(picture->GetWidth());
}

void WritePicture(int format, const std::shared_ptr<const TBitmap>& bitmap,
                  const std::string& path) {
  switch (format) {
    case 0: {
      TJPEGImage jpeg;
      jpeg.Assign(bitmap);
      jpeg.SaveToFile(path);
      break;
    }
    case 1: {
      TPNGObject png;
      png.Assign(*bitmap);
      png.SaveToFile(path);
      break;
    }
    default:
      bitmap->SaveToFile(path);
  }
}

}  // namespace

void TStart::PbBtn1Click(TObject* sender) { PbSaveClick(sender); }
void TStart::PbBtn2Click(TObject* sender) { PbSaveClick(sender); }

// The picture on the clipboard: the one the clipboard reaction read for this very change when
// there is one, else read now.
std::shared_ptr<const TBitmap> TStart::ClipboardPicture() {
  const std::uint32_t sequence = Clipboard().SequenceNumber();
  if (clipPicture_ && sequence != 0 && sequence == clipPictureSequence_) return clipPicture_;
  clipPicture_ = std::make_shared<const TBitmap>(Clipboard().GetBitmap());
  clipPictureSequence_ = sequence;
  return clipPicture_;
}

// A save that finds the name not ready is refused with the name error, unless the change of
// format just said so (`shownBefore`: the count of name errors before it); during automatic
// saving the message shows once until the name is ready again, not for every copy.
bool TStart::RefuseUnreadyName(int shownBefore) {
  if (FNameReady) return false;
  const bool said = nameErrorsShown_ != shownBefore || (inReaction_ && autoNameErrorShown_);
  if (!said) ShowNameError();
  if (inReaction_) autoNameErrorShown_ = true;
  return true;
}

void TStart::SayClipboardEmpty() {
  if (!CBAutoSave.Checked())
    Application().MessageBox("クリップボードには何も保存されていません", "空クリップボード", mbOK);
}

void TStart::PbSaveClick(TObject* sender) {
  Image1.SetVisible(true);
  Image5.SetVisible(false);
  const ClipKind kind = KindOfClipboard();
  const int nameErrors = nameErrorsShown_;
  if (kind == ClipKind::Empty) return SayClipboardEmpty();
  if (kind == ClipKind::Picture && RadioGroup1.ItemIndex() == 3) {
    if (!FAutoSaveOn) {
      Application().MessageBox(
          "クリップボードには画像が保存されていますが，ファイル名の拡張子が画像を示すものになっ"
          "ています",
          "ファイル名エラー", mbOK);
      return;
    }
    // Saved automatically, a picture is written in the format announced for it.
    RadioGroup1.SetItemIndex(FAutoPictureFormat >= 0 && FAutoPictureFormat <= 2 ? FAutoPictureFormat
                                                                                : 1);
  }
  if (kind == ClipKind::Text && RadioGroup1.ItemIndex() != 3) RadioGroup1.SetItemIndex(3);
  if (RefuseUnreadyName(nameErrors)) return;
  std::shared_ptr<const TBitmap> picture;
  std::string text;
  if (kind == ClipKind::Picture) {
    picture = ClipboardPicture();
    ShowInContentBox(picture);
  } else if (!Clipboard().GetTextBuf(kTextBuffer, text)) {
    // Offered, but gone before it could be read (its owner replaced it): there is nothing to
    // save, rather than an empty text file.
    return SayClipboardEmpty();
  }
  const std::size_t signature = inReaction_ ? Signature(picture.get(), text) : 0;
  if (inReaction_ && RepeatsLastAutoSave(signature)) return;
  MakeSavePath();
  if (!MayWrite()) return;
  if (picture)
    WritePicture(RadioGroup1.ItemIndex(), picture, FSavePath);
  else
    WriteText(text);
  if (inReaction_) {
    ++autoSaves_;
    lastAutoSaveSignature_ = signature;
    lastAutoSaveTime_ = std::chrono::steady_clock::now();
  }
  AfterSave(sender);
}

// A bridge to another clipboard (Wine's to the X11 clipboard) may announce one copy twice: the
// same content again, as a new change, within a moment (even nested inside the handling of the
// first), or a change that another one replaced before it could be read. Automatic saving
// writes such a copy once; a copy of the same content a second later is a copy of its own.
bool TStart::RepeatsLastAutoSave(std::size_t signature) const {
  using namespace std::chrono;
  return autoSaves_ > 0 && signature == lastAutoSaveSignature_ &&
         steady_clock::now() - lastAutoSaveTime_ < milliseconds(1000);
}

void TStart::ShowInContentBox(const std::shared_ptr<const TBitmap>& picture) {
  int w = 0, h = 0;
  FitThumbnail(73, picture->GetWidth(), picture->GetHeight(), w, h);
  Image1.SetBounds(Image1.Left(), Image1.Top(), w, h);
  Image1.SetPicture(picture);
}

// An existing file is replaced silently with CBOverWrite, else only when the person says so.
bool TStart::MayWrite() {
  std::error_code ec;
  if (CBOverWrite.Checked() || !std::filesystem::exists(PathFromUtf8(FSavePath), ec)) return true;
  const std::string question = Label1.Caption() + " はすでにあります，上書きしますか？";
  return Application().MessageBox(question, "", mbOKCancel) == mrOk;
}

// The clipboard's 8-bit text and CR LF, nothing else.
void TStart::WriteText(std::string bytes) {
  const std::string shown = Application().Platform().FromAnsi(bytes);
  bytes += "\r\n";
  WriteFileAtomically(FSavePath, bytes.data(), bytes.size());
  Image1.SetVisible(false);
  Image5.SetVisible(false);
  Memo1.SetVisible(true);
  Memo1.SetLines({shown});
}

// Once the file is written: the next number, the new file chosen in the list and previewed,
// the next name, and the clipboard emptied when so set.
void TStart::AfterSave(TObject* sender) {
  const std::string saved = FSavePath;
  if (CBSeque.Checked()) {
    UpDown1.SetPosition(FFileNumber + 1);
    ShowFileNumber();
  }
  FileListBox1.Update();
  const std::string name = Utf8FromPath(PathFromUtf8(saved).filename());
  for (int i = 0; i < FileListBox1.Count(); ++i) {
    if (!SameTextIgnoringCase(FileListBox1.Items()[static_cast<std::size_t>(i)], name)) continue;
    FileListBox1.SetItemIndex(i);
    FileListBox1.SetSelected(i, true);
    FileListBox1Click(sender);
    break;
  }
  RadioGroup1Click(sender);
  UpdateFileName();
  if (N7.Checked()) Clipboard().Clear();
}

void TStart::N7Click(TObject*) {
  N7.SetChecked(!N7.Checked());
  TFont font = Label8.Font();
  font.Color = N7.Checked() ? MakeColor(255, 0, 0) : MakeColor(0, 128, 0);
  Label8.SetFont(font);
}

void TStart::N13Click(TObject*) { Clipboard().Clear(); }
