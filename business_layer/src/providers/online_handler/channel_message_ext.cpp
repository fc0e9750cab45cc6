/*
 * Converts a protobuf channel message into the message model used by the rest of the business
 * layer. toMessageStruct() drives the conversion and calls the helpers for attachments, call data
 * and components. Numeric ids become decimal text in most places, and absent or zero protobuf
 * values are mapped field by field to empty optionals, empty strings or skipped parts. Malformed
 * components cost the message only its components, not the whole conversion.
 */
#include "business_layer/src/providers/online_handler/channel_message_ext.h"

#include <QtCore/QUuid>

#include <chrono>
#include <string>

#include "business_layer/proto_gen/channel_message.pb.h"
#include "data_access_layer/src/models/identifiers.h"
#include "extensions/src/bounded_json.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {

std::string idText(int64_t id) { return std::to_string(id); }

// An unset protobuf number reads as 0, so zero and negative values count as absent.
std::optional<std::string> positiveText(int64_t value) {
  if (value > 0) return std::to_string(value);
  return std::nullopt;
}

// All or nothing: if the third item is not an object, the first two are dropped as well. An empty
// string is normal and returns before parsing, without a warning.
std::vector<models::Components> componentsOf(const channel_message::ChannelMessage& message) {
  std::vector<models::Components> out;
  if (message.components().empty()) return out;
  try {
    const auto json = korvella::json::parseBoundedOrThrow(message.components());
    if (!json.is_array()) throw std::runtime_error("not a list");
    for (const auto& item : json) {
      if (!item.is_object()) throw std::runtime_error("an item is not an object");
      out.push_back(models::Components::fromJson(item));
    }
  } catch (const std::exception& e) {
    log::warning("[ChannelMessage] components of message " + idText(message.message_id()) +
                 " are not a list of component objects; kept without them: " + e.what());
    out.clear();
  }
  return out;
}

}  // namespace

models::AttachmentPtr toAttachmentStruct(const channel_message::ChannelMessage_Attachment& a) {
  auto out = std::make_shared<models::AttachmentStruct>();
  // Generated anew on each conversion, so converting the same attachment twice gives two different
  // ids.
  out->id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  out->filename = a.filename();
  out->uploadedFilename = a.url();
  out->contentType = a.content_type();
  out->size = a.size();
  out->width = a.width();
  out->height = a.height();
  out->thumbnail = a.thumbnail();
  out->durationSecs = a.duration_secs();
  out->blurHash = a.blur_hash();
  return out;
}

std::vector<models::AttachmentPtr> toAttachmentStructs(const channel_message::ChannelMessage& message) {
  std::vector<models::AttachmentPtr> out;
  out.reserve(std::size_t(message.attachments_size()));
  for (const auto& a : message.attachments()) out.push_back(toAttachmentStruct(a));
  return out;
}

models::CallDataPtr toCallData(const channel_message::ChannelMessage_Call& call) {
  auto out = std::make_shared<models::CallData>();
  out->startedAt = positiveText(call.started_at());
  out->endedAt = positiveText(call.ended_at());
  return out;
}

// The creation time is derived from the message id, a snowflake, rather than read from a field of
// its own.
models::MessagePtr toMessageStruct(const channel_message::ChannelMessage& m) {
  auto out = std::make_shared<models::MessageStruct>(m.message_id(), idText(m.channel_id()), m.content(),
                                                     models::Snowflake::dateTimeFromId(m.message_id()));
  out->type = models::messageTypeFromValue(m.type());
  if (m.has_nonce()) out->nonce = m.nonce();
  out->channelType = models::channelTypeFromValue(m.channel_type());
  out->flags = m.flags();
  if (m.has_reference()) {
    const auto& ref = m.reference();
    if (ref.has_message_id()) out->referenceId = ref.message_id();
    out->reference = models::MessageReference{idText(ref.community_id()), idText(ref.channel_id())};
  }
  out->author = idText(m.author().user_id());
  // Set on every message: without a call, the default submessage has zero times and yields call
  // data with both times empty.
  out->callData = toCallData(m.call());
  out->attachments = toAttachmentStructs(m);
  // Zero becomes an empty string here, not the text "0".
  out->communityId = m.community_id() != 0 ? idText(m.community_id()) : std::string();
  out->components = componentsOf(m);
  // An unset submessage reads as zeros, so this test covers both a missing cross reference and an
  // incomplete one.
  if (m.cross().message_id() > 0 && m.cross().channel_id() > 0) {
    const auto& c = m.cross();
    models::Cross cross;
    cross.channelId = idText(c.channel_id());
    cross.messageId = idText(c.message_id());
    cross.communityId = idText(c.community_id());
    cross.channelName = c.channel_name();
    cross.communityName = c.community_name();
    cross.communityIcon = c.community_icon();
    out->cross = std::move(cross);
  }
  // Tests presence, not value: a ttl explicitly set to 0 gives a duration of zero seconds, an
  // unset one leaves the field alone.
  if (m.has_ttl()) out->destructDuration = std::chrono::seconds(m.ttl());
  out->sendStatus = models::SendStatus::sent;
  out->isEdited = false;
  // Called last, when all the fields above have been filled in.
  out->postNew();
  return out;
}

}  // namespace korvella::bl
