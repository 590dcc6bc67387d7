// The reaction to a change of the clipboard: the indicator, the save button's look, and the
// automatic save when the change matches the chosen target.
#include <chrono>
#include <functional>
#include <string_view>

#include "app/start.h"
#include "ui/clipbrd.h"

namespace {

// What the clipboard holds, as one number: a copy of the same content gives the same one.
std::size_t ContentSignature(const TBitmap* picture) {
  if (!picture) return std::hash<std::string>{}(Clipboard().GetTextBuf(1000000)) ^ 0x5A5A;
  const std::string_view bits(reinterpret_cast<const char*>(picture->Bits.data()),
                              picture->Bits.size());
  return std::hash<std::string_view>{}(bits) ^ static_cast<std::size_t>(picture->GetWidth()) ^
         (static_cast<std::size_t>(picture->BitsPerPixel()) << 20);
}

}  // namespace

// A bridge to another clipboard (Wine's to the X11 clipboard) may announce one copy twice: the
// same content again, as a new change, within a moment (even nested inside the handling of the
// first). Automatic saving writes such a copy once; a copy of the same content a second later
// is a copy of its own.
bool TStart::RepeatsLastAutoSave(std::size_t signature) const {
  using namespace std::chrono;
  return autoSaves_ > 0 && signature == lastAutoSaveSignature_ &&
         steady_clock::now() - lastAutoSaveTime_ < milliseconds(1000);
}

void TStart::CwClipDetector1ClipChange(TObject* sender) {
  TClipboard& clipboard = Clipboard();
  bool text = clipboard.HasFormat(TClipFormat::Text);
  const bool picture = clipboard.HasFormat(TClipFormat::Bitmap);
  if (picture) text = false;
  Image2.SetVisible(picture);
  Image3.SetVisible(text);
  Image4.SetVisible(!picture && !text);
  std::shared_ptr<const TBitmap> bitmap;
  if (picture) {
    // Read once for this change: the save uses the same picture.
    bitmap = ClipboardPicture();
    int w = 0, h = 0;
    FitThumbnail(45, bitmap->GetWidth(), bitmap->GetHeight(), w, h);
    Image2.SetBounds(Image2.Left(), Image2.Top(), w, h);
    Image2.SetPicture(bitmap);
  }
  PbSave.SetEnabled(picture || text);
  PbSave.SetColor(picture || text ? clRed : clSilver);
  if (!FAutoSaveOn) return;
  if (text) RadioGroup1.SetItemIndex(3);
  const bool save = N11.Checked() || (N9.Checked() && picture) || (N10.Checked() && text);
  if (!save) return;
  const std::size_t signature = picture || text ? ContentSignature(bitmap.get()) : 0;
  if ((picture || text) && RepeatsLastAutoSave(signature)) return;
  const int savedBefore = filesSaved_;
  struct Reaction {
    bool& flag;
    bool outer;
    ~Reaction() { flag = outer; }
  } reaction{inReaction_, inReaction_};
  inReaction_ = true;
  PbSaveClick(sender);
  if (filesSaved_ == savedBefore) return;
  ++autoSaves_;
  lastAutoSaveSignature_ = signature;
  lastAutoSaveTime_ = std::chrono::steady_clock::now();
}
