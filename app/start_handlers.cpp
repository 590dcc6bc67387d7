// The main window's handlers wired to its controls and menus, and what the other windows reach
// of it.
#include "app/start.h"
#include "forms/graph.h"
#include "forms/saveform.h"
#include "ui/application.h"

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
  N16.OnClick = bind(&TStart::N16Click);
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
