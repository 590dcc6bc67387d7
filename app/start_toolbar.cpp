// The tool bar that floats out of the cool bar and docks back, hiding and showing the main
// window, and the help and version windows.
#include "app/start.h"
#include "forms/aboutbox.h"
#include "forms/howto.h"
#include "ui/application.h"

void TStart::ToolBarUnDock(TObject*, TControl*, bool&) {
  ToolBar.SetAutoSize(true);
  State.toolBarFloating = true;
}

// Back in the cool bar, the tool bar spans the bar's width at its natural height.
void TStart::ToolBarDockDrop(TObject*, TControl* client, int, int) {
  auto* bar = dynamic_cast<TToolBar*>(client);
  if (!bar) return;
  bar->SetVisible(false);
  bar->SetAutoSize(true);
  const int height = bar->Height();
  const int width = ToolBarDock.Width();
  bar->SetAutoSize(false);
  bar->SetBounds(bar->Left(), bar->Top(), width, height);
  bar->SetVisible(true);
  State.toolBarFloating = false;
}

void TStart::ToolBarClick(TObject*) { ToolBar.SetAutoSize(true); }

// Shows the tool bar where it is: in its band, or in its floating window, which comes back.
void TStart::RestoreToolBarClick(TObject*) { ToolBar.SetVisible(true); }

void TStart::HideWindowClick(TObject*) {
  if (State.mainShown) HideMainWindow();
}

void TStart::ShowHideClick(TObject*) {
  if (State.mainShown)
    HideMainWindow();
  else
    ShowMainWindow();
}

void TStart::HowToUseClick(TObject*) { HowTo->Show(); }

void TStart::AboutClick(TObject*) { AboutBox->Show(); }

// A second start of the program hands over to this one: the main window comes forward, shown
// again if it was hidden.
void TStart::AnotherStart(TObject*) { ShowMainWindow(); }
