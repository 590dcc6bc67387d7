// Start-up and quitting.
#include <algorithm>

#include "app/fileformat.h"
#include "app/naming.h"
#include "app/start.h"
#include "ui/application.h"
#include "ui/clipbrd.h"

void TStart::FormCreate(TObject*) {
  FAutoSavePicture = true;
  FAutoSaveText = false;
  TFileSystem& files = Application().Platform().FileSystem();
  const std::string startDirectory = files.CurrentFolder();
  // The separator goes in even after a drive root, as the settings file has always been found.
  FIniPath = startDirectory + Application().Platform().PathDelimiter() + "memotray.ini";
  FTextExt = "TXT";
  RadioGroup1.SetItem(IndexOfFormat(TFileFormat::Text), FTextExt);
  FFileNumber = 0;
  ChooseFormat(TFileFormat::Jpeg);
  RadioGroup2.SetItemIndex(1);
  FUpperCase = true;
  ExtTypeClick(&ExtType);
  DirectoryListBox1.SetDirectory(startDirectory);
  DriveComboBox1.Refresh();
  std::string folder = DirectoryListBox1.Directory();
  FUpperCase = false;
  Label12.SetCaption("");
  if (files.Exists(FIniPath)) ReadSettings(folder);
  // A number from the settings file outside what a save takes starts again at the nearest end.
  SetFileNumber(std::clamp(FFileNumber, 0, kLastNumber));
  Label1.SetCaption("");
  UpdateFileName();
  Label3.SetCaption(folder);
  Clipboard().Clear();
  CwClipDetector1ClipChange(this);
  FMainShown = true;
}

void TStart::Button3Click(TObject*) {
  if (Application().MessageBox("終了してよろしいですか　　　　　　　", "プログラムの終了",
                               mbOKCancel) != mrOk)
    return;
  KeepOrDropSettings();
  Close();
}

void TStart::Exit1Click(TObject*) { Close(); }

// Whichever way the window closes, the settings are written when they are to be kept, and an
// old file is deleted when they are not.
void TStart::FormClose(TObject*, TCloseAction&) { KeepOrDropSettings(); }
