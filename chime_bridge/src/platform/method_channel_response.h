// The answer of every meeting-bridge call. Bridge calls do not raise for a page or runtime failure: they answer
// `result` false with the reason in `error`.
#pragma once

#include <optional>
#include <string>

#include "chime_bridge/models/chime_models.h"

namespace korvella::chime {

struct MethodChannelResponse {
  bool result = false;
  Json arguments;  // null: none
  std::optional<std::string> error;

  static MethodChannelResponse success(Json arguments = nullptr) { return {true, std::move(arguments), std::nullopt}; }
  static MethodChannelResponse failure(std::string error) { return {false, nullptr, std::move(error)}; }
  bool operator==(const MethodChannelResponse&) const = default;
};

}  // namespace korvella::chime
