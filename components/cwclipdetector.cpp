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
  if (FViewerWnd) Leave();
}

std::uint32_t TCwClipDetector::Sequence() const {
  return Application().Platform().ClipboardService().SequenceNumber();
}

void TCwClipDetector::SetOnClipChange(TNotifyEvent value) {
  if (Designing) {
    FOnClipChange = std::move(value);
    return;
  }
  if (!value) {
    if (!FViewerWnd) return;
    Leave();
    FOnClipChange = nullptr;
    return;
  }
  if (FViewerWnd) {
    FOnClipChange = std::move(value);
    return;
  }
  Join(std::move(value));
}

// The handler is stored before joining: the notification that arrives during the join already
// sees it.
void TCwClipDetector::Join(TNotifyEvent value) {
  FViewerWnd = Windows().AllocateHWnd([this](TMessage& m) { ClipMessageProc(m); });
  if (!FViewerWnd) throw EOutOfResources(SCannotAllocateHWnd);
  FOnClipChange = std::move(value);
  reported_ = Sequence();
  const TScopedFlag joining(FJoining);
  FNextViewer = Windows().SetClipboardViewer(FViewerWnd);
  Windows().SetTimer(FViewerWnd, kWatchTimer, kWatchMilliseconds);
}

// The next viewer's handle is kept: the program never joins again.
void TCwClipDetector::Leave() {
  TWindowSystem& windows = Windows();
  windows.KillTimer(FViewerWnd, kWatchTimer);
  windows.ChangeClipboardChain(FViewerWnd, FNextViewer);
  windows.DeallocateHWnd(FViewerWnd);
  FViewerWnd = 0;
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
          Windows().DefWindowProc(FViewerWnd, message.Msg, message.WParam, message.LParam);
  }
}

// The next viewer first, then the event: the handler may wait (for the clipboard, for room
// among the copies waiting to be written), and the viewers after this one are not held up by
// it. While joining, the notification is the system's greeting, not a change. Otherwise it is a
// change unless the watch reported that one already (a system without sequence numbers
// reports every notification).
void TCwClipDetector::OnDrawClipboard(TMessage&) {
  const std::uint32_t sequence = Sequence();
  const bool change = FJoining ? !IgnoreFirst : sequence == 0 || sequence != reported_;
  reported_ = sequence;
  if (FNextViewer) Windows().SendMessage(FNextViewer, WM_DRAWCLIPBOARD_, 0, 0);
  if (change) ClipChange();
}

void TCwClipDetector::OnChangeCbChain(TMessage& message) {
  if (static_cast<THandle>(message.WParam) == FNextViewer) {
    FNextViewer = static_cast<THandle>(message.LParam);
    message.Result = 0;
    return;
  }
  message.Result = FNextViewer ? Windows().SendMessage(FNextViewer, WM_CHANGECBCHAIN_,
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
  if (FOnClipChange) FOnClipChange(this);
}
