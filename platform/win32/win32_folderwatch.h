#pragma once
// A folder watched through the system's change notification, read again on a thread of its own
// after a burst of changes has settled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/platform.h"

// `list` reads the folder; it is called on the watch's thread. Null when the system refuses a
// notification for the folder (it is gone, or a network drive without them).
std::unique_ptr<TFolderWatch> WatchFolderWin32(
    const std::string& path, std::function<std::vector<TPlatform::TFolderEntry>()> list);
