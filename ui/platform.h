#pragma once
// The seam between the class library and the system it runs on. One implementation shows real
// windows (win32); the other keeps everything in memory and answers from a script (headless).
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/clipservice.h"
#include "ui/filesystem.h"
#include "ui/shellservice.h"
#include "ui/types.h"
#include "ui/windowsystem.h"

class TControl;
class TFolderWatch;
class TForm;
class TMenuItem;

class TPlatform {
 public:
  virtual ~TPlatform() = default;

  // Gives `form` and its controls their native objects (nothing on a platform without them).
  virtual void CreatePeers(TForm& form) = 0;
  virtual void ShowForm(TForm& form) = 0;
  // Paints what the form shows now, before the thread goes on to wait.
  virtual void PaintNow(TForm& form) = 0;
  virtual void HideForm(TForm& form) = 0;
  // Shows `form` modally and returns when it has been closed; its ModalResult tells how.
  virtual void ShowModal(TForm& form) = 0;
  // Runs the message loop until the application terminates.
  virtual void Run() = 0;
  virtual void Terminate() = 0;
  // Hands `call` from any thread to the window's thread, where the message loop (or the next
  // RunPosted) runs it, in the order of posting.
  virtual void Post(std::function<void()> call) = 0;
  // Runs the calls posted so far, now; the window's thread only.
  virtual void RunPosted() = 0;

  // A modal message box without an icon; returns mrOk or mrCancel.
  virtual int MessageBox(const std::string& text, const std::string& caption,
                         TMessageButtons buttons) = 0;
  // The standard error box: the message, the application title as caption, an error icon.
  virtual void ShowErrorBox(const std::string& message, const std::string& title) = 0;

  // Drive roots, such as "C:\"; empty where the system has no drive letters.
  virtual std::vector<std::string> Drives() = 0;
  // The entries of a folder (UTF-8 path) in no particular order, without "." and "..": each
  // name with whether it is a folder. Empty when the folder cannot be read. A folder of many
  // files is read as one pass over it, not a question per file.
  struct TFolderEntry {
    std::string name;
    bool folder = false;
  };
  virtual std::vector<TFolderEntry> ListFolder(const std::string& path) = 0;
  // Watches a folder for files made, removed or renamed by any program, reading it again away
  // from the window after such a change. Null where the system cannot watch it.
  virtual std::unique_ptr<TFolderWatch> WatchFolder(const std::string& path) = 0;
  // The separator of folder and file names in paths.
  virtual char PathDelimiter() const = 0;
  // The files and folders the windows work on.
  virtual TFileSystem& FileSystem() = 0;
  // The time that only moves forwards, for what the program measures in moments (the window in
  // which a repeated announcement of a copy is one copy).
  virtual std::chrono::steady_clock::time_point Now() = 0;
  // The date and time of the person's clock, which names carry.
  virtual TLocalTime LocalTime() = 0;

  // The system's clipboard, and the window-system calls of the clipboard change detector.
  virtual TClipboardService& ClipboardService() = 0;
  virtual TWindowSystem& WindowSystem() = 0;
  // The notification area and global hotkeys.
  virtual TShellService& Shell() = 0;

  // The system's 8-bit character set (Shift-JIS on a Japanese system), in which the settings
  // file and 8-bit clipboard text are kept; the program's own strings are UTF-8.
  virtual std::string ToAnsi(const std::string& utf8) = 0;
  virtual std::string FromAnsi(const std::string& ansi) = 0;
  // The text in the 8-bit set when the set holds every character of it; none when some
  // character would be replaced.
  virtual std::optional<std::string> ToAnsiExactly(const std::string& utf8) = 0;

  // Opens `folder` in the system's file manager, with `file` (a path in it) selected when one
  // is given.
  virtual void ShowInFileManager(const std::string& folder, const std::string& file) = 0;

  // While `reason` is not empty, signing out or shutting down shows it beside the program (the
  // person sees why the end waits); empty: the program no longer holds the end up.
  virtual void BlockSessionEnd(TForm& form, const std::string& reason) = 0;

  // Whether the Shift key is held down while the current input is handled.
  virtual bool ShiftHeld() = 0;

  // Height in pixels of the text "W" in `font`, for laying out captions.
  virtual int TextHeight(const TFont& font) = 0;
};

// A folder as other programs change it: readings of its entries made after a change, away from
// the window, so that the window never waits for a folder of many files.
class TFolderWatch {
 public:
  virtual ~TFolderWatch() = default;
  // The entries as read after the last change, when a reading is ready that was not taken yet;
  // none otherwise. Never waits. A burst of changes (a file written and renamed) is read once.
  virtual std::optional<std::vector<TPlatform::TFolderEntry>> Changes() = 0;
};
