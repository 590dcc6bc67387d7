#include "forms/graph.h"

#include <cstdio>
#include <string>

#include "forms/thumbnail.h"

TGraph* Graph = nullptr;

const char* SizeButtonCaption(bool realSize) { return realSize ? "縮小サイズ" : "実大サイズ"; }

std::string PictureSizeText(int width, int height) {
  return std::to_string(width) + "×" + std::to_string(height) + " ピクセル";
}

TGraph::TGraph() : TForm("Graph") {
  SetCaption("ファイルビュー");
  SetBounds(478, 67, 640, 718);  // the outer size: the client area is what the frame leaves
  SetColor(12701433);
  SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clWindowText});
  Label1.SetBounds(24, 16, 592, 13);
  Label1.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clNavy});
  Memo1.SetBounds(16, 40, kBox, kBox);
  Memo1.SetFont(TFont{"ＭＳ ゴシック", 13, true, clWindowText});
  Memo1.ScrollBars = TScrollStyle::ssVertical;
  Memo1.SetColor(clWindow);
  Memo1.SetLines({"Memo1"});
  Memo1.AccessibleName = "内容";
  ScrollBox1.SetBounds(16, 40, kBox, kBox);
  Image1.SetBounds(0, 0, kBox, kBox);
  Image1.SetStretch(true);
  ScrollBox1.AccessibleName = Image1.AccessibleName = "画像";
  Label3.SetBounds(72, 656, 110, 13);
  Label3.SetCaption("画像サイズ (w×h)");
  Label3.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clTeal});
  Label2.SetBounds(200, 656, 160, 13);
  Label2.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clNavy});
  Label4.SetBounds(72, 672, 84, 13);
  Label4.SetCaption("ファイルサイズ");
  Label4.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clTeal});
  Label5.SetBounds(200, 672, 160, 13);
  Label5.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clNavy});
  Button2.SetBounds(376, 659, 75, 25);
  Button2.SetCaption(SizeButtonCaption(false));
  Button2.OnClick = [this](TObject* sender) { Button2Click(sender); };
  Button1.SetBounds(480, 659, 75, 25);
  Button1.SetCaption("閉じる(&C)");
  Button1.OnClick = [this](TObject* sender) { Button1Click(sender); };
}

void TGraph::ShowPictureArea(bool picture) {
  Memo1.SetVisible(!picture);
  ScrollBox1.SetVisible(picture);
  Image1.SetVisible(picture);
  Label3.SetVisible(picture);
}

void TGraph::Button2Click(TObject*) {
  SetRealSize(!realSize_);
  if (OnRealSizeChange) OnRealSizeChange(&Button2);
}

void TGraph::SetRealSize(bool value) {
  realSize_ = value;
  Button2.SetCaption(SizeButtonCaption(realSize_));
  if (picture_ && Image1.Visible()) LayOutPicture();
}

void TGraph::ShowPicture(const std::string& path, std::shared_ptr<const TBitmap> picture) {
  ShowPictureArea(true);
  Label1.SetCaption(path);
  if (picture) {
    picture_ = std::move(picture);
    LayOutPicture();
  }
  Show();
}

// The picture at the mode's size: reduced into the area, or its own with the scroll box's bars.
void TGraph::LayOutPicture() {
  const int w = picture_->GetWidth(), h = picture_->GetHeight();
  Label2.SetCaption(PictureSizeText(w, h));
  const TThumbSize shown = realSize_ ? TThumbSize{w, h} : FitThumbnail(kBox, w, h);
  Image1.SetBounds(0, 0, shown.width, shown.height);
  Image1.SetPicture(picture_);
  Button2.SetEnabled(ReducedInto(kBox, w, h));
}

void TGraph::ShowText(const std::string& path, const std::vector<std::string>& lines) {
  ShowPictureArea(false);
  Button2.SetEnabled(false);
  Label1.SetCaption(path);
  Label2.SetCaption("");
  Memo1.SetLines(lines);
  Show();
}

void TGraph::ShowFileLength(long length) { Label5.SetCaption(FileSizeText(length)); }

std::string FileSizeText(long length) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%ld", length);
  const std::string n(digits);
  const std::size_t count = n.size();
  const std::size_t k = count % 3 == 0 ? 2 : count % 3 == 1 ? 0 : 1;
  std::string grouped;
  for (std::size_t p = 0; p < count; ++p) {
    grouped += n[p];
    if (count > 3 && p % 3 == k && p < count - 1) grouped += ',';
  }
  return grouped + " バイト";
}

void TGraph::Button1Click(TObject*) {
  if (OnCloseButton) OnCloseButton(&Button1);
  Close();
}
