#pragma once
// A global hotkey: a non-visual component that raises OnHotKey when its keys are pressed,
// whichever program has the focus, without bringing any window forward. Its messages reach a
// hidden window of its own, made while a key is set.
#include <string>

#include "ui/types.h"
#include "ui/windowsystem.h"

class TGlobalHotKey : public TObject {
 public:
  TGlobalHotKey(TObject* owner, std::string name) : Name(std::move(name)), owner_(owner) {}
  ~TGlobalHotKey() override { Clear(); }
  TGlobalHotKey(const TGlobalHotKey&) = delete;
  TGlobalHotKey& operator=(const TGlobalHotKey&) = delete;

  const std::string Name;
  TObject* Owner() const { return owner_; }
  TNotifyEvent OnHotKey;

  // Takes the keys (the system's modifier bits and virtual-key code) in place of any before.
  // False when another program holds them: then no key is set.
  bool SetKey(unsigned modifiers, unsigned key);
  // No key any more.
  void Clear();
  bool Registered() const { return registered_; }
  THandle Window() const { return window_; }

 private:
  static constexpr int kHotKeyId = 1;
  TObject* owner_;
  bool registered_ = false;
  THandle window_ = 0;
};
