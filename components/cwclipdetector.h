#pragma once
// The clipboard change detector: a non-visual component that puts a hidden window of its own
// into the clipboard viewer chain and raises OnClipChange once for every change of the
// clipboard's content. It keeps the chain intact for the other viewers: every chain message is
// handled for itself or passed on, also when the handler raises.
//
// Beyond the chain, it watches the clipboard's sequence number: a viewer before it in the chain
// that swallows the notifications cannot make it miss a change, and a change is never reported
// twice (a notification for a change already reported raises nothing).
#include <cstdint>
#include <string>

#include "ui/types.h"
#include "ui/windowsystem.h"

extern const char* const SCannotAllocateHWnd;

class TCwClipDetector : public TObject {
 public:
  // `owner` destroys the component (it is a member of its form). Creates no window.
  TCwClipDetector(TObject* owner, std::string name);
  // Leaves the chain when in it; raises nothing.
  ~TCwClipDetector() override;
  TCwClipDetector(const TCwClipDetector&) = delete;
  TCwClipDetector& operator=(const TCwClipDetector&) = delete;

  const std::string Name;
  TObject* Owner() const { return owner_; }
  // The notification the system sends while the component joins is no change: with IgnoreFirst
  // it raises nothing.
  bool IgnoreFirst = true;
  // Set while the component is edited in a designer: then no window is made.
  bool Designing = false;

  const TNotifyEvent& OnClipChange() const { return onClipChange_; }
  // Assigning a handler joins the chain (once); assigning none leaves it.
  void SetOnClipChange(TNotifyEvent value);
  // The window method of the hidden window.
  void ClipMessageProc(TMessage& message);
  // The one place the event is raised from.
  virtual void ClipChange();

  THandle ViewerWnd() const { return viewerWnd_; }
  THandle NextViewer() const { return nextViewer_; }
  // The timer of the sequence-number watch, and how often it looks.
  static constexpr unsigned kWatchTimer = 1;
  static constexpr unsigned kWatchMilliseconds = 250;

 private:
  void Join(TNotifyEvent value);
  void Leave();
  void OnDrawClipboard(TMessage& message);
  void OnChangeCbChain(TMessage& message);
  void OnWatchTimer();
  // The clipboard's sequence number; 0 where the system keeps none.
  std::uint32_t Sequence() const;

  TObject* owner_;
  THandle nextViewer_ = 0;
  TNotifyEvent onClipChange_;
  bool joining_ = false;
  THandle viewerWnd_ = 0;
  std::uint32_t reported_ = 0;  // the sequence number of the last change reported
};
