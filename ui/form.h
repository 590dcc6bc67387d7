#pragma once
// A top-level window: caption, client size, border, placement, main menu, and showing it
// plainly or modally.
#include <functional>
#include <vector>

#include "ui/control.h"

class TMainMenu;

enum class TBorderStyle { bsSingle, bsSizeable, bsDialog };
enum class TPosition { poDesigned, poScreenCenter };
enum class TCloseAction { caNone, caHide, caFree };
enum class TFormStyle { fsNormal, fsStayOnTop };
// The buttons of the window's caption besides the close box.
enum class TBorderIcons { biMinimizeAndMaximize, biCloseOnly };

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

class TForm : public TControl {
 public:
  explicit TForm(std::string name) : TControl(nullptr, std::move(name)) {}
  const char* ClassName() const override { return "TForm"; }
  TControlKind Kind() const override { return TControlKind::Form; }

  // Size of the client area; the outer size follows from the border, caption and menu. A form
  // designed by its outer size (SetBounds) leaves both 0, and its client area is what the
  // system's frame leaves of it.
  int ClientWidth = 0;
  int ClientHeight = 0;
  // With a designed position the form's outer rectangle is at Left, Top (SetBounds).
  TPosition Position = TPosition::poDesigned;
  TBorderStyle BorderStyle = TBorderStyle::bsSizeable;
  TBorderIcons BorderIcons = TBorderIcons::biMinimizeAndMaximize;
  TFormStyle FormStyle = TFormStyle::fsNormal;
  TMainMenu* Menu = nullptr;
  // The order Tab walks through the controls; empty: the order they were made in.
  std::vector<TControl*> TabOrder;
  TNotifyEvent OnCreate;
  TCloseEvent OnClose;
  // The window was minimised by the person.
  TNotifyEvent OnMinimize;
  // The system ends the session (the person signs out, Windows shuts down or restarts): the
  // process is ended once the handler returns, without OnClose.
  TNotifyEvent OnEndSession;

  void Show();
  void Hide();
  bool Showing() const { return showing_; }
  // Shows the form modally; returns its ModalResult when it has been closed.
  int ShowModal();
  bool Modal() const { return modal_; }
  int ModalResult = mrNone;
  // Closes the form: a modal one ends its showing (as Cancel unless a result is set); another
  // asks OnClose, and closing the main form ends the application.
  void Close();
  // The system's close box of the window, pressed by the user.
  void UserCloseBox();
  // The system's minimise box of the window, pressed by the user.
  void UserMinimize();
  // The system says the session ends now.
  void SystemEndsSession();

 private:
  bool showing_ = false;
  bool modal_ = false;
};
