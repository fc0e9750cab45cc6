/*
 * Turns JSON text into typed protocol messages and commands back into text, with one set of
 * command rules for both directions. Inbound JSON has its whole floats made integers, then its
 * envelope is checked, then its payload, and only then is a typed object built, which may move
 * data out of the JSON. The rule functions return nothing: they append issues, each with a JSON
 * path, to a list they share, so one failure can report several problems. Encoding applies the
 * command checks to the outgoing message and throws if an issue remains.
 */
#include "quill_editor/protocol/codec.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <array>
#include <cmath>
#include <functional>

namespace korvella::quill {

namespace {

using namespace std::string_view_literals;

using Code = ProtocolErrorCode;
using Issues = std::vector<ProtocolValidationIssue>;
using Keys = std::initializer_list<std::string_view>;

// This is 2^53 - 1. Up to here each whole number has its own double, so a JSON reader that holds
// numbers as doubles still gets the same value.
constexpr int64_t kMaxSafeInteger = 9007199254740991;

// The gate for the "type" of commands and of successful responses. A new entry also needs a rule
// in commandPayload and a branch in buildCommand: a name that neither knows would pass with any
// object as payload and be built as the last type there.
constexpr std::array<std::string_view, 21> kCommandTypes{
    "set_snapshot",        "get_snapshot", "set_selection",  "get_selection",  "toggle_inline_format",
    "toggle_block_format", "insert_emoji", "insert_mention", "insert_channel", "insert_image",
    "insert_video",        "insert_link",  "insert_divider", "indent",         "outdent",
    "get_caret_rect",      "undo",         "redo",           "focus",          "blur",
    "open_link_form"};

// The gate for the "type" of events. As with commands, a new entry needs its branch in
// eventPayload and in buildEvent, whose last line takes whatever is left.
constexpr std::array<std::string_view, 14> kEventTypes{"ready",
                                                       "change",
                                                       "selection_change",
                                                       "focus",
                                                       "blur",
                                                       "title_focus",
                                                       "title_blur",
                                                       "state_change",
                                                       "request_close",
                                                       "request_emoji",
                                                       "request_mention",
                                                       "request_channel",
                                                       "request_image",
                                                       "request_paste_media"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view value) {
  for (auto v : list)
    if (v == value) return true;
  return false;
}

bool contains(Keys keys, std::string_view key) {
  for (auto k : keys)
    if (k == key) return true;
  return false;
}

void add(Issues& out, Code code, std::string path, std::string message) {
  out.push_back({code, std::move(path), std::move(message)});
}

std::string member(const std::string& base, std::string_view key) {
  std::string p;
  p.reserve(base.size() + 1 + key.size());
  p += base;
  p += '.';
  p += key;
  return p;
}

// A path made into text only when an issue names it, as most values are valid: base, then "[index]" when
// there is an index, then the suffix.
struct Path {
  // Marks a path without an index. Zero can't serve, as it is the first element of an array.
  static constexpr std::size_t noIndex = std::size_t(-1);
  // Held by reference to keep a Path cheap, so the string must outlive it. documentRules keeps the
  // content path in a local variable for the whole loop over the operations for this reason.
  const std::string& base;
  std::size_t index = noIndex;
  std::string_view suffix;

  // With base "$.payload.snapshot.content", index 3 and suffix ".attributes" this gives
  // "$.payload.snapshot.content[3].attributes". The conversion is implicit, so a Path can be
  // handed to add() directly, and the text is built only at that point.
  operator std::string() const {
    std::string p = base;
    if (index != noIndex) p.append("[").append(std::to_string(index)).append("]");
    p += suffix;
    return p;
  }
  // The same element, another member of it (the element's own path has no suffix).
  Path operator/(std::string_view memberSuffix) const { return Path{base, index, memberSuffix}; }
};

std::string member(const Path& base, std::string_view key) { return member(std::string(base), key); }

// ---- normalisation ----

bool isWholeSafeFloat(const Json& value) {
  // 2.0 passes; 2.5 and 1e300 do not, and neither do values that are integers already. The limit
  // keeps the later cast to int64_t in range and exact.
  if (!value.is_number_float()) return false;
  const double d = value.get<double>();
  return std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= static_cast<double>(kMaxSafeInteger);
}

// Walks with a stack of its own, not by recursion: a value nested a million deep (an error's "details" can
// be any JSON) must not overflow the call stack.
template <class J, class Visit>
void walk(J& root, Visit visit) {
  // Only scalars reach the visitor: objects and arrays are opened but never passed to it. The
  // order is not document order, since the container found last is opened first. The stack holds
  // pointers into the tree, so a visitor may replace the scalar it is given but must not add or
  // remove elements.
  if (!root.is_structured()) return visit(root);
  std::vector<J*> containers{&root};
  while (!containers.empty()) {
    J* container = containers.back();
    containers.pop_back();
    // Iterating an object visits its values; keys are text already.
    for (auto& element : *container) {
      if (element.is_structured())
        containers.push_back(&element);
      else
        visit(element);
    }
  }
}

// Lets the rules test for integers alone: after this, a version or file size written as 2.0 is the
// integer 2, while 2.5 stays a float and is refused by safeInteger. It covers the whole tree,
// error details included.
void normalizeIntegralDoubles(Json& value) {
  walk(value, [](Json& v) {
    if (isWholeSafeFloat(v)) v = static_cast<int64_t>(v.get<double>());  // -0.0 becomes 0
  });
}

// ---- value rules ----

bool isAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Blank text counts as empty. The first visible ASCII character settles it without a conversion to
// QString; only text made of ASCII white space plus bytes from 0x80 up needs the Unicode trim. So
// "a" passes at once, "  " fails at once, and a lone no-break space is converted and then fails.
bool isNonEmptyString(const Json& v) {
  if (!v.is_string()) return false;
  const auto& s = v.get_ref<const std::string&>();
  bool nonAscii = false;
  for (unsigned char c : s) {
    if (c >= 0x80) {
      nonAscii = true;
    } else if (!isAsciiSpace(c)) {
      return true;
    }
  }
  // Only white space, perhaps beyond ASCII (no-break space and the like).
  return nonAscii && !QString::fromStdString(s).trimmed().isEmpty();
}

// Gives the integer if its magnitude is at most kMaxSafeInteger, otherwise nothing. Floats give
// nothing even when whole, which is why normalisation has to come first on the inbound path.
std::optional<int64_t> safeInteger(const Json& v) {
  // Unsigned values are tested first because is_number_integer() is true for them too. Read as
  // int64_t, 18446744073709551615 would turn into -1 and slip through the range test below.
  if (v.is_number_unsigned()) {
    const auto n = v.get<uint64_t>();
    if (n > static_cast<uint64_t>(kMaxSafeInteger)) return std::nullopt;
    return static_cast<int64_t>(n);
  }
  if (v.is_number_integer()) {
    const auto n = v.get<int64_t>();
    if (n > kMaxSafeInteger || n < -kMaxSafeInteger) return std::nullopt;
    return n;
  }
  return std::nullopt;
}

bool isNonNegativeInteger(const Json& v) {
  auto n = safeInteger(v);
  return n && *n >= 0;
}

bool isIntegerIn(const Json& v, int64_t low, int64_t high) {
  auto n = safeInteger(v);
  return n && *n >= low && *n <= high;
}

// Dimensions travel as text, so the number 1280 is refused and the string "1280" accepted. A
// leading zero is allowed only for "0" itself: "007" fails, as do "-5", "12.5" and the empty
// string.
bool isDecimalDimension(const Json& v) {
  if (!v.is_string()) return false;
  const auto& s = v.get_ref<const std::string&>();
  if (s.empty()) return false;
  if (s[0] == '0') return s.size() == 1;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool isTrue(const Json& v) { return v.is_boolean() && v.get<bool>(); }

bool isStringEqual(const Json& v, std::string_view text) {
  return v.is_string() && v.get_ref<const std::string&>() == text;
}

bool mediaUri(const Json& v) { return v.is_string() && isMediaUri(v.get_ref<const std::string&>()); }
bool allowedLink(const Json& v) { return v.is_string() && isAllowedLink(v.get_ref<const std::string&>()); }

// A missing key, a wrong type and a wrong number all give false, because an empty optional never
// equals the version.
bool versionIs2(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && safeInteger(*it) == kProtocolVersion;
}

// ---- structural checks ----

void exactKeys(const Json& object, Keys keys, std::string_view label, const std::string& base, Issues& out,
               Code code = Code::invalidPayload) {
  // Both loops run to the end, so one object can yield several issues, unknown keys first and
  // missing ones after. Only the presence of keys is tested here; callers check the values
  // themselves. The argument has to be an object, which callers establish beforehand.
  for (const auto& [key, value] : object.items())
    if (!contains(keys, key))
      add(out, code, member(base, key), "Unknown " + std::string(label) + " property: " + key + ".");
  for (auto key : keys)
    if (!object.contains(key))
      add(out, code, member(base, key), "Missing " + std::string(label) + " property: " + std::string(key) + ".");
}

// The variant for payloads with optional members. Absent optional keys are passed over in silence,
// so the caller must test contains() before it checks their values. Paths start at "$.payload", so
// it doesn't fit response values.
void requiredAndOptional(const Json& object, Keys required, Keys optional, std::string_view label, Issues& out) {
  const std::string base = "$.payload";
  for (const auto& [key, value] : object.items())
    if (!contains(required, key) && !contains(optional, key))
      add(out, Code::invalidPayload, member(base, key), "Unknown " + std::string(label) + " property: " + key + ".");
  for (auto key : required)
    if (!object.contains(key))
      add(out, Code::invalidPayload, member(base, key),
          "Missing " + std::string(label) + " property: " + std::string(key) + ".");
}

void emptyObject(const Json& v, const std::string& path, Issues& out) {
  // An empty key list makes exactKeys report each member as unknown, which is all that "empty"
  // needs.
  if (!v.is_object()) return add(out, Code::invalidPayload, path, "Value must be an empty object.");
  exactKeys(v, {}, "empty object", path, out);
}

// Reads a member without inserting it or failing: an absent key gives a shared null. Null fails
// the type tests, so a missing required value gets both a "Missing" issue and one about its value.
// Where null is a legal value, exactKeys or requiredAndOptional must be the one to report the
// absence. The reference points into the object or to the shared null, so it must not be kept
// beyond the object's life.
const Json& at(const Json& object, const char* key) {
  static const Json missing;
  auto it = object.find(key);
  return it == object.end() ? missing : *it;
}

// A template so that the base can be a string, a literal or a Path; it is turned into path text
// only when the check fails.
template <class Base>
void nonEmpty(const Json& object, const char* key, const Base& base, std::string_view label, Issues& out) {
  if (!isNonEmptyString(at(object, key)))
    add(out, Code::invalidPayload, member(base, key), std::string(label) + " must be a non-empty string.");
}

// ---- records ----

void selectionRules(const Json& v, const std::string& p, Issues& out) {
  if (!v.is_object()) return add(out, Code::invalidPayload, p, "Selection must be an object.");
  exactKeys(v, {"start", "end"}, "selection", p, out);
  const auto start = safeInteger(at(v, "start"));
  const auto end = safeInteger(at(v, "end"));
  // An invalid start also makes the end check below fail when start is not an integer at all, as
  // there is nothing to compare with. A start of -1 with an end of 4 gives just this issue.
  if (!start || *start < 0)
    add(out, Code::invalidPayload, member(p, "start"), "Selection start must be a non-negative integer.");
  // Equal ends are valid and mean a bare caret: {3, 3} passes and {5, 3} does not.
  if (!start || !end || *end < *start)
    add(out, Code::invalidPayload, member(p, "end"),
        "Selection end must be an integer greater than or equal to start.");
}

// These are the attributes of text without newlines. A format that is off has to be left out:
// "bold": false is refused just like "bold": 1. An empty attributes object passes.
void inlineAttributes(const Json& attributes, const Path& a, Issues& out) {
  for (const auto& [key, value] : attributes.items()) {
    if (key == "link"sv) {
      if (!allowedLink(value)) add(out, Code::invalidPayload, member(a, key), "Link scheme is not allowed.");
    } else if (key == "bold"sv || key == "italic"sv || key == "underline"sv || key == "strike"sv) {
      if (!isTrue(value)) add(out, Code::invalidPayload, member(a, key), key + " must be true.");
    } else {
      add(out, Code::invalidPayload, member(a, key), "Unknown inline attribute: " + key + ".");
    }
  }
}

// These are the attributes of newline-only text, which carry the format of a line. The checks are
// independent of each other, so an invalid value and a forbidden combination are both reported.
void blockAttributes(const Json& attributes, const Path& a, Issues& out) {
  for (const auto& [key, value] : attributes.items())
    if (key != "header"sv && key != "list"sv && key != "indent"sv && key != "blockquote"sv)
      add(out, Code::invalidPayload, member(a, key), "Unknown block attribute: " + key + ".");
  // Presence alone counts for the combination rules further down: "list": false is an invalid
  // value and still takes the place of a list.
  const bool header = attributes.contains("header");
  const bool list = attributes.contains("list");
  const bool indent = attributes.contains("indent");
  const bool quote = attributes.contains("blockquote");
  if (header && !isIntegerIn(attributes["header"], 1, 3))
    add(out, Code::invalidPayload, member(a, "header"), "Header must be 1, 2 or 3.");
  if (list && !tryParseListType(attributes["list"]))
    add(out, Code::invalidPayload, member(a, "list"), R"(List must be "ordered" or "bullet".)");
  if (indent && !isIntegerIn(attributes["indent"], 1, 5))
    add(out, Code::invalidPayload, member(a, "indent"), "Indent must be an integer from 1 to 5.");
  if (quote && !isTrue(attributes["blockquote"]))
    add(out, Code::invalidPayload, member(a, "blockquote"), "Blockquote must be true.");
  // Header with list counts 2 and is refused; list with indent counts 1 and passes. Indent is left
  // out of the sum because it goes along with a list or a quote.
  if (int(header) + int(list) + int(quote) > 1)
    add(out, Code::invalidPayload, a, "Header, list and blockquote are mutually exclusive.");
  // Indent with nothing else, or with a header, ends up here: a header is no partner for it.
  if (indent && !list && !quote)
    add(out, Code::invalidPayload, member(a, "indent"), "Indent may only be combined with list or blockquote.");
}

// The text decides which attribute set applies: "abc" takes inline ones, "\n\n" takes block ones,
// and "abc\n" with attributes is refused because they could belong to either part. Without
// attributes "abc\n" is fine, since the method has returned before the newline is looked at.
void textRules(const Json& op, const std::string& text, const Path& o, Issues& out) {
  if (text.empty()) add(out, Code::invalidPayload, member(o, "insert"), "Text insert must not be empty.");
  auto it = op.find("attributes");
  if (it == op.end()) return;
  const Path a = o / ".attributes";
  if (!it->is_object()) return add(out, Code::invalidPayload, a, "Attributes must be an object.");
  const auto newline = text.find('\n');
  // Empty text also takes this branch, so its attributes are still checked after the issue about
  // the text itself.
  if (newline == std::string::npos) return inlineAttributes(*it, a, out);
  if (text.find_first_not_of('\n') == std::string::npos) return blockAttributes(*it, a, out);
  add(out, Code::invalidPayload, member(o, "insert"),
      "Text and newline characters must be split into separate operations.");
}

// Checks an image or video insert. Width, height, mimeType and fileSize are required: at() gives
// null for an absent one and its value check then fails. Poster and duration are optional and
// belong to video only, so an image with a poster gets an "Unknown image attribute" issue.
void mediaEmbed(const Json& op, const std::string& kind, const Json& value, const Path& o, Issues& out) {
  if (!mediaUri(value))
    add(out, Code::invalidPayload, std::string(o) + ".insert." + kind, "Media URI must be HTTPS or kvl-local-media.");
  auto it = op.find("attributes");
  const Path a = o / ".attributes";
  // Stops here because there is nothing further to inspect; otherwise each required attribute
  // would add an issue of its own for the same cause.
  if (it == op.end() || !it->is_object()) return add(out, Code::invalidPayload, a, "Media attributes are required.");
  const Json& attrs = *it;
  if (!isDecimalDimension(at(attrs, "width")))
    add(out, Code::invalidPayload, member(a, "width"), "Media width must be a decimal integer string.");
  if (!isDecimalDimension(at(attrs, "height")))
    add(out, Code::invalidPayload, member(a, "height"), "Media height must be a decimal integer string.");
  nonEmpty(attrs, "mimeType", a, "Media mimeType", out);
  if (!isNonNegativeInteger(at(attrs, "fileSize")))
    add(out, Code::invalidPayload, member(a, "fileSize"), "Media fileSize must be a non-negative integer.");
  const bool video = kind == "video"sv;
  for (const auto& [key, v] : attrs.items()) {
    const bool known = key == "width"sv || key == "height"sv || key == "mimeType"sv || key == "fileSize"sv ||
                       (video && (key == "poster"sv || key == "duration"sv));
    if (!known)
      add(out, Code::invalidPayload, member(a, key),
          (video ? "Unknown video attribute: " : "Unknown image attribute: ") + key + ".");
  }
  if (!video) return;
  if (attrs.contains("poster") && !mediaUri(attrs["poster"]))
    add(out, Code::invalidPayload, member(a, "poster"), "Media URI must be HTTPS or kvl-local-media.");
  if (attrs.contains("duration") && !isNonNegativeInteger(attrs["duration"]))
    add(out, Code::invalidPayload, member(a, "duration"), "Video duration must be a non-negative integer.");
}

void embedRules(const Json& op, const Json& embed, const Path& o, Issues& out) {
  // Built from the same element path, so both carry the operation's index. operator/ replaces the
  // suffix and doesn't extend it, which is why member() is used for anything deeper.
  const Path insert = o / ".insert";
  // Has to come before begin() is read, as an empty object has no first key. With two keys there
  // would be no way to tell which one names the embed.
  if (embed.size() != 1) return add(out, Code::invalidPayload, insert, "Embed object must contain exactly one key.");
  const auto first = embed.begin();
  const std::string& kind = first.key();
  const Json& value = first.value();
  const Path a = o / ".attributes";
  auto attrs = op.find("attributes");
  const bool hasAttrs = attrs != op.end();
  if (kind == "mention"sv) {
    if (!isNonEmptyString(value))
      add(out, Code::invalidPayload, member(insert, kind), "Mention id must be a non-empty string.");
    // The id is checked before this return, so a bad id and missing attributes are reported
    // together.
    if (!hasAttrs || !attrs->is_object()) return add(out, Code::invalidPayload, a, "Mention attributes are required.");
    for (const auto& [key, v] : attrs->items())
      if (key != "sign"sv && key != "displayText"sv)
        add(out, Code::invalidPayload, member(a, key), "Unknown mention attribute: " + key + ".");
    const Json& sign = at(*attrs, "sign");
    if (!isStringEqual(sign, "!") && !isStringEqual(sign, "&"))
      add(out, Code::invalidPayload, member(a, "sign"), R"(Mention sign must be "!" or "&".)");
    nonEmpty(*attrs, "displayText", a, "Mention displayText", out);
  } else if (kind == "channel"sv) {
    if (!isNonEmptyString(value))
      add(out, Code::invalidPayload, member(insert, kind), "Channel id must be a non-empty string.");
    if (!hasAttrs || !attrs->is_object()) return add(out, Code::invalidPayload, a, "Channel attributes are required.");
    for (const auto& [key, v] : attrs->items())
      if (key != "displayText"sv)
        add(out, Code::invalidPayload, member(a, key), "Unknown channel attribute: " + key + ".");
    nonEmpty(*attrs, "displayText", a, "Channel displayText", out);
  } else if (kind == "emoji"sv) {
    if (!isNonEmptyString(value))
      add(out, Code::invalidPayload, member(insert, kind), "Emoji id must be a non-empty string.");
    // Even an empty attributes object is refused: its presence is enough. The same goes for the
    // divider.
    if (hasAttrs) add(out, Code::invalidPayload, a, "Emoji must not contain attributes.");
  } else if (kind == "divider"sv) {
    // Both the string "true" and the boolean true are accepted, though the message names just the
    // string.
    if (!isStringEqual(value, "true") && !isTrue(value))
      add(out, Code::invalidPayload, member(insert, kind), R"(Divider value must be "true".)");
    if (hasAttrs) add(out, Code::invalidPayload, a, "Divider must not contain attributes.");
  } else if (kind == "image"sv || kind == "video"sv) {
    mediaEmbed(op, kind, value, o, out);
  } else {
    add(out, Code::invalidPayload, insert, "Unknown embed: " + kind + ".");
  }
}

void operationRules(const Json& op, const Path& o, Issues& out) {
  if (!op.is_object()) return add(out, Code::invalidPayload, o, "Operation must be an object.");
  // A document consists of inserts alone, so the "retain" and "delete" of a Quill change delta are
  // reported as unknown properties, and the missing insert below then ends the check.
  for (const auto& [key, value] : op.items())
    if (key != "insert"sv && key != "attributes"sv)
      add(out, Code::invalidPayload, member(o, key), "Unknown operation property: " + key + ".");
  auto insert = op.find("insert");
  if (insert == op.end()) return add(out, Code::invalidPayload, member(o, "insert"), "Operation must contain insert.");
  // A string goes to the text rules and an object to the embed rules. Both get the whole
  // operation, because the attributes sit beside the insert and their meaning depends on it.
  if (insert->is_string()) return textRules(op, insert->get_ref<const std::string&>(), o, out);
  if (insert->is_object()) return embedRules(op, *insert, o, out);
  add(out, Code::invalidPayload, member(o, "insert"), "Insert must be a string or embed object.");
}

void documentRules(const Json& doc, const std::string& p, Issues& out) {
  // Only content is required; title, size and theme are checked just when present. An absent
  // content comes out of at() as null and so fails the array test.
  for (const auto& [key, value] : doc.items())
    if (key != "title"sv && key != "content"sv && key != "size"sv && key != "theme"sv)
      add(out, Code::invalidPayload, member(p, key), "Unknown snapshot property: " + key + ".");
  if (doc.contains("title") && !doc["title"].is_string())
    add(out, Code::invalidPayload, member(p, "title"), "Title must be a string.");
  if (doc.contains("size") && !isStringEqual(doc["size"], "medium"))
    add(out, Code::invalidPayload, member(p, "size"), R"(Size must be "medium".)");
  if (doc.contains("theme")) {
    static constexpr std::array<std::string_view, 6> themes{"yellow", "purple", "pink", "red", "blue", "green"};
    const Json& theme = doc["theme"];
    if (!theme.is_string() || !listed(themes, theme.get_ref<const std::string&>()))
      add(out, Code::invalidPayload, member(p, "theme"), "Unknown theme.");
  }
  const Json& content = at(doc, "content");
  const std::string c = member(p, "content");
  if (!content.is_array()) return add(out, Code::invalidPayload, c, "Content must be an array.");
  // Each operation is checked even after a bad one, so the issues of the whole document arrive
  // together, each with its index. The Path defers building that index text until an issue needs
  // it.
  for (std::size_t i = 0; i < content.size(); ++i) operationRules(content[i], Path{c, i, {}}, out);
  // The smallest valid content is [{"insert": "\n"}]. An empty array fails, as does a document
  // whose last operation is an embed, even when the text before it ends with a newline.
  bool endsWithNewline = false;
  if (!content.empty() && content.back().is_object()) {
    const Json& last = at(content.back(), "insert");
    endsWithNewline = last.is_string() && !last.get_ref<const std::string&>().empty() &&
                      last.get_ref<const std::string&>().back() == '\n';
  }
  if (!endsWithNewline) add(out, Code::invalidPayload, c, "Delta document must end with a newline.");
}

void snapshotContainer(const Json& container, const std::string& base, Issues& out) {
  // The base differs by caller: "$.payload" for set_snapshot and the change event, "$.value" for
  // the get_snapshot response.
  exactKeys(container, {"snapshot"}, "snapshot container", base, out);
  const Json& snapshot = at(container, "snapshot");
  const std::string p = member(base, "snapshot");
  if (!snapshot.is_object()) return add(out, Code::invalidPayload, p, "Snapshot must be an object.");
  documentRules(snapshot, p, out);
}

// {"selection": selection or null}
void selectionContainer(const Json& container, const std::string& base, Issues& out) {
  exactKeys(container, {"selection"}, "selection container", base, out);
  const Json& selection = at(container, "selection");
  // Null is a legal value here, but the key has to exist; exactKeys above is what tells an absent
  // selection from a null one, since at() gives null for both.
  if (!selection.is_null()) selectionRules(selection, member(base, "selection"), out);
}

void optionalSelectionRules(const Json& payload, Issues& out) {
  // Here the key may be left out, but a null is refused, as selectionRules insists on an object.
  // This is the opposite of selectionContainer, where null is fine and absence is not.
  if (payload.contains("selection")) selectionRules(payload["selection"], "$.payload.selection", out);
}

void formatsRules(const Json& f, const std::string& p, Issues& out) {
  if (!f.is_object()) return add(out, Code::invalidPayload, p, "Editor formats must be an object.");
  // Each of the seven keys is required, so a format that is off is sent as false and not left out,
  // unlike in the attributes of a document.
  exactKeys(f, {"bold", "italic", "underline", "strike", "header", "list", "blockquote"}, "editor formats", p, out);
  for (const char* key : {"bold", "italic", "underline", "strike", "blockquote"})
    if (!at(f, key).is_boolean())
      add(out, Code::invalidPayload, member(p, key), std::string(key) + " must be a boolean.");
  const Json& header = at(f, "header");
  // Off is the boolean false and nothing else: true, 0 and null are refused, and so is a level
  // such as 4. List follows the same pattern.
  if (!(header.is_boolean() && !header.get<bool>()) && !isIntegerIn(header, 1, 3))
    add(out, Code::invalidPayload, member(p, "header"), "header must be false, 1, 2, or 3.");
  const Json& list = at(f, "list");
  if (!(list.is_boolean() && !list.get<bool>()) && !tryParseListType(list))
    add(out, Code::invalidPayload, member(p, "list"), "list must be false, ordered, or bullet.");
}

void stateRules(const Json& state, Issues& out) {
  const std::string p = "$.payload.state";
  if (!state.is_object()) return add(out, Code::invalidPayload, p, "Editor state must be an object.");
  exactKeys(state, {"focused", "selection", "canUndo", "canRedo", "formats"}, "editor state", p, out);
  for (const char* key : {"focused", "canUndo", "canRedo"})
    if (!at(state, key).is_boolean())
      add(out, Code::invalidPayload, member(p, key), std::string(key) + " must be a boolean.");
  // Null passes, but the key itself is demanded by exactKeys above.
  const Json& selection = at(state, "selection");
  if (!selection.is_null()) selectionRules(selection, member(p, "selection"), out);
  formatsRules(at(state, "formats"), member(p, "formats"), out);
}

void caretRectRules(const Json& rect, const std::string& p, Issues& out) {
  if (!rect.is_object()) return add(out, Code::invalidPayload, p, "Caret rect must be an object.");
  exactKeys(rect, {"x", "y", "width", "height"}, "caret rect", p, out);
  // x and y may be negative or fractional; only being finite matters for them.
  for (const char* key : {"x", "y", "width", "height"}) {
    const Json& n = at(rect, key);
    if (!n.is_number() || !std::isfinite(n.get<double>()))
      add(out, Code::invalidPayload, member(p, key), "Caret rect " + std::string(key) + " must be a finite number.");
  }
  for (const char* key : {"width", "height"}) {
    const Json& n = at(rect, key);
    // Repeats the number test so that a value already reported by the first loop isn't reported
    // again, and so that get() isn't called on something that is no number.
    if (n.is_number() && std::isfinite(n.get<double>()) && n.get<double>() < 0)
      add(out, Code::invalidPayload, member(p, key), "Caret rect " + std::string(key) + " must be >= 0.");
  }
}

// ---- payloads ----

void mediaFields(const Json& payload, Issues& out) {
  // Shared by insert_image and insert_video. Key presence is left to requiredAndOptional, which
  // both call first; an absent member is null here and so adds a value issue as well.
  if (!mediaUri(at(payload, "src")))
    add(out, Code::invalidPayload, "$.payload.src", "Media src must be an HTTPS or kvl-local-media URI.");
  if (!isDecimalDimension(at(payload, "width")))
    add(out, Code::invalidPayload, "$.payload.width", "Media width must be a decimal integer string.");
  if (!isDecimalDimension(at(payload, "height")))
    add(out, Code::invalidPayload, "$.payload.height", "Media height must be a decimal integer string.");
  nonEmpty(payload, "mimeType", "$.payload", "Media mimeType", out);
  if (!isNonNegativeInteger(at(payload, "fileSize")))
    add(out, Code::invalidPayload, "$.payload.fileSize", "Media fileSize must be a non-negative integer.");
}

// These ten commands take an empty payload. The other eleven entries of kCommandTypes each have a
// branch of their own in commandPayload, so a type belongs to one side or the other.
bool isPlainCommand(std::string_view type) {
  static constexpr std::array<std::string_view, 10> plain{"get_snapshot", "get_selection", "get_caret_rect", "indent",
                                                          "outdent",      "undo",          "redo",           "focus",
                                                          "blur",         "open_link_form"};
  return listed(plain, type);
}

void commandPayload(std::string_view type, const Json& payload, Issues& out) {
  const std::string base = "$.payload";
  // Comes before the object test because emptyObject makes that test itself, with its own message.
  if (isPlainCommand(type)) return emptyObject(payload, base, out);
  if (!payload.is_object()) return add(out, Code::invalidPayload, base, "Command payload must be an object.");
  if (type == "set_snapshot") return snapshotContainer(payload, base, out);
  if (type == "set_selection") {
    exactKeys(payload, {"selection"}, "selection container", base, out);
    const Json& selection = at(payload, "selection");
    // A command must name a real selection, so null is refused here although the selection events
    // and the get_selection response allow it. An absent key also lands here and is reported
    // twice, as missing and as no object.
    if (selection.is_null())
      return add(out, Code::invalidPayload, "$.payload.selection", "Selection must be an object.");
    return selectionRules(selection, "$.payload.selection", out);
  }
  if (type == "toggle_inline_format") {
    exactKeys(payload, {"format"}, "inline format payload", base, out);
    if (!tryParseInlineFormat(at(payload, "format")))
      add(out, Code::invalidPayload, "$.payload.format", "Unknown inline format.");
    return;
  }
  if (type == "toggle_block_format") {
    const Json& format = at(payload, "format");
    // Blockquote is a bare toggle, so a "value" beside it is an unknown property. Header and list
    // need one, and for that reason the format is looked at before the keys are checked.
    if (isStringEqual(format, "blockquote")) return exactKeys(payload, {"format"}, "blockquote payload", base, out);
    exactKeys(payload, {"format", "value"}, "block format payload", base, out);
    if (isStringEqual(format, "header")) {
      if (!tryParseHeaderLevel(at(payload, "value")))
        add(out, Code::invalidPayload, "$.payload.value", "Header value must be 1, 2, or 3.");
    } else if (isStringEqual(format, "list")) {
      if (!tryParseListType(at(payload, "value")))
        add(out, Code::invalidPayload, "$.payload.value", "Unknown list value.");
    } else {
      // A missing format comes this way too, so its issue joins the "Missing" one from exactKeys.
      add(out, Code::invalidPayload, "$.payload.format", "Unknown block format.");
    }
    return;
  }
  if (type == "insert_emoji") {
    exactKeys(payload, {"id"}, "emoji payload", base, out);
    return nonEmpty(payload, "id", base, "Emoji id", out);
  }
  if (type == "insert_mention") {
    requiredAndOptional(payload, {"id", "sign", "displayText"}, {"selection"}, "mention payload", out);
    nonEmpty(payload, "id", base, "Mention id", out);
    const Json& sign = at(payload, "sign");
    if (!isStringEqual(sign, "!") && !isStringEqual(sign, "&"))
      add(out, Code::invalidPayload, "$.payload.sign", R"(Mention sign must be "!" or "&".)");
    nonEmpty(payload, "displayText", base, "Mention displayText", out);
    return optionalSelectionRules(payload, out);
  }
  if (type == "insert_channel") {
    requiredAndOptional(payload, {"id", "displayText"}, {"selection"}, "channel payload", out);
    nonEmpty(payload, "id", base, "Channel id", out);
    nonEmpty(payload, "displayText", base, "Channel displayText", out);
    return optionalSelectionRules(payload, out);
  }
  if (type == "insert_image") {
    // Poster and duration aren't in the optional list, so an image that carries them is refused;
    // the video branch below allows both.
    requiredAndOptional(payload, {"src", "width", "height", "mimeType", "fileSize"}, {"selection"}, "image payload",
                        out);
    mediaFields(payload, out);
    return optionalSelectionRules(payload, out);
  }
  if (type == "insert_video") {
    requiredAndOptional(payload, {"src", "width", "height", "mimeType", "fileSize"},
                        {"poster", "duration", "selection"}, "video payload", out);
    mediaFields(payload, out);
    if (payload.contains("poster") && !mediaUri(payload["poster"]))
      add(out, Code::invalidPayload, "$.payload.poster", "Video poster must be an HTTPS or kvl-local-media URI.");
    if (payload.contains("duration") && !isNonNegativeInteger(payload["duration"]))
      add(out, Code::invalidPayload, "$.payload.duration", "Video duration must be a non-negative integer.");
    return optionalSelectionRules(payload, out);
  }
  if (type == "insert_link") {
    requiredAndOptional(payload, {"url", "text"}, {"selection"}, "link payload", out);
    if (!allowedLink(at(payload, "url")))
      add(out, Code::invalidPayload, "$.payload.url", "Link scheme is not allowed.");
    nonEmpty(payload, "text", base, "Link text", out);
    return optionalSelectionRules(payload, out);
  }
  if (type == "insert_divider") {
    requiredAndOptional(payload, {}, {"selection"}, "divider payload", out);
    return optionalSelectionRules(payload, out);
  }
}

void eventPayload(std::string_view type, const Json& payload, Issues& out) {
  const std::string base = "$.payload";
  // The checks that bring their own object test come first. The shared test further down serves
  // ready, change and request_paste_media.
  if (type == "focus" || type == "blur" || type == "title_focus" || type == "title_blur" || type == "request_close")
    return emptyObject(payload, base, out);
  if (type == "selection_change" || type == "request_emoji" || type == "request_mention" || type == "request_channel" ||
      type == "request_image") {
    if (!payload.is_object()) return add(out, Code::invalidPayload, base, "Selection container must be an object.");
    // These five events share one shape, a container with a selection or null. buildEvent relies
    // on this by reading the selection once for all of them.
    return selectionContainer(payload, base, out);
  }
  if (type == "state_change") {
    if (!payload.is_object()) return add(out, Code::invalidPayload, base, "State payload must be an object.");
    exactKeys(payload, {"state"}, "state payload", base, out);
    return stateRules(at(payload, "state"), out);
  }
  if (!payload.is_object()) return add(out, Code::invalidPayload, base, "Event payload must be an object.");
  if (type == "ready") {
    exactKeys(payload, {"protocol_version"}, "ready payload", base, out);
    // The issue carries unsupportedVersion, but parseEvent wraps the list in a failure whose own
    // code is invalidPayload. A caller that wants to spot a version mismatch has to look at the
    // issues.
    if (!versionIs2(payload, "protocol_version"))
      add(out, Code::unsupportedVersion, "$.payload.protocol_version", "Ready event protocol_version must be 2.");
    return;
  }
  if (type == "change") return snapshotContainer(payload, base, out);
  if (type == "request_paste_media") {
    // Selection is in the required list, so the page must send it even when there is none, as
    // null. The size and file details are optional and are checked below only when present.
    requiredAndOptional(payload, {"mimeType", "fileSize", "dataBase64", "selection"},
                        {"width", "height", "fileName", "isVideo", "duration"}, "request_paste_media payload", out);
    nonEmpty(payload, "mimeType", base, "mimeType", out);
    if (!isNonNegativeInteger(at(payload, "fileSize")))
      add(out, Code::invalidPayload, "$.payload.fileSize", "fileSize must be a non-negative integer.");
    nonEmpty(payload, "dataBase64", base, "dataBase64", out);
    if (payload.contains("width") && !isDecimalDimension(payload["width"]))
      add(out, Code::invalidPayload, "$.payload.width", "width must be a decimal integer string.");
    if (payload.contains("height") && !isDecimalDimension(payload["height"]))
      add(out, Code::invalidPayload, "$.payload.height", "height must be a decimal integer string.");
    if (payload.contains("fileName") && !payload["fileName"].is_string())
      add(out, Code::invalidPayload, "$.payload.fileName", "fileName must be a string.");
    if (payload.contains("isVideo") && !payload["isVideo"].is_boolean())
      add(out, Code::invalidPayload, "$.payload.isVideo", "isVideo must be a boolean.");
    if (payload.contains("duration") && !isNonNegativeInteger(payload["duration"]))
      add(out, Code::invalidPayload, "$.payload.duration", "duration must be a non-negative integer.");
    const Json& selection = at(payload, "selection");
    if (!selection.is_null()) selectionRules(selection, "$.payload.selection", out);
  }
}

void responseValue(std::string_view type, const Json& value, Issues& out) {
  const std::string base = "$.value";
  // Only the three commands that read something answer with data; a success for any other command
  // has to carry {} as its value.
  const bool reads = type == "get_snapshot" || type == "get_selection" || type == "get_caret_rect";
  if (!reads) return emptyObject(value, base, out);
  if (!value.is_object()) return add(out, Code::invalidPayload, base, "Response value must be an object.");
  if (type == "get_snapshot") return snapshotContainer(value, base, out);
  if (type == "get_selection") return selectionContainer(value, base, out);
  exactKeys(value, {"rect"}, "caret rect container", base, out);
  const Json& rect = at(value, "rect");
  // Null is accepted as an answer without a rectangle, but the "rect" key itself must be there.
  if (!rect.is_null()) caretRectRules(rect, "$.value.rect", out);
}

void errorRules(const Json& error, Issues& out) {
  if (!error.is_object()) return add(out, Code::invalidPayload, "$.error", "Response error must be an object.");
  // Details are optional and may be any JSON, so nothing but their presence is looked at. The two
  // key lists keep them allowed without making them required.
  if (error.contains("details"))
    exactKeys(error, {"code", "message", "details"}, "response error", "$.error", out);
  else
    exactKeys(error, {"code", "message"}, "response error", "$.error", out);
  const Json& code = at(error, "code");
  if (!code.is_string() || !tryParseErrorCode(code.get_ref<const std::string&>()))
    add(out, Code::invalidPayload, "$.error.code", "Unknown protocol error code.");
  const Json& message = at(error, "message");
  // Only a zero-length message is refused here; one made of spaces passes, unlike the ids and
  // labels that go through isNonEmptyString.
  if (!message.is_string() || message.get_ref<const std::string&>().empty())
    add(out, Code::invalidPayload, "$.error.message", "Error message must be non-empty.");
}

// ---- building ----

ProtocolParseResult fail(Code code, std::string path, std::string message) {
  // The message is copied into the issue first and moved into the error afterwards, so the summary
  // and the single issue carry the same text. Swapping these steps would leave the issue with a
  // moved-from string.
  ProtocolValidationIssue issue{code, std::move(path), message};
  return ProtocolParseFailure{ProtocolParseError{code, std::move(message), {std::move(issue)}}};
}

ProtocolParseResult fromIssues(Code code, std::string summary, Issues issues) {
  // For failures with collected issues: the code and summary describe the stage that failed, while
  // each issue keeps its own code and path. Callers use it only when the list is not empty.
  return ProtocolParseFailure{ProtocolParseError{code, std::move(summary), std::move(issues)}};
}

// The object is made const at once, so holders of the shared pointer can't change a parsed
// message.
template <class T, class... Args>
ProtocolParseResult success(Args&&... args) {
  return ProtocolParseSuccess{std::make_shared<const T>(std::forward<Args>(args)...)};
}

void envelope(const Json& message, Keys keys, Issues& out) {
  // Envelope key problems are reported as invalidMessage, where exactKeys would otherwise use
  // invalidPayload. A message without a version gets two issues, one for the missing key and one
  // for the version.
  exactKeys(message, keys, "message", "$", out, Code::invalidMessage);
  if (!versionIs2(message, "version")) add(out, Code::unsupportedVersion, "$.version", "Protocol version must be 2.");
}

// Needs a payload that commandPayload has accepted: it reads members with operator[], which would
// insert a null for an absent key. For set_snapshot the document is moved out and not copied, so
// the payload can't be used afterwards.
ProtocolParseResult buildCommand(std::string_view type, std::string id, int version, Json& payload) {
  if (type == "set_snapshot")
    return success<SetSnapshotCommand>(std::move(id), RichTextSnapshot(std::move(payload["snapshot"])), version);
  if (type == "set_selection")
    return success<SetSelectionCommand>(std::move(id), ProtocolSelection::fromJson(payload["selection"]), version);
  if (type == "toggle_inline_format") {
    // The checks have parsed this value already; testing the optional again means an empty one is
    // never dereferenced, even if rule and builder drift apart. The header and list branches do
    // the same.
    auto format = tryParseInlineFormat(payload["format"]);
    if (!format) return fail(Code::invalidPayload, "$.payload.format", "Unknown inline format.");
    return success<ToggleInlineFormatCommand>(std::move(id), *format, version);
  }
  if (type == "toggle_block_format") {
    const Json& format = payload["format"];
    if (isStringEqual(format, "header")) {
      auto level = tryParseHeaderLevel(payload["value"]);
      if (!level) return fail(Code::invalidPayload, "$.payload.value", "Header value must be 1, 2, or 3.");
      return success<ToggleBlockFormatCommand>(ToggleBlockFormatCommand::header(std::move(id), *level, version));
    }
    if (isStringEqual(format, "list")) {
      auto list = tryParseListType(payload["value"]);
      if (!list) return fail(Code::invalidPayload, "$.payload.value", "Unknown list value.");
      return success<ToggleBlockFormatCommand>(ToggleBlockFormatCommand::list(std::move(id), *list, version));
    }
    if (isStringEqual(format, "blockquote"))
      return success<ToggleBlockFormatCommand>(ToggleBlockFormatCommand::blockquote(std::move(id), version));
    return fail(Code::invalidPayload, "$.payload.format", "Unknown block format.");
  }
  if (type == "insert_emoji")
    return success<InsertEmojiCommand>(std::move(id), payload["id"].get<std::string>(), version);
  if (type == "insert_mention")
    return success<InsertMentionCommand>(std::move(id), InsertMentionPayload::fromJson(payload), version);
  if (type == "insert_channel")
    return success<InsertChannelCommand>(std::move(id), InsertChannelPayload::fromJson(payload), version);
  if (type == "insert_image")
    return success<InsertImageCommand>(std::move(id), InsertImagePayload::fromJson(payload), version);
  if (type == "insert_video")
    return success<InsertVideoCommand>(std::move(id), InsertVideoPayload::fromJson(payload), version);
  if (type == "insert_link")
    return success<InsertLinkCommand>(std::move(id), InsertLinkPayload::fromJson(payload), version);
  if (type == "insert_divider")
    return success<InsertDividerCommand>(std::move(id), InsertDividerPayload::fromJson(payload), version);
  if (type == "get_snapshot") return success<GetSnapshotCommand>(std::move(id), version);
  if (type == "get_selection") return success<GetSelectionCommand>(std::move(id), version);
  if (type == "indent") return success<IndentCommand>(std::move(id), version);
  if (type == "outdent") return success<OutdentCommand>(std::move(id), version);
  if (type == "get_caret_rect") return success<GetCaretRectCommand>(std::move(id), version);
  if (type == "undo") return success<UndoCommand>(std::move(id), version);
  if (type == "redo") return success<RedoCommand>(std::move(id), version);
  if (type == "focus") return success<FocusCommand>(std::move(id), version);
  if (type == "blur") return success<BlurCommand>(std::move(id), version);
  // The fall-through for the one remaining type, open_link_form. A type without a branch above
  // would silently become this command.
  return success<OpenLinkFormCommand>(std::move(id), version);
}

ProtocolParseResult buildEvent(std::string_view type, int version, Json& payload) {
  // The rules have already matched this number against the protocol version, so reading it as int
  // can't overflow.
  if (type == "ready") return success<ReadyEvent>(payload["protocol_version"].get<int>(), version);
  if (type == "change") return success<ChangeEvent>(RichTextSnapshot(std::move(payload["snapshot"])), version);
  if (type == "state_change")
    return success<StateChangeEvent>(ProtocolEditorState::fromJson(payload["state"]), version);
  if (type == "request_paste_media")
    return success<RequestPasteMediaEvent>(RequestPasteMediaPayload::fromJson(payload), version);
  if (type == "focus") return success<FocusEvent>(version);
  if (type == "blur") return success<BlurEvent>(version);
  if (type == "title_focus") return success<TitleFocusEvent>(version);
  if (type == "title_blur") return success<TitleBlurEvent>(version);
  if (type == "request_close") return success<RequestCloseEvent>(version);
  // Only the five selection events get this far. The read must stay below the other branches,
  // because their payloads have no such member or need different handling, and operator[] would
  // add a null to a payload that lacks one.
  auto selection = optionalSelection(payload["selection"]);
  if (type == "selection_change") return success<SelectionChangeEvent>(selection, version);
  if (type == "request_emoji") return success<RequestEmojiEvent>(selection, version);
  if (type == "request_mention") return success<RequestMentionEvent>(selection, version);
  if (type == "request_channel") return success<RequestChannelEvent>(selection, version);
  return success<RequestImageEvent>(selection, version);
}

bool hasNonEmptyId(const Json& message) { return isNonEmptyString(at(message, "id")); }

// The command steps short of building: a failure, or none when the command is valid. The payload is given
// apart so the encoder can check a document it does not copy into the envelope.
std::optional<ProtocolParseResult> checkCommand(const Json& message, const Json& payload) {
  Issues issues;
  // Demands exactly these five keys, so an extra member is refused and not ignored. The payload's
  // key has to be in the message even when its content is passed separately.
  envelope(message, {"version", "kind", "id", "type", "payload"}, issues);
  // Each stage returns before the next begins, because later ones depend on earlier ones: with the
  // envelope accepted, "type" and "payload" are known to exist, and with the type accepted there
  // is a payload rule to pick.
  if (!issues.empty()) return fromIssues(Code::invalidMessage, "Invalid command envelope.", std::move(issues));
  if (!hasNonEmptyId(message)) return fail(Code::invalidMessage, "$.id", "Request id must be a non-empty string.");
  // The message is const, and operator[] on a const object must not be used with an absent key.
  // The envelope check above has made sure that "type" is there.
  const Json& typeValue = message["type"];
  if (!typeValue.is_string() || !listed(kCommandTypes, typeValue.get_ref<const std::string&>()))
    return fail(Code::unsupportedCommand, "$.type", "Unsupported editor command.");
  commandPayload(typeValue.get_ref<const std::string&>(), payload, issues);
  if (!issues.empty()) return fromIssues(Code::invalidPayload, "Invalid command payload.", std::move(issues));
  return std::nullopt;
}

ProtocolParseResult parseCommand(Json& message) {
  // If the payload is missing, at() supplies null and the envelope check reports the absent key
  // before any payload rule runs.
  if (auto failure = checkCommand(message, at(message, "payload"))) return std::move(*failure);
  // Copied out because buildCommand takes only a view of the type while it moves parts out of the
  // same message.
  const std::string type = message["type"].get<std::string>();
  return buildCommand(type, message["id"].get<std::string>(), kProtocolVersion, message["payload"]);
}

ProtocolParseResult parseEvent(Json& message) {
  Issues issues;
  // Events have no id, so one that carries an "id" is refused as having an unknown property.
  envelope(message, {"version", "kind", "type", "payload"}, issues);
  if (!issues.empty()) return fromIssues(Code::invalidMessage, "Invalid event envelope.", std::move(issues));
  const Json& typeValue = message["type"];
  if (!typeValue.is_string() || !listed(kEventTypes, typeValue.get_ref<const std::string&>()))
    return fail(Code::invalidMessage, "$.type", "Unknown editor event type.");
  const std::string type = typeValue.get<std::string>();
  // The envelope check guarantees the key, so operator[] finds it and inserts nothing.
  eventPayload(type, message["payload"], issues);
  if (!issues.empty()) return fromIssues(Code::invalidPayload, "Invalid event payload.", std::move(issues));
  return buildEvent(type, kProtocolVersion, message["payload"]);
}

ProtocolParseResult parseResponse(Json& message) {
  // Read before the envelope because it decides which keys the envelope must have: a success
  // carries "type" and "value", a failure carries "error" and neither of those. A response without
  // a usable "ok" is reported for that alone.
  const Json& ok = at(message, "ok");
  if (!ok.is_boolean()) return fail(Code::invalidMessage, "$.ok", "Response ok must be a boolean.");
  // This local name hides the success() template, so the results below are constructed in full.
  const bool success = ok.get<bool>();
  Issues issues;
  if (success)
    envelope(message, {"version", "kind", "id", "type", "ok", "value"}, issues);
  else
    envelope(message, {"version", "kind", "id", "ok", "error"}, issues);
  if (!issues.empty()) return fromIssues(Code::invalidMessage, "Invalid response envelope.", std::move(issues));
  if (!hasNonEmptyId(message)) return fail(Code::invalidMessage, "$.id", "Request id must be a non-empty string.");
  std::string id = message["id"].get<std::string>();
  if (success) {
    const Json& typeValue = message["type"];
    // The response names the command it answers, and that name picks the shape its value must
    // have, so it is checked against the command list before responseValue runs.
    if (!typeValue.is_string() || !listed(kCommandTypes, typeValue.get_ref<const std::string&>()))
      return fail(Code::invalidMessage, "$.type", "Unknown response type.");
    std::string type = typeValue.get<std::string>();
    responseValue(type, message["value"], issues);
    if (!issues.empty()) return fromIssues(Code::invalidPayload, "Invalid response value.", std::move(issues));
    // Type and value are moved, not copied, since a snapshot can be large. The message is used up
    // by this.
    return ProtocolParseSuccess{std::make_shared<const ProtocolSuccessResponse>(
        std::move(id), std::move(type), std::move(message["value"]), kProtocolVersion)};
  }
  errorRules(message["error"], issues);
  if (!issues.empty()) return fromIssues(Code::invalidPayload, "Invalid failure response.", std::move(issues));
  return ProtocolParseSuccess{std::make_shared<const ProtocolFailureResponse>(
      std::move(id), ProtocolFailureError::fromJson(std::move(message["error"])), kProtocolVersion)};
}

ProtocolParseResult parseNormalized(Json& value) {
  // Everything after this looks members up by key, so arrays and scalars are turned away first. A
  // missing kind falls through to the last line like an unknown one.
  if (!value.is_object()) return fail(Code::invalidMessage, "$", "Protocol message must be an object.");
  const Json& kind = at(value, "kind");
  if (isStringEqual(kind, "command")) return parseCommand(value);
  if (isStringEqual(kind, "event")) return parseEvent(value);
  if (isStringEqual(kind, "response")) return parseResponse(value);
  return fail(Code::invalidMessage, "$.kind", "Unknown protocol message kind.");
}

template <class Parse>
ProtocolParseResult guarded(Parse parse) {
  // Turns exceptions from the checks and the fromJson builders into an ordinary failure at "$", so
  // callers of the parse functions have one way to handle bad input.
  try {
    return parse();
  } catch (const ProtocolFormatError& e) {
    // Caught ahead of the general handler so that its text is passed on without the prefix.
    return fail(Code::invalidMessage, "$", e.what());
  } catch (const std::exception& e) {
    return fail(Code::invalidMessage, "$", std::string("Protocol message validation failed: ") + e.what());
  } catch (...) {
    return fail(Code::invalidMessage, "$", "Protocol message validation failed: unknown error");
  }
}

ProtocolParseResult parseOwned(Json& value) {
  return guarded([&] {
    // Has to precede the rules, since they refuse floats where an integer is due: with it a
    // "version" of 2.0 is accepted, without it the same message would fail. It edits the value in
    // place.
    normalizeIntegralDoubles(value);
    return parseNormalized(value);
  });
}

// Whether normalisation would change anything.
bool asciiTokenTail(std::string_view tail, bool& ascii) {
  // Fast test of the part after the prefix. A false result has two meanings, told apart by this
  // flag: if it is still true, the tail is definitely invalid; if it is false, a byte beyond ASCII
  // was met and the caller has to decide by pattern.
  ascii = true;
  for (unsigned char c : tail) {
    if (c >= 0x80) {
      ascii = false;
      return false;
    }
    if (c == '/' || c == '?' || c == '#' || isAsciiSpace(c)) return false;
  }
  // A prefix with nothing behind it is no token, and as the flag is still true the answer is
  // final.
  return !tail.empty();
}

}  // namespace

ProtocolParseResult decodeProtocolMessage(std::string_view text) {
  // The last argument turns exceptions off: malformed text gives a discarded value, which gets its
  // own code, invalidJson, apart from messages that are valid JSON but break the rules.
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) return fail(Code::invalidJson, "$", "Protocol message must be valid JSON.");
  return parseOwned(value);
}

ProtocolParseResult parseProtocolMessage(const Json& value) {
  // Normalising rewrites numbers and building moves members out, so the work is done on a copy and
  // the caller's value stays as it was.
  Json copy = value;
  return parseOwned(copy);
}

// Skips the copy: the caller's value is normalised in place and may have lost its snapshot, value
// or error details afterwards, whether or not it is still in scope.
ProtocolParseResult parseProtocolMessage(Json&& value) { return parseOwned(value); }

std::string encodeProtocolMessage(const ProtocolCommand& command) {
  // The command is checked exactly as an inbound one would be, short of building a typed copy of it: it is
  // typed already, and the build step can only fail where the checks have failed first.
  const Json* held = command.payloadObject();
  Json object = Json::object();
  object["version"] = command.version();
  object["kind"] = "command";
  object["id"] = command.id();
  object["type"] = std::string(command.type());
  // When the command holds its payload as JSON, an empty object takes the place here, which
  // satisfies the envelope's key check without copying a whole document. The payload must be
  // assigned last, as the text is spliced at the end below.
  object["payload"] = held ? Json::object() : command.payload();
  // Bound to whichever payload is real, so the rules see the same data that gets written. The
  // object must not gain members after this, as the reference may point into it.
  const Json& payload = held ? *held : object["payload"];
  auto result = guarded([&]() -> ProtocolParseResult {
    // No rule takes a fraction where it refuses an integer, so a command that passes as built passes
    // normalised too; only a refused one is checked again normalised, for the issues a whole float
    // ("2.0" for 2) does not deserve.
    auto failure = checkCommand(object, payload);
    // The empty success is only a signal that nothing was wrong; its pointer is never read.
    if (!failure) return ProtocolParseSuccess{};
    // This copy serves the second check and nothing else. The text is still made from the command
    // as built, so a 2.0 is written as 2.0, which an inbound parse turns into 2.
    Json normalized = command.toJson();
    normalizeIntegralDoubles(normalized);
    failure = checkCommand(normalized, normalized["payload"]);
    if (failure) return std::move(*failure);
    return ProtocolParseSuccess{};
  });
  // Only the first issue goes into the exception text, for example "... at $.payload.url: Link
  // scheme is not allowed."
  if (auto* failure = std::get_if<ProtocolParseFailure>(&result)) {
    const auto& issues = failure->error.issues;
    if (issues.empty()) throw ProtocolEncodeException("Cannot encode invalid protocol message.");
    throw ProtocolEncodeException("Cannot encode invalid protocol message at " + issues.front().path + ": " +
                                  issues.front().message);
  }
  std::string text = object.dump();
  // The text ends in "payload":{}} at this point. Cutting three characters removes the empty
  // object and the outer brace; the held payload and a new brace follow. With any other member at
  // the end the cut would damage the message.
  if (held) {
    // "payload" is the last member: put the held object in place of its empty stand-in.
    text.resize(text.size() - 3);
    text += held->dump();
    text += '}';
  }
  return text;
}

bool isLocalMediaToken(std::string_view text) {
  static constexpr std::string_view prefix = "kvl-local-media://";
  // The comparison is case-sensitive, and substr() copes with text shorter than the prefix, which
  // then simply doesn't match.
  if (text.substr(0, prefix.size()) != prefix) return false;
  bool ascii = true;
  if (asciiTokenTail(text.substr(prefix.size()), ascii)) return true;
  // Nothing beyond ASCII was met, so the refusal stands and the pattern, with its conversion to
  // QString, is skipped.
  if (ascii) return false;
  // Beyond ASCII, white space is Unicode's: leave it to the pattern. \z, not $, so a final newline never passes.
  static const QRegularExpression token(QStringLiteral(R"(^kvl-local-media://[^/\s?#]+\z)"),
                                        QRegularExpression::UseUnicodePropertiesOption);
  return token.match(QString::fromUtf8(text.data(), qsizetype(text.size()))).hasMatch();
}

bool isMediaUri(std::string_view text) {
  // Tokens are tried first, which spares them the URL parse. What remains must be https with a
  // host: plain http is refused for media although isAllowedLink takes it for links.
  if (isLocalMediaToken(text)) return true;
  const QUrl url(QString::fromUtf8(text.data(), qsizetype(text.size())), QUrl::StrictMode);
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool isAllowedLink(std::string_view text) {
  const QUrl url(QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
  // Here either a host or a path is enough: "mp:item" has only a path and passes, while "mp:"
  // alone has neither and fails.
  if (scheme == QLatin1String("mp") || scheme == QLatin1String("mps"))
    return !url.host().isEmpty() || !url.path().isEmpty();
  return false;
}

}  // namespace korvella::quill
