#pragma once
// The application object: title, forms, the message loop, message boxes, and the place where
// an exception that escapes an event handler is caught and reported.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/clipbrd.h"
#include "ui/form.h"
#include "ui/platform.h"
#include "ui/types.h"

// The error box's words for memory running out (std::bad_alloc).
extern const char* const SNotEnoughMemory;

class TApplication : public TObject {
 public:
  explicit TApplication(TPlatform& platform) : platform_(platform) {}
  // Tears down the native objects of every form first, then the forms: no peer outlives, or
  // sees the destruction of, what it shows.
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  std::string Title;
  TPlatform& Platform() const { return platform_; }
  // The one clipboard object of the program, on the platform's clipboard.
  TClipboard& Clipboard() { return clipboard_; }

  // Creates a form, gives it its native objects and runs its OnCreate. The first form created
  // is the main form. The application owns its forms until it is destroyed.
  template <class T, class... Args>
  T* CreateForm(Args&&... args) {
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    T* result = form.get();
    AdoptForm(std::move(form));
    return result;
  }
  TForm* MainForm() const { return mainForm_; }
  // Run shows the main form first, unless it is to start hidden.
  bool ShowMainForm = true;
  // The program was started by the system at the person's sign-in, not by the person.
  bool StartedAtSignIn = false;
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The program was started a second time, and that start handed over to this one.
  TNotifyEvent OnAnotherStart;
  void AnotherStart();

  int MessageBox(const std::string& text, const std::string& caption, TMessageButtons buttons);
  void ShowException(const std::exception& e);
  // Runs what came in from the user or the system; an exception that leaves it is shown in the
  // standard error box and the program goes on.
  void Dispatch(const std::function<void()>& action);

 private:
  void AdoptForm(std::unique_ptr<TForm> form);
  TPlatform& platform_;
  TClipboard clipboard_{platform_.ClipboardService()};
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

// The one application of the process, made by the entry point (or a test) before any form.
TApplication& Application();
// The same, or null before there is one.
TApplication* CurrentApplication();
void SetApplication(TApplication* application);
