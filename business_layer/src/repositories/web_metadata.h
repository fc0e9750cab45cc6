// The title, description and image a web page gives about itself: Open Graph
// first, then Twitter Card, then the plain head of the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvella::bl {

struct WebMetadata {
  std::optional<std::string> title;        // trimmed, never blank
  std::optional<std::string> description;  // trimmed, never blank
  std::optional<std::string> image;        // trimmed, as written in the page (maybe relative)
  bool operator==(const WebMetadata&) const = default;
};

// `html` must be valid UTF-8; it is parsed as HTML5.
WebMetadata readWebMetadata(std::string_view html);

}  // namespace korvella::bl
