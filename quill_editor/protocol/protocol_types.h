// The values the editor page and the host exchange besides the messages themselves: error codes, the record
// of one validation problem, the document snapshot, the selection, the caret rectangle, the editing state and
// the format enumerations. All are immutable values; JSON keeps member order (ordered_json) so the host writes
// members in the order the page expects.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvella::quill {

using Json = nlohmann::ordered_json;

inline constexpr int kProtocolVersion = 2;

enum class ProtocolErrorCode {
  invalidJson,
  invalidMessage,
  unsupportedVersion,
  unsupportedCommand,
  invalidPayload,
  editorNotReady,
  commandFailed,
};

// "invalid_json" and so on.
std::string_view wireCode(ProtocolErrorCode code);
// "ProtocolErrorCode.invalidJson" and so on.
std::string codeText(ProtocolErrorCode code);
// Exact comparison with the wire codes; anything else is none.
std::optional<ProtocolErrorCode> tryParseErrorCode(std::string_view wire);

struct ProtocolValidationIssue {
  ProtocolErrorCode code;
  std::string path;
  std::string message;

  // "[ProtocolErrorCode.invalidPayload] $.payload.id: Emoji id must be a non-empty string."
  std::string toString() const;
  bool operator==(const ProtocolValidationIssue&) const = default;
};

struct ProtocolParseError {
  ProtocolErrorCode code;
  std::string message;
  std::vector<ProtocolValidationIssue> issues;

  std::string toString() const;
};

// Thrown when the host tries to encode a command that breaks the protocol; nothing is sent then.
class ProtocolEncodeException : public std::runtime_error {
 public:
  explicit ProtocolEncodeException(const std::string& message) : std::runtime_error(message) {}
  std::string message() const { return what(); }
  std::string toString() const { return "ProtocolEncodeException: " + message(); }
};

// Raised while a validated value becomes a typed message and turns out not to fit after all.
class ProtocolFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deep equality of JSON values: objects compare as key sets (member order does not matter), numbers by value
// (1 equals 1.0).
bool jsonDeepEqual(const Json& a, const Json& b);
// A hash that agrees with jsonDeepEqual.
std::size_t jsonDeepHash(const Json& value);

enum class ProtocolInlineFormat { bold, italic, underline, strike };
std::string_view wireName(ProtocolInlineFormat format);
std::optional<ProtocolInlineFormat> tryParseInlineFormat(const Json& value);

enum class ProtocolHeaderLevel { h1 = 1, h2 = 2, h3 = 3 };
inline int levelNumber(ProtocolHeaderLevel level) { return static_cast<int>(level); }
// Only an integer equal to a level.
std::optional<ProtocolHeaderLevel> tryParseHeaderLevel(const Json& value);

enum class ProtocolListType { ordered, bullet };
std::string_view wireName(ProtocolListType type);
std::optional<ProtocolListType> tryParseListType(const Json& value);

// The document as exchanged with the page: the JSON object itself, not copied into fields.
class RichTextSnapshot {
 public:
  explicit RichTextSnapshot(Json object = Json::object());
  // Throws ProtocolFormatError("Snapshot must be an object.") for anything but an object.
  static RichTextSnapshot fromJson(const Json& value);

  std::optional<std::string> title() const;
  // The "content" array, or an empty one.
  const Json& content() const;
  const Json& toJson() const { return object_; }
  Json takeJson() && { return std::move(object_); }

  bool operator==(const RichTextSnapshot& other) const { return jsonDeepEqual(object_, other.object_); }
  std::size_t hash() const { return jsonDeepHash(object_); }

 private:
  Json object_;
};

struct ProtocolSelection {
  int64_t start = 0;
  int64_t end = 0;

  Json toJson() const { return Json{{"start", start}, {"end", end}}; }
  static ProtocolSelection fromJson(const Json& value);
  bool isCollapsed() const { return start == end; }
  bool operator==(const ProtocolSelection&) const = default;
};

Json selectionJson(const std::optional<ProtocolSelection>& selection);
std::optional<ProtocolSelection> optionalSelection(const Json& value);

// The caret's rectangle in the page's viewport; each number keeps its JSON form, equality is numeric.
class ProtocolCaretRect {
 public:
  ProtocolCaretRect(Json x, Json y, Json width, Json height);
  // Throws ProtocolFormatError unless the four members are numbers.
  static ProtocolCaretRect fromJson(const Json& value);

  double x() const { return x_.get<double>(); }
  double y() const { return y_.get<double>(); }
  double width() const { return width_.get<double>(); }
  double height() const { return height_.get<double>(); }
  Json toJson() const { return Json{{"x", x_}, {"y", y_}, {"width", width_}, {"height", height_}}; }
  bool operator==(const ProtocolCaretRect& o) const {
    return x() == o.x() && y() == o.y() && width() == o.width() && height() == o.height();
  }

 private:
  Json x_, y_, width_, height_;
};

struct ProtocolEditorFormats {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  std::optional<ProtocolHeaderLevel> header;  // none: false on the wire
  std::optional<ProtocolListType> list;       // none: false on the wire
  bool blockquote = false;

  Json toJson() const;
  static ProtocolEditorFormats fromJson(const Json& value);
  bool operator==(const ProtocolEditorFormats&) const = default;
};

struct ProtocolEditorState {
  bool focused = false;
  std::optional<ProtocolSelection> selection;
  bool canUndo = false;
  bool canRedo = false;
  ProtocolEditorFormats formats;

  Json toJson() const;
  static ProtocolEditorState fromJson(const Json& value);
  bool operator==(const ProtocolEditorState&) const = default;
};

}  // namespace korvella::quill

template <>
struct std::hash<korvella::quill::RichTextSnapshot> {
  std::size_t operator()(const korvella::quill::RichTextSnapshot& s) const { return s.hash(); }
};
