#pragma once
// The window system of the tests: hidden windows that are methods, a simulated clipboard viewer
// chain that behaves as the system's (a new viewer goes first and is told of the clipboard at
// once; leaving tells the first viewer, which passes it on), and timers fired by the test.
#include <map>
#include <set>
#include <utility>

#include "ui/windowsystem.h"

class THeadlessWindowSystem : public TWindowSystem {
 public:
  THandle AllocateHWnd(TWndMethod method) override;
  void DeallocateHWnd(THandle window) override;
  THandle SetClipboardViewer(THandle window) override;
  void ChangeClipboardChain(THandle window, THandle next) override;
  // Messages reach the window's method behind the exception barrier of the application.
  std::intptr_t SendMessage(THandle window, unsigned msg, std::uintptr_t wp,
                            std::intptr_t lp) override;
  std::intptr_t DefWindowProc(THandle window, unsigned msg, std::uintptr_t wp,
                              std::intptr_t lp) override;
  void SetTimer(THandle window, unsigned id, unsigned milliseconds) override;
  void KillTimer(THandle window, unsigned id) override;

  // The system tells the first viewer of the chain that the clipboard changed.
  void DrawClipboard();
  // Every running timer fires once.
  void FireTimers();

  bool Exists(THandle window) const { return methods_.count(window) > 0; }
  THandle ChainHead() const { return head_; }
  std::size_t Timers() const { return timers_.size(); }

  bool refuseWindows = false;  // AllocateHWnd fails, as when the system is out of resources
  int joins = 0;               // calls of SetClipboardViewer
  int leaves = 0;              // calls of ChangeClipboardChain
  int defaultAnswers = 0;      // calls of DefWindowProc

 private:
  std::map<THandle, TWndMethod> methods_;
  std::set<std::pair<THandle, unsigned>> timers_;
  THandle head_ = 0;
  THandle nextHandle_ = 0x100;
};
