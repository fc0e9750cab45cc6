// The option records of the small option sheets: the single-choice option record and the preset colour picker
// state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QString>

namespace korvella::components {

// An option of a single-choice list; equal by value, whatever the label.
struct SelectItem {
  int value = 0;
  QString label;
  bool operator==(const SelectItem& other) const { return value == other.value; }
};
// The use-count options of the invitation link settings: "Infinity" (0), 1, 10, 25, 50 and 100.
std::vector<SelectItem> maxUsesOptions();

// The role colour picker's state: nothing chosen until a preset is picked or "Reset" chooses the default.
struct ColorPresetsPickerState {
  static constexpr uint32_t kDefaultColor = 0xFF95A5A6;
  std::optional<uint32_t> selectedColor;
  void reset() { selectedColor = kDefaultColor; }
};

}  // namespace korvella::components
