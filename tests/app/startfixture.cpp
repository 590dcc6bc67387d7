/*
 * Runs the program's windows on the headless platform for each test. SetUp makes a fresh work
 * folder and starts the program there. Restart drops the application and its forms and starts
 * again over the same folder and the same platform_. TearDown undoes both in reverse. The helpers
 * read and change that folder, and act on the main window's lists through start_, so they need a
 * started program.
 */
#include "tests/app/startfixture.h"

#include <algorithm>
#include <fstream>

#include "app/forms_create.h"
#include "png/pngobject.h"
#include "ui/paths.h"

void StartTest::SetUp() {
  work_ = std::make_unique<ScopedWorkFolder>();
  folder_ = work_->Path();
  platform_.clipboard.text = "text before the start";
  StartProgram();
}

// platform_ is not rebuilt, so the clipboard, shell entries, scripted answers and messages carry
// into the next start.
void StartTest::Restart() {
  app_.reset();
  ForgetMemotrayForms();
  // Only the emptying count is zeroed, so a test sees the emptyings of the new start alone.
  platform_.clipboard.empties = 0;
  StartProgram();
}

void StartTest::StartProgram() {
  app_ = std::make_unique<TApplication>(platform_);
  // Set before CreateMemotrayForms so that the forms made there see the sign-in start.
  app_->StartedAtSignIn = startedAtSignIn_;
  SetApplication(app_.get());
  CreateMemotrayForms(*app_);
  // Start is the global main form that CreateMemotrayForms made; start_ keeps it for the helpers.
  start_ = Start;
  start_->WaitForEachSave = true;  // a save ends before its handler returns
}

void StartTest::TearDown() {
  app_.reset();
  SetApplication(nullptr);
  ForgetMemotrayForms();
  work_.reset();
}

std::vector<std::string> StartTest::Files() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder_))
    names.push_back(Utf8FromPath(e.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

void StartTest::Touch(const std::vector<std::string>& names) {
  for (const std::string& name : names) std::ofstream(folder_ / PathFromUtf8(name)) << "x";
}

void StartTest::OthersChangedTheFolder() {
  platform_.othersChangedFolders = true;
  platform_.windows.FireTimers();
}

std::string StartTest::Dir() const { return Utf8FromPath(folder_); }

std::vector<std::string> StartTest::TakeMessages() {
  std::vector<std::string> texts;
  for (const auto& m : platform_.messages) texts.push_back(m.text);
  platform_.messages.clear();
  return texts;
}

void StartTest::WritePng(const std::string& name, int width, int height) {
  TBitmap b(width, height, 24);
  // Only the first byte of each 24-bit pixel is written, as x + y cut to a byte: at x = 200, y =
  // 100 it is 300 mod 256 = 44.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.ScanLine(y)[3 * x] = static_cast<std::uint8_t>(x + y);
  TPNGObject png;
  png.Assign(b);
  png.SaveToFile(Utf8FromPath(folder_ / name));
}

void StartTest::OpenFolder(const std::filesystem::path& folder) {
  const std::string path = Utf8FromPath(folder);
  start_->FolderList.Update();  // a folder the test made since the list was read
  const auto& entries = start_->FolderList.Items();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].path == path) return start_->FolderList.UserOpen(static_cast<int>(i));
  ADD_FAILURE() << path << " is not in the folder list";
}

void StartTest::Choose(const std::vector<int>& indices) { start_->FileList.UserSelect(indices); }

int StartTest::Index(const std::string& name) const {
  const auto& items = start_->FileList.Items();
  // When the name is absent, find returns end, so the result is the item count: three items and no
  // match give 3.
  return static_cast<int>(std::find(items.begin(), items.end(), name) - items.begin());
}
