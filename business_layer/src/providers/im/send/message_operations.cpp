#include "business_layer/src/providers/im/send/message_operations.h"

#include <algorithm>

#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/im/send/send_support.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/dao/reaction_dao.h"
#include "data_access_layer/src/database/mapper/message_mapper.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

using namespace send_support;

namespace {

using models::MessagePtr;
using models::SendStatus;

bool pinsExist(const std::string& channelId) {
  const auto& exists = storeLinks().chatPinExists;
  return exists && exists(channelId);
}
bool isLastMessage(provider::Container& c, const std::string& channelId, int64_t id) {
  const auto& last = c.read(lastMessageProvider(channelId));
  return last && last->messageId == id;
}
bool notGone(int code) { return code != kMessageAlreadyGone; }

}  // namespace

// ---- edits ----

QCoro::Task<> userEditMessage(provider::Container& container, std::string channelId, std::string content,
                              int64_t messageId, std::optional<std::vector<models::AttachmentPtr>> attachments) {
  if (attachments && attachments->empty() && content.empty()) co_return;
  const MessagePtr former = inWindow(container, channelId, messageId);
  if (!former) throw std::invalid_argument("the edited message is not loaded");

  models::MessageStruct::Changes changes;
  changes.content = content;
  changes.attachments = attachments;
  changes.sendStatus = SendStatus::sending;
  changes.isEdited = true;
  const MessagePtr edited = former->copyWith(changes);
  edited->postNew();
  storeOf(container, channelId).mutableCurrent().list[messageId] = edited;
  storeOf(container, channelId).notify();

  try {
    if (attachments)
      if (const auto& upload = sendAttachmentHooks().upload) co_await upload(container, channelId, *edited->attachments, true);
    const auto mentions = message_struct_x::extractMentions(*edited);
    api::EditMessageBody body;
    body.content = content;
    body.mentionUsers = listOf(mentions.users);
    body.mentionRoles = listOf(mentions.roles);
    body.attachments = edited->attachments;
    const api::MessageApi api(dal::dio());
    co_await toastErrorStatus(api.editMessage(channelId, std::to_string(messageId), body));
  } catch (const std::exception& e) {
    log::error(std::string("Failed to edit message: ") + e.what());
    // A refused edit must not look accepted: the former message comes back.
    auto& list = storeOf(container, channelId).mutableCurrent().list;
    if (auto it = list.find(messageId); it != list.end() && it->second == edited) it->second = former;
    storeOf(container, channelId).notify();
    throw;
  }
  co_await editMessage(container, channelId, content, std::to_string(messageId), edited->attachments);
}

QCoro::Task<> editMessage(provider::Container& container, std::string channelId, std::string content,
                          std::string messageIdText, std::optional<std::vector<models::AttachmentPtr>> attachments,
                          models::CallDataPtr callData) {
  int64_t id = 0;
  try {
    size_t used = 0;
    id = std::stoll(messageIdText, &used);
    if (used != messageIdText.size()) co_return;
  } catch (const std::exception&) {
    co_return;
  }
  const MessagePtr stored = co_await dao().getSingleMessage(id);
  if (stored) {
    stored->attachments = attachments;
    stored->content = content;
    stored->isEdited = true;
    stored->editedCallDataFrom(callData);
    stored->postNew();
    const QString text = co_await message2plainText(container, stored);
    co_await dao().reinsertMessage(id, *stored, text.toStdString());
    if (isLastMessage(container, channelId, id)) container.notifier(lastMessageProvider(channelId)).setMessage(*stored);
  }
  if (const MessagePtr held = inWindow(container, channelId, id)) {
    models::MessageStruct::Changes changes;
    changes.content = content;
    changes.attachments = attachments;
    changes.sendStatus = SendStatus::sent;
    changes.isEdited = true;
    const MessagePtr next = held->copyWith(changes);
    next->postNew();
    next->editedCallDataFrom(callData);
    storeOf(container, channelId).mutableCurrent().list[id] = next;
    if (pinsExist(channelId) && storeLinks().chatPinEdit) storeLinks().chatPinEdit(channelId, *next);
    storeOf(container, channelId).notify();
  } else if (stored && pinsExist(channelId) && storeLinks().chatPinEdit) {
    storeLinks().chatPinEdit(channelId, *stored);
  }
}

// ---- recall and delete ----

QCoro::Task<> userRecallMessage(provider::Container& container, std::string channelId, int64_t messageId) {
  try {
    const api::MessageApi api(dal::dio());
    co_await toastErrorStatus(api.recallMessage(channelId, std::to_string(messageId)), notGone);
  } catch (const dal::HttpBusinessError& e) {
    if (e.code != kMessageAlreadyGone) throw;
  }
  recallMessage(container, channelId, messageId, loggedInUserId());
  LastMessageId::setAfterMsgOperate(channelId);
}

void recallMessage(provider::Container& container, const std::string& channelId, int64_t messageId,
                   const std::string& recallerId) {
  if (pinsExist(channelId) && storeLinks().chatPinRemove) storeLinks().chatPinRemove(channelId, messageId);
  db::MessagesCompanion patch;
  patch.retractId = recallerId;
  (void)dao().patchMessage(messageId, patch);
  if (const MessagePtr held = inWindow(container, channelId, messageId)) {
    models::MessageStruct::Changes changes;
    changes.retractId = recallerId;
    const MessagePtr next = held->copyWith(changes);
    storeOf(container, channelId).mutableCurrent().list[messageId] = next;
    if (isLastMessage(container, channelId, messageId))
      container.notifier(lastMessageProvider(channelId)).setMessage(*next);
    storeOf(container, channelId).notify();
  }
  container.notifier(readStateProvider(channelId)).reduceUnreadIfNeeded({messageId});
}

QCoro::Task<> userDeleteMessage(provider::Container& container, std::string channelId, int64_t messageId,
                                api::DeleteAction action) {
  const MessagePtr held = inWindow(container, channelId, messageId);
  if (!held) co_return;
  if (held->sendStatus == SendStatus::sent || held->sendStatus == SendStatus::reset) {
    try {
      const api::MessageApi api(dal::dio());
      co_await toastErrorStatus(api.deleteMessage(channelId, std::to_string(messageId), action), notGone);
    } catch (const dal::HttpBusinessError& e) {
      if (e.code != kMessageAlreadyGone) throw;
    }
  }
  deleteMessage(container, channelId, messageId,
                action == api::DeleteAction::all ? std::optional(loggedInUserId()) : std::nullopt);
  LastMessageId::setAfterMsgOperate(channelId);
}

void deleteMessage(provider::Container& container, const std::string& channelId, int64_t messageId,
                   std::optional<std::string> deleted) {
  if (pinsExist(channelId) && storeLinks().chatPinRemove) storeLinks().chatPinRemove(channelId, messageId);
  auto& list = storeOf(container, channelId).mutableCurrent().list;
  if (auto it = list.find(messageId); it != list.end()) {
    const MessagePtr removed = it->second;
    list.erase(it);
    if (removed) {
      if (deleted && !deleted->empty())
        removed->deleted = *deleted;
      else
        removed->deletedUser = std::vector<std::string>{loggedInUserId()};
    }
  }
  (void)container.notifier(lastMessageProvider(channelId)).updateFromDatabase(messageId);
  (void)dao().deleteMessage(messageId);
  storeOf(container, channelId).notify();
  container.notifier(readStateProvider(channelId)).reduceUnreadIfNeeded({messageId});
}

QCoro::Task<> cancelAttachmentUpload(provider::Container& container, std::string channelId, int64_t messageId,
                                     models::AttachmentPtr attachment) {
  if (!attachment) co_return;
  if (attachment->uploadCancelToken) attachment->uploadCancelToken->cancel();
  const MessagePtr held = inWindow(container, channelId, messageId);
  if (!held || !held->attachments) co_return;
  auto& list = *held->attachments;
  const auto it = std::find(list.begin(), list.end(), attachment);
  if (it == list.end()) co_return;
  list.erase(it);
  if (list.empty() && held->content.empty()) {
    deleteMessage(container, channelId, messageId);
    co_return;
  }
  auto& store = storeOf(container, channelId);
  store.notify();
  QCoro::Task<> storing = store.updateSingleMessageWithoutNotifyListeners(held);
  co_await std::move(storing);
}

void updateMessageFlags(provider::Container& container, const std::string& channelId, int64_t messageId,
                        int64_t flags) {
  if (const MessagePtr held = inWindow(container, channelId, messageId)) {
    held->flags = flags;
    storeOf(container, channelId).notify();
  }
  db::MessagesCompanion patch;
  patch.flags = flags;
  (void)dao().patchMessage(messageId, patch);
}

models::MessagePtr pinMessage(provider::Container& container, const std::string& channelId, int64_t messageId,
                              std::optional<std::string> pinId, std::optional<std::string> pinListId) {
  db::MessagesCompanion patch;
  patch.pinId = db::Slot<std::string>::of(pinId);
  (void)dao().patchMessage(messageId, patch);
  const MessagePtr held = inWindow(container, channelId, messageId);
  if (!held) return nullptr;
  held->pinId = pinId;
  held->pinListId = pinListId;
  storeOf(container, channelId).notify();
  return held;
}

// ---- reactions ----

namespace reaction_detail {

ReactionList::iterator findReaction(ReactionList& list, const std::string& name) {
  return std::find_if(list.begin(), list.end(), [&](const models::ReactionPtr& r) { return r && r->name == name; });
}

void eraseReactions(ReactionList& list, const std::string& name) {
  std::erase_if(list, [&](const models::ReactionPtr& r) { return r && r->name == name; });
}

// The window entry's list (made when absent), else the stored list.
struct ReactionTarget {
  MessagePtr held;
  ReactionList stored;
  ReactionList& list() { return held ? *held->reactions : stored; }
};

QCoro::Task<ReactionTarget> reactionTarget(provider::Container& container, std::string channelId, int64_t messageId) {
  ReactionTarget target;
  if (const MessagePtr held = inWindow(container, channelId, messageId)) {
    // Rows tell a changed message by its record: the window gets a copy with reaction records of its own.
    auto copy = std::make_shared<models::MessageStruct>(*held);
    ReactionList own;
    if (held->reactions)
      for (const auto& r : *held->reactions) own.push_back(r ? std::make_shared<models::ReactionStruct>(*r) : r);
    copy->reactions = std::move(own);
    storeOf(container, channelId).mutableCurrent().list[messageId] = copy;
    target.held = copy;
  } else {
    target.stored = co_await db::currentDatabase().reactionDao().getReactions(messageId);
  }
  co_return target;
}

models::ReactionStruct wireReaction(const std::string& name, bool enable) {
  models::ReactionStruct r;
  r.name = name;
  r.enable = enable;
  r.me = enable;
  r.avatar = "";
  r.count = 1;
  return r;
}

QCoro::Task<bool> postReaction(std::string channelId, int64_t messageId, models::ReactionStruct reaction) {
  try {
    const api::MessageApi api(dal::dio());
    const auto answer = co_await api.addReaction(channelId, std::to_string(messageId), reaction);
    if (!answer.status) {
      log::error("Reaction refused: " + answer.message.toStdString());
      co_return false;
    }
    LastMessageId::setAfterMsgOperate(channelId);
    co_return true;
  } catch (const std::exception& e) {
    log::error(std::string("Reaction request failed: ") + e.what());
    co_return false;
  }
}

}  // namespace reaction_detail

using namespace reaction_detail;

models::ReactionPtr addToReactions(ReactionList& list, const models::ReactionStruct& reaction,
                                   std::optional<size_t> at) {
  auto it = findReaction(list, reaction.name);
  if (it == list.end()) {
    auto added = std::make_shared<models::ReactionStruct>(reaction);
    if (at && *at <= list.size())
      list.insert(list.begin() + long(*at), added);
    else
      list.push_back(added);
    return added;
  }
  const models::ReactionPtr& existing = *it;
  if (existing->me && reaction.me) return nullptr;
  existing->count += 1;
  if (reaction.me) existing->me = true;
  return existing;
}

models::ReactionPtr removeFromReactions(ReactionList& list, const models::ReactionStruct& reaction, bool all,
                                        const std::optional<std::string>& userId) {
  auto it = findReaction(list, reaction.name);
  if (it == list.end()) return nullptr;
  if (all) {
    eraseReactions(list, reaction.name);
    return nullptr;
  }
  const models::ReactionPtr existing = *it;
  existing->count -= 1;
  if (userId ? *userId == loggedInUserId() : reaction.me) existing->me = false;
  if (existing->count > 0) return existing;
  eraseReactions(list, reaction.name);
  return nullptr;
}

QCoro::Task<> addReaction(provider::Container& container, std::string channelId, int64_t messageId,
                          models::ReactionStruct reaction, std::optional<size_t> at) {
  ReactionTarget target = co_await reactionTarget(container, channelId, messageId);
  const models::ReactionPtr changed = addToReactions(target.list(), reaction, at);
  if (!changed) co_return;
  db::currentDatabase().reactionDao().updateReaction(channelId, messageId, *changed);
  storeOf(container, channelId).notify();
}

QCoro::Task<int> removeReaction(provider::Container& container, std::string channelId, int64_t messageId,
                                models::ReactionStruct reaction, bool all, std::optional<std::string> userId) {
  ReactionTarget target = co_await reactionTarget(container, channelId, messageId);
  int position = -1;
  if (target.held) {
    auto& list = target.list();
    auto it = findReaction(list, reaction.name);
    if (it != list.end()) position = int(it - list.begin());
  }
  const models::ReactionPtr changed = removeFromReactions(target.list(), reaction, all, userId);
  if (changed)
    db::currentDatabase().reactionDao().updateReaction(channelId, messageId, *changed);
  else
    db::currentDatabase().reactionDao().deleteReaction(messageId, reaction.name);
  storeOf(container, channelId).notify();
  co_return position;
}

QCoro::Task<> userAddReaction(provider::Container& container, std::string channelId, int64_t messageId,
                              std::string name) {
  if (!storeOf(container, channelId).canOperate()) co_return;
  const models::ReactionStruct reaction = wireReaction(name, true);
  co_await addReaction(container, channelId, messageId, reaction);
  if (!co_await postReaction(channelId, messageId, reaction))
    co_await removeReaction(container, channelId, messageId, reaction);
}

QCoro::Task<> userRemoveReaction(provider::Container& container, std::string channelId, int64_t messageId,
                                 models::ReactionStruct reaction) {
  if (!storeOf(container, channelId).canOperate()) co_return;
  const int position = co_await removeReaction(container, channelId, messageId, reaction);
  if (co_await postReaction(channelId, messageId, wireReaction(reaction.name, false))) co_return;
  reaction.me = true;
  std::optional<size_t> at;
  if (position >= 0) at = size_t(position);
  co_await addReaction(container, channelId, messageId, reaction, at);
}

QCoro::Task<> userToggleReaction(provider::Container& container, std::string channelId, int64_t messageId,
                                 std::string name) {
  if (!storeOf(container, channelId).canOperate()) co_return;
  const MessagePtr held = inWindow(container, channelId, messageId);
  if (!held) co_return;
  models::ReactionPtr mine;
  if (held->reactions) {
    auto& list = *held->reactions;
    auto it = findReaction(list, name);
    if (it != list.end() && (*it)->me) mine = *it;
  }
  if (!mine)
    co_await userAddReaction(container, channelId, messageId, name);
  else
    co_await userRemoveReaction(container, channelId, messageId, *mine);
}

}  // namespace korvella::bl
