// Start-up and quitting.
#include <algorithm>

#include "app/fileformat.h"
#include "app/naming.h"
#include "app/start.h"
#include "ui/application.h"
#include "ui/clipbrd.h"
#include "ui/paths.h"

void TStart::FormCreate(TObject*) {
  TFileSystem& files = Application().Platform().FileSystem();
  const std::string startDirectory = files.CurrentFolder();
  // The separator goes in even after a drive root, as the settings file has always been found.
  FIniPath = startDirectory + Application().Platform().PathDelimiter() + "memotray.ini";
  State.FFolder = TDirectoryListBox::FolderPath(startDirectory);
  std::string folder = State.FFolder;
  if (files.Exists(FIniPath)) ReadSettings(folder);
  State.FFolder = folder;
  // A number from the settings file outside what a save takes starts again at the nearest end.
  State.SetFileNumber(std::clamp(State.FFileNumber, 0, kLastNumber));
  FormatChanged();
  // The lists keep the folder the person moves to; they start at the destination.
  DirectoryListBox1.SetDirectory(State.FFolder);
  DriveComboBox1.Refresh();
  Clipboard().Clear();
  CwClipDetector1ClipChange(this);
  State.FMainShown = true;
  TrayIcon1.PopupMenu = &PopupMenu3;
  TrayIcon1.SetVisible(true);
  TakeHotKey();
}

void TStart::Button3Click(TObject*) {
  if (Say("終了してよろしいですか　　　　　　　", "プログラムの終了", mbOKCancel) != mrOk) return;
  Exit1Click(this);
}

void TStart::Exit1Click(TObject*) {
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
  Application().Platform().ShowInFileManager(State.FFolder, selected);
}

// Whichever way the window closes, every copy handed to the saving thread is written first: the
// window stays, saying so, until the last is, and closes then. Then the settings are written
// when they are to be kept, and an old file is deleted when they are not.
void TStart::FormClose(TObject*, TCloseAction& action) {
  // The close box of a program that stays in the notification area only hides the window.
  if (!quitting_ && State.FStayInTray && TrayIcon1.Shown()) {
    HideMainWindow();
    action = TCloseAction::caNone;
    return;
  }
  if (!pending_.empty()) {
    closeWhenWritten_ = true;
    State.FWritingAtClose = pending_.size();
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
