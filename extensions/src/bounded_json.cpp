/*
 * Guards JSON parsing with a scan of the brackets. Both parse functions run the scan before the
 * parser, so text nested too deep never becomes a tree. One reports through a discarded value and
 * an optional outcome, the other through exceptions.
 */
#include "extensions/src/bounded_json.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace korvella::json {

bool nestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    switch (*p++) {
      case '"':
        // Most of a document is text: jump from quote to quote, and a quote ends the string unless an odd run of
        // backslashes stands before it.
        while (true) {
          const auto* quote = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
          // With no quote left, the rest is string text and cannot add depth.
          if (!quote) return true;
          size_t backslashes = 0;
          // Stops at p, so it never reads before the string's start or the last escaped quote. One
          // backslash keeps the string open; two are an escaped backslash, and the quote closes
          // it.
          for (const char* b = quote; b > p && b[-1] == '\\'; --b) ++backslashes;
          p = quote + 1;
          if (backslashes % 2 == 0) break;
        }
        break;
      case '[':
      case '{':
        if (++depth > maxDepth) return false;
        break;
      case ']':
      case '}':
        // Held at zero, so ]]]][[[ reaches depth 3, not -1.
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
