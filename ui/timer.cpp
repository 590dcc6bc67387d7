#include "ui/timer.h"

#include "ui/application.h"
#include "ui/platform.h"

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (enabled_)
    Start();
  else
    Stop();
}

void TTimer::SetInterval(unsigned milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  if (!enabled_) return;
  Stop();
  Start();
}

void TTimer::Start() {
  TWindowSystem& windows = Application().Platform().WindowSystem();
  if (!window_) {
    window_ = windows.AllocateHWnd([this, &windows](TMessage& message) {
      if (message.Msg == WM_TIMER_) {
        if (OnTimer) OnTimer(this);
      } else {
        message.Result =
            windows.DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
      }
    });
  }
  if (window_) windows.SetTimer(window_, kTimerId, interval_);
}

void TTimer::Stop() {
  if (!window_) return;
  TWindowSystem& windows = Application().Platform().WindowSystem();
  windows.KillTimer(window_, kTimerId);
  windows.DeallocateHWnd(window_);
  window_ = 0;
}
