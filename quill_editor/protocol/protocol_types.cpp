/*
 * Turns the protocol's small value types into JSON and back, and compares and hashes raw JSON by
 * value. Enumerations pass through fixed wire names, and the tryParse functions answer unknown
 * input with an empty optional. The fromJson functions throw instead, either ProtocolFormatError
 * or the JSON library's own exception from at() and get(), so they expect input whose shape was
 * checked before. The composite types build on the smaller ones: an editor state converts its
 * selection and formats through their own functions.
 */
#include "quill_editor/protocol/protocol_types.h"

#include <array>
#include <functional>

namespace korvella::quill {

namespace {

struct CodeName {
  std::string_view wire;
  std::string_view name;
};

// Rows are found by the enumerator's numeric value, so their order must match the declaration of
// ProtocolErrorCode. For example, commandFailed has value 6 and reads the seventh row. A new code
// needs its row at the same position.
constexpr std::array<CodeName, 7> kCodes{{
    {"invalid_json", "invalidJson"},
    {"invalid_message", "invalidMessage"},
    {"unsupported_version", "unsupportedVersion"},
    {"unsupported_command", "unsupportedCommand"},
    {"invalid_payload", "invalidPayload"},
    {"editor_not_ready", "editorNotReady"},
    {"command_failed", "commandFailed"},
}};

// Gives content() something with static lifetime to refer to when a snapshot has no usable array.
const Json& emptyArray() {
  static const Json empty = Json::array();
  return empty;
}

// The old seed enters the result in several shifted forms, so the order of mixing matters.
// jsonDeepHash uses that for arrays and works around it for objects.
std::size_t mix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

std::string_view wireCode(ProtocolErrorCode code) { return kCodes[static_cast<std::size_t>(code)].wire; }

std::string codeText(ProtocolErrorCode code) {
  return "ProtocolErrorCode." + std::string(kCodes[static_cast<std::size_t>(code)].name);
}

std::optional<ProtocolErrorCode> tryParseErrorCode(std::string_view wire) {
  for (std::size_t i = 0; i < kCodes.size(); ++i)
    if (kCodes[i].wire == wire) return static_cast<ProtocolErrorCode>(i);
  return std::nullopt;
}

std::string ProtocolValidationIssue::toString() const { return "[" + codeText(code) + "] " + path + ": " + message; }

std::string ProtocolParseError::toString() const {
  std::string list = "[";
  for (std::size_t i = 0; i < issues.size(); ++i) {
    if (i) list += ", ";
    list += issues[i].toString();
  }
  list += "]";
  return "ProtocolParseError(" + codeText(code) + ", " + message + ", issues: " + list + ")";
}

bool jsonDeepEqual(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) return a == b;  // the library compares across integer and float
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    // Equal sizes plus every key of a being found in b means the key sets match, so b needs no
    // second pass. The library's own == on ordered_json would also compare member order, hence the
    // recursion by hand.
    for (const auto& [key, value] : a.items()) {
      auto it = b.find(key);
      if (it == b.end() || !jsonDeepEqual(value, *it)) return false;
    }
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!jsonDeepEqual(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

// Must change together with jsonDeepEqual: two values that compare equal there have to hash alike
// here, or hashed containers would miss entries. The reverse is not required. 9007199254740992 and
// 9007199254740993 are unequal, yet become the same double and share a hash.
std::size_t jsonDeepHash(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      // Order-independent: members are summed.
      std::size_t sum = 0;
      for (const auto& [key, member] : value.items()) sum += mix(std::hash<std::string>{}(key), jsonDeepHash(member));
      return mix(0x6f, sum);
    }
    case Json::value_t::array: {
      std::size_t seed = 0x61;
      for (const auto& element : value) seed = mix(seed, jsonDeepHash(element));
      return seed;
    }
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      // Equal numbers of either form hash alike.
      return std::hash<double>{}(value.get<double>());
    default:
      return std::hash<Json>{}(value);
  }
}

std::string_view wireName(ProtocolInlineFormat format) {
  static constexpr std::array<std::string_view, 4> names{"bold", "italic", "underline", "strike"};
  return names[static_cast<std::size_t>(format)];
}

std::optional<ProtocolInlineFormat> tryParseInlineFormat(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  for (auto f : {ProtocolInlineFormat::bold, ProtocolInlineFormat::italic, ProtocolInlineFormat::underline,
                 ProtocolInlineFormat::strike})
    if (wireName(f) == text) return f;
  return std::nullopt;
}

// A float is refused even when its value is whole, so 2 gives h2 while 2.0 gives none. The false
// that stands for "no header" is not an integer and also ends as none.
std::optional<ProtocolHeaderLevel> tryParseHeaderLevel(const Json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  // Each integer is read in its own signedness, so the range test sees the number as it was sent.
  if (value.is_number_unsigned()) {
    auto n = value.get<uint64_t>();
    if (n >= 1 && n <= 3) return static_cast<ProtocolHeaderLevel>(n);
    return std::nullopt;
  }
  auto n = value.get<int64_t>();
  if (n >= 1 && n <= 3) return static_cast<ProtocolHeaderLevel>(n);
  return std::nullopt;
}

std::string_view wireName(ProtocolListType type) { return type == ProtocolListType::ordered ? "ordered" : "bullet"; }

std::optional<ProtocolListType> tryParseListType(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  if (text == "ordered") return ProtocolListType::ordered;
  if (text == "bullet") return ProtocolListType::bullet;
  return std::nullopt;
}

RichTextSnapshot::RichTextSnapshot(Json object) : object_(std::move(object)) {}

RichTextSnapshot RichTextSnapshot::fromJson(const Json& value) {
  if (!value.is_object()) throw ProtocolFormatError("Snapshot must be an object.");
  return RichTextSnapshot(value);
}

std::optional<std::string> RichTextSnapshot::title() const {
  auto it = object_.find("title");
  if (it == object_.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The reference points into this snapshot or at the shared empty array, so a caller must not keep
// it longer than the snapshot.
const Json& RichTextSnapshot::content() const {
  auto it = object_.find("content");
  if (it == object_.end() || !it->is_array()) return emptyArray();
  return *it;
}

ProtocolSelection ProtocolSelection::fromJson(const Json& value) {
  return ProtocolSelection{value.at("start").get<int64_t>(), value.at("end").get<int64_t>()};
}

Json selectionJson(const std::optional<ProtocolSelection>& selection) {
  return selection ? selection->toJson() : Json(nullptr);
}

// Null is the wire form of "no selection", the counterpart of selectionJson; any other value must
// be a complete selection.
std::optional<ProtocolSelection> optionalSelection(const Json& value) {
  if (value.is_null()) return std::nullopt;
  return ProtocolSelection::fromJson(value);
}

ProtocolCaretRect::ProtocolCaretRect(Json x, Json y, Json width, Json height)
    : x_(std::move(x)), y_(std::move(y)), width_(std::move(width)), height_(std::move(height)) {
  // The checks read the members because the parameters have already been moved from.
  for (const Json* n : {&x_, &y_, &width_, &height_})
    if (!n->is_number()) throw ProtocolFormatError("Caret rect members must be numbers.");
}

ProtocolCaretRect ProtocolCaretRect::fromJson(const Json& value) {
  if (!value.is_object()) throw ProtocolFormatError("Caret rect must be an object.");
  return ProtocolCaretRect(value.at("x"), value.at("y"), value.at("width"), value.at("height"));
}

Json ProtocolEditorFormats::toJson() const {
  Json j = Json::object();
  j["bold"] = bold;
  j["italic"] = italic;
  j["underline"] = underline;
  j["strike"] = strike;
  j["header"] = header ? Json(levelNumber(*header)) : Json(false);
  j["list"] = list ? Json(std::string(wireName(*list))) : Json(false);
  j["blockquote"] = blockquote;
  return j;
}

// The five flags must be present and boolean, or the library throws. Header and list must be
// present too, but a value that names no level or type, false included, simply becomes none.
ProtocolEditorFormats ProtocolEditorFormats::fromJson(const Json& value) {
  ProtocolEditorFormats f;
  f.bold = value.at("bold").get<bool>();
  f.italic = value.at("italic").get<bool>();
  f.underline = value.at("underline").get<bool>();
  f.strike = value.at("strike").get<bool>();
  f.header = tryParseHeaderLevel(value.at("header"));
  f.list = tryParseListType(value.at("list"));
  f.blockquote = value.at("blockquote").get<bool>();
  return f;
}

Json ProtocolEditorState::toJson() const {
  Json j = Json::object();
  j["focused"] = focused;
  j["selection"] = selectionJson(selection);
  j["canUndo"] = canUndo;
  j["canRedo"] = canRedo;
  j["formats"] = formats.toJson();
  return j;
}

ProtocolEditorState ProtocolEditorState::fromJson(const Json& value) {
  ProtocolEditorState s;
  s.focused = value.at("focused").get<bool>();
  // The key itself is required: a state without a selection carries null here, and a missing
  // member makes at() throw.
  s.selection = optionalSelection(value.at("selection"));
  s.canUndo = value.at("canUndo").get<bool>();
  s.canRedo = value.at("canRedo").get<bool>();
  s.formats = ProtocolEditorFormats::fromJson(value.at("formats"));
  return s;
}

}  // namespace korvella::quill
