#pragma once
// The small save window: the emblem as a button that saves the clipboard. It is made hidden at
// start and no command shows it; closing it shows the main window.
#include "components/pbbtn.h"
#include "ui/form.h"

class TSave : public TForm {
 public:
  TSave();
  TPbBtn SaveButton{this, "PbBtn1"};
  void SaveButtonClick(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);

  // The main window's save command and the main window itself, set by the main window.
  TNotifyEvent SaveClipboard;
  TForm* MainWindow = nullptr;
};

extern TSave* Save;
