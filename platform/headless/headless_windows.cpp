#include "platform/headless/headless_windows.h"

#include <exception>
#include <vector>

#include "ui/application.h"

THandle THeadlessWindowSystem::AllocateHWnd(TWndMethod method) {
  if (refuseWindows) return 0;
  const THandle window = nextHandle_++;
  methods_[window] = std::move(method);
  return window;
}

void THeadlessWindowSystem::DeallocateHWnd(THandle window) {
  methods_.erase(window);
  std::erase_if(timers_, [window](const auto& t) { return t.first == window; });
}

THandle THeadlessWindowSystem::SetClipboardViewer(THandle window) {
  ++joins;
  const THandle next = head_;
  head_ = window;
  SendMessage(window, WM_DRAWCLIPBOARD_, 0, 0);
  return next;
}

// As the system does: the first viewer hears of the leaving one and passes it on; the system's
// own record of the first viewer moves on when that one leaves.
void THeadlessWindowSystem::ChangeClipboardChain(THandle window, THandle next) {
  ++leaves;
  if (head_) SendMessage(head_, WM_CHANGECBCHAIN_, window, static_cast<std::intptr_t>(next));
  if (head_ == window) head_ = next;
}

std::intptr_t THeadlessWindowSystem::SendMessage(THandle window, unsigned msg, std::uintptr_t wp,
                                                 std::intptr_t lp) {
  const auto it = methods_.find(window);
  if (it == methods_.end()) return 0;
  TWndMethod method = it->second;  // the window may go while its method runs
  TMessage message{msg, wp, lp, 0};
  try {
    method(message);
  } catch (const std::exception& e) {
    if (TApplication* application = CurrentApplication()) application->ShowException(e);
    return 0;
  }
  return message.Result;
}

std::intptr_t THeadlessWindowSystem::DefWindowProc(THandle, unsigned, std::uintptr_t,
                                                   std::intptr_t) {
  ++defaultAnswers;
  return 0;
}

void THeadlessWindowSystem::SetTimer(THandle window, unsigned id, unsigned) {
  timers_.insert({window, id});
}

void THeadlessWindowSystem::KillTimer(THandle window, unsigned id) { timers_.erase({window, id}); }

void THeadlessWindowSystem::DrawClipboard() {
  if (head_) SendMessage(head_, WM_DRAWCLIPBOARD_, 0, 0);
}

void THeadlessWindowSystem::FireTimers() {
  const std::vector<std::pair<THandle, unsigned>> due(timers_.begin(), timers_.end());
  for (const auto& [window, id] : due) SendMessage(window, WM_TIMER_, id, 0);
}
