#include "app/components/im/input/src/trigger_menu.h"

#include <algorithm>

namespace korvella::im {

double resolveDesktopTriggerMenuWidth(std::optional<double> editorWidth, std::optional<double> menuWidth) {
  if (menuWidth) return *menuWidth;
  if (editorWidth) return std::max(280.0, *editorWidth);
  return 320;
}

}  // namespace korvella::im
