#include "platform/win32/win32_folderwatch.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"

namespace {

// A burst of changes (a save writes a file and renames it; a copy of many files) is read once
// it has been quiet this long, or at the latest after the longest wait while changes go on.
constexpr DWORD kQuietMilliseconds = 300;
constexpr auto kLongestWait = std::chrono::seconds(2);

class TWin32FolderWatch : public TFolderWatch {
 public:
  TWin32FolderWatch(HANDLE change, std::function<std::vector<TPlatform::TFolderEntry>()> list)
      : change_(change),
        stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        list_(std::move(list)) {
    thread_ = std::thread([this] { Run(); });
  }
  ~TWin32FolderWatch() override {
    SetEvent(stop_);
    thread_.join();
    FindCloseChangeNotification(change_);
    CloseHandle(stop_);
  }
  TWin32FolderWatch(const TWin32FolderWatch&) = delete;
  TWin32FolderWatch& operator=(const TWin32FolderWatch&) = delete;

  std::optional<std::vector<TPlatform::TFolderEntry>> Changes() override {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<std::vector<TPlatform::TFolderEntry>> reading = std::move(reading_);
    reading_.reset();
    return reading;
  }

 private:
  // The wait for a change, or for the watch to end (false).
  bool Changed(DWORD milliseconds) {
    const HANDLE handles[] = {stop_, change_};
    return WaitForMultipleObjects(2, handles, FALSE, milliseconds) == WAIT_OBJECT_0 + 1;
  }
  bool Stopped() { return WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0; }

  void Run() {
    while (Changed(INFINITE)) {
      const auto first = std::chrono::steady_clock::now();
      do {
        if (!FindNextChangeNotification(change_)) return;
      } while (Changed(kQuietMilliseconds) &&
               std::chrono::steady_clock::now() - first < kLongestWait);
      if (Stopped()) return;
      std::vector<TPlatform::TFolderEntry> entries = list_();
      std::lock_guard<std::mutex> lock(mutex_);
      reading_ = std::move(entries);
    }
  }

  HANDLE change_;
  HANDLE stop_;
  std::function<std::vector<TPlatform::TFolderEntry>()> list_;
  std::mutex mutex_;
  std::optional<std::vector<TPlatform::TFolderEntry>> reading_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<TFolderWatch> WatchFolderWin32(
    const std::string& path, std::function<std::vector<TPlatform::TFolderEntry>()> list) {
  const HANDLE change = FindFirstChangeNotificationW(
      SystemPath(path).c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
  if (change == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<TWin32FolderWatch>(change, std::move(list));
}
