/*
 * Applies socket events about existing messages to the live store. The handlers turn the payload's
 * numeric ids into text and pass the change on to live_store. Edits, pins and user operations run
 * detached, with failures logged; flags, recalls, reactions and deletions are awaited, and
 * LastMessageId is told afterwards if the ref is still mounted. A non-entity update is either a
 * user operation or a deletion, depending on whether its content parses.
 */
#include "business_layer/src/providers/online_handler/message_event_handlers.h"

#include <algorithm>
#include <stdexcept>

#include "business_layer/proto_gen/channel_message.pb.h"
#include "business_layer/proto_gen/message.pb.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/im/channel/chat_pin.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/user_operations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/online_handler/channel_message_ext.h"
#include "business_layer/src/providers/online_handler/live_store_ops.h"
#include "extensions/src/bounded_json.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {

std::string text(int64_t id) { return std::to_string(id); }

// The store's work outlives the handler; its failure is logged, not thrown.
QCoro::Task<> detached(QCoro::Task<> work, std::string what) {
  // Both parameters are taken by value, so the coroutine frame owns the task and its label after
  // the calling statement has ended.
  try {
    co_await std::move(work);
  } catch (const std::exception& e) {
    log::error(what + " failed: " + e.what());
  }
}

}  // namespace

// Starts the store edit without waiting for it, so the dismiss event may fire before the edit is
// finished.
void handleEditChannelMessage(provider::Ref& ref, const channel_message::ChannelMessage& p) {
  const std::string channelId = text(p.channel_id());
  models::CallDataPtr call = p.has_call() ? toCallData(p.call()) : nullptr;
  (void)detached(live_store::editMessage(ref, channelId, p.message_id(), p.content(), toAttachmentStructs(p), call),
                 "messageEdited");
  // Reading call() without a call is fine: protobuf returns a default instance whose started_at is
  // 0, so a plain edit stops here. Otherwise the call must have started and the channel must be a
  // held conversation.
  if (p.call().started_at() > 0 && ref.read(dmProvider(channelId)))
    GlobalEvents::instance().fire(GlobalEventDismissIncomingCall{});
}

QCoro::Task<> handleChangeChannelMessageFlags(provider::Ref& ref, const channel_message::ChangeChannelMessageFlags& p) {
  // Absent flags mean no change, whereas a present 0 goes through and is written as a value.
  if (!p.has_flags()) co_return;
  const std::string channelId = text(p.channel_id());
  // Taken before the await, since the ref may be unmounted while the coroutine is suspended. The
  // code after it uses only the local channelId, not the payload.
  auto token = ref.mounted();
  co_await live_store::updateMessageFlags(ref, channelId, p.message_id(), p.flags());
  if (!token) co_return;
  LastMessageId::setAfterMsgOperate(channelId);
}

QCoro::Task<> handleRecallMessage(provider::Ref& ref, const channel_message::RetractMessage& p) {
  const std::string channelId = text(p.channel_id());
  auto token = ref.mounted();
  // The retract id is copied into text before the coroutine can suspend, so the payload is not
  // read afterwards.
  co_await live_store::recallMessage(ref, channelId, p.message_id(), text(p.retract_id()));
  if (!token) co_return;
  LastMessageId::setAfterMsgOperate(channelId);
}

namespace {
// The store pins first; a pin list already loaded takes the window's copy,
// replacing an earlier entry. Outside the window the list waits for its next fetch.
QCoro::Task<> pinAndList(provider::Ref& ref, std::string channelId, int64_t messageId, std::string pinListId,
                         std::string pinId) {
  auto token = ref.mounted();
  co_await live_store::setPin(ref, channelId, messageId, pinListId, pinId);
  if (!token) co_return;
  auto& c = ref.container();
  // A pin list or window that does not exist yet is left alone here; only the store change has
  // been made.
  if (!c.exists(chatPinProvider(channelId)) || !c.exists(messagesProvider(channelId))) co_return;
  // Looked up after setPin, because the store replaces the window's copy: a pointer taken earlier
  // would lack the pin ids.
  const auto& list = c.read(messagesProvider(channelId)).list;
  auto it = list.find(messageId);
  if (it == list.end() || !it->second) co_return;
  co_await c.notifier(chatPinProvider(channelId)).putPinned(it->second);
}
}  // namespace

void handlePinMessage(provider::Ref& ref, const channel_message::PinMessage& p) {
  const std::string channelId = text(p.channel_id());
  if (p.enable())
    (void)detached(pinAndList(ref, channelId, p.message_id(), text(p.pin_list_id()), text(p.pin_id())), "pinMessage");
  else
    (void)detached(live_store::setPin(ref, channelId, p.message_id(), std::nullopt, std::nullopt), "pinMessage");
}

// Compares the event with the reaction held in the window, so that the user's own reaction, if
// already shown there, is not applied twice. For messages outside the window nothing is found, and
// the change always goes to the store.
QCoro::Task<> handleMessageReacted(provider::Ref& ref, const channel_message::ReactionMessage& p) {
  const std::string channelId = text(p.channel_id());
  const int64_t messageId = p.message_id();
  models::ReactionPtr existing;
  const auto& list = ref.read(messagesProvider(channelId)).list;
  if (auto it = list.find(messageId); it != list.end() && it->second && it->second->reactions)
    for (const auto& r : *it->second->reactions)
      if (r && r->name == p.reaction().name()) existing = r;
  const bool isMe = text(p.user_id()) == loggedInUserId();
  models::ReactionStruct reaction;
  reaction.name = p.reaction().name();
  reaction.me = isMe;
  reaction.avatar = "";
  reaction.count = 1;
  auto token = ref.mounted();
  if (p.reaction().enable()) {
    // For user 42 with "me" already set on this reaction, an add from 42 is skipped; an add from
    // user 7 still goes through.
    if (!(isMe && existing && existing->me)) co_await live_store::addReaction(ref, channelId, messageId, reaction);
  } else {
    const bool clear = p.reaction().clear();
    // Skipped in one case only: the user's own removal, without clear, of a held reaction that is
    // no longer marked as theirs.
    if (clear || !existing || !isMe || existing->me)
      co_await live_store::removeReaction(ref, channelId, messageId, reaction, clear);
  }
  if (!token) co_return;
  LastMessageId::setAfterMsgOperate(channelId);
}

// Accepts only the "add" action with a text key; other members are ignored. The types are checked
// before get, so a wrong one raises runtime_error instead of the JSON library's own exception.
NonEntityContent nonEntityContentFromJson(const std::string& content) {
  const auto json = korvella::json::parseBounded(content);
  if (json.is_discarded()) throw std::runtime_error("content is not JSON");
  if (!json.is_object()) throw std::runtime_error("content is not an object");
  const auto action = json.find("action");
  if (action == json.end() || !action->is_string() || action->get<std::string>() != "add")
    throw std::runtime_error("action is not _NonEntityContentAction.add");
  const auto key = json.find("key");
  if (key == json.end() || !key->is_string()) throw std::runtime_error("key is missing");
  return {key->get<std::string>()};
}

namespace {

// Takes payload and content by value because it runs detached and may outlive the handler's
// reference. The key's prefix picks the operation: "count_" raises a counter, "user_" records one
// user's entry, and other keys change nothing.
QCoro::Task<> handleUserOperationMessage(provider::Ref& ref, message::PushNoEntityMessage p, NonEntityContent content) {
  const std::string userId = text(p.user_id());
  const std::string channelId = text(p.channel_id());
  auto& operations = ref.notifier(userOperationsProvider(p.message_id()));
  if (content.key.starts_with("count_")) {
    co_await operations.increaseCount(channelId, content.key, userId);
  } else if (content.key.starts_with("user_")) {
    models::UserOperationStruct op;
    op.key = content.key;
    op.userId = userId;
    op.me = userId == loggedInUserId();
    operations.update(channelId, p.message_id(), op);
  }
}

}  // namespace

QCoro::Task<> handleNonEntityMessageUpdate(provider::Ref& ref, const message::PushNoEntityMessage& p) {
  std::optional<NonEntityContent> content;
  // The exception serves as the test: content that is no user operation is logged and the event is
  // then treated as a deletion.
  try {
    content = nonEntityContentFromJson(p.content());
  } catch (const std::exception& e) {
    log::error(std::string("handleNonEntityMessageUpdate parse content error: ") + e.what());
  }
  if (content) {
    (void)detached(handleUserOperationMessage(ref, p, *content), "noEntityMessageUpdate");
    co_return;
  }
  const std::string channelId = text(p.channel_id());
  std::optional<std::string> deleted;
  if (p.deleted() > 0) deleted = text(p.deleted());
  // Without a deletion for everybody, the message goes only if the signed-in user is listed. For
  // user 42, the list {7} ends here and {7, 42} continues to the deletion.
  if (!deleted) {
    const std::string me = loggedInUserId();
    const auto& users = p.deleted_user();
    if (std::none_of(users.begin(), users.end(), [&](int64_t u) { return text(u) == me; })) co_return;
  }
  auto token = ref.mounted();
  co_await live_store::deleteMessage(ref, channelId, p.message_id());
  if (!token) co_return;
  LastMessageId::setAfterMsgOperate(channelId);
}

}  // namespace korvella::bl
