// The clipboard change detector in a simulated viewer chain: joining and leaving, every chain
// message, other viewers before and after it, and the sequence-number watch.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "components/cwclipdetector.h"
#include "imaging/exception.h"
#include "platform/headless/headless_platform.h"
#include "ui/application.h"

namespace {

// Another program's viewer: it joins the chain, records what it hears and passes it on (or
// swallows the change notifications, as some programs do).
class OtherViewer {
 public:
  OtherViewer(THeadlessWindowSystem& windows, bool swallow = false)
      : windows_(windows), swallow_(swallow) {
    window_ = windows_.AllocateHWnd([this](TMessage& m) { Receive(m); });
    next_ = windows_.SetClipboardViewer(window_);
  }
  void Leave() { windows_.ChangeClipboardChain(window_, next_); }
  THandle Window() const { return window_; }
  int draws = 0;  // notifications heard after joining

 private:
  void Receive(TMessage& m) {
    if (m.Msg == WM_DRAWCLIPBOARD_) {
      if (joined_) ++draws;
      joined_ = true;
      if (!swallow_ && next_) windows_.SendMessage(next_, m.Msg, 0, 0);
    } else if (m.Msg == WM_CHANGECBCHAIN_) {
      if (static_cast<THandle>(m.WParam) == next_)
        next_ = static_cast<THandle>(m.LParam);
      else if (next_)
        m.Result = windows_.SendMessage(next_, m.Msg, m.WParam, m.LParam);
    }
  }
  THeadlessWindowSystem& windows_;
  bool swallow_;
  bool joined_ = false;
  THandle window_ = 0, next_ = 0;
};

class DetectorTest : public ::testing::Test {
 protected:
  DetectorTest() { SetApplication(&app_); }
  ~DetectorTest() override { SetApplication(nullptr); }
  void Copy(const std::string& text) { platform_.clipboard.OtherProgramCopies(std::nullopt, text); }
  THeadlessPlatform platform_;
  THeadlessWindowSystem& windows_ = platform_.windows;
  TApplication app_{platform_};
  int raised_ = 0;
  TNotifyEvent count_ = [this](TObject*) { ++raised_; };
};

TEST_F(DetectorTest, CreatingJoinsNothingAssigningJoinsOnce) {
  TCwClipDetector detector{nullptr, "d"};
  EXPECT_TRUE(detector.IgnoreFirst);
  EXPECT_EQ(detector.ViewerWnd(), 0u);
  EXPECT_EQ(windows_.joins, 0);
  detector.SetOnClipChange(count_);
  EXPECT_NE(detector.ViewerWnd(), 0u);
  EXPECT_EQ(windows_.ChainHead(), detector.ViewerWnd());
  EXPECT_EQ(raised_, 0);  // the join's own notification is ignored
  Copy("a");
  EXPECT_EQ(raised_, 1);
  // A second handler replaces the first without joining again.
  int second = 0;
  detector.SetOnClipChange([&](TObject* sender) {
    EXPECT_EQ(sender, &detector);
    ++second;
  });
  EXPECT_EQ(windows_.joins, 1);
  Copy("b");
  EXPECT_EQ(raised_, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(DetectorTest, WithoutIgnoreFirstTheJoinRaisesTheNewHandler) {
  TCwClipDetector detector{nullptr, "d"};
  detector.IgnoreFirst = false;
  detector.SetOnClipChange(count_);
  EXPECT_EQ(raised_, 1);
}

TEST_F(DetectorTest, LeavingAndDesigning) {
  {
    TCwClipDetector detector{nullptr, "d"};
    detector.SetOnClipChange(nullptr);  // out of the chain: nothing happens
    EXPECT_EQ(windows_.leaves, 0);
    detector.Designing = true;
    detector.SetOnClipChange(count_);
    EXPECT_EQ(detector.ViewerWnd(), 0u);
    EXPECT_EQ(windows_.joins, 0);
  }
  TCwClipDetector detector{nullptr, "d"};
  detector.SetOnClipChange(count_);
  const THandle window = detector.ViewerWnd();
  detector.SetOnClipChange(nullptr);
  EXPECT_EQ(windows_.leaves, 1);
  EXPECT_FALSE(windows_.Exists(window));
  EXPECT_EQ(windows_.ChainHead(), 0u);
  EXPECT_EQ(windows_.Timers(), 0u);
  Copy("a");
  EXPECT_EQ(raised_, 0);
}

TEST_F(DetectorTest, DestructionLeavesTheChainIntactForTheOthers) {
  OtherViewer before(windows_);
  auto detector = std::make_unique<TCwClipDetector>(nullptr, "d");
  detector->SetOnClipChange(count_);
  OtherViewer after(windows_);
  const THandle window = detector->ViewerWnd();
  detector.reset();
  EXPECT_EQ(raised_, 0);
  EXPECT_FALSE(windows_.Exists(window));
  Copy("a");
  EXPECT_EQ(after.draws, 1);
  EXPECT_EQ(before.draws, 1);  // `after` now passes straight to `before`
}

TEST_F(DetectorTest, ChangesReachTheViewersAfterItInOrder) {
  std::vector<std::string> heard;
  OtherViewer first(windows_);  // joined before: hears of changes only through the detector
  TCwClipDetector detector{nullptr, "d"};
  detector.SetOnClipChange([&](TObject*) {
    heard.push_back("detector");
    // The viewers after it are told first: a handler that waits holds up no one else.
    EXPECT_EQ(first.draws, static_cast<int>(heard.size()));
  });
  for (int i = 0; i < 3; ++i) Copy(std::to_string(i) + "x");
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(first.draws, 3);
}

TEST_F(DetectorTest, AFailingHandlerStillPassesTheNotificationOn) {
  OtherViewer first(windows_);
  TCwClipDetector detector{nullptr, "d"};
  detector.SetOnClipChange([](TObject*) { throw std::runtime_error("handler failed"); });
  Copy("a");
  EXPECT_EQ(first.draws, 1);
  ASSERT_EQ(platform_.errors.size(), 1u);
  EXPECT_EQ(platform_.errors[0].text, "handler failed");
}

TEST_F(DetectorTest, ChainChangeMessages) {
  OtherViewer last(windows_);
  OtherViewer middle(windows_);
  TCwClipDetector detector{nullptr, "d"};
  detector.SetOnClipChange(count_);
  EXPECT_EQ(detector.NextViewer(), middle.Window());
  const THandle me = detector.ViewerWnd();
  // One that names another window goes on with the same parameters and its answer comes back.
  EXPECT_EQ(windows_.SendMessage(me, WM_CHANGECBCHAIN_, 0x999, 0x998), 0);
  EXPECT_EQ(detector.NextViewer(), middle.Window());
  // The next viewer leaves: the detector takes the one after it, and passes nothing on.
  middle.Leave();
  EXPECT_EQ(detector.NextViewer(), last.Window());
  Copy("a");
  EXPECT_EQ(last.draws, 1);
  EXPECT_EQ(middle.draws, 0);
  // The last one leaves: the detector is the end of the chain.
  windows_.SendMessage(me, WM_CHANGECBCHAIN_, last.Window(), 0);
  EXPECT_EQ(detector.NextViewer(), 0u);
  Copy("b");
  EXPECT_EQ(raised_, 2);
  EXPECT_EQ(last.draws, 1);
}

TEST_F(DetectorTest, OtherMessagesGetTheDefaultAnswer) {
  TCwClipDetector detector{nullptr, "d"};
  detector.SetOnClipChange(count_);
  const int before = windows_.defaultAnswers;
  windows_.SendMessage(detector.ViewerWnd(), 0x0010, 0, 0);      // WM_CLOSE
  windows_.SendMessage(detector.ViewerWnd(), WM_TIMER_, 77, 0);  // not its timer
  EXPECT_EQ(windows_.defaultAnswers, before + 2);
  EXPECT_EQ(raised_, 0);
}

TEST_F(DetectorTest, NoWindowIsOutOfResources) {
  windows_.refuseWindows = true;
  TCwClipDetector detector{nullptr, "d"};
  try {
    detector.SetOnClipChange(count_);
    FAIL();
  } catch (const EOutOfResources& e) {
    EXPECT_STREQ(e.what(), "TCwClipDetector.SetOnClipChange: Cannot Allocate HWnd");
  }
  EXPECT_FALSE(detector.OnClipChange());
  EXPECT_EQ(windows_.joins, 0);
}

// A viewer that joined after the detector and swallows the notifications: the watch of the
// sequence number still reports every change, once.
TEST_F(DetectorTest, ASwallowingViewerBeforeItCannotHideAChange) {
  TCwClipDetector detector{nullptr, "d"};
  detector.SetOnClipChange(count_);
  OtherViewer swallower(windows_, true);
  Copy("a");
  EXPECT_EQ(raised_, 0);
  windows_.FireTimers();
  EXPECT_EQ(raised_, 1);
  windows_.FireTimers();  // nothing new
  EXPECT_EQ(raised_, 1);
  Copy("b");
  Copy("c");  // two changes before the watch looks: the clipboard holds the last one only
  windows_.FireTimers();
  EXPECT_EQ(raised_, 2);
}

// A change the watch reported first is not reported again when its notification arrives late,
// nor is a notification without a change.
TEST_F(DetectorTest, NoChangeIsReportedTwice) {
  TCwClipDetector detector{nullptr, "d"};
  detector.SetOnClipChange(count_);
  ++platform_.clipboard.sequence;  // changed, notification still on its way
  windows_.FireTimers();
  EXPECT_EQ(raised_, 1);
  windows_.DrawClipboard();  // the late notification
  EXPECT_EQ(raised_, 1);
  windows_.DrawClipboard();  // a notification without a change
  EXPECT_EQ(raised_, 1);
  Copy("d");
  EXPECT_EQ(raised_, 2);
}

TEST_F(DetectorTest, WithoutSequenceNumbersEveryNotificationCounts) {
  TCwClipDetector detector{nullptr, "d"};
  detector.SetOnClipChange(count_);
  platform_.clipboard.sequence = 0;
  windows_.DrawClipboard();
  windows_.DrawClipboard();
  windows_.FireTimers();  // the watch has nothing to go by
  EXPECT_EQ(raised_, 2);
}

// The program's own change made inside the handler is reported nested, as any other.
TEST_F(DetectorTest, AChangeMadeByTheHandlerIsReportedInsideIt) {
  TCwClipDetector detector{nullptr, "d"};
  int depth = 0, deepest = 0;
  detector.SetOnClipChange([&](TObject*) {
    ++raised_;
    ++depth;
    deepest = std::max(deepest, depth);
    if (platform_.clipboard.text) Clipboard().Clear();
    --depth;
  });
  Copy("a");
  EXPECT_EQ(raised_, 2);
  EXPECT_EQ(deepest, 2);
  windows_.FireTimers();
  EXPECT_EQ(raised_, 2);
}

}  // namespace
