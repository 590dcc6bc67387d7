#include "platform/win32/win32_platform.h"

#include <windows.h>
// The shell's header needs the system's first.
#include <shellapi.h>

#include "imaging/exception.h"
#include "platform/win32/win32_folderwatch.h"
#include "platform/win32/win32_formpeer.h"
#include "platform/win32/win32_gdi.h"
#include "platform/win32/win32_stdpeers.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"
#include "ui/application.h"
#include "ui/keyboard.h"

namespace {

void CreateChildren(TControl& parent, HWND parentWindow) {
  for (TControl* child : parent.Controls()) {
    auto peer = CreateChildPeer(*child, parentWindow);
    TWin32Peer* raw = peer.get();
    child->SetPeer(std::move(peer));
    raw->ApplyAll();
    CreateChildren(*child, raw->Handle());
  }
}

TForm* FormOfWindow(HWND window) {
  TWin32Peer* peer = window ? PeerOfWindow(GetAncestor(window, GA_ROOT)) : nullptr;
  return peer ? dynamic_cast<TForm*>(&peer->Control()) : nullptr;
}

void FocusControl(TControl* control) {
  if (!control) return;
  if (auto* peer = dynamic_cast<TWin32Peer*>(control->Peer())) SetFocus(peer->FocusWindow());
}

// One message of a loop: the keyboard's own work first.
void DispatchOne(MSG& msg) {
  RelayMouseToTooltips(msg);
  if (TranslateKeyboard(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

HWND ActiveOwner() {
  HWND active = GetActiveWindow();
  if (active) return active;
  TForm* main = Application().MainForm();
  return main ? HandleOf(*main) : nullptr;
}

}  // namespace

// One pass of FindFirstFile/FindNextFile: the attributes come with the names.
std::vector<TPlatform::TFolderEntry> TWin32Platform::ListFolder(const std::string& path) {
  std::vector<TFolderEntry> entries;
  std::wstring pattern = SystemPath(path);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                 nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    entries.push_back({Narrow(name), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return entries;
}

std::unique_ptr<TFolderWatch> TWin32Platform::WatchFolder(const std::string& path) {
  return WatchFolderWin32(path, [this, path] { return ListFolder(path); });
}

bool TranslateKeyboard(const MSG& msg) {
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && !(GetKeyState(VK_CONTROL) & 0x8000)) {
    TForm* form = FormOfWindow(msg.hwnd);
    if (!form) return false;
    TWin32Peer* peer = PeerOfWindow(GetFocus());
    const TControl* current = peer ? &peer->Control() : nullptr;
    FocusControl(NextInTabOrder(*form, current, GetKeyState(VK_SHIFT) & 0x8000));
    return true;
  }
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_UP || msg.wParam == VK_DOWN)) {
    TForm* form = FormOfWindow(msg.hwnd);
    TWin32Peer* peer = PeerOfWindow(msg.hwnd);
    return form && peer && PressArrowKey(*form, &peer->Control(), msg.wParam == VK_UP);
  }
  if (msg.message == WM_SYSCHAR && msg.wParam < 128) {
    TForm* form = FormOfWindow(msg.hwnd);
    TControl* target = form ? MnemonicTarget(*form, static_cast<char>(msg.wParam)) : nullptr;
    if (!target) return false;  // the menu bar may have the letter
    PressMnemonic(*target);
    return true;
  }
  return false;
}

TWin32Platform::TWin32Platform() {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&init);
  constexpr unsigned kRunPosted = WM_APP + 7;
  postedWindow_ = windows_.AllocateHWnd([this](TMessage& message) {
    if (message.Msg == kRunPosted)
      posted_.RunPosted();
    else
      message.Result =
          windows_.DefWindowProc(postedWindow_, message.Msg, message.WParam, message.LParam);
  });
  posted_.wake = [window = reinterpret_cast<HWND>(postedWindow_)] {
    PostMessageW(window, kRunPosted, 0, 0);
  };
}

void TWin32Platform::CreatePeers(TForm& form) {
  auto peer = TFormPeer::Create(form);
  TFormPeer* formPeer = peer.get();
  form.SetPeer(std::move(peer));
  CreateChildren(form, formPeer->Handle());
  formPeer->AddTooltips();
}

void TWin32Platform::ShowForm(TForm& form) {
  if (HWND h = HandleOf(form)) {
    // A window minimised comes back at its size; one shown already comes forward.
    ShowWindow(h, IsIconic(h) ? SW_RESTORE : SW_SHOW);
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateWindow(h);
    FocusControl(NextInTabOrder(form, nullptr, false));
  }
}

void TWin32Platform::PaintNow(TForm& form) {
  if (HWND h = HandleOf(form)) RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TWin32Platform::HideForm(TForm& form) {
  if (HWND h = HandleOf(form)) ShowWindow(h, SW_HIDE);
}

// A nested message loop while the form shows; the window that was active is disabled so that
// only the dialog takes input, and is active again afterwards.
void TWin32Platform::ShowModal(TForm& form) {
  HWND dialog = HandleOf(form);
  HWND owner = ActiveOwner();
  if (owner == dialog) owner = nullptr;
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  SetForegroundWindow(dialog);
  FocusControl(NextInTabOrder(form, nullptr, false));
  MSG msg;
  bool quit = false;
  while (form.Showing()) {
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
      quit = true;
      break;
    }
    DispatchOne(msg);
  }
  if (owner) EnableWindow(owner, TRUE);
  ShowWindow(dialog, SW_HIDE);
  if (owner) SetActiveWindow(owner);
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

void TWin32Platform::Run() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchOne(msg);
}

void TWin32Platform::Terminate() { PostQuitMessage(0); }

int TWin32Platform::MessageBox(const std::string& text, const std::string& caption,
                               TMessageButtons buttons) {
  const UINT kinds[] = {MB_OK, MB_OKCANCEL, MB_YESNO | MB_DEFBUTTON2};
  const UINT type = kinds[buttons] | MB_APPLMODAL;
  const int answer = MessageBoxW(ActiveOwner(), Widen(text).c_str(), Widen(caption).c_str(), type);
  if (buttons == mbYesNo) return answer == IDYES ? mrYes : mrNo;
  return answer == IDOK ? mrOk : mrCancel;
}

void TWin32Platform::ShowErrorBox(const std::string& message, const std::string& title) {
  MessageBoxW(ActiveOwner(), Widen(message).c_str(), Widen(title).c_str(), MB_OK | MB_ICONERROR);
}

std::vector<std::string> TWin32Platform::Drives() {
  std::vector<std::string> drives;
  const DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i)
    if (mask & (1u << i)) drives.push_back(std::string(1, static_cast<char>('A' + i)) + ":\\");
  return drives;
}

TLocalTime TWin32Platform::LocalTime() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

int TWin32Platform::TextHeight(const TFont& font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontFor(font));
  SIZE size{};
  GetTextExtentPoint32W(dc, L"W", 1, &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cy;
}

std::string TWin32Platform::ToAnsi(const std::string& utf8) { return ToCodePage(Widen(utf8)); }

std::string TWin32Platform::FromAnsi(const std::string& ansi) { return Narrow(FromCodePage(ansi)); }

std::optional<std::string> TWin32Platform::ToAnsiExactly(const std::string& utf8) {
  return ToCodePageExactly(Widen(utf8));
}

// As the system saw the keyboard when the message being handled was sent (the click or the
// command), not as it is later.
bool TWin32Platform::ShiftHeld() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

void TWin32Platform::BlockSessionEnd(TForm& form, const std::string& reason) {
  HWND h = HandleOf(form);
  if (!h) return;
  if (reason.empty())
    ShutdownBlockReasonDestroy(h);
  else
    ShutdownBlockReasonCreate(h, Widen(reason).c_str());
}

// Explorer, as the shell starts it: "/select," with a file opens its folder with the file chosen.
void TWin32Platform::ShowInFileManager(const std::string& folder, const std::string& file) {
  const std::wstring arguments =
      file.empty() ? L"\"" + Widen(folder) + L"\"" : L"/select,\"" + Widen(file) + L"\"";
  const auto started = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", L"explorer.exe", arguments.c_str(), nullptr, SW_SHOWNORMAL));
  if (started <= 32) throw Exception("エクスプローラーを起動できません");
}
