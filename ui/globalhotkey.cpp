#include "ui/globalhotkey.h"

#include "ui/application.h"
#include "ui/platform.h"

bool TGlobalHotKey::SetKey(unsigned modifiers, unsigned key) {
  Clear();
  TPlatform& platform = Application().Platform();
  window_ = platform.WindowSystem().AllocateHWnd([this, &platform](TMessage& message) {
    if (message.Msg == WM_HOTKEY_ && static_cast<int>(message.WParam) == kHotKeyId) {
      if (OnHotKey) OnHotKey(this);
      return;
    }
    message.Result =
        platform.WindowSystem().DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
  });
  // Keys held down save once: their auto-repeat raises nothing more.
  registered_ = window_ && platform.Shell().RegisterHotKey(
                               window_, kHotKeyId, modifiers | TShellService::kNoRepeat, key);
  if (!registered_) Clear();
  return registered_;
}

void TGlobalHotKey::Clear() {
  if (!window_) return;
  TPlatform& platform = Application().Platform();
  if (registered_) platform.Shell().UnregisterHotKey(window_, kHotKeyId);
  registered_ = false;
  platform.WindowSystem().DeallocateHWnd(window_);
  window_ = 0;
}
