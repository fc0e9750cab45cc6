/*
 * Settles the desktop trigger menu's width from two optional inputs and takes the list's height
 * limit from the shared mention rules.
 */
#include "app/components/im/input/src/trigger_menu.h"

#include "app/components/im/input/src/mention_selection.h"

#include <algorithm>

namespace korvella::im {

double resolveDesktopTriggerMenuWidth(std::optional<double> editorWidth, std::optional<double> menuWidth) {
  if (menuWidth) return *menuWidth;
  // An editor 200 wide gives 280, one 500 wide gives 500.
  if (editorWidth) return std::max(280.0, *editorWidth);
  return 320;
}

double TriggerMenuRules::listMaxHeight(bool channels, bool caretMenu, double bottomInWindow) const {
  return mention::mentionListMaxHeight(channels, caretMenu, bottomInWindow);
}

}  // namespace korvella::im
