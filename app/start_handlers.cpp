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
      {&TStart::SaveNowClick,
       {&SaveButton.OnClick, &BigSaveButton.OnClick, &ToolSaveButton.OnClick, &TraySave.OnClick,
        &HotKey.OnHotKey}},
      {&TStart::CopyBackClick, {&CopyBackButton.OnClick, &ToolCopyBackButton.OnClick}},
      {&TStart::DeleteFilesClick,
       {&FileListDelete.OnClick, &DeleteFiles.OnClick, &DeleteButton.OnClick}},
      {&TStart::MakeFolderClick,
       {&FolderListMakeFolder.OnClick, &MakeFolder.OnClick, &MakeFolderButton.OnClick}},
      {&TStart::EmptyClipboardClick, {&EmptyClipboard.OnClick}},
      {&TStart::TextExtensionClick, {&TextExtension.OnClick}},
      {&TStart::ExtensionCaseClick, {&ExtensionCase.OnClick}},
      {&TStart::AutoTargetPicturesClick, {&AutoTargetPictures.OnClick}},
      {&TStart::AutoTargetTextsClick, {&AutoTargetTexts.OnClick}},
      {&TStart::AutoTargetBothClick, {&AutoTargetBoth.OnClick}},
      {&TStart::EmptyAfterSaveClick, {&EmptyAfterSave.OnClick}},
      {&TStart::TextsAsUtf8Click, {&TextsAsUtf8.OnClick}},
      {&TStart::SmallestPngClick, {&SmallestPng.OnClick}},
      {&TStart::LossyWebpClick, {&LossyWebp.OnClick}},
      {&TStart::StayInTrayClick, {&StayInTray.OnClick}},
      {&TStart::RichTextClick, {&RichText.OnClick}},
      {&TStart::StartAtSignInClick, {&StartAtSignIn.OnClick}},
      {&TStart::RealSizeViewClick, {&RealSizeView.OnClick}},
      {&TStart::RestoreToolBarClick, {&RestoreToolBar.OnClick}},
      {&TStart::HideWindowClick, {&HideWindow.OnClick}},
      {&TStart::ShowHideClick, {&ShowHideButton.OnClick}},
      {&TStart::HowToUseClick, {&HowToUse.OnClick}},
      {&TStart::AboutClick, {&About.OnClick}},
      {&TStart::ResetNumberClick, {&ResetNumberButton.OnClick}},
      {&TStart::QuitButtonClick, {&QuitButton.OnClick}},
      {&TStart::QuitClick, {&Quit.OnClick, &TrayExit.OnClick}},
      {&TStart::OpenFolderClick, {&OpenFolder.OnClick, &TrayOpenFolder.OnClick}},
      {&TStart::TrayIconClick, {&TrayIcon.OnClick}},
      {&TStart::TrayShowClick, {&TrayShow.OnClick}},
      {&TStart::TrayAutoSaveClick, {&TrayAutoSave.OnClick}},
      {&TStart::ContentPictureClick, {&ContentPicture.OnClick}},
      {&TStart::ContentTextClick, {&ContentText.OnClick}},
      {&TStart::ToolBarClick, {&ToolBar.OnClick}},
  };
  // What a person's input changes: the name, the number, the options, the lists.
  const TEntry inputs[] = {
      {&TStart::BaseNameChange, {&BaseName.OnChange}},
      {&TStart::NumberEditChange, {&NumberEdit.OnChange}},
      {&TStart::NameClockTimer, {&NameClock.OnTimer}},
      {&TStart::NumberInNameClick, {&NumberInNameBox.OnClick}},
      {&TStart::NumberStyleClick, {&NumberStyleChoice.OnClick}},
      {&TStart::FormatChoiceClick, {&FormatChoice.OnClick}},
      {&TStart::AutoSaveClick, {&AutoSaveBox.OnClick}},
      {&TStart::FileListClick, {&FileList.OnClick}},
      {&TStart::ViewerFollowsClick, {&ViewerFollowsBox.OnClick}},
      {&TStart::OverwriteClick, {&OverwriteBox.OnClick}},
      {&TStart::KeepSettingsClick, {&KeepSettingsBox.OnClick}},
      {&TStart::FolderListChange, {&FolderList.OnChange, &DriveList.OnChange}},
      {&TStart::FileListChange, {&FileList.OnChange}},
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
  AutoTargetMenu.OnClick = HotKeyMenu.OnClick = [](TObject*) {};  // only open their sub-menus
  NoHotKey.OnClick = ThenShow([this](TObject*) { HotKeyChoiceClick(0); });
  for (std::size_t i = 0; i < hotKeyItems_.size(); ++i) {
    const int number = NumberOfHotKey(HotKeyChoices()[i]);
    hotKeyItems_[i]->OnClick = ThenShow([this, number](TObject*) { HotKeyChoiceClick(number); });
  }
  OnClose = [this](TObject* sender, TCloseAction& action) {
    RunThenShow([&] { FormClose(sender, action); });
  };
  NumberArrows.OnClick = [this](TObject* sender, TUDBtnType b) {
    RunThenShow([&] { NumberArrowsClick(sender, b); });
  };
  ToolBarDock.OnUnDock = [this](TObject* sender, TControl* client, bool& allow) {
    RunThenShow([&] { ToolBarUnDock(sender, client, allow); });
  };
  ToolBarDock.OnDockDrop = [this](TObject* sender, TControl* client, int x, int y) {
    RunThenShow([&] { ToolBarDockDrop(sender, client, x, y); });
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
  Save->SaveClipboard = ThenShow([this](TObject* sender) { SaveNowClick(sender); });
  Save->MainWindow = this;
}
