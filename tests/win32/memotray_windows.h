#pragma once
// The program's seven windows made for real under Wine, in a fresh working folder, with helpers
// to read their native state and to let their messages run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/forms_create.h"
#include "app/start.h"
#include "platform/win32/win32_peer.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"
#include "tests/common/workfolder.h"
#include "ui/application.h"

class MemotrayWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = std::make_unique<ScopedWorkFolder>();
    app_ = std::make_unique<TApplication>(platform_);
    SetApplication(app_.get());
    CreateMemotrayForms(*app_);
    start_ = Start;
    main_ = HandleOf(*start_);
  }
  void TearDown() override {
    app_.reset();
    SetApplication(nullptr);
    ForgetMemotrayForms();
    work_.reset();
  }

  static std::string Text(HWND h) {
    std::wstring text(512, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(h, text.data(), 512)));
    return Narrow(text);
  }
  static std::string ClassOf(HWND h) {
    wchar_t name[64] = {};
    GetClassNameW(h, name, 64);
    return Narrow(name);
  }
  // The control's rectangle in its parent's client coordinates.
  static RECT Placement(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

  std::unique_ptr<ScopedWorkFolder> work_;
  TWin32Platform platform_;
  std::unique_ptr<TApplication> app_;
  TStart* start_ = nullptr;
  HWND main_ = nullptr;
};
