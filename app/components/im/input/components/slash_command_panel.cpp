/*
 * Stateless arithmetic for the option panel: the caller passes in the selection, the counts and
 * the error flag.
 */
#include "app/components/im/input/components/slash_command_panel.h"

#include <algorithm>

namespace korvella::im::slash_panel {

std::optional<int> choiceIndexFor(std::optional<int> selected, int optionCount) {
  if (!selected || *selected < 0 || *selected >= optionCount) return std::nullopt;
  return selected;
}

double choiceListHeight(int choices, double rowHeight, double divider) {
  // With the default sizes three choices give 159; five would give 265 and stop at 260, as the cap
  // leaves the dividers out.
  return std::clamp(choices * (rowHeight + divider), 0.0, kMaxChoiceRows * rowHeight);
}

ChipLook chipLook(int option, std::optional<int> selected, bool hasError) {
  if (!selected || *selected != option) return ChipLook::normal;
  return hasError ? ChipLook::error : ChipLook::selected;
}

}  // namespace korvella::im::slash_panel
