/*
 * Builds the wire JSON of commands, events and responses, and reads payload structs and failure
 * errors back from it. Each envelope is assembled in the base class from the virtual type() and
 * payload() hooks, or in the response classes themselves, while payload structs write only their
 * own members. Members are assigned in wire order, so moving an assignment can change the text.
 * The readers look members up by name and check no ranges, which is why validation has to come
 * first.
 */
#include "quill_editor/protocol/messages.h"

namespace korvella::quill {

namespace {

// An empty optional leaves the key out altogether; RequestPasteMediaPayload::toJson instead writes
// the key in both cases.
void putSelection(Json& j, const std::optional<ProtocolSelection>& selection) {
  if (selection) j["selection"] = selection->toJson();
}

// A missing key and an explicit null both mean no selection, so either written form reads back the
// same.
std::optional<ProtocolSelection> readSelection(const Json& j) {
  auto it = j.find("selection");
  if (it == j.end() || it->is_null()) return std::nullopt;
  return ProtocolSelection::fromJson(*it);
}

// Only a missing or null member counts as absent. A present value goes straight to get<T>(), so
// one of the wrong type is not quietly dropped.
template <class T>
std::optional<T> readOptional(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  return it->get<T>();
}

}  // namespace

bool ProtocolMessage::equals(const ProtocolMessage& other) const {
  // The kind test comes first and spares building two JSON trees when it fails. Ids and versions
  // are part of the envelope, so two undo commands with different ids are not equal.
  return kind() == other.kind() && jsonDeepEqual(toJson(), other.toJson());
}

Json ProtocolCommand::toJson() const {
  Json j = Json::object();
  j["version"] = version();
  j["kind"] = "command";
  j["id"] = id_;
  j["type"] = std::string(type());
  // payload() returns by value, so for set_snapshot this copies the whole document;
  // payloadObject() is the way round that copy.
  j["payload"] = payload();
  return j;
}

SetSnapshotCommand::SetSnapshotCommand(std::string id, RichTextSnapshot snapshot, int version)
    : ProtocolCommand(std::move(id), version), payload_(Json::object()) {
  // The snapshot is consumed and its JSON moved in. Building the object once here lets
  // payloadObject() hand out a pointer and snapshot() count on the key.
  payload_["snapshot"] = std::move(snapshot).takeJson();
}

ToggleBlockFormatCommand ToggleBlockFormatCommand::header(std::string id, ProtocolHeaderLevel level, int version) {
  return ToggleBlockFormatCommand(std::move(id), version, "header", Json(levelNumber(level)));
}

ToggleBlockFormatCommand ToggleBlockFormatCommand::list(std::string id, ProtocolListType type, int version) {
  return ToggleBlockFormatCommand(std::move(id), version, "list", Json(std::string(wireName(type))));
}

ToggleBlockFormatCommand ToggleBlockFormatCommand::blockquote(std::string id, int version) {
  // The null only fills value_; payload() never writes it for this format.
  return ToggleBlockFormatCommand(std::move(id), version, "blockquote", Json(nullptr));
}

Json ToggleBlockFormatCommand::payload() const {
  Json j = Json::object();
  j["format"] = format_;
  if (format_ != "blockquote") j["value"] = value_;
  return j;
}

Json InsertMentionPayload::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["sign"] = sign;
  j["displayText"] = displayText;
  putSelection(j, selection);
  return j;
}

InsertMentionPayload InsertMentionPayload::fromJson(const Json& j) {
  // The braces fill the struct in declaration order. The first three members are all strings, so
  // reordering them in the struct would still compile but swap their contents.
  return {j.at("id").get<std::string>(), j.at("sign").get<std::string>(), j.at("displayText").get<std::string>(),
          readSelection(j)};
}

Json InsertChannelPayload::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["displayText"] = displayText;
  putSelection(j, selection);
  return j;
}

InsertChannelPayload InsertChannelPayload::fromJson(const Json& j) {
  return {j.at("id").get<std::string>(), j.at("displayText").get<std::string>(), readSelection(j)};
}

// The members images and videos share, in wire order.
template <class Media>
Json mediaJson(const Media& m) {
  // The selection is left to the caller, because a video writes its poster and duration before it.
  Json j = Json::object();
  j["src"] = m.src;
  j["width"] = m.width;
  j["height"] = m.height;
  j["mimeType"] = m.mimeType;
  j["fileSize"] = m.fileSize;
  return j;
}

template <class Media>
Media readMedia(const Json& j) {
  // Fields that only one of the media types has keep their defaults here; the caller fills them in
  // afterwards.
  Media m;
  m.src = j.at("src").get<std::string>();
  m.width = j.at("width").get<std::string>();
  m.height = j.at("height").get<std::string>();
  m.mimeType = j.at("mimeType").get<std::string>();
  m.fileSize = j.at("fileSize").get<int64_t>();
  m.selection = readSelection(j);
  return m;
}

Json InsertImagePayload::toJson() const {
  Json j = mediaJson(*this);
  putSelection(j, selection);
  return j;
}

InsertImagePayload InsertImagePayload::fromJson(const Json& j) { return readMedia<InsertImagePayload>(j); }

Json InsertVideoPayload::toJson() const {
  // Shared members come first, then the optional ones, then the selection; each optional member is
  // left out when empty.
  Json j = mediaJson(*this);
  if (poster) j["poster"] = *poster;
  if (duration) j["duration"] = *duration;
  putSelection(j, selection);
  return j;
}

InsertVideoPayload InsertVideoPayload::fromJson(const Json& j) {
  auto video = readMedia<InsertVideoPayload>(j);
  video.poster = readOptional<std::string>(j, "poster");
  video.duration = readOptional<int64_t>(j, "duration");
  return video;
}

Json InsertLinkPayload::toJson() const {
  Json j = Json::object();
  j["url"] = url;
  j["text"] = text;
  putSelection(j, selection);
  return j;
}

InsertLinkPayload InsertLinkPayload::fromJson(const Json& j) {
  return {j.at("url").get<std::string>(), j.at("text").get<std::string>(), readSelection(j)};
}

Json InsertDividerPayload::toJson() const {
  Json j = Json::object();
  putSelection(j, selection);
  return j;
}

InsertDividerPayload InsertDividerPayload::fromJson(const Json& j) { return {readSelection(j)}; }

Json ProtocolEvent::toJson() const {
  // Unlike a command, an event has no "id" member.
  Json j = Json::object();
  j["version"] = version();
  j["kind"] = "event";
  j["type"] = std::string(type());
  j["payload"] = payload();
  return j;
}

Json RequestPasteMediaPayload::toJson() const {
  Json j = Json::object();
  j["mimeType"] = mimeType;
  j["fileSize"] = fileSize;
  j["dataBase64"] = dataBase64;
  if (width) j["width"] = *width;
  if (height) j["height"] = *height;
  if (fileName) j["fileName"] = *fileName;
  // False is expressed by leaving the member out, which fromJson turns back into false.
  if (isVideo) j["isVideo"] = true;
  if (duration) j["duration"] = *duration;
  j["selection"] = selectionJson(selection);
  return j;
}

RequestPasteMediaPayload RequestPasteMediaPayload::fromJson(const Json& j) {
  RequestPasteMediaPayload p;
  p.mimeType = j.at("mimeType").get<std::string>();
  p.fileSize = j.at("fileSize").get<int64_t>();
  p.dataBase64 = j.at("dataBase64").get<std::string>();
  p.width = readOptional<std::string>(j, "width");
  p.height = readOptional<std::string>(j, "height");
  p.fileName = readOptional<std::string>(j, "fileName");
  // Absent, null and false all end up as false.
  p.isVideo = readOptional<bool>(j, "isVideo").value_or(false);
  p.duration = readOptional<int64_t>(j, "duration");
  p.selection = readSelection(j);
  return p;
}

Json ProtocolSuccessResponse::toJson() const {
  Json j = Json::object();
  j["version"] = version();
  j["kind"] = "response";
  j["id"] = id();
  j["type"] = type_;
  j["ok"] = true;
  // Written even when the value is null, so a successful response always has the member.
  j["value"] = value_;
  return j;
}

// Shared lookup behind the typed getters. The result refers into value_ and is copied nowhere, so
// it must not outlive this response. Asking a "get_selection" response for "get_snapshot" stops at
// the type test.
std::optional<std::reference_wrapper<const Json>> ProtocolSuccessResponse::member(std::string_view type,
                                                                                  const char* key) const {
  if (type_ != type || !value_.is_object()) return std::nullopt;
  auto it = value_.find(key);
  if (it == value_.end() || it->is_null()) return std::nullopt;
  return std::cref(*it);
}

std::optional<RichTextSnapshot> ProtocolSuccessResponse::snapshotOrNull() const {
  auto m = member("get_snapshot", "snapshot");
  if (!m) return std::nullopt;
  return RichTextSnapshot::fromJson(m->get());
}

std::optional<ProtocolSelection> ProtocolSuccessResponse::selectionOrNull() const {
  auto m = member("get_selection", "selection");
  // A get_selection response holding {"selection": null} and a response of another type both give
  // nothing here; type() tells them apart.
  if (!m) return std::nullopt;
  return ProtocolSelection::fromJson(m->get());
}

std::optional<ProtocolCaretRect> ProtocolSuccessResponse::caretRectOrNull() const {
  auto m = member("get_caret_rect", "rect");
  if (!m) return std::nullopt;
  return ProtocolCaretRect::fromJson(m->get());
}

Json ProtocolFailureError::toJson() const {
  Json j = Json::object();
  j["code"] = std::string(wireCode(code));
  j["message"] = message;
  // A null details value is dropped, so reading the result back gives null again.
  if (!details.is_null()) j["details"] = details;
  return j;
}

ProtocolFailureError ProtocolFailureError::fromJson(const Json& j) {
  Json copy = j;
  // The std::move picks the rvalue overload; without it this function would call itself without
  // end.
  return fromJson(std::move(copy));
}

ProtocolFailureError ProtocolFailureError::fromJson(Json&& j) {
  const auto wire = j.at("code").get<std::string>();
  auto code = tryParseErrorCode(wire);
  // The code is checked before anything is moved, so j is still intact when this throws.
  if (!code) throw ProtocolFormatError("Unknown protocol error code: " + wire);
  auto details = j.find("details");
  // Absent and null details both become null. Otherwise the value is moved out, and j should not
  // be read for it afterwards.
  return {*code, j.at("message").get<std::string>(), details == j.end() ? Json(nullptr) : std::move(*details)};
}

Json ProtocolFailureResponse::toJson() const {
  // No "type" is written, so the id is what ties a failure to its command.
  Json j = Json::object();
  j["version"] = version();
  j["kind"] = "response";
  j["id"] = id();
  j["ok"] = false;
  j["error"] = error_.toJson();
  return j;
}

}  // namespace korvella::quill
