// The viewer window given the chosen file: a picture or a text, read from disk. A file just saved
// is given from what the save wrote (see the preview).
#include <memory>
#include <optional>
#include <string>

#include "app/chosenfile.h"
#include "app/filecontent.h"
#include "app/fileformat.h"
#include "app/start.h"
#include "forms/graph.h"
#include "imaging/stream.h"

// The full path of the chosen file; without one, the copy button goes off.
std::optional<std::string> TStart::ChosenPathForViewer() {
  const int chosen = ChosenFile();
  if (chosen < 0 || !Graph) {
    State.copyEnabled = false;
    return std::nullopt;
  }
  return FullPath(FileList.Items()[static_cast<std::size_t>(chosen)]);
}

void TStart::ContentPictureClick(TObject*) {
  const std::optional<std::string> path = ChosenPathForViewer();
  if (!path) return;
  // A text file chosen while pictures are shown leaves the area as it is.
  Graph->ShowPicture(*path,
                     State.ShownFormat() != TFileFormat::Text ? ReadChosen(*path).drawn : nullptr);
}

void TStart::ContentTextClick(TObject*) {
  const std::optional<std::string> path = ChosenPathForViewer();
  if (!path) return;
  Graph->ShowText(*path, FileTextLines(*path, ReadChosen(*path).text, State.richText));
}

// The hidden menu item switches the viewer's mode; its check shows it. The picture is not shown
// again when the viewer is closed.
void TStart::RealSizeViewClick(TObject*) {
  if (Graph) Graph->SetRealSize(!Graph->RealSize());
  State.realSize = Graph && Graph->RealSize();
}

// The viewer's close button ends following the chosen file; its size button's mode shows in
// RealSizeView. Both run as every handler does, the state shown after them.
void TStart::ConnectViewer() {
  if (!Graph) return;
  Graph->OnCloseButton = ThenShow([this](TObject* sender) { ViewerCloseClick(sender); });
  Graph->OnRealSizeChange = ThenShow([this](TObject* sender) { ViewerSizeClick(sender); });
}

void TStart::ViewerCloseClick(TObject*) { State.viewerFollows = false; }

void TStart::ViewerSizeClick(TObject*) { State.realSize = Graph && Graph->RealSize(); }
