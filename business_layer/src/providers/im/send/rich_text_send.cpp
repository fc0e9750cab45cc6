/*
 * Turns a rich-text delta into the JSON text of a message and hands it to the ordinary send or
 * edit, which take care of the pending entry and its failure. Media in the operations are uploaded
 * first, because the text is built from the operations the uploads return; trimming and the length
 * check then work on that final form. The cross-post takes a message that exists already, sends a
 * request that refers to it and records the published flag in memory, in the database and then in
 * the window. A static set of channel ids keeps two such requests for one channel from
 * overlapping.
 */
#include "business_layer/src/providers/im/send/rich_text_send.h"

#include <algorithm>
#include <set>

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/im/send/message_operations.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/im/send/send_support.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/database/mapper/message_mapper.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/identifiers.h"

namespace korvella::bl {

namespace rich_text_detail {
// Channels whose publish request is running.
std::set<std::string>& publishing() {
  // Shared by the whole process and alive until it ends, so a reference to it stays valid across a
  // wait.
  static std::set<std::string> channels;
  return channels;
}
}  // namespace rich_text_detail

// The text of {"title", "content"} written straight from the operations: a copy of a long document into a
// wrapping object would cost as much as writing it.
std::string richTextContentJson(const models::RichTextDelta& delta, const std::optional<std::string>& title) {
  std::string text = "{";
  if (title && !title->empty()) text += "\"title\":" + Json(*title).dump() + ',';
  text += "\"content\":";
  text += delta.operations().dump();
  text += '}';
  return text;
}

QCoro::Task<> sendRichTextMessage(provider::Container& container, std::string channelId, models::RichTextDelta delta,
                                  RichTextSendArgs args) {
  // A QCoro task starts running when it is created, so collecting the tasks first lets the uploads
  // overlap; awaiting them in list order puts the results back in document order, whichever ends
  // first.
  std::vector<QCoro::Task<DeltaOperation>> uploads;
  for (const auto& op : delta.operations())
    uploads.push_back(OperationExtension::uploadFiles(op, args.resolveLocalFile, args.base64Key));
  Json ops = Json::array();
  for (auto& task : uploads) {
    DeltaOperation done = co_await std::move(task);
    ops.push_back(std::move(done));
  }
  const auto trimmed = DeltaExtension::trimBlankLines(models::RichTextDelta::fromJson(std::move(ops)));
  const std::string content = richTextContentJson(trimmed, args.title);
  // Counts the UTF-16 units of the whole JSON text, so the title, keys and formatting use up the
  // limit too; exactly 10000 still passes.
  const int length = int(QString::fromStdString(content).size());
  if (length > kRichTextContentLimit)
    throw MessageContentOverLimitException(models::MessageType::richText, length, kRichTextContentLimit);
  if (args.editMessageId) {
    co_await userEditMessage(container, channelId, content, *args.editMessageId);
    co_return;
  }
  SendMessageArgs send;
  send.author = args.author;
  send.messageFlag = args.messageFlag;
  send.nonce = args.nonce;
  send.messageType = models::MessageType::richText;
  co_await sendMessage(container, channelId, content, send);
}

QCoro::Task<> publishMessage(provider::Container& container, std::string channelId, models::MessagePtr message) {
  auto& guard = rich_text_detail::publishing();
  if (!message || guard.count(channelId)) co_return;
  guard.insert(channelId);
  try {
    const auto channel = channelOf(channelId);
    const std::string communityId = channel ? channel->communityId : std::string();
    db::StoredMessageIds stored(db::currentDatabase().sql());
    api::SendMessageBody body;
    body.type = message->type;
    body.content = message2text(container, message.get()).toStdString();
    body.nonce = std::to_string(models::generateMessageId(stored, channelId, 0));
    body.flags = kFlagCrossPost;
    body.reference = api::SendMessageReference{std::to_string(message->messageId), channelId, communityId, 1};
    body.attachments = message->attachments;
    const api::MessageApi api(dal::dio());
    co_await toastErrorStatus(api.publishMessage(channelId, std::to_string(message->messageId), body));
    // Reached only when the request succeeded. The bit is added to those already set: flags 8
    // become 24.
    message->flags |= kFlagPublished;
    db::MessagesCompanion patch;
    patch.flags = message->flags;
    (void)send_support::dao().patchMessage(message->messageId, patch);
    send_support::storeOf(container, channelId).notify();
  } catch (...) {
    guard.erase(channelId);
    throw;
  }
  guard.erase(channelId);
}

QCoro::Task<> closePublishTip(std::string channelId, int64_t messageId) {
  std::vector<std::string> ids = boxes::Boxes::noticePublishTip.get(channelId).value_or(std::vector<std::string>{});
  const std::string id = std::to_string(messageId);
  // Closing the tip of the same message twice leaves its id in the list once.
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  co_await boxes::Boxes::noticePublishTip.put(channelId, ids);
}

}  // namespace korvella::bl
