// The desktop's light or dark preference, read from the settings portal.
#pragma once

#include <optional>

namespace korvella::platform {

enum class ColorScheme { noPreference, dark, light };

// nullopt when no portal answers (then the caller keeps its default).
std::optional<ColorScheme> readColorScheme();

}  // namespace korvella::platform
