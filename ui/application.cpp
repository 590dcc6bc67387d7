#include "ui/application.h"

#include <new>

const char* const SNotEnoughMemory = "メモリが足りないため、この操作を完了できません";

#include <stdexcept>

#include "ui/form.h"

namespace {
TApplication* theApplication = nullptr;
}  // namespace

TApplication& Application() {
  if (!theApplication) throw std::logic_error("no application");
  return *theApplication;
}

TApplication* CurrentApplication() { return theApplication; }

void SetApplication(TApplication* application) { theApplication = application; }

TApplication::~TApplication() {
  for (auto& form : forms_) form->DestroyPeers();
  while (!forms_.empty()) forms_.pop_back();  // the last made goes first
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  TForm& f = *form;
  forms_.push_back(std::move(form));
  if (!mainForm_) mainForm_ = &f;
  platform_.CreatePeers(f);
  if (f.OnCreate) f.OnCreate(&f);
}

void TApplication::Run() {
  if (mainForm_ && ShowMainForm) mainForm_->Show();
  if (!terminated_) platform_.Run();
}

void TApplication::Terminate() {
  terminated_ = true;
  platform_.Terminate();
}

void TApplication::AnotherStart() {
  Dispatch([this] {
    if (OnAnotherStart) OnAnotherStart(this);
  });
}

int TApplication::MessageBox(const std::string& text, const std::string& caption,
                             TMessageButtons buttons) {
  return platform_.MessageBox(text, caption, buttons);
}

// Memory running out is said in words a person reads, not as the library's class name.
void TApplication::ShowException(const std::exception& e) {
  const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
  platform_.ShowErrorBox(outOfMemory ? SNotEnoughMemory : e.what(), Title);
}

void TApplication::Dispatch(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    ShowException(e);
  }
}
