// JSON from outside (socket frames, HTTP bodies, page messages) is read with a nesting bound: a tree deeper than
// that would overflow the stack of every recursive step after the parse (copy, compare, dump).
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace korvella::json {

inline constexpr int kMaxNesting = 256;

// Whether arrays and objects in `text` nest at most `maxDepth` deep (text inside strings is skipped). Linear and
// without recursion; on text that is not JSON it is a bound on what a parser would build before failing.
bool nestingWithin(std::string_view text, int maxDepth = kMaxNesting);

enum class BoundedParse { ok, invalid, tooDeep };

// Parses without exceptions: on `invalid` or `tooDeep` the result is discarded (is_discarded()).
nlohmann::ordered_json parseBounded(std::string_view text, BoundedParse* outcome = nullptr, int maxDepth = kMaxNesting);

// As Json::parse, for callers that handle a fault as an exception: text nested too deep throws
// std::runtime_error, text that is not JSON throws the parser's own error.
nlohmann::ordered_json parseBoundedOrThrow(std::string_view text, int maxDepth = kMaxNesting);

}  // namespace korvella::json
