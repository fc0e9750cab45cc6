#include "app/components/im/input/components/bot_command_row.h"

#include <algorithm>

namespace korvella::im::command_row {

bool shown(models::BotCommandScope scope, bool isManager) {
  switch (scope) {
    case models::BotCommandScope::all:
      return true;
    case models::BotCommandScope::administrators:
      return isManager;
    default:
      return false;
  }
}

bool hasArrows(int count) { return count > kPage; }

int forwardTarget(int firstVisible, int count) {
  if (firstVisible < count - kPage) return std::min(firstVisible + kPage, count - kPage);
  return count - 1;
}

int backTarget(int firstVisible) { return firstVisible - kPage; }

int clampTarget(int target, int count) { return count <= 0 ? -1 : std::clamp(target, 0, count - 1); }

}  // namespace korvella::im::command_row
