/*
 * Applies message events to the places that hold a message: the channel's in-memory window and its
 * backup, the database, the last-message preview and, through store links, the pin list. Edits,
 * flags, recalls and pins share one path: a change function runs on a copy of the window's record,
 * then on a copy of the stored row, and the preview follows if that message is the last one.
 * Reactions have a similar path of their own. A mounted token taken before a database wait is
 * tested after it, before `ref` is used again.
 */
#include "business_layer/src/providers/online_handler/live_store_ops.h"

#include "business_layer/src/providers/im/send/message_operations.h"

#include <functional>

#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/dao/reaction_dao.h"
#include "data_access_layer/src/database/mapper/message_mapper.h"

namespace korvella::bl::live_store {

namespace {

using models::MessagePtr;
using Change = std::function<void(models::MessageStruct&)>;
using ReactionList = std::vector<models::ReactionPtr>;
using ReactionChange = std::function<ReactionList(const ReactionList&)>;

db::MessageDao& dao() { return db::currentDatabase().messageDao(); }

Messages& storeOf(provider::Ref& ref, const std::string& channelId) {
  return ref.notifier(messagesProvider(channelId));
}

// Applies `change` to a copy of the window's record (and the backup's); true
// when the window held it. Notifies.
bool changeWindowCopy(Messages& store, int64_t messageId, const Change& change, MessagePtr* changed = nullptr) {
  auto& s = store.mutableCurrent();
  bool held = false;
  auto apply = [&](MessageMap& map) {
    auto it = map.find(messageId);
    if (it == map.end() || !it->second) return;
    // Records are shared by pointer, so the change goes to a copy and the map's pointer is
    // swapped; a holder of the former record keeps what it had.
    auto copy = std::make_shared<models::MessageStruct>(*it->second);
    change(*copy);
    it->second = copy;
    if (changed) *changed = copy;
    held = true;
  };
  apply(s.list);
  // Either map can set `held`, and one notification covers both. When both hold the message,
  // `changed` ends up as the backup's copy because this call comes second.
  if (s.backup) apply(*s.backup);
  if (held) store.notify();
  return held;
}

// The stored row through `change`, written back with its full-text entry.
QCoro::Task<MessagePtr> changeRow(int64_t messageId, Change change) {
  MessagePtr stored = co_await dao().getSingleMessage(messageId, false);
  // A message without a row yields null and writes nothing, so an event about a message that was
  // not stored does not create a row.
  if (!stored) co_return MessagePtr{};
  auto copy = std::make_shared<models::MessageStruct>(*stored);
  change(*copy);
  // The text is taken from the changed copy, so the full-text entry matches the new content.
  const std::string text = message2text(*copy);
  co_await dao().updateMessage(*copy, text);
  co_return copy;
}

// The preview follows a change of the channel's last message.
void refreshPreview(provider::Ref& ref, const std::string& channelId, const MessagePtr& message) {
  if (!message) return;
  auto& last = ref.notifier(lastMessageProvider(channelId));
  const auto& current = ref.read(lastMessageProvider(channelId));
  if (current && current->messageId == message->messageId) last.setMessage(*message);
}

// Id and change are taken by value because they are needed after the waits. The window is changed
// before the first wait, so it does not depend on how long the database takes, or on whether it
// has the row.
QCoro::Task<> changeMessage(provider::Ref& ref, std::string channelId, int64_t messageId, Change change) {
  auto token = ref.mounted();
  MessagePtr changed;
  changeWindowCopy(storeOf(ref, channelId), messageId, change, &changed);
  MessagePtr row = co_await changeRow(messageId, change);
  if (!token) co_return;
  // The window's copy is preferred and the row serves a message outside the window; with neither,
  // the preview stays as it is.
  refreshPreview(ref, channelId, changed ? changed : row);
}

}  // namespace

// The window takes the message before the insert is awaited. A channel that does not save to the
// database is done after that step.
QCoro::Task<> addMessage(provider::Ref& ref, models::MessagePtr message) {
  Messages& store = storeOf(ref, message->channelId);
  const auto& held = store.current();
  // A window paged away from the newest messages gets them when it pages back.
  if (!held.moreState.hasMore) {
    // This is the size after insertion: with 100 messages held, a new id gives 101, while an id
    // already held replaces its entry and gives 100.
    const size_t size = held.list.size() + (held.list.count(message->messageId) ? 0 : 1);
    // A channel nobody looks at keeps its newest messages only; the older ones are in the database, where
    // paging back finds them. Otherwise a busy channel left alone grew the memory without end.
    if (size > kUnviewedWindowSize && store.shouldSaveToDatabase() &&
        !isSelectChannel(QString::fromStdString(message->channelId))) {
      auto& s = store.mutableCurrent();
      // The message goes in before the trimming, so it counts towards the limit. The loop erases
      // from the front and relies on the map's order putting the oldest message there.
      s.list[message->messageId] = message;
      while (s.list.size() > kUnviewedWindowSize) s.list.erase(s.list.begin());
      // The messages just dropped are older history the window lacks, so it has to report that
      // there is more to page back to.
      s.historyState.hasMore = true;
      store.notify();
    } else {
      store.putInWindow(message->messageId, message);
    }
  }
  if (!store.shouldSaveToDatabase()) co_return;
  db::MessageDao::PlainTextMap texts{{message->messageId, message2text(*message)}};
  db::MessageDao::InsertOptions options;
  if (message->referenceId) {
    // The referenced message is passed along only when the window holds it; it may have been paged
    // out or trimmed above, and then the option stays unset.
    const auto& list = store.current().list;
    if (auto it = list.find(*message->referenceId); it != list.end()) options.reference = it->second;
  }
  co_await dao().insertMessage(*message, texts, options);
}

QCoro::Task<> editMessage(provider::Ref& ref, std::string channelId, int64_t messageId, std::string content,
                          std::vector<models::AttachmentPtr> attachments, models::CallDataPtr callData) {
  // The change can run several times, on the window's record, the backup's and the stored row, so
  // it owns copies of its values and moves none of them out.
  Change change = [content, attachments, callData](models::MessageStruct& m) {
    m.content = content;
    m.attachments = attachments;
    m.isEdited = true;
    m.sendStatus = models::SendStatus::sent;
    // Call times are merged field by field: a held start of 1000 and an event with only an end of
    // 4000 give a call with both. An event without call data leaves the held data alone.
    if (callData) {
      auto merged = m.callData ? std::make_shared<models::CallData>(*m.callData) : std::make_shared<models::CallData>();
      if (callData->startedAt) merged->startedAt = callData->startedAt;
      if (callData->endedAt) merged->endedAt = callData->endedAt;
      m.callData = merged;
    }
    // The held rich text belongs to the former content, so it is dropped once the content is
    // replaced.
    m.richTextContent.reset();
    m.postNew();
  };
  // The pin list edits its own copy, loaded in the window or not.
  if (const auto& edit = storeLinks().chatPinEdit;
      edit && storeLinks().chatPinExists && storeLinks().chatPinExists(channelId)) {
    // Only the id and the edited parts are filled in; the other fields of this record keep their
    // defaults and say nothing about the message.
    models::MessageStruct edited;
    edited.messageId = messageId;
    edited.content = content;
    edited.attachments = attachments;
    edited.callData = callData;
    edit(channelId, edited);
  }
  co_await changeMessage(ref, std::move(channelId), messageId, std::move(change));
}

QCoro::Task<> updateMessageFlags(provider::Ref& ref, std::string channelId, int64_t messageId, int64_t flags) {
  // The value replaces the held flags and is not combined with them: held 5 and event 2 give 2.
  Change change = [flags](models::MessageStruct& m) { m.flags = flags; };
  co_await changeMessage(ref, std::move(channelId), messageId, std::move(change));
}

// A recalled message keeps its record, marked with the retract id, whereas a deleted one leaves
// the window and the database. The unread count is looked at last, once the row is patched.
QCoro::Task<> recallMessage(provider::Ref& ref, std::string channelId, int64_t messageId, std::string retractId) {
  if (const auto& remove = storeLinks().chatPinRemove) remove(channelId, messageId);
  const std::string id = channelId;
  Change change = [retractId](models::MessageStruct& m) {
    m.retractId = retractId;
    m.pinId.reset();
    m.pinListId.reset();
  };
  auto token = ref.mounted();
  co_await changeMessage(ref, id, messageId, std::move(change));
  if (!token) co_return;
  db::MessagesCompanion patch;
  patch.retractId = retractId;
  patch.pinId = std::nullopt;
  co_await dao().patchMessage(messageId, patch);
  ref.notifier(readStateProvider(id)).reduceUnreadIfNeeded({messageId});
}

QCoro::Task<> deleteMessage(provider::Ref& ref, std::string channelId, int64_t messageId) {
  auto token = ref.mounted();
  if (const auto& remove = storeLinks().chatPinRemove) remove(channelId, messageId);
  Messages& store = storeOf(ref, channelId);
  auto& s = store.mutableCurrent();
  const bool held = s.list.erase(messageId) != 0;
  if (s.backup) s.backup->erase(messageId);
  if (held) store.notify();
  const auto& before = ref.read(lastMessageProvider(channelId));
  // This is decided before the row is deleted, because the preview may be a different one after
  // the wait.
  const bool wasLast = before && before->messageId == messageId;
  co_await dao().deleteMessage(messageId);
  if (!token) co_return;
  ref.notifier(readStateProvider(channelId)).reduceUnreadIfNeeded({messageId});
  if (!wasLast) co_return;
  // The window is asked first and the database only when the window gives no message. The row is
  // already gone by then, so the query cannot return the deleted message.
  MessagePtr newest = windowLastMessage(channelId);
  if (!newest) {
    newest = co_await dao().getLastMessage(channelId);
    if (!token) co_return;
  }
  auto& last = ref.notifier(lastMessageProvider(channelId));
  // When neither source has a message left, the preview itself is removed.
  if (newest)
    last.replacePreview(*newest);
  else
    last.remove();
}

QCoro::Task<> setPin(provider::Ref& ref, std::string channelId, int64_t messageId, std::optional<std::string> pinListId,
                     std::optional<std::string> pinId) {
  // Only unpinning touches the pin list, and it does so before the window and the row change;
  // setting a pin adds no entry to that list here.
  if (!pinId)
    if (const auto& remove = storeLinks().chatPinRemove) remove(channelId, messageId);
  Change change = [pinListId, pinId](models::MessageStruct& m) {
    m.pinListId = pinListId;
    m.pinId = pinId;
  };
  auto token = ref.mounted();
  co_await changeMessage(ref, std::move(channelId), messageId, std::move(change));
  if (!token) co_return;
  // The row's pin column is not part of the record's own writes.
  db::MessagesCompanion patch;
  patch.pinId = db::Slot<std::string>::of(pinId);
  co_await dao().patchMessage(messageId, patch);
}

namespace {
// The list with the entry of `name` copied, so the change leaves the window's former snapshot alone.
std::vector<models::ReactionPtr> withOwnCopyOf(const std::vector<models::ReactionPtr>& list, const std::string& name) {
  // This copies the pointers only. The loop then replaces the named entry with its own record,
  // while the others stay shared with the input.
  std::vector<models::ReactionPtr> out = list;
  for (auto& r : out)
    if (r && r->name == name) r = std::make_shared<models::ReactionStruct>(*r);
  return out;
}
}  // namespace

std::vector<models::ReactionPtr> withReactionAdded(const std::vector<models::ReactionPtr>& list,
                                                   const models::ReactionStruct& reaction) {
  std::vector<models::ReactionPtr> out = withOwnCopyOf(list, reaction.name);
  models::ReactionStruct added = reaction;
  added.count = 1;  // a new emoji starts at one, whatever the event said
  addToReactions(out, added);
  return out;
}

// Like the addition, this works on its own list and leaves the input unchanged, so the window and
// its backup can each be given the change separately.
std::vector<models::ReactionPtr> withReactionRemoved(const std::vector<models::ReactionPtr>& list,
                                                     const models::ReactionStruct& reaction, bool all) {
  std::vector<models::ReactionPtr> out = withOwnCopyOf(list, reaction.name);
  removeFromReactions(out, reaction, all, std::nullopt);
  return out;
}

namespace {

// When the window or its backup holds the message, the list computed there is also the one saved,
// so the stored reactions are not read. Otherwise the change is applied to the stored ones.
QCoro::Task<> changeReactions(provider::Ref& ref, std::string channelId, int64_t messageId, ReactionChange change,
                              std::string name) {
  auto& reactionDao = db::currentDatabase().reactionDao();
  MessagePtr changed;
  changeWindowCopy(
      storeOf(ref, channelId), messageId,
      [&](models::MessageStruct& m) { m.reactions = change(m.reactions.value_or(std::vector<models::ReactionPtr>{})); },
      &changed);
  std::vector<models::ReactionPtr> next;
  if (changed) {
    next = changed->reactions.value_or(std::vector<models::ReactionPtr>{});
  } else {
    auto token = ref.mounted();
    const auto stored = co_await reactionDao.getReactions(messageId);
    if (!token) co_return;
    next = change(stored);
  }
  // Only the entry with this name can have changed, so it is the only one written.
  for (const auto& r : next)
    if (r && r->name == name) {
      reactionDao.updateReaction(channelId, messageId, *r);
      co_return;
    }
  // No entry of this name is left in the list, so its row goes as well.
  reactionDao.deleteReaction(messageId, name);
}

}  // namespace

QCoro::Task<> addReaction(provider::Ref& ref, std::string channelId, int64_t messageId,
                          models::ReactionStruct reaction) {
  const std::string name = reaction.name;
  ReactionChange change = [reaction](const ReactionList& l) { return withReactionAdded(l, reaction); };
  co_await changeReactions(ref, std::move(channelId), messageId, std::move(change), name);
}

// This takes the same path as an addition with the opposite change; whether the row is updated or
// deleted depends on whether an entry of that name remains.
QCoro::Task<> removeReaction(provider::Ref& ref, std::string channelId, int64_t messageId,
                             models::ReactionStruct reaction, bool all) {
  const std::string name = reaction.name;
  ReactionChange change = [reaction, all](const ReactionList& l) { return withReactionRemoved(l, reaction, all); };
  co_await changeReactions(ref, std::move(channelId), messageId, std::move(change), name);
}

}  // namespace korvella::bl::live_store
