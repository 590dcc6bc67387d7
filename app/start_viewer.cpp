// The viewer window filled with the chosen file: a picture reduced into the viewer's area or at
// its real size, or a text. The viewer always reads the file from disk again.
#include <memory>
#include <optional>
#include <string>

#include "app/filecontent.h"
#include "app/fileformat.h"
#include "app/start.h"
#include "forms/graph.h"
#include "imaging/stream.h"

// The full path of the chosen file; without one, the copy button goes off.
std::optional<std::string> TStart::ChosenPathForViewer() {
  const int chosen = ChosenFile();
  if (chosen < 0 || !Graph) {
    BtnCopy.SetEnabled(false);
    return std::nullopt;
  }
  return FullPath(FileListBox1.Items()[static_cast<std::size_t>(chosen)]);
}

void TStart::Image1Click(TObject*) {
  const std::optional<std::string> path = ChosenPathForViewer();
  if (!path) return;
  TGraph& g = *Graph;
  g.ShowPictureArea(true);
  g.Label1.SetCaption(*path);
  const TFileFormat format = ShownFormat();
  if (format != TFileFormat::Text) ShowInViewer(format, *path);
  g.Show();
}

// A picture file at the viewer's size: reduced into the area, or at its own size with the
// scroll box's bars. The size button is offered only for a picture larger than the area; in
// real-size mode it keeps what the last thumbnail fit decided.
void TStart::ShowInViewer(TFileFormat format, const std::string& path) {
  TGraph& g = *Graph;
  const std::unique_ptr<TGraphic> picture = NewPicture(format);
  picture->LoadFromFile(path);
  const int w = picture->GetWidth(), h = picture->GetHeight();
  g.Label2.SetCaption(PictureSizeText(w, h));
  int shownW = w, shownH = h;
  if (!N12.Checked()) FitThumbnail(TGraph::kBox, w, h, shownW, shownH);
  g.Image1.SetBounds(0, 0, shownW, shownH);
  g.Image1.SetPicture(std::make_shared<const TBitmap>(picture->ClipboardBitmap()));
  if (w <= TGraph::kBox && h <= TGraph::kBox) g.Button2.SetEnabled(false);
}

void TStart::Memo1Click(TObject*) {
  const std::optional<std::string> path = ChosenPathForViewer();
  if (!path) return;
  TGraph& g = *Graph;
  g.ShowPictureArea(false);
  g.Button2.SetEnabled(false);
  g.Label1.SetCaption(*path);
  g.Label2.SetCaption("");
  g.Memo1.SetLines(TextLines(ReadFileBytes(*path)));
  g.Show();
}

// The mode alone: the picture is not shown again.
void TStart::N12Click(TObject*) {
  N12.SetChecked(!N12.Checked());
  if (Graph) Graph->Button2.SetCaption(SizeButtonCaption(N12.Checked()));
}

// The viewer reaches back into the main window for its mode, its check box and its picture.
void TStart::ConnectViewer() {
  if (!Graph) return;
  Graph->RealSizeMode = &N12;
  Graph->ViewerBox = &CBView;
  Graph->ShowChosenPicture = [this](TObject* sender) { Image1Click(sender); };
}
