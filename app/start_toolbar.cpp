// The tool bar that floats out of the cool bar and docks back, hiding and showing the main
// window, and the help and version windows.
#include "app/start.h"
#include "forms/aboutbox.h"
#include "forms/howto.h"
#include "ui/application.h"

void TStart::CoolBar1UnDock(TObject*, TControl*, bool&) {
  ToolBar1.SetAutoSize(true);
  State.FToolBarFloating = true;
}

// Back in the cool bar, the tool bar spans the bar's width at its natural height.
void TStart::CoolBar1DockDrop(TObject*, TControl* client, int, int) {
  auto* bar = dynamic_cast<TToolBar*>(client);
  if (!bar) return;
  bar->SetVisible(false);
  bar->SetAutoSize(true);
  const int height = bar->Height();
  const int width = CoolBar1.Width();
  bar->SetAutoSize(false);
  bar->SetBounds(bar->Left(), bar->Top(), width, height);
  bar->SetVisible(true);
  State.FToolBarFloating = false;
}

void TStart::ToolBar1Click(TObject*) { ToolBar1.SetAutoSize(true); }

// Shows the tool bar where it is: in its band, or in its floating window, which comes back.
void TStart::N4Click(TObject*) { ToolBar1.SetVisible(true); }

void TStart::N14Click(TObject*) {
  if (State.FMainShown) HideMainWindow();
}

void TStart::PbBtn6Click(TObject*) {
  if (State.FMainShown)
    HideMainWindow();
  else
    ShowMainWindow();
}

void TStart::Tutorial1Click(TObject*) { HowTo->Show(); }

void TStart::About1Click(TObject*) { AboutBox->Show(); }

// A second start of the program hands over to this one: the main window comes forward, shown
// again if it was hidden.
void TStart::AnotherStart(TObject*) { ShowMainWindow(); }
