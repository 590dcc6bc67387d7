// The viewer window filled with the chosen file: a picture reduced into the viewer's area or at
// its real size, or a text. A file chosen in the list is read from disk again; a file just saved
// is shown from what the save wrote.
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
  // A text file chosen while pictures are shown leaves the area as it is.
  if (const TFileFormat format = ShownFormat(); format != TFileFormat::Text) {
    const std::unique_ptr<TGraphic> picture = NewPicture(format);
    picture->LoadFromFile(*path);
    ShowPictureInViewerArea(std::make_shared<const TBitmap>(picture->ClipboardBitmap()));
  }
  g.Show();
}

// A picture already in memory (a file just saved) under its path.
void TStart::ShowPictureInViewer(const std::string& path,
                                 const std::shared_ptr<const TBitmap>& picture) {
  TGraph& g = *Graph;
  g.ShowPictureArea(true);
  g.Label1.SetCaption(path);
  ShowPictureInViewerArea(picture);
  g.Show();
}

// A picture at the viewer's size: reduced into the area, or at its own size with the scroll
// box's bars. The size button is offered only for a picture larger than the area; in real-size
// mode it keeps what the last thumbnail fit decided.
void TStart::ShowPictureInViewerArea(const std::shared_ptr<const TBitmap>& picture) {
  TGraph& g = *Graph;
  const int w = picture->GetWidth(), h = picture->GetHeight();
  g.Label2.SetCaption(PictureSizeText(w, h));
  int shownW = w, shownH = h;
  if (!N12.Checked()) FitThumbnail(TGraph::kBox, w, h, shownW, shownH);
  g.Image1.SetBounds(0, 0, shownW, shownH);
  g.Image1.SetPicture(picture);
  if (w <= TGraph::kBox && h <= TGraph::kBox) g.Button2.SetEnabled(false);
}

void TStart::Memo1Click(TObject*) {
  const std::optional<std::string> path = ChosenPathForViewer();
  if (!path) return;
  ShowTextInViewer(*path, TextLines(ReadFileBytes(*path)));
}

void TStart::ShowTextInViewer(const std::string& path, const std::vector<std::string>& lines) {
  TGraph& g = *Graph;
  g.ShowPictureArea(false);
  g.Button2.SetEnabled(false);
  g.Label1.SetCaption(path);
  g.Label2.SetCaption("");
  g.Memo1.SetLines(lines);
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
