#include "platform/win32/win32_accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include <atomic>
#include <map>

#include "platform/win32/win32_text.h"

namespace {

// The system's accessible object of a window, with another name for the window itself. Every
// call but the name's goes to the system's object. It is one COM object: every interface it
// answers (IAccessible, IDispatch, IOleWindow, IEnumVARIANT over the children) is its own, so
// that a screen reader comparing objects by their IUnknown finds the same one.
class TNamedAccessible final : public IAccessible, public IOleWindow, public IEnumVARIANT {
 public:
  TNamedAccessible(IAccessible* inner, HWND window, std::wstring name)
      : inner_(inner), window_(window), name_(std::move(name)) {}
  TNamedAccessible(const TNamedAccessible&) = delete;
  TNamedAccessible& operator=(const TNamedAccessible&) = delete;

  // IUnknown.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible)
      *out = static_cast<IAccessible*>(this);
    else if (iid == IID_IOleWindow)
      *out = static_cast<IOleWindow*>(this);
    else if (iid == IID_IEnumVARIANT && Children())
      *out = static_cast<IEnumVARIANT*>(this);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return inner_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID lcid, ITypeInfo** info) override {
    return inner_->GetTypeInfo(i, lcid, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                                          DISPID* ids) override {
    return inner_->GetIDsOfNames(iid, names, count, lcid, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* wrong) override {
    return inner_->Invoke(id, iid, lcid, flags, params, result, exception, wrong);
  }

  // IAccessible: the name of the window itself is ours.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return inner_->get_accName(child, name);
    *name = SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return inner_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return inner_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return inner_->get_accChild(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return inner_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return inner_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return inner_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return inner_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return inner_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return inner_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return inner_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return inner_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return inner_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return inner_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return inner_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return inner_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return inner_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return inner_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return inner_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return inner_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return inner_->put_accValue(child, value);
  }

  // IOleWindow: the window the object stands for.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IEnumVARIANT: the system object's enumeration of the children.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override {
    return Children() ? children_->Next(count, items, fetched) : E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    return Children() ? children_->Skip(count) : E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    return Children() ? children_->Reset() : E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override {
    return Children() ? children_->Clone(copy) : E_NOINTERFACE;
  }

 private:
  ~TNamedAccessible() {
    if (children_) children_->Release();
    inner_->Release();
  }
  // The system object's enumeration, asked for once.
  IEnumVARIANT* Children() {
    if (!children_ && !childrenAsked_) {
      childrenAsked_ = true;
      if (FAILED(inner_->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&children_))))
        children_ = nullptr;
    }
    return children_;
  }
  IAccessible* inner_;
  HWND window_;
  IEnumVARIANT* children_ = nullptr;
  bool childrenAsked_ = false;
  std::wstring name_;
  std::atomic<ULONG> references_{1};
};

// A window that answers for itself: its name, and the procedure it had before.
struct TNamedWindow {
  std::wstring name;
  WNDPROC original = nullptr;
};

// The windows that answer for themselves; the window's thread only.
std::map<HWND, TNamedWindow>& Names() {
  static std::map<HWND, TNamedWindow> names;
  return names;
}

// The window's own procedure is replaced, not subclassed through the common controls: their
// subclass chain looks the window's property up for every message, which under Wine is a call
// to the server each, and a list filled with thousands of entries took seconds.
LRESULT CALLBACK AnswerForScreenReaders(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  const auto found = Names().find(window);
  if (found == Names().end()) return DefWindowProcW(window, msg, wp, lp);
  const WNDPROC original = found->second.original;
  IAccessible* system = nullptr;
  // The system's object is made directly, without asking the window again.
  if (msg == WM_GETOBJECT && static_cast<LONG>(lp) == OBJID_CLIENT &&
      SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                          reinterpret_cast<void**>(&system)))) {
    auto* named = new TNamedAccessible(system, window, found->second.name);
    const LRESULT result = LresultFromObject(IID_IAccessible, wp, static_cast<IAccessible*>(named));
    named->Release();  // the result holds its own reference
    return result;
  }
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    Names().erase(found);
  }
  return CallWindowProcW(original, window, msg, wp, lp);
}

}  // namespace

void NameForScreenReaders(HWND window, const std::string& name) {
  TNamedWindow& named = Names()[window];
  named.name = Widen(name);
  // Put in front once: named again (at a change of scale), the window keeps the one procedure.
  // Ours is always put in last (a peer replaces a procedure only when it is made); a window
  // whose procedure was given back behind ours (a peer gone) is taken again.
  const auto ours = reinterpret_cast<LONG_PTR>(&AnswerForScreenReaders);
  if (!named.original || GetWindowLongPtrW(window, GWLP_WNDPROC) != ours)
    named.original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, ours));
}
