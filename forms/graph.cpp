/*
 * Runs the file viewer window. The picture area and the text control occupy the same rectangle,
 * and ShowPictureArea shows one or the other. ShowPicture keeps the bitmap so that a mode change
 * from the size button or SetRealSize can lay it out again. The size and close buttons call back
 * into the main window through OnRealSizeChange and OnCloseButton. The free functions build the
 * button caption and the size texts.
 */
#include "forms/graph.h"

#include <cstdio>
#include <string>

#include "forms/thumbnail.h"

TGraph* Graph = nullptr;

// The caption names the other mode: real size offers reduction, and reduced offers real size.
const char* SizeButtonCaption(bool realSize) { return realSize ? "縮小サイズ" : "実大サイズ"; }

std::string PictureSizeText(int width, int height) {
  return std::to_string(width) + "×" + std::to_string(height) + " ピクセル";
}

TGraph::TGraph() : TForm("Graph") {
  SetCaption("ファイルビュー");
  SetBounds(478, 67, 640, 718);  // the outer size: the client area is what the frame leaves
  SetColor(12701433);
  SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clWindowText});
  FilePath.SetBounds(24, 16, 592, 13);
  FilePath.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clNavy});
  TextView.SetBounds(16, 40, kBox, kBox);
  TextView.SetFont(TFont{"ＭＳ ゴシック", 13, true, clWindowText});
  TextView.ScrollBars = TScrollStyle::ssVertical;
  TextView.SetColor(clWindow);
  TextView.SetLines({"Memo1"});
  TextView.AccessibleName = "内容";
  // Same bounds as TextView; the two are never visible together.
  PictureScroller.SetBounds(16, 40, kBox, kBox);
  Picture.SetBounds(0, 0, kBox, kBox);
  Picture.SetStretch(true);
  PictureScroller.AccessibleName = Picture.AccessibleName = "画像";
  PictureSizeCaption.SetBounds(72, 656, 110, 13);
  PictureSizeCaption.SetCaption("画像サイズ (w×h)");
  PictureSizeCaption.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clTeal});
  PictureSize.SetBounds(200, 656, 160, 13);
  PictureSize.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clNavy});
  FileSizeCaption.SetBounds(72, 672, 84, 13);
  FileSizeCaption.SetCaption("ファイルサイズ");
  FileSizeCaption.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clTeal});
  FileSize.SetBounds(200, 672, 160, 13);
  FileSize.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clNavy});
  SizeButton.SetBounds(376, 659, 75, 25);
  SizeButton.SetCaption(SizeButtonCaption(false));
  SizeButton.OnClick = [this](TObject* sender) { SizeButtonClick(sender); };
  CloseButton.SetBounds(480, 659, 75, 25);
  CloseButton.SetCaption("閉じる(&C)");
  CloseButton.OnClick = [this](TObject* sender) { CloseButtonClick(sender); };
}

void TGraph::ShowPictureArea(bool picture) {
  TextView.SetVisible(!picture);
  PictureScroller.SetVisible(picture);
  Picture.SetVisible(picture);
  PictureSizeCaption.SetVisible(picture);
}

void TGraph::SizeButtonClick(TObject*) {
  // The mode is switched before the callback, so the callback already sees the new RealSize().
  SetRealSize(!realSize_);
  if (OnRealSizeChange) OnRealSizeChange(&SizeButton);
}

void TGraph::SetRealSize(bool value) {
  realSize_ = value;
  SizeButton.SetCaption(SizeButtonCaption(realSize_));
  // Lays out again only when a picture is held and shown; in text mode the new mode waits for the
  // next picture.
  if (picture_ && Picture.Visible()) LayOutPicture();
}

void TGraph::ShowPicture(const std::string& path, std::shared_ptr<const TBitmap> picture) {
  ShowPictureArea(true);
  FilePath.SetCaption(path);
  // Without a picture, the previous bitmap and its layout stay.
  if (picture) {
    picture_ = std::move(picture);
    LayOutPicture();
  }
  Show();
}

// The picture at the mode's size: reduced into the area, or its own with the scroll box's bars.
void TGraph::LayOutPicture() {
  const int w = picture_->GetWidth(), h = picture_->GetHeight();
  PictureSize.SetCaption(PictureSizeText(w, h));
  const TThumbSize shown = realSize_ ? TThumbSize{w, h} : FitThumbnail(kBox, w, h);
  Picture.SetBounds(0, 0, shown.width, shown.height);
  Picture.SetPicture(picture_);
  // Offered only when ReducedInto reports that the reduced size differs for this box.
  SizeButton.SetEnabled(ReducedInto(kBox, w, h));
}

void TGraph::ShowText(const std::string& path, const std::vector<std::string>& lines) {
  ShowPictureArea(false);
  SizeButton.SetEnabled(false);
  FilePath.SetCaption(path);
  PictureSize.SetCaption("");
  TextView.SetLines(lines);
  Show();
}

void TGraph::ShowFileLength(long length) { FileSize.SetCaption(FileSizeText(length)); }

std::string FileSizeText(long length) {
  char digits[24];
  // 24 characters hold any 64-bit long with its sign.
  std::snprintf(digits, sizeof digits, "%ld", length);
  const std::string n(digits);
  const std::size_t count = n.size();
  // k places commas after digits at positions p with p % 3 == k. For example, 7 digits give k 0
  // and "1,234,567", 6 digits give k 2 and "123,456", and 3 or fewer digits get no comma.
  const std::size_t k = count % 3 == 0 ? 2 : count % 3 == 1 ? 0 : 1;
  std::string grouped;
  for (std::size_t p = 0; p < count; ++p) {
    grouped += n[p];
    if (count > 3 && p % 3 == k && p < count - 1) grouped += ',';
  }
  return grouped + " バイト";
}

void TGraph::CloseButtonClick(TObject*) {
  if (OnCloseButton) OnCloseButton(&CloseButton);
  Close();
}
