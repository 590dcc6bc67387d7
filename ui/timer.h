#pragma once
// A timer: a non-visual component that raises OnTimer every Interval milliseconds while it is
// enabled, in the window's own thread (through a hidden window of its own, made when it is first
// enabled). No native object exists while it is off.
#include <string>

#include "ui/types.h"
#include "ui/windowsystem.h"

class TTimer : public TObject {
 public:
  TTimer(TObject* owner, std::string name) : Name(std::move(name)), owner_(owner) {}
  ~TTimer() override { Stop(); }
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  const std::string Name;
  TObject* Owner() const { return owner_; }
  TNotifyEvent OnTimer;

  bool Enabled() const { return enabled_; }
  // Starts or stops the ticks; starting a running timer changes nothing (its next tick stays).
  void SetEnabled(bool value);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned milliseconds);

 private:
  void Start();
  void Stop();
  static constexpr unsigned kTimerId = 1;
  TObject* owner_;
  unsigned interval_ = 1000;
  bool enabled_ = false;
  THandle window_ = 0;
};
