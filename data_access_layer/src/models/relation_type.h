// Relation of another user to the signed-in user. The relation service owns
// the enumeration's behaviour; the user record carries only its codes.
#pragma once

#include <cstdint>
#include <optional>

namespace korvella::models {

enum class RelationType : uint8_t {
  stranger = 0,
  friend_ = 1,  // "friend" is a C++ keyword
  blockedByOther = 2,
  blockedByMe = 3,
  friendRequestSent = 4,
  friendRequestReceived = 5,
};

constexpr int relationTypeValue(RelationType r) noexcept { return static_cast<int>(r); }
constexpr std::optional<RelationType> relationTypeFromValue(int64_t code) noexcept {
  if (code < 0 || code > 5) return std::nullopt;
  return static_cast<RelationType>(code);
}

}  // namespace korvella::models
