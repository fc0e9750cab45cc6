// The typed messages of the editor protocol: 21 commands the host sends, 14 events the page sends on its own
// and the page's responses. Every message is an immutable value; `toJson` gives its wire envelope with members
// in the order the page expects. Payload classes read their shape with `fromJson` and assume the codec has
// validated it first.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "quill_editor/protocol/protocol_types.h"

namespace korvella::quill {

// Each of the three intermediate base classes fixes its own value in a final kind(), so a concrete
// message cannot report a kind that disagrees with its base.
enum class ProtocolMessageKind { command, event, response };

// Common root of all messages. It holds just the envelope version; everything else is supplied by
// derived classes through kind() and toJson(). There are no setters, so a message shared through a
// pointer to const keeps the content it was built with.
class ProtocolMessage {
 public:
  virtual ~ProtocolMessage() = default;
  virtual ProtocolMessageKind kind() const = 0;
  virtual Json toJson() const = 0;
  int version() const { return version_; }
  // Same kind and deeply equal wire form.
  bool equals(const ProtocolMessage& other) const;

 protected:
  explicit ProtocolMessage(int version) : version_(version) {}

 private:
  // The envelope's version, which ReadyEvent keeps apart from the protocol version in its payload.
  int version_;
};

// Base of everything the host sends. A concrete command supplies type() and payload(), and the
// final toJson() wraps them, so no command can alter the envelope. The id is chosen by the caller
// and is not checked here.
class ProtocolCommand : public ProtocolMessage {
 public:
  ProtocolMessageKind kind() const final { return ProtocolMessageKind::command; }
  const std::string& id() const { return id_; }
  // The commands here return their static kType, so the view stays valid after the command is
  // gone.
  virtual std::string_view type() const = 0;
  // Returns a fresh value on each call. An override of payloadObject() must describe the same
  // object, or the two ways of encoding would differ.
  virtual Json payload() const = 0;
  // The payload object when the command holds it whole (a large document), so encoding need not copy it.
  virtual const Json* payloadObject() const { return nullptr; }
  // "version", "kind", "id", "type", "payload".
  Json toJson() const final;

 protected:
  // The id is taken by value and moved, so a caller passing a temporary pays for no copy. Concrete
  // commands put the version last, so that it can have a default.
  ProtocolCommand(std::string id, int version) : ProtocolMessage(version), id_(std::move(id)) {}

 private:
  std::string id_;
};

// The ten commands without data: their payload is {}.
#define KVL_QUILL_PLAIN_COMMAND(Class, wire)                                                                    \
  class Class final : public ProtocolCommand {                                                                  \
   public:                                                                                                      \
    static constexpr std::string_view kType = wire;                                                             \
    explicit Class(std::string id, int version = kProtocolVersion) : ProtocolCommand(std::move(id), version) {} \
    std::string_view type() const override { return kType; }                                                    \
    Json payload() const override { return Json::object(); }                                                    \
  };

// These classes differ only in name and wire string. Keeping the string in kType as well as behind
// type() lets code match an incoming type without creating a command.
KVL_QUILL_PLAIN_COMMAND(GetSnapshotCommand, "get_snapshot")
KVL_QUILL_PLAIN_COMMAND(GetSelectionCommand, "get_selection")
KVL_QUILL_PLAIN_COMMAND(IndentCommand, "indent")
KVL_QUILL_PLAIN_COMMAND(OutdentCommand, "outdent")
KVL_QUILL_PLAIN_COMMAND(GetCaretRectCommand, "get_caret_rect")
KVL_QUILL_PLAIN_COMMAND(UndoCommand, "undo")
KVL_QUILL_PLAIN_COMMAND(RedoCommand, "redo")
KVL_QUILL_PLAIN_COMMAND(FocusCommand, "focus")
KVL_QUILL_PLAIN_COMMAND(BlurCommand, "blur")
KVL_QUILL_PLAIN_COMMAND(OpenLinkFormCommand, "open_link_form")
#undef KVL_QUILL_PLAIN_COMMAND

class SetSnapshotCommand final : public ProtocolCommand {
 public:
  // Holds the finished payload object rather than a RichTextSnapshot, so that a large document can
  // be encoded in place.
  static constexpr std::string_view kType = "set_snapshot";
  SetSnapshotCommand(std::string id, RichTextSnapshot snapshot, int version = kProtocolVersion);
  std::string_view type() const override { return kType; }
  Json payload() const override { return payload_; }
  // The pointer refers to a member of this command and is valid only while the command lives.
  const Json* payloadObject() const override { return &payload_; }
  // Builds a new snapshot from the stored JSON on each call, so keep the result rather than
  // calling it repeatedly.
  RichTextSnapshot snapshot() const { return RichTextSnapshot(payload_.at("snapshot")); }

 private:
  // Always an object with a "snapshot" member, set by the constructor; snapshot() looks it up with
  // at() and depends on it.
  Json payload_;
};

// Here the selection is required. The insert payloads make it optional, so this command has no
// form that means "no selection".
class SetSelectionCommand final : public ProtocolCommand {
 public:
  static constexpr std::string_view kType = "set_selection";
  SetSelectionCommand(std::string id, ProtocolSelection selection, int version = kProtocolVersion)
      : ProtocolCommand(std::move(id), version), selection_(selection) {}
  std::string_view type() const override { return kType; }
  // The double braces matter: they build an object with one member. With single braces the same
  // key and value would become a two-element array.
  Json payload() const override { return Json{{"selection", selection_.toJson()}}; }
  const ProtocolSelection& selection() const { return selection_; }

 private:
  ProtocolSelection selection_;
};

// The format is held as an enum and turned into its wire name only when the payload is built.
class ToggleInlineFormatCommand final : public ProtocolCommand {
 public:
  static constexpr std::string_view kType = "toggle_inline_format";
  ToggleInlineFormatCommand(std::string id, ProtocolInlineFormat format, int version = kProtocolVersion)
      : ProtocolCommand(std::move(id), version), format_(format) {}
  std::string_view type() const override { return kType; }
  Json payload() const override { return Json{{"format", std::string(wireName(format_))}}; }
  ProtocolInlineFormat format() const { return format_; }

 private:
  ProtocolInlineFormat format_;
};

// The format decides what kind of value goes with it: a number for header, a string for list, none
// for blockquote. The constructor is private, so the three factories are the way to create one
// from its parts, and each sets a matching pair.
class ToggleBlockFormatCommand final : public ProtocolCommand {
 public:
  static constexpr std::string_view kType = "toggle_block_format";
  static ToggleBlockFormatCommand header(std::string id, ProtocolHeaderLevel level, int version = kProtocolVersion);
  static ToggleBlockFormatCommand list(std::string id, ProtocolListType type, int version = kProtocolVersion);
  static ToggleBlockFormatCommand blockquote(std::string id, int version = kProtocolVersion);

  std::string_view type() const override { return kType; }
  // {"format": "blockquote"}, otherwise "format" and "value".
  Json payload() const override;
  const std::string& format() const { return format_; }
  // Null for blockquote, the level number for header, the list name for list.
  const Json& value() const { return value_; }

 private:
  // Takes any format and value without checking that they fit together; that is left to the
  // factories.
  ToggleBlockFormatCommand(std::string id, int version, std::string format, Json value)
      : ProtocolCommand(std::move(id), version), format_(std::move(format)), value_(std::move(value)) {}
  // Compared as text in payload(), so the spelling "blockquote" there and in the factory must stay
  // the same.
  std::string format_;
  Json value_;
};

// The payload member is called "id" but holds the emoji's id. The command's own id sits one level
// up in the envelope, so id() and emojiId() are different things.
class InsertEmojiCommand final : public ProtocolCommand {
 public:
  static constexpr std::string_view kType = "insert_emoji";
  InsertEmojiCommand(std::string id, std::string emojiId, int version = kProtocolVersion)
      : ProtocolCommand(std::move(id), version), emojiId_(std::move(emojiId)) {}
  std::string_view type() const override { return kType; }
  Json payload() const override { return Json{{"id", emojiId_}}; }
  const std::string& emojiId() const { return emojiId_; }

 private:
  std::string emojiId_;
};

// With no selection, a role mention becomes {"id": "7", "sign": "&", "displayText": "Mods"}; with
// one, "selection" follows as the last member. This id names what is mentioned, not the command.
// Keep the member order, since fromJson fills the struct by position.
struct InsertMentionPayload {
  std::string id;
  std::string sign;  // "!" a user, "&" a role
  std::string displayText;
  std::optional<ProtocolSelection> selection;
  Json toJson() const;
  static InsertMentionPayload fromJson(const Json& j);
};

// Same shape as a mention but without the sign. Its fromJson also fills by position, so the member
// order matters here too.
struct InsertChannelPayload {
  std::string id;
  std::string displayText;
  std::optional<ProtocolSelection> selection;
  Json toJson() const;
  static InsertChannelPayload fromJson(const Json& j);
};

// The width and height travel as strings while fileSize is a number. The member names are shared
// with InsertVideoPayload because one pair of templates writes and reads both structs; renaming
// one in a single struct breaks the build.
struct InsertImagePayload {
  std::string src;
  std::string width;
  std::string height;
  std::string mimeType;
  int64_t fileSize = 0;
  std::optional<ProtocolSelection> selection;
  Json toJson() const;
  static InsertImagePayload fromJson(const Json& j);
};

// An image payload with two optional members. On the wire, poster and duration stand between
// fileSize and selection, as they do here.
struct InsertVideoPayload {
  std::string src;
  std::string width;
  std::string height;
  std::string mimeType;
  int64_t fileSize = 0;
  // Empty means the member is not written; an empty string is a value and is written.
  std::optional<std::string> poster;
  // Zero is a value too: only an empty optional leaves the member out.
  std::optional<int64_t> duration;
  std::optional<ProtocolSelection> selection;
  Json toJson() const;
  static InsertVideoPayload fromJson(const Json& j);
};

// Both strings are stored as given; the link rules belong to the codec, not to this struct.
struct InsertLinkPayload {
  std::string url;
  std::string text;
  std::optional<ProtocolSelection> selection;
  Json toJson() const;
  static InsertLinkPayload fromJson(const Json& j);
};

// Without a selection this encodes as {}, the same payload as a command without data.
struct InsertDividerPayload {
  std::optional<ProtocolSelection> selection;
  Json toJson() const;
  static InsertDividerPayload fromJson(const Json& j);
};

// A command whose payload is one payload object.
template <class Payload, const std::string_view& Wire>
class PayloadCommand final : public ProtocolCommand {
 public:
  // The wire name is part of the class's type, passed by reference because a string_view cannot
  // itself be a template argument in C++17. Two names therefore give two unrelated classes, even
  // with the same payload struct.
  static constexpr std::string_view kType = Wire;
  PayloadCommand(std::string id, Payload payload, int version = kProtocolVersion)
      : ProtocolCommand(std::move(id), version), payload_(std::move(payload)) {}
  std::string_view type() const override { return kType; }
  // Rebuilt from the struct on each call; data() reads the fields without making JSON.
  Json payload() const override { return payload_.toJson(); }
  const Payload& data() const { return payload_; }

 private:
  Payload payload_;
};

namespace wire {
// These serve as template arguments by reference, so each must be one object across the whole
// program. Without inline, every source file would have its own copy, and InsertMentionCommand
// would be a different type in each.
inline constexpr std::string_view insertMention = "insert_mention";
inline constexpr std::string_view insertChannel = "insert_channel";
inline constexpr std::string_view insertImage = "insert_image";
inline constexpr std::string_view insertVideo = "insert_video";
inline constexpr std::string_view insertLink = "insert_link";
inline constexpr std::string_view insertDivider = "insert_divider";
}  // namespace wire

using InsertMentionCommand = PayloadCommand<InsertMentionPayload, wire::insertMention>;
using InsertChannelCommand = PayloadCommand<InsertChannelPayload, wire::insertChannel>;
using InsertImageCommand = PayloadCommand<InsertImagePayload, wire::insertImage>;
using InsertVideoCommand = PayloadCommand<InsertVideoPayload, wire::insertVideo>;
using InsertLinkCommand = PayloadCommand<InsertLinkPayload, wire::insertLink>;
using InsertDividerCommand = PayloadCommand<InsertDividerPayload, wire::insertDivider>;

// ---- events ----

class ProtocolEvent : public ProtocolMessage {
 public:
  // Needed alongside the type, since some type strings belong to both a command and an event.
  ProtocolMessageKind kind() const final { return ProtocolMessageKind::event; }
  virtual std::string_view type() const = 0;
  // Supplies only the inner object; the final toJson() adds the envelope around it.
  virtual Json payload() const = 0;
  // "version", "kind", "type", "payload".
  Json toJson() const final;

 protected:
  using ProtocolMessage::ProtocolMessage;
};

// Same pattern as the plain commands, except that the constructor takes no id, because events
// carry none.
#define KVL_QUILL_PLAIN_EVENT(Class, wire)                                     \
  class Class final : public ProtocolEvent {                                   \
   public:                                                                     \
    static constexpr std::string_view kType = wire;                            \
    explicit Class(int version = kProtocolVersion) : ProtocolEvent(version) {} \
    std::string_view type() const override { return kType; }                   \
    Json payload() const override { return Json::object(); }                   \
  };

// "focus" and "blur" are also command types, so a reader must look at the kind before the type:
// FocusEvent and FocusCommand share the same string.
KVL_QUILL_PLAIN_EVENT(FocusEvent, "focus")
KVL_QUILL_PLAIN_EVENT(BlurEvent, "blur")
KVL_QUILL_PLAIN_EVENT(TitleFocusEvent, "title_focus")
KVL_QUILL_PLAIN_EVENT(TitleBlurEvent, "title_blur")
KVL_QUILL_PLAIN_EVENT(RequestCloseEvent, "request_close")
#undef KVL_QUILL_PLAIN_EVENT

class ReadyEvent final : public ProtocolEvent {
 public:
  static constexpr std::string_view kType = "ready";
  // Both parameters are ints and easy to swap. ReadyEvent(2) puts 2 in the payload's
  // "protocol_version" and leaves the envelope's version at kProtocolVersion.
  explicit ReadyEvent(int protocolVersion = kProtocolVersion, int version = kProtocolVersion)
      : ProtocolEvent(version), protocolVersion_(protocolVersion) {}
  std::string_view type() const override { return kType; }
  Json payload() const override { return Json{{"protocol_version", protocolVersion_}}; }
  int protocolVersion() const { return protocolVersion_; }

 private:
  int protocolVersion_;
};

// Carries the whole document, not a difference from the previous one.
class ChangeEvent final : public ProtocolEvent {
 public:
  static constexpr std::string_view kType = "change";
  explicit ChangeEvent(RichTextSnapshot snapshot, int version = kProtocolVersion)
      : ProtocolEvent(version), snapshot_(std::move(snapshot)) {}
  std::string_view type() const override { return kType; }
  // Wraps the snapshot's JSON anew on each call, whereas snapshot() returns a reference and costs
  // nothing.
  Json payload() const override { return Json{{"snapshot", snapshot_.toJson()}}; }
  const RichTextSnapshot& snapshot() const { return snapshot_; }

 private:
  RichTextSnapshot snapshot_;
};

// The state is moved in and then only read, either as the struct through state() or as JSON
// through payload().
class StateChangeEvent final : public ProtocolEvent {
 public:
  static constexpr std::string_view kType = "state_change";
  explicit StateChangeEvent(ProtocolEditorState state, int version = kProtocolVersion)
      : ProtocolEvent(version), state_(std::move(state)) {}
  std::string_view type() const override { return kType; }
  Json payload() const override { return Json{{"state", state_.toJson()}}; }
  const ProtocolEditorState& state() const { return state_; }

 private:
  ProtocolEditorState state_;
};

// The selection change and the four picker requests: {"selection": selection or null}.
template <const std::string_view& Wire>
class SelectionEvent final : public ProtocolEvent {
 public:
  // The classes made from this template have the same layout but are distinct types, so a cast to
  // RequestEmojiEvent does not accept a RequestImageEvent.
  static constexpr std::string_view kType = Wire;
  explicit SelectionEvent(std::optional<ProtocolSelection> selection, int version = kProtocolVersion)
      : ProtocolEvent(version), selection_(selection) {}
  std::string_view type() const override { return kType; }
  // An empty selection still produces the key, so a reader can tell "nothing selected" from a
  // malformed payload.
  Json payload() const override { return Json{{"selection", selectionJson(selection_)}}; }
  const std::optional<ProtocolSelection>& selection() const { return selection_; }

 private:
  std::optional<ProtocolSelection> selection_;
};

namespace wire {
// Kept ahead of the aliases below, which need these names declared. They are inline for the same
// reason as the insert names.
inline constexpr std::string_view selectionChange = "selection_change";
inline constexpr std::string_view requestEmoji = "request_emoji";
inline constexpr std::string_view requestMention = "request_mention";
inline constexpr std::string_view requestChannel = "request_channel";
inline constexpr std::string_view requestImage = "request_image";
}  // namespace wire

using SelectionChangeEvent = SelectionEvent<wire::selectionChange>;
using RequestEmojiEvent = SelectionEvent<wire::requestEmoji>;
using RequestMentionEvent = SelectionEvent<wire::requestMention>;
using RequestChannelEvent = SelectionEvent<wire::requestChannel>;
using RequestImageEvent = SelectionEvent<wire::requestImage>;

// The pasted media travels inside the message as base64 text, so an event can be large and copying
// one copies all of that text.
struct RequestPasteMediaPayload {
  std::string mimeType;
  int64_t fileSize = 0;
  std::string dataBase64;
  // Width, height, file name and duration are each left out when empty, so a reader must not take
  // their presence for granted.
  std::optional<std::string> width;
  std::optional<std::string> height;
  std::optional<std::string> fileName;
  bool isVideo = false;  // written only when true
  std::optional<int64_t> duration;
  std::optional<ProtocolSelection> selection;  // always written, null when none
  Json toJson() const;
  static RequestPasteMediaPayload fromJson(const Json& j);
};

class RequestPasteMediaEvent final : public ProtocolEvent {
 public:
  static constexpr std::string_view kType = "request_paste_media";
  explicit RequestPasteMediaEvent(RequestPasteMediaPayload payload, int version = kProtocolVersion)
      : ProtocolEvent(version), payload_(std::move(payload)) {}
  std::string_view type() const override { return kType; }
  // Copies the base64 text into new JSON; use data() to read the fields.
  Json payload() const override { return payload_.toJson(); }
  const RequestPasteMediaPayload& data() const { return payload_; }

 private:
  RequestPasteMediaPayload payload_;
};

// ---- responses ----

class ProtocolResponse : public ProtocolMessage {
 public:
  ProtocolMessageKind kind() const final { return ProtocolMessageKind::response; }
  // The id on the wire that lets the host match a response to the command it sent.
  const std::string& id() const { return id_; }
  // Tells the two concrete responses apart without a cast, and matches the "ok" member each
  // writes.
  virtual bool ok() const = 0;

 protected:
  ProtocolResponse(std::string id, int version) : ProtocolMessage(version), id_(std::move(id)) {}

 private:
  std::string id_;
};

// Holds the result as plain JSON, whatever the command was. The type is a stored string rather
// than a static kType, because one class serves the answers to every command. The typed getters
// read value_ on demand and convert on each call.
class ProtocolSuccessResponse final : public ProtocolResponse {
 public:
  ProtocolSuccessResponse(std::string id, std::string type, Json value, int version = kProtocolVersion)
      : ProtocolResponse(std::move(id), version), type_(std::move(type)), value_(std::move(value)) {}
  bool ok() const override { return true; }
  const std::string& type() const { return type_; }
  const Json& value() const { return value_; }
  Json toJson() const override;

  // Each gives nothing unless the response's type matches and the member is not null.
  std::optional<RichTextSnapshot> snapshotOrNull() const;
  // Reads the "selection" member of a "get_selection" response.
  std::optional<ProtocolSelection> selectionOrNull() const;
  // Reads the "rect" member of a "get_caret_rect" response; note that the member is not named
  // after the type.
  std::optional<ProtocolCaretRect> caretRectOrNull() const;

 private:
  // Returns a wrapper because an optional cannot hold a plain reference. It points into value_, so
  // it is for use inside the getters only.
  std::optional<std::reference_wrapper<const Json>> member(std::string_view type, const char* key) const;
  std::string type_;
  // May be any JSON type; member() gives nothing when it is not an object.
  Json value_;
};

// The code has no default, so set it whenever one of these is created. fromJson fills the struct
// by position, which ties it to the member order.
struct ProtocolFailureError {
  ProtocolErrorCode code;
  std::string message;
  Json details;  // null: not written
  Json toJson() const;
  // Throws ProtocolFormatError("Unknown protocol error code: " + code) for an unknown code.
  static ProtocolFailureError fromJson(const Json& j);
  // Moves "details" out instead of copying it.
  static ProtocolFailureError fromJson(Json&& j);
};

// Has no type() because a failure does not name its command on the wire. To learn what failed, the
// host has to look up the id among the commands it sent.
class ProtocolFailureResponse final : public ProtocolResponse {
 public:
  ProtocolFailureResponse(std::string id, ProtocolFailureError error, int version = kProtocolVersion)
      : ProtocolResponse(std::move(id), version), error_(std::move(error)) {}
  bool ok() const override { return false; }
  // A reference into this response, to be copied if it is needed after the response is gone.
  const ProtocolFailureError& error() const { return error_; }
  Json toJson() const override;

 private:
  ProtocolFailureError error_;
};

}  // namespace korvella::quill
