#include "forms/graph.h"

TGraph* Graph = nullptr;

TGraph::TGraph() : TForm("Graph") {
  SetCaption("ファイルビュー");
  SetBounds(478, 67, 640, 718);  // the outer size: the client area is what the frame leaves
  SetColor(12701433);
  SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clWindowText});
  Label4.SetBounds(72, 672, 84, 13);
  Label4.SetCaption("ファイルサイズ");
  Label4.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clTeal});
  Label5.SetBounds(200, 672, 120, 13);
  Label5.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clNavy});
  Button2.SetBounds(376, 659, 75, 25);
  Button2.SetCaption("実大サイズ");
  Button1.SetBounds(480, 659, 75, 25);
  Button1.SetCaption("閉じる(&C)");
  Button1.OnClick = [this](TObject*) { Close(); };
}
