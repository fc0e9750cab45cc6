// The option panel of a command being filled in: which option's choice list
// is open, how tall that list is and how each option chip looks.
#pragma once

#include <optional>

namespace korvella::im::slash_panel {

inline constexpr double kChoiceRowHeight = 52;
inline constexpr double kChoiceDivider = 1;
inline constexpr int kMaxChoiceRows = 5;

// The caret's option opens its choice list; an index outside the options opens none.
std::optional<int> choiceIndexFor(std::optional<int> selected, int optionCount);
// Rows and dividers, never past five rows.
double choiceListHeight(int choices, double rowHeight = kChoiceRowHeight, double divider = kChoiceDivider);

enum class ChipLook { normal, selected, error };
ChipLook chipLook(int option, std::optional<int> selected, bool hasError);

}  // namespace korvella::im::slash_panel
