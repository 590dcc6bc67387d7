#include "platform/win32/win32_shell.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>

#include "platform/win32/win32_formpeer.h"
#include "platform/win32/win32_text.h"
#include "ui/menus.h"

namespace {

HWND Hwnd(THandle window) { return reinterpret_cast<HWND>(window); }

// The one icon of the program: one per window, so its number is always 1.
constexpr UINT kIconId = 1;

NOTIFYICONDATAW IconData(THandle window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = Hwnd(window);
  data.uID = kIconId;
  return data;
}

// The tip in the room the shell gives it, cut before a character, never inside one.
void CopyTip(const std::wstring& tip, wchar_t (&room)[128]) {
  std::size_t length = std::min(tip.size(), std::size(room) - 1);
  if (length < tip.size() && length > 0 && tip[length - 1] >= 0xD800 && tip[length - 1] < 0xDC00)
    --length;  // the first half of a pair whose second half does not fit
  std::wmemcpy(room, tip.data(), length);
  room[length] = L'\0';
}

}  // namespace

TWin32Shell::~TWin32Shell() {
  if (icon_) DestroyIcon(icon_);
}

HICON TWin32Shell::SmallIcon() {
  if (!icon_)
    icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                          GetSystemMetrics(SM_CXSMICON),
                                          GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  return icon_;
}

// Adds the icon, or changes its tip when it is there already.
bool TWin32Shell::ShowTrayIcon(THandle window, const std::string& tip) {
  NOTIFYICONDATAW data = IconData(window);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kTrayIconMessage;
  data.hIcon = SmallIcon();
  CopyTip(Widen(tip), data.szTip);
  return Shell_NotifyIconW(NIM_MODIFY, &data) || Shell_NotifyIconW(NIM_ADD, &data);
}

void TWin32Shell::RemoveTrayIcon(THandle window) {
  NOTIFYICONDATAW data = IconData(window);
  Shell_NotifyIconW(NIM_DELETE, &data);
}

unsigned TWin32Shell::TaskbarCreatedMessage() { return RegisterWindowMessageW(L"TaskbarCreated"); }

// The icon's window comes forward first, or the menu would stay open after a click elsewhere;
// the message posted after it lets the menu close properly the next time.
void TWin32Shell::PopupAtCursor(TPopupMenu& popup, THandle window) {
  POINT at{};
  GetCursorPos(&at);
  SetForegroundWindow(Hwnd(window));
  RunPopup(popup, Hwnd(window), at.x, at.y, TPM_RIGHTBUTTON | TPM_BOTTOMALIGN);
  PostMessageW(Hwnd(window), WM_NULL, 0, 0);
}

#ifdef MOD_NOREPEAT
static_assert(TShellService::kNoRepeat == MOD_NOREPEAT);
#endif

bool TWin32Shell::RegisterHotKey(THandle window, int id, unsigned modifiers, unsigned key) {
  return ::RegisterHotKey(Hwnd(window), id, modifiers, key) != FALSE;
}

void TWin32Shell::UnregisterHotKey(THandle window, int id) { ::UnregisterHotKey(Hwnd(window), id); }

std::string TWin32Shell::UserFolder(TUserFolder which) {
  const int id = which == TUserFolder::AppData ? CSIDL_APPDATA : CSIDL_MYPICTURES;
  wchar_t path[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  return Narrow(path);
}
