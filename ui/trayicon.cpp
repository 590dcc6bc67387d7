#include "ui/trayicon.h"

#include "ui/application.h"
#include "ui/menus.h"
#include "ui/platform.h"

void TTrayIcon::SetHint(const std::string& value) {
  if (value == hint_) return;
  hint_ = value;
  if (visible_) PutIcon();
}

void TTrayIcon::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  TPlatform& platform = Application().Platform();
  if (visible_) {
    taskbarCreated_ = platform.Shell().TaskbarCreatedMessage();
    window_ = platform.WindowSystem().AllocateHWnd([this](TMessage& m) { OnMessage(m); });
    PutIcon();
    return;
  }
  if (!window_) return;
  if (shown_) platform.Shell().RemoveTrayIcon(window_);
  shown_ = false;
  platform.WindowSystem().DeallocateHWnd(window_);
  window_ = 0;
}

void TTrayIcon::PutIcon() {
  shown_ = window_ && Application().Platform().Shell().ShowTrayIcon(window_, hint_);
}

void TTrayIcon::OnMessage(TMessage& message) {
  TPlatform& platform = Application().Platform();
  if (message.Msg == kTrayIconMessage) {
    if (message.LParam == WM_LBUTTONUP_ && OnClick) OnClick(this);
    if (message.LParam == WM_RBUTTONUP_ && PopupMenu)
      platform.Shell().PopupAtCursor(*PopupMenu, window_);
    return;
  }
  if (taskbarCreated_ != 0 && message.Msg == taskbarCreated_) {
    PutIcon();  // the new notification area has no icon of ours yet
    return;
  }
  message.Result =
      platform.WindowSystem().DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
}
