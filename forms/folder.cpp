/*
 * Asks for a sub-folder name in a modal dialog. Ask shows the parent path and resets Accepted
 * before showing. OK sets Accepted only for a non-empty name, and Ask returns the edit's text only
 * then.
 */
#include "forms/folder.h"

#include "ui/application.h"

TFolder* Folder = nullptr;

TFolder::TFolder() : TForm("Folder") {
  SetCaption("フォルダ作成");
  BorderStyle = TBorderStyle::bsSingle;
  ClientWidth = 352;
  ClientHeight = 114;
  SetColor(12181247);
  Position = TPosition::poScreenCenter;
  SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clWindowText});
  ParentFolder.SetBounds(16, 8, 300, 13);
  Prompt.SetBounds(32, 24, 200, 13);
  Prompt.SetCaption("に作成するサブフォルダ名");
  FolderName.SetBounds(32, 48, 121, 21);
  FolderName.SetColor(clWindow);
  FolderName.AccessibleName = "サブフォルダ名";  // as the label above it reads
  OkButton.SetBounds(48, 80, 75, 25);
  OkButton.SetCaption("OK");
  CancelButton.SetBounds(168, 80, 75, 25);
  CancelButton.SetCaption("キャンセル");
  OkButton.OnClick = [this](TObject* s) { OkButtonClick(s); };
  CancelButton.OnClick = [this](TObject* s) { CancelButtonClick(s); };
}

std::optional<std::string> TFolder::Ask(const std::string& parent) {
  ParentFolder.SetCaption(parent);
  // Reset for each showing, so a dialog closed through the title bar or Cancel returns none.
  Accepted = false;
  ShowModal();
  if (!Accepted) return std::nullopt;
  return FolderName.Text();
}

void TFolder::OkButtonClick(TObject*) {
  // An empty name keeps the dialog open after the message; nothing is accepted.
  if (FolderName.Text().empty()) {
    Application().MessageBox("フォルダ名が指定されていません", "フォルダ名エラー", mbOK);
    return;
  }
  // Set before Close, so Ask sees it once ShowModal returns.
  Accepted = true;
  ModalResult = mrOk;
  Close();
}

void TFolder::CancelButtonClick(TObject*) {
  Accepted = false;
  Close();
}
