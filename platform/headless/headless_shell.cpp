#include "platform/headless/headless_shell.h"

#include <stdexcept>

#include "ui/menus.h"

bool THeadlessShell::ShowTrayIcon(THandle window, const std::string& tip) {
  if (noNotificationArea) return false;
  icons[window] = tip;
  return true;
}

void THeadlessShell::PopupAtCursor(TPopupMenu& menu, THandle) {
  popups.push_back(menu.Name);
  if (popupChoices.empty()) return;
  const std::string caption = popupChoices.front();
  popupChoices.erase(popupChoices.begin());
  for (TMenuItem* item : menu.Items.Items())
    if (item->Caption() == caption && item->Visible() && item->Enabled()) return item->UserClick();
  throw std::logic_error("the menu " + menu.Name + " has no item " + caption + " to choose");
}

bool THeadlessShell::RegisterHotKey(THandle window, int, unsigned modifiers, unsigned key) {
  const std::pair keys{modifiers & ~kNoRepeat, key};
  if (modifiers & kNoRepeat)
    noRepeat.insert(window);
  else
    noRepeat.erase(window);
  if (heldByOthers.count(keys)) return false;
  for (const auto& [other, held] : hotKeys)
    if (held == keys && other != window) return false;
  hotKeys[window] = keys;
  return true;
}

void THeadlessShell::UnregisterHotKey(THandle window, int) { hotKeys.erase(window); }
