#include "components/cwclipdetector.h"

#include "imaging/exception.h"
#include "ui/application.h"

const char* const SCannotAllocateHWnd = "TCwClipDetector.SetOnClipChange: Cannot Allocate HWnd";

namespace {
TWindowSystem& Windows() { return Application().Platform().WindowSystem(); }
}  // namespace

TCwClipDetector::TCwClipDetector(TObject* owner, std::string name)
    : Name(std::move(name)), owner_(owner) {}

TCwClipDetector::~TCwClipDetector() {
  if (viewerWnd_) Leave();
}

std::uint32_t TCwClipDetector::Sequence() const {
  return Application().Platform().ClipboardService().SequenceNumber();
}

void TCwClipDetector::SetOnClipChange(TNotifyEvent value) {
  if (Designing) {
    onClipChange_ = std::move(value);
    return;
  }
  if (!value) {
    if (!viewerWnd_) return;
    Leave();
    onClipChange_ = nullptr;
    return;
  }
  if (viewerWnd_) {
    onClipChange_ = std::move(value);
    return;
  }
  Join(std::move(value));
}

// The handler is stored before joining: the notification that arrives during the join already
// sees it.
void TCwClipDetector::Join(TNotifyEvent value) {
  viewerWnd_ = Windows().AllocateHWnd([this](TMessage& m) { ClipMessageProc(m); });
  if (!viewerWnd_) throw EOutOfResources(SCannotAllocateHWnd);
  onClipChange_ = std::move(value);
  reported_ = Sequence();
  const TScopedFlag joining(joining_);
  nextViewer_ = Windows().SetClipboardViewer(viewerWnd_);
  Windows().SetTimer(viewerWnd_, kWatchTimer, kWatchMilliseconds);
}

// The next viewer's handle is kept: the program never joins again.
void TCwClipDetector::Leave() {
  TWindowSystem& windows = Windows();
  windows.KillTimer(viewerWnd_, kWatchTimer);
  windows.ChangeClipboardChain(viewerWnd_, nextViewer_);
  windows.DeallocateHWnd(viewerWnd_);
  viewerWnd_ = 0;
}

void TCwClipDetector::ClipMessageProc(TMessage& message) {
  switch (message.Msg) {
    case WM_DRAWCLIPBOARD_:
      OnDrawClipboard(message);
      break;
    case WM_CHANGECBCHAIN_:
      OnChangeCbChain(message);
      break;
    case WM_TIMER_:
      if (message.WParam == kWatchTimer) {
        OnWatchTimer();
        break;
      }
      [[fallthrough]];
    default:
      message.Result =
          Windows().DefWindowProc(viewerWnd_, message.Msg, message.WParam, message.LParam);
  }
}

// The next viewer first, then the event: the handler may wait (for the clipboard, for room
// among the copies waiting to be written), and the viewers after this one are not held up by
// it. While joining, the notification is the system's greeting, not a change. Otherwise it is a
// change unless the watch reported that one already (a system without sequence numbers
// reports every notification).
void TCwClipDetector::OnDrawClipboard(TMessage&) {
  const std::uint32_t sequence = Sequence();
  const bool change = joining_ ? !IgnoreFirst : sequence == 0 || sequence != reported_;
  reported_ = sequence;
  if (nextViewer_) Windows().SendMessage(nextViewer_, WM_DRAWCLIPBOARD_, 0, 0);
  if (change) ClipChange();
}

void TCwClipDetector::OnChangeCbChain(TMessage& message) {
  if (static_cast<THandle>(message.WParam) == nextViewer_) {
    nextViewer_ = static_cast<THandle>(message.LParam);
    message.Result = 0;
    return;
  }
  message.Result = nextViewer_ ? Windows().SendMessage(nextViewer_, WM_CHANGECBCHAIN_,
                                                       message.WParam, message.LParam)
                               : 0;
}

// A change no notification told of.
void TCwClipDetector::OnWatchTimer() {
  const std::uint32_t sequence = Sequence();
  if (sequence == 0 || sequence == reported_) return;
  reported_ = sequence;
  ClipChange();
}

void TCwClipDetector::ClipChange() {
  if (onClipChange_) onClipChange_(this);
}
