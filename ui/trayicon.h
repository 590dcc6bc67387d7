#pragma once
// The program's icon in the notification area: a non-visual component with a tip, shown while
// Visible. A click of the left button raises OnClick; the right button opens PopupMenu. The icon
// comes back by itself when the shell makes the notification area anew. Its messages reach a
// hidden window of its own, made while the icon is shown.
#include <string>

#include "ui/types.h"
#include "ui/windowsystem.h"

class TPopupMenu;

class TTrayIcon : public TObject {
 public:
  TTrayIcon(TObject* owner, std::string name) : Name(std::move(name)), owner_(owner) {}
  ~TTrayIcon() override { SetVisible(false); }
  TTrayIcon(const TTrayIcon&) = delete;
  TTrayIcon& operator=(const TTrayIcon&) = delete;

  const std::string Name;
  TObject* Owner() const { return owner_; }
  TPopupMenu* PopupMenu = nullptr;
  TNotifyEvent OnClick;

  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  // Whether the shell shows the icon (it may have no notification area).
  bool Shown() const { return shown_; }
  // The hidden window the icon's messages reach; 0 while it is not visible.
  THandle Window() const { return window_; }

 private:
  void OnMessage(TMessage& message);
  void PutIcon();
  TObject* owner_;
  std::string hint_;
  bool visible_ = false;
  bool shown_ = false;
  THandle window_ = 0;
  unsigned taskbarCreated_ = 0;
};
