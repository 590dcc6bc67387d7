#pragma once
// The real window-system calls of the clipboard change detector: hidden windows of the program's
// own class whose messages reach a component's method, and the system's viewer chain.
#include <map>
#include <memory>

#include "ui/windowsystem.h"

class TWin32WindowSystem : public TWindowSystem {
 public:
  TWin32WindowSystem();
  ~TWin32WindowSystem() override;
  THandle AllocateHWnd(TWndMethod method) override;
  void DeallocateHWnd(THandle window) override;
  THandle SetClipboardViewer(THandle window) override;
  void ChangeClipboardChain(THandle window, THandle next) override;
  std::intptr_t SendMessage(THandle window, unsigned msg, std::uintptr_t wp,
                            std::intptr_t lp) override;
  std::intptr_t DefWindowProc(THandle window, unsigned msg, std::uintptr_t wp,
                              std::intptr_t lp) override;
  void SetTimer(THandle window, unsigned id, unsigned milliseconds) override;
  void KillTimer(THandle window, unsigned id) override;

 private:
  class UtilityWindow;
  std::map<THandle, std::unique_ptr<UtilityWindow>> windows_;
};
