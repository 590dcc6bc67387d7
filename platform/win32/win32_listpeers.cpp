#include "platform/win32/win32_listpeers.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/win32_gdi.h"
#include "platform/win32/win32_stdpeers.h"
#include "platform/win32/win32_text.h"
#include "ui/filectrl.h"

namespace {

class DrivePeer : public TWin32Peer {
 public:
  DrivePeer(TDriveComboBox& combo, HWND h) : TWin32Peer(combo, h), combo_(combo) {}
  void OnCommand(WORD code, int) override {
    if (code != CBN_SELCHANGE) return;
    combo_.UserSelect(static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)));
  }

 protected:
  void Apply(TProp what) override {
    if (what == TProp::Bounds)  // the height of a drop-down list includes its list
      MoveWindow(Handle(), Scale(combo_.Left()), Scale(combo_.Top()), Scale(combo_.Width()),
                 Scale(combo_.Height() + 200), TRUE);
    if (what == TProp::Items) {
      SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
      for (const std::string& item : combo_.Items())
        SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    }
    if (what == TProp::Items || what == TProp::ItemIndex)
      SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(combo_.ItemIndex()), 0);
  }

 private:
  TDriveComboBox& combo_;
};

// The folder tree drawn as the classic folder list: open folders from the root down to the
// current one, each a step further in, then the closed sub-folders below it.
class DirectoryPeer : public TWin32Peer {
 public:
  DirectoryPeer(TDirectoryListBox& list, HWND h) : TWin32Peer(list, h), list_(list) {}
  void OnCommand(WORD code, int) override {
    if (code != LBN_DBLCLK) return;
    list_.UserOpen(static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0)));
  }
  void OnDrawItem(DRAWITEMSTRUCT* item) override {
    if (item->itemID >= list_.Items().size()) return;
    const auto& entry = list_.Items()[item->itemID];
    const bool selected = item->itemState & ODS_SELECTED;
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    FillRect(dc, &r, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : BrushFor(list_.Color()));
    const int x = r.left + Scale(2 + entry.level * 8);
    const bool open = static_cast<int>(item->itemID) <= list_.ItemIndex();
    RECT tab{x, r.top + Scale(3), x + Scale(6), r.top + Scale(5)};
    RECT body{x, r.top + Scale(5), x + Scale(14), r.bottom - Scale(2)};
    HBRUSH yellow = BrushFor(MakeColor(255, 220, 80));
    FillRect(dc, &tab, yellow);
    FillRect(dc, &body, open ? BrushFor(MakeColor(255, 240, 160)) : yellow);
    FrameRect(dc, &body, BrushFor(MakeColor(128, 96, 0)));
    HGDIOBJ old = SelectObject(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ToColorRef(list_.Font().Color));
    RECT text = r;
    text.left = x + Scale(18);
    const std::wstring name = Widen(entry.text);
    DrawTextW(dc, name.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
  }

 protected:
  void Apply(TProp what) override {
    if (what == TProp::Layout)
      SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, Scale(list_.ItemHeight()));
    if (what != TProp::Items) return;
    SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
    SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, Scale(list_.ItemHeight()));
    for (const auto& entry : list_.Items())
      SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(entry.text).c_str()));
    SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(list_.ItemIndex()), 0);
  }

 private:
  TDirectoryListBox& list_;
};

class FileListPeer : public TWin32Peer {
 public:
  FileListPeer(TFileListBox& list, HWND h) : TWin32Peer(list, h), list_(list) {}
  void OnCommand(WORD code, int) override {
    if (code != LBN_SELCHANGE) return;
    const int n = static_cast<int>(SendMessageW(Handle(), LB_GETSELCOUNT, 0, 0));
    std::vector<int> selected(static_cast<std::size_t>(n > 0 ? n : 0));
    if (n > 0)
      SendMessageW(Handle(), LB_GETSELITEMS, static_cast<WPARAM>(n),
                   reinterpret_cast<LPARAM>(selected.data()));
    // The focused entry goes last: it is the one a click moved to.
    const int caret = static_cast<int>(SendMessageW(Handle(), LB_GETCARETINDEX, 0, 0));
    for (std::size_t i = 0; i < selected.size(); ++i)
      if (selected[i] == caret) std::swap(selected[i], selected.back());
    list_.UserSelect(selected);
  }

 protected:
  void Apply(TProp what) override {
    if (what == TProp::Layout)
      SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, Scale(list_.ItemHeight()));
    // One entry comes or goes (a save, another program's change): the others stay, with their
    // selection and the list's scroll position.
    if (what == TProp::ItemInserted) {
      const int index = list_.ChangedIndex();
      SendMessageW(
          Handle(), LB_INSERTSTRING, static_cast<WPARAM>(index),
          reinterpret_cast<LPARAM>(Widen(list_.Items()[static_cast<std::size_t>(index)]).c_str()));
      return;
    }
    if (what == TProp::ItemDeleted) {
      SendMessageW(Handle(), LB_DELETESTRING, static_cast<WPARAM>(list_.ChangedIndex()), 0);
      return;
    }
    if (what != TProp::Items && what != TProp::Selection) return;
    // A folder of thousands of files: the list is filled, and its selection set, without a
    // repaint per entry.
    SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    if (what == TProp::Items) Refill();
    if (GetWindowLongW(Handle(), GWL_STYLE) & LBS_EXTENDEDSEL) {
      SendMessageW(Handle(), LB_SETSEL, FALSE, -1);
      for (int i = 0; i < list_.Count(); ++i)
        if (list_.Selected(i)) SendMessageW(Handle(), LB_SETSEL, TRUE, i);
      if (list_.ItemIndex() >= 0) SendMessageW(Handle(), LB_SETCARETINDEX, list_.ItemIndex(), 0);
    } else {
      SendMessageW(Handle(), LB_SETCURSEL,
                   static_cast<WPARAM>(list_.SelCount() ? list_.ItemIndex() : -1), 0);
    }
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
  }

 private:
  void Refill() {
    SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
    SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, Scale(list_.ItemHeight()));
    std::size_t chars = 0;
    for (const std::string& name : list_.Items()) chars += name.size() + 1;
    SendMessageW(Handle(), LB_INITSTORAGE, list_.Items().size(), chars * sizeof(wchar_t));
    for (const std::string& name : list_.Items())
      SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(name).c_str()));
  }

  TFileListBox& list_;
};

}  // namespace

// The file list's selection style is taken when its window is made; the model keeps a single
// selection itself whatever the native list allows.
std::unique_ptr<TWin32Peer> CreateListPeer(TControl& c, HWND parent) {
  const DWORD list = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
  switch (c.Kind()) {
    case TControlKind::DriveComboBox:
      return std::make_unique<DrivePeer>(
          ControlAs<TDriveComboBox>(c),
          CreateChildWindow(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, parent, c));
    case TControlKind::DirectoryListBox:
      return std::make_unique<DirectoryPeer>(
          ControlAs<TDirectoryListBox>(c),
          CreateChildWindow(L"LISTBOX", list | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            WS_EX_CLIENTEDGE, parent, c));
    case TControlKind::FileListBox: {
      auto& files = ControlAs<TFileListBox>(c);
      return std::make_unique<FileListPeer>(
          files, CreateChildWindow(L"LISTBOX", list | (files.MultiSelect() ? LBS_EXTENDEDSEL : 0),
                                   WS_EX_CLIENTEDGE, parent, c));
    }
    default:
      throw std::logic_error(std::string("not a list: ") + c.ClassName());
  }
}
