// Starting the program at the person's sign-in: the option writes or removes the present user's
// entry; the check shows whether the system holds one (read from it, not only remembered); an
// entry of a program since moved follows it; and a start at sign-in stays in the notification
// area when the program lives there.
#include "app/signin.h"
#include "app/start.h"
#include "ui/application.h"
#include "ui/paths.h"

namespace {

TShellService& Shell() { return Application().Platform().Shell(); }

}  // namespace

void TStart::StartAtSignInClick(TObject*) {
  TSignInStart start{Shell().ProgramPath(), Utf8FromPath(PathFromUtf8(SettingsPath).parent_path())};
  const std::string command = State.startAtSignIn ? "" : SignInCommandOf(start);
  if (!Shell().SetSignInCommand(kSignInName, command))
    Say("Windows の起動時に開始する設定を変更できませんでした", "Windows の起動時に開始", mbOK);
  State.startAtSignIn = !Shell().SignInCommand(kSignInName).empty();
}

// The entry is the system's: the check shows it as it is. One that starts this program from
// where it was before it was moved names this program now, with the same settings folder.
void TStart::FollowSignInEntry() {
  const std::string command = Shell().SignInCommand(kSignInName);
  State.startAtSignIn = !command.empty();
  std::optional<TSignInStart> start = SignInStartOf(command);
  const std::string program = Shell().ProgramPath();
  if (!start || program.empty() || SameTextIgnoringCase(start->program, program)) return;
  start->program = program;
  Shell().SetSignInCommand(kSignInName, SignInCommandOf(*start));
}

// Started by the system at sign-in, a program that lives in the notification area shows only
// its icon there; the person opens the window from it.
void TStart::StartHiddenAtSignIn() {
  if (!Application().StartedAtSignIn || !State.stayInTray || !TrayIcon.Shown()) return;
  Application().ShowMainForm = false;
  State.mainShown = false;
}
