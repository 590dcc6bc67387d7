// The notification-area icon and its menu, and the main window hidden into it when it is closed
// or minimised.
#include "app/start.h"

// A click on the icon shows the hidden main window, or hides the shown one.
void TStart::TrayIconClick(TObject*) {
  if (State.mainShown && Showing())
    HideMainWindow();
  else
    ShowMainWindow();
}

void TStart::TrayAutoSaveClick(TObject*) { TurnAutoSave(!State.autoSave); }

void TStart::TrayShowClick(TObject*) { ShowMainWindow(); }

// Minimised while the program stays in the notification area, the window leaves the task bar:
// the icon brings it back.
void TStart::FormMinimize(TObject*) {
  if (State.stayInTray && TrayIcon.Shown()) HideMainWindow();
}

void TStart::HideMainWindow() {
  Hide();
  State.mainShown = false;
}

void TStart::ShowMainWindow() {
  Show();
  State.mainShown = true;
}
