// The real windows' life: every peer goes before what it shows and leaves no window registered,
// an exception in painting ends in the standard error box instead of unwinding through the
// system, and a control without a native kind is refused loudly.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/forms_create.h"
#include "app/start.h"
#include "forms/textext.h"
#include "platform/win32/win32_peer.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_windows.h"
#include "tests/common/workfolder.h"
#include "ui/application.h"
#include "ui/extctrls.h"
#include "ui/selfpaint.h"

namespace {

// The Win32 platform, with the error box recorded instead of shown.
class RecordingPlatform : public TWin32Platform {
 public:
  void ShowErrorBox(const std::string& message, const std::string&) override {
    errors.push_back(message);
  }
  std::vector<std::string> errors;
};

// A face whose painting fails.
class FailingFace : public TCustomPanel, public TSelfPainting {
 public:
  using TCustomPanel::TCustomPanel;
  TControlKind Kind() const override { return TControlKind::SelfPainted; }
  void Paint(TCanvas&) const override { throw std::runtime_error("the face cannot be painted"); }
  TRect CaptionRect(int) const override { return {}; }
  unsigned CaptionFlags() const override { return 0; }
};

class PaintForm : public TForm {
 public:
  PaintForm() : TForm("PaintForm") {
    SetBounds(10, 10, 200, 120);
    Face.SetBounds(5, 5, 60, 40);
  }
  FailingFace Face{this, "Face"};
};

// A control that claims a kind without the interface the kind needs.
class FakePainted : public TCustomPanel {
 public:
  using TCustomPanel::TCustomPanel;
  TControlKind Kind() const override { return TControlKind::SelfPainted; }
};
// A form nested in a form has no native control.
class FormInside : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "FormInside"; }
  TControlKind Kind() const override { return TControlKind::Form; }
};

class LifecycleTest : public ::testing::Test {
 protected:
  LifecycleTest() { SetApplication(app_.get()); }
  ~LifecycleTest() override {
    app_.reset();
    SetApplication(nullptr);
    ForgetMemotrayForms();
  }
  ScopedWorkFolder work_;
  RecordingPlatform platform_;
  std::unique_ptr<TApplication> app_ = std::make_unique<TApplication>(platform_);
};

TEST_F(LifecycleTest, EveryPeerGoesWithItsWindowsBeforeTheForms) {
  // The platform's own hidden window (for calls posted to the window's thread) stays with it.
  const std::size_t platformOwn = RegisteredWindowCount();
  CreateMemotrayForms(*app_);
  HWND main = HandleOf(*Start);
  // A radio button of the format group is a window of the group's peer besides its own.
  int part = -1;
  HWND radio = nullptr;
  for (HWND h = GetWindow(main, GW_CHILD); h && !radio; h = GetWindow(h, GW_HWNDNEXT))
    if (PeerOfWindow(h, &part) == Start->FormatChoice.Peer() && part >= 0) radio = h;
  ASSERT_NE(radio, nullptr);
  EXPECT_GT(RegisteredWindowCount(), platformOwn + 60);
  app_.reset();
  EXPECT_EQ(RegisteredWindowCount(), platformOwn);
  EXPECT_EQ(PeerOfWindow(radio), nullptr);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_FALSE(IsWindow(radio));
}

TEST_F(LifecycleTest, AnExceptionWhilePaintingReachesTheErrorBox) {
  auto* form = app_->CreateForm<PaintForm>();
  form->Show();  // paints the form and the face at once
  HWND face = HandleOf(form->Face);
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(platform_.errors, std::vector<std::string>{"the face cannot be painted"});
  // The failed paint left the window valid: no loop of boxes.
  UpdateWindow(face);
  EXPECT_EQ(platform_.errors.size(), 1u);
  // And the program goes on: the next paint that is asked for fails and is reported again.
  InvalidateRect(face, nullptr, TRUE);
  UpdateWindow(face);
  EXPECT_EQ(platform_.errors.size(), 2u);
}

// Calls posted by another thread (the saving thread's word that a file is written) run on the
// window's thread, in the order posted, when its message loop comes round; one that fails
// reaches the error box and the next still runs.
TEST_F(LifecycleTest, CallsPostedFromAnotherThreadRunInOrderFromTheMessageLoop) {
  std::vector<int> ran;
  const DWORD windowThread = GetCurrentThreadId();
  DWORD ranOn = 0;
  std::thread other([&] {
    for (int i = 0; i < 40; ++i)
      platform_.Post([&, i] {
        ranOn = GetCurrentThreadId();
        if (i == 20) throw std::runtime_error("a posted call failed");
        ran.push_back(i);
      });
  });
  other.join();
  EXPECT_TRUE(ran.empty());  // nothing runs before the loop takes it
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  std::vector<int> expected;
  for (int i = 0; i < 40; ++i)
    if (i != 20) expected.push_back(i);
  EXPECT_EQ(ran, expected);
  EXPECT_EQ(ranOn, windowThread);
  EXPECT_EQ(platform_.errors, std::vector<std::string>{"a posted call failed"});
}

TEST_F(LifecycleTest, ControlsWithoutANativeKindAreRefused) {
  struct WithFake : TForm {
    WithFake() : TForm("WithFake") { SetBounds(0, 0, 100, 100); }
    FakePainted Fake{this, "Fake"};
  };
  struct WithForm : TForm {
    WithForm() : TForm("WithForm") { SetBounds(0, 0, 100, 100); }
    FormInside Inner{this, "Inner"};
  };
  EXPECT_THROW(app_->CreateForm<WithFake>(), std::logic_error);
  EXPECT_THROW(app_->CreateForm<WithForm>(), std::logic_error);
}

TEST_F(LifecycleTest, FormsDesignedByTheirOuterSizeHaveIt) {
  CreateMemotrayForms(*app_);
  RECT r{};
  GetWindowRect(HandleOf(*TextExt), &r);
  EXPECT_EQ(r.right - r.left, 340);
  EXPECT_EQ(r.bottom - r.top, 154);
  EXPECT_EQ(r.left, 569);
  EXPECT_EQ(r.top, 537);
}

}  // namespace
