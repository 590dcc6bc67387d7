// The main window's handlers wired to its controls and menus, and what the other windows reach
// of it.
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "app/hotkey.h"
#include "app/start.h"
#include "forms/graph.h"
#include "forms/saveform.h"
#include "ui/application.h"

void TStart::ConnectHandlers() {
  using TCommand = void (TStart::*)(TObject*);
  using TEntry = std::pair<TCommand, std::vector<TNotifyEvent*>>;
  // Each command, and every button, tool button and menu item that gives it.
  const TEntry commands[] = {
      {&TStart::PbSaveClick,
       {&PbSave.OnClick, &PbBtn1.OnClick, &PbBtn2.OnClick, &TraySave.OnClick, &HotKey1.OnHotKey}},
      {&TStart::BtnCopyClick, {&BtnCopy.OnClick, &PbBtn5.OnClick}},
      {&TStart::Delete1Click, {&Delete1.OnClick, &DelFile.OnClick, &PbBtn4.OnClick}},
      {&TStart::N2Click, {&N2.OnClick, &MKFolder.OnClick, &PbBtn3.OnClick}},
      {&TStart::N13Click, {&N13.OnClick}},
      {&TStart::N15Click, {&N15.OnClick}},
      {&TStart::ExtTypeClick, {&ExtType.OnClick}},
      {&TStart::N9Click, {&N9.OnClick}},
      {&TStart::N10Click, {&N10.OnClick}},
      {&TStart::N11Click, {&N11.OnClick}},
      {&TStart::N7Click, {&N7.OnClick}},
      {&TStart::N16Click, {&N16.OnClick}},
      {&TStart::N17Click, {&N17.OnClick}},
      {&TStart::N18Click, {&N18.OnClick}},
      {&TStart::N19Click, {&N19.OnClick}},
      {&TStart::N12Click, {&N12.OnClick}},
      {&TStart::N4Click, {&N4.OnClick}},
      {&TStart::N14Click, {&N14.OnClick}},
      {&TStart::PbBtn6Click, {&PbBtn6.OnClick}},
      {&TStart::Tutorial1Click, {&Tutorial1.OnClick}},
      {&TStart::About1Click, {&About1.OnClick}},
      {&TStart::BtnResetClick, {&BtnReset.OnClick}},
      {&TStart::Button3Click, {&Button3.OnClick}},
      {&TStart::Exit1Click, {&Exit1.OnClick, &TrayExit.OnClick}},
      {&TStart::OpenFolderClick, {&OpenFolder.OnClick, &TrayOpenFolder.OnClick}},
      {&TStart::TrayIcon1Click, {&TrayIcon1.OnClick}},
      {&TStart::TrayShowClick, {&TrayShow.OnClick}},
      {&TStart::TrayAutoSaveClick, {&TrayAutoSave.OnClick}},
      {&TStart::Image1Click, {&Image1.OnClick}},
      {&TStart::Memo1Click, {&Memo1.OnClick}},
      {&TStart::ToolBar1Click, {&ToolBar1.OnClick}},
  };
  // What a person's input changes: the name, the number, the options, the lists.
  const TEntry inputs[] = {
      {&TStart::EdFnameChange, {&EdFname.OnChange}},
      {&TStart::EdNumberChange, {&EdNumber.OnChange}},
      {&TStart::NameClockTimer, {&NameClock.OnTimer}},
      {&TStart::CBSequeClick, {&CBSeque.OnClick}},
      {&TStart::RadioGroup2Click, {&RadioGroup2.OnClick}},
      {&TStart::RadioGroup1Click, {&RadioGroup1.OnClick}},
      {&TStart::CBAutoSaveClick, {&CBAutoSave.OnClick}},
      {&TStart::FileListBox1Click, {&FileListBox1.OnClick}},
      {&TStart::CBViewClick, {&CBView.OnClick}},
      {&TStart::CBOverWriteClick, {&CBOverWrite.OnClick}},
      {&TStart::CBSaveClick, {&CBSave.OnClick}},
      {&TStart::DirectoryListBox1Change, {&DirectoryListBox1.OnChange, &DriveComboBox1.OnChange}},
      {&TStart::FileListBox1Change, {&FileListBox1.OnChange}},
      {&TStart::FormCreate, {&OnCreate}},
      {&TStart::FormMinimize, {&OnMinimize}},
      {&TStart::FormEndSession, {&OnEndSession}},
      {&TStart::AnotherStart, {&Application().OnAnotherStart}},
  };
  const auto connect = [this](std::span<const TEntry> table) {
    for (const auto& [run, sources] : table)
      for (TNotifyEvent* source : sources) {
        const TCommand command = run;
        *source = ThenShow([this, command](TObject* sender) { (this->*command)(sender); });
      }
  };
  connect(commands);
  connect(inputs);
  N5.OnClick = N20.OnClick = [](TObject*) {};  // only open their sub-menus
  N21.OnClick = ThenShow([this](TObject*) { HotKeyChoiceClick(0); });
  for (std::size_t i = 0; i < hotKeyItems_.size(); ++i) {
    const int number = NumberOfHotKey(HotKeyChoices()[i]);
    hotKeyItems_[i]->OnClick = ThenShow([this, number](TObject*) { HotKeyChoiceClick(number); });
  }
  OnClose = [this](TObject* sender, TCloseAction& action) {
    RunThenShow([&] { FormClose(sender, action); });
  };
  UpDown1.OnClick = [this](TObject* sender, TUDBtnType b) {
    RunThenShow([&] { UpDown1Click(sender, b); });
  };
  CoolBar1.OnUnDock = [this](TObject* sender, TControl* client, bool& allow) {
    RunThenShow([&] { CoolBar1UnDock(sender, client, allow); });
  };
  CoolBar1.OnDockDrop = [this](TObject* sender, TControl* client, int x, int y) {
    RunThenShow([&] { CoolBar1DockDrop(sender, client, x, y); });
  };
}

// Runs a handler, then shows the state it leaves, also when it fails (its error is reported
// where the input came in).
void TStart::RunThenShow(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ShowState();
    throw;
  }
  ShowState();
}

TNotifyEvent TStart::ThenShow(TNotifyEvent handler) {
  return [this, handler = std::move(handler)](TObject* sender) {
    RunThenShow([&] { handler(sender); });
  };
}

void TStart::ConnectWindows() {
  ConnectViewer();
  if (!Save) return;
  Save->SaveClipboard = ThenShow([this](TObject* sender) { PbSaveClick(sender); });
  Save->MainWindow = this;
}
