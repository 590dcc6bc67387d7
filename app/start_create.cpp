// Start-up and quitting.
#include <algorithm>

#include "app/fileformat.h"
#include "app/naming.h"
#include "app/start.h"
#include "app/startplace.h"
#include "ui/application.h"
#include "ui/clipbrd.h"
#include "ui/paths.h"

void TStart::FormCreate(TObject*) {
  TFileSystem& files = Application().Platform().FileSystem();
  const TStartPlace place = StartPlaceOf(Application().Platform());
  SettingsPath = place.settingsFile;
  State.folder = TDirectoryListBox::FolderPath(place.firstFolder);
  std::string folder = State.folder;
  if (files.Exists(SettingsPath)) ReadSettings(folder);
  State.folder = folder;
  // A number from the settings file outside what a save takes starts again at the nearest end.
  State.SetNumber(std::clamp(State.number, 0, kLastNumber));
  FormatChanged();
  // The lists keep the folder the person moves to; they start at the destination.
  FolderList.SetDirectory(State.folder);
  DriveList.Refresh();
  Clipboard().Clear();
  ClipboardChange(this);
  State.mainShown = true;
  TrayIcon.PopupMenu = &TrayMenu;
  TrayIcon.SetVisible(true);
  TakeHotKey();
  FollowSignInEntry();
  StartHiddenAtSignIn();
}

void TStart::QuitButtonClick(TObject*) {
  if (Say("終了してよろしいですか　　　　　　　", "プログラムの終了", mbOKCancel) != mrOk) return;
  QuitClick(this);
}

void TStart::QuitClick(TObject*) {
  quitting_ = true;
  Close();
}

// The destination folder in the system's file manager, the file saved last selected while it is
// still there, in the folder shown.
void TStart::OpenFolderClick(TObject*) {
  TFileSystem& files = Application().Platform().FileSystem();
  const bool inFolder = !lastSaved_.empty() &&
                        FullPath(Utf8FromPath(PathFromUtf8(lastSaved_).filename())) == lastSaved_;
  const std::string selected = inFolder && files.Exists(lastSaved_) ? lastSaved_ : "";
  Application().Platform().ShowInFileManager(State.folder, selected);
}

// Whichever way the window closes, every copy handed to the saving thread is written first: the
// window stays, saying so, until the last is, and closes then. Then the settings are written
// when they are to be kept, and an old file is deleted when they are not.
void TStart::FormClose(TObject*, TCloseAction& action) {
  // The close box of a program that stays in the notification area only hides the window.
  if (!quitting_ && State.stayInTray && TrayIcon.Shown()) {
    HideMainWindow();
    action = TCloseAction::caNone;
    return;
  }
  if (!pending_.empty()) {
    closeWhenWritten_ = true;
    State.writingAtClose = pending_.size();
    action = TCloseAction::caNone;
    return;
  }
  KeepOrDropSettings();
}

// Signing out or shutting down: the process ends once this returns, so every copy still waiting
// is written now, and the settings kept as at a quit, with the number the next start goes on
// from. Nothing is asked: nobody is there to answer.
void TStart::FormEndSession(TObject*) {
  FinishSaving();
  KeepOrDropSettings();
  HoldUpSessionEndWhileWriting();
}
