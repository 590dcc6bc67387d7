#pragma once
// The in-memory platform of the tests: no native objects; message boxes and modal forms are
// answered by a script and recorded; an in-memory clipboard with a simulated viewer chain; the
// real file system; a clock the tests move.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_clipboard.h"
#include "platform/headless/headless_filesystem.h"
#include "platform/headless/headless_shell.h"
#include "platform/headless/headless_windows.h"
#include "ui/platform.h"
#include "ui/posted.h"

class THeadlessPlatform : public TPlatform {
 public:
  struct Message {
    std::string text, caption;
    TMessageButtons buttons;
  };

  void CreatePeers(TForm& form) override;
  void ShowForm(TForm& form) override;
  void HideForm(TForm& form) override;
  void PaintNow(TForm& form) override {
    if (onPaintNow) onPaintNow(form);
  }
  // Runs the script given for the form's name (it acts as the person at the dialog). A form
  // the script leaves open is closed as by its close box, so a test cannot hang.
  void ShowModal(TForm& form) override;
  void Run() override {}
  void Terminate() override { terminated = true; }
  // Posted calls wait until a test (or the program) runs them.
  void Post(std::function<void()> call) override { posted_.Post(std::move(call)); }
  void RunPosted() override { posted_.RunPosted(); }
  int MessageBox(const std::string& text, const std::string& caption,
                 TMessageButtons buttons) override;
  void ShowErrorBox(const std::string& message, const std::string& title) override;
  std::vector<std::string> Drives() override { return drives; }
  std::vector<TFolderEntry> ListFolder(const std::string& path) override;
  // A watch whose reading is ready when a test says other programs changed the folder.
  std::unique_ptr<TFolderWatch> WatchFolder(const std::string& path) override;
  char PathDelimiter() const override;
  TFileSystem& FileSystem() override { return files; }
  // The clock stands still until a test moves it.
  std::chrono::steady_clock::time_point Now() override { return clock; }
  TLocalTime LocalTime() override { return localTime; }
  TClipboardService& ClipboardService() override { return clipboard; }
  TWindowSystem& WindowSystem() override { return windows; }
  TShellService& Shell() override { return shell; }
  int TextHeight(const TFont& font) override { return font.Height; }
  // The in-memory platform's 8-bit character set is UTF-8 itself.
  std::string ToAnsi(const std::string& utf8) override { return utf8; }
  std::string FromAnsi(const std::string& ansi) override { return ansi; }
  // The tests' 8-bit set is UTF-8 lacking, as Shift-JIS does, the characters beyond U+FFFF,
  // the Hangul syllables and the euro sign.
  std::optional<std::string> ToAnsiExactly(const std::string& utf8) override;
  bool ShiftHeld() override { return shiftHeld; }
  void BlockSessionEnd(TForm&, const std::string& reason) override { sessionEndBlock = reason; }
  void ShowInFileManager(const std::string& folder, const std::string& file) override {
    fileManager.push_back({folder, file});
  }

  // Answers for the next message boxes, in order; the default button (OK, or No of a yes-no
  // question) when none is left.
  std::deque<int> answers;
  std::vector<Message> messages;
  std::vector<Message> errors;  // caption: the application title
  std::map<std::string, std::function<void(TForm&)>> modalScripts;
  std::vector<std::string> modalShown;
  std::set<std::string> shownForms;
  std::vector<std::string> drives;
  THeadlessWindowSystem windows;
  THeadlessShell shell;
  THeadlessClipboard clipboard{windows};
  THeadlessFileSystem files;
  std::chrono::steady_clock::time_point clock;
  TLocalTime localTime{2026, 12, 14, 9, 5, 7};  // the local clock as a test sets it
  bool terminated = false;
  bool shiftHeld = false;                  // the Shift key as a test holds it
  std::string sessionEndBlock;             // the reason the program gives for holding up the end
  std::function<void(TForm&)> onPaintNow;  // what a test looks at when a form is painted at once
  // The folders shown in the file manager, each with the file selected ("" for none).
  std::vector<std::pair<std::string, std::string>> fileManager;
  // Folders read whole so far (ListFolder calls), by the lists or by a watch.
  int folderReadings = 0;
  // Set by a test after it changed a folder as another program: the watches read their folder
  // once, when asked next.
  bool othersChangedFolders = false;

 private:
  TPostedCalls posted_;
};
