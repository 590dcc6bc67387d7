#pragma once
// The program's seven windows on the headless platform, started in a fresh temporary folder
// that is the process's working directory for the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/start.h"
#include "platform/headless/headless_platform.h"
#include "tests/common/workfolder.h"
#include "ui/application.h"

class StartTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Ends the program and starts it again in the same working folder.
  void Restart();
  // Makes the program's windows in the working folder, as a start does; with `startedAtSignIn_`
  // as the system's start at sign-in.
  void StartProgram();
  bool startedAtSignIn_ = false;
  // Makes empty files in the current folder.
  void Touch(const std::vector<std::string>& names);
  // The folder watch sees what a test changed in the folder as another program, and the list's
  // timer takes it.
  void OthersChangedTheFolder();
  std::string Dir() const;
  // A PNG file of the size, in the current folder, its pixels telling where they are.
  void WritePng(const std::string& name, int width, int height);
  // Opens a folder in the folder list as the user does (a double click on its entry): a
  // sub-folder of the one shown (also one made since the list was read), or one above it.
  void OpenFolder(const std::filesystem::path& folder);
  // Selects these entries of the file list as the user does.
  void Choose(const std::vector<int>& indices);
  // The index of a name in the file list (its count when it is not there).
  int Index(const std::string& name) const;
  // The names in the current folder, sorted.
  std::vector<std::string> Files() const;
  // Texts of the message boxes shown so far, then forgets them.
  std::vector<std::string> TakeMessages();

  std::unique_ptr<ScopedWorkFolder> work_;
  std::filesystem::path folder_;
  THeadlessPlatform platform_;
  std::unique_ptr<TApplication> app_;
  TStart* start_ = nullptr;
};
