#pragma once
// Basic types of the window class library: the object root, event signatures, colours, fonts.
#include <cstdint>
#include <functional>
#include <string>

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// A moment of the local clock, as a person reads it: month and day from 1.
struct TLocalTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// A colour as 0x00BBGGRR. Values with the top bit set name a system colour (its index in the
// low byte), which the platform resolves when it draws.
using TColor = std::uint32_t;
constexpr TColor MakeColor(int r, int g, int b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
constexpr TColor clBlack = MakeColor(0, 0, 0);
constexpr TColor clWhite = MakeColor(255, 255, 255);
constexpr TColor clRed = MakeColor(255, 0, 0);
constexpr TColor clGreen = MakeColor(0, 128, 0);
constexpr TColor clNavy = MakeColor(0, 0, 128);
constexpr TColor clPurple = MakeColor(128, 0, 128);
constexpr TColor clTeal = MakeColor(0, 128, 128);
constexpr TColor clSilver = MakeColor(192, 192, 192);
constexpr TColor clSystemColor = 0x80000000u;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor clWindow = clSystemColor | 5;

// Classic values of the system colours, used where no platform resolves them (tests, and the
// in-memory painting of controls).
TColor ResolveColor(TColor color);

struct TFont {
  std::string Name = "ＭＳ Ｐゴシック";
  int Height = 13;  // character height in pixels
  bool Bold = false;
  TColor Color = clWindowText;
  bool operator==(const TFont&) const = default;
};

// Stores `value` in `field` and tells whether that changed it. Every setter of the class
// library is built on it, so a value set to what it already is notifies nobody.
template <class T>
bool SetIfChanged(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

// Sets a flag for as long as the object lives, and gives it back its earlier value at the end,
// however the scope is left (a nested scope of the same flag restores the outer one's value).
class TScopedFlag {
 public:
  explicit TScopedFlag(bool& flag) : flag_(flag), earlier_(flag) { flag_ = true; }
  ~TScopedFlag() { flag_ = earlier_; }
  TScopedFlag(const TScopedFlag&) = delete;
  TScopedFlag& operator=(const TScopedFlag&) = delete;

 private:
  bool& flag_;
  bool earlier_;
};

// Answers of message boxes and results of modal forms.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };
// Buttons of a message box; with mbYesNo "No" is the default button.
enum TMessageButtons : int { mbOK = 0, mbOKCancel = 1, mbYesNo = 2 };

// What changed in a control's model, for its peer.
enum class TProp {
  Bounds,
  Visible,
  Enabled,
  Caption,
  Hint,
  Color,
  Font,
  Text,
  Checked,
  Items,
  ItemInserted,  // one entry of a list added or removed: the list tells which
  ItemDeleted,
  ItemIndex,
  Position,
  Range,
  Lines,
  Picture,
  Selection,
  Bevel,
  Directory,
  Layout,  // arrangement inside the control: columns, item height, stretching
  Style,   // a choice the native object is made with (multiple selection)
  Dock,    // a tool bar docked into its cool bar or floating in its own window
};
