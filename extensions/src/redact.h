// Masks secrets in text about to be logged: authorization values, tokens,
// passwords, codes, signatures and the query of every URL.
#pragma once

#include <string>
#include <string_view>

namespace korvella::log {

inline constexpr std::string_view kMask = "***";

std::string redact(std::string_view line);

}  // namespace korvella::log
