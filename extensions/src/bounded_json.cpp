#include "extensions/src/bounded_json.h"

#include <stdexcept>
#include <string>

namespace korvella::json {

bool nestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > maxDepth) return false;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return true;
}

nlohmann::ordered_json parseBounded(std::string_view text, BoundedParse* outcome, int maxDepth) {
  if (!nestingWithin(text, maxDepth)) {
    if (outcome) *outcome = BoundedParse::tooDeep;
    return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
  }
  auto parsed = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (outcome) *outcome = parsed.is_discarded() ? BoundedParse::invalid : BoundedParse::ok;
  return parsed;
}

nlohmann::ordered_json parseBoundedOrThrow(std::string_view text, int maxDepth) {
  if (!nestingWithin(text, maxDepth)) throw std::runtime_error("JSON nested deeper than " + std::to_string(maxDepth));
  return nlohmann::ordered_json::parse(text.begin(), text.end());
}

}  // namespace korvella::json
