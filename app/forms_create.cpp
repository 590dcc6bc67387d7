#include "app/forms_create.h"

#include "app/start.h"
#include "forms/aboutbox.h"
#include "forms/folder.h"
#include "forms/graph.h"
#include "forms/howto.h"
#include "forms/saveform.h"
#include "forms/textext.h"
#include "ui/application.h"
#include "ui/version.h"

void CreateMemotrayForms(TApplication& application) {
  application.Title = std::string("メモトレー MEMOTRAY ") + kVersion;
  // Each global is set before the next form is made: a form's start-up may reach the ones
  // made before it, and must cope with those not made yet.
  Start = application.CreateForm<TStart>();
  AboutBox = application.CreateForm<TAboutBox>();
  HowTo = application.CreateForm<THowTo>();
  Folder = application.CreateForm<TFolder>();
  Save = application.CreateForm<TSave>();
  Graph = application.CreateForm<TGraph>();
  TextExt = application.CreateForm<TTextExt>();
  Start->ConnectWindows();
}

void ForgetMemotrayForms() {
  Start = nullptr;
  AboutBox = nullptr;
  HowTo = nullptr;
  Folder = nullptr;
  Save = nullptr;
  Graph = nullptr;
  TextExt = nullptr;
}
