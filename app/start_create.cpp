// Start-up, quitting, the clipboard indicator and the thumbnail fit of the main window.
#include "app/fileformat.h"
#include "app/start.h"
#include "forms/graph.h"
#include "forms/saveform.h"
#include "ui/application.h"
#include "ui/clipbrd.h"
#include "ui/paths.h"

void TStart::ConnectHandlers() {
  using namespace std::placeholders;
  auto bind = [this](void (TStart::*handler)(TObject*)) {
    return [this, handler](TObject* sender) { (this->*handler)(sender); };
  };
  OnCreate = bind(&TStart::FormCreate);
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  Button3.OnClick = bind(&TStart::Button3Click);
  Exit1.OnClick = bind(&TStart::Exit1Click);
  EdFname.OnChange = bind(&TStart::EdFnameChange);
  EdNumber.OnChange = bind(&TStart::EdNumberChange);
  UpDown1.OnClick = [this](TObject* sender, TUDBtnType b) { UpDown1Click(sender, b); };
  BtnReset.OnClick = bind(&TStart::BtnResetClick);
  CBSeque.OnClick = bind(&TStart::CBSequeClick);
  RadioGroup2.OnClick = bind(&TStart::RadioGroup2Click);
  RadioGroup1.OnClick = bind(&TStart::RadioGroup1Click);
  ExtType.OnClick = bind(&TStart::ExtTypeClick);
  N5.OnClick = [](TObject*) {};  // only opens its sub-menu
  DriveComboBox1.OnChange = bind(&TStart::DriveComboBox1Change);
  DirectoryListBox1.OnChange = bind(&TStart::DirectoryListBox1Change);
  FileListBox1.OnChange = bind(&TStart::FileListBox1Change);
  Delete1.OnClick = bind(&TStart::Delete1Click);
  DelFile.OnClick = bind(&TStart::DelFileClick);
  PbBtn4.OnClick = bind(&TStart::PbBtn4Click);
  N2.OnClick = bind(&TStart::N2Click);
  MKFolder.OnClick = bind(&TStart::MKFolderClick);
  PbBtn3.OnClick = bind(&TStart::PbBtn3Click);
  N15.OnClick = bind(&TStart::N15Click);
  CBAutoSave.OnClick = bind(&TStart::CBAutoSaveClick);
  N9.OnClick = bind(&TStart::N9Click);
  N10.OnClick = bind(&TStart::N10Click);
  N11.OnClick = bind(&TStart::N11Click);
  PbSave.OnClick = bind(&TStart::PbSaveClick);
  PbBtn1.OnClick = bind(&TStart::PbBtn1Click);
  PbBtn2.OnClick = bind(&TStart::PbBtn2Click);
  N7.OnClick = bind(&TStart::N7Click);
  N13.OnClick = bind(&TStart::N13Click);
  FileListBox1.OnClick = bind(&TStart::FileListBox1Click);
  CBView.OnClick = bind(&TStart::CBViewClick);
  BtnCopy.OnClick = bind(&TStart::BtnCopyClick);
  PbBtn5.OnClick = bind(&TStart::PbBtn5Click);
  Image1.OnClick = bind(&TStart::Image1Click);
  Memo1.OnClick = bind(&TStart::Memo1Click);
  N12.OnClick = bind(&TStart::N12Click);
  CoolBar1.OnUnDock = [this](TObject* sender, TControl* client, bool& allow) {
    CoolBar1UnDock(sender, client, allow);
  };
  CoolBar1.OnDockDrop = [this](TObject* sender, TControl* client, int x, int y) {
    CoolBar1DockDrop(sender, client, x, y);
  };
  ToolBar1.OnClick = bind(&TStart::ToolBar1Click);
  N4.OnClick = bind(&TStart::N4Click);
  N14.OnClick = bind(&TStart::N14Click);
  PbBtn6.OnClick = bind(&TStart::PbBtn6Click);
  Tutorial1.OnClick = bind(&TStart::Tutorial1Click);
  About1.OnClick = bind(&TStart::About1Click);
  Application().OnAnotherStart = bind(&TStart::AnotherStart);
}

void TStart::ConnectWindows() {
  ConnectViewer();
  if (!Save) return;
  Save->SaveClipboard = [this](TObject* sender) { PbSaveClick(sender); };
  Save->MainWindow = this;
}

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
  UpDown1.SetPosition(FFileNumber);
  ShowFileNumber();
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

// A settings file that cannot be written is reported in the standard error box; the program
// still closes (a folder without the right to write must not keep it open).
void TStart::KeepOrDropSettings() {
  if (!CBSave.Checked()) {
    Application().Platform().FileSystem().Remove(FIniPath);
    return;
  }
  try {
    SaveSettings();
  } catch (const std::exception& e) {
    Application().ShowException(e);
  }
}

// Scales a picture into a square box of side `box` without enlarging it. The ratio is kept as
// a 32-bit float and the short side truncated, so it can come out one pixel below the exact
// value (76 x 76 in 73 gives 73 x 72). The product is taken in double precision: rounded to a
// float, 100 x 20 in 45 would give 45 x 9 instead of 45 x 8. Every call also decides whether the
// viewer offers its real-size button: the last fitted picture wins.
void TStart::FitThumbnail(int box, int width, int height, int& shownWidth, int& shownHeight) {
  const bool reduce = width > box || height > box;
  if (Graph) Graph->Button2.SetEnabled(reduce);
  if (!reduce) {
    shownWidth = width;
    shownHeight = height;
  } else if (width >= height) {
    const float r = static_cast<float>(box) / static_cast<float>(width);
    shownWidth = box;
    shownHeight = static_cast<int>(height * static_cast<double>(r));
  } else {
    const float r = static_cast<float>(box) / static_cast<float>(height);
    shownWidth = static_cast<int>(width * static_cast<double>(r));
    shownHeight = box;
  }
}
