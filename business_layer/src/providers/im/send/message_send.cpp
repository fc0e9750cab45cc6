#include "business_layer/src/providers/im/send/message_send.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QMetaObject>

#include <algorithm>
#include <coroutine>
#include <deque>
#include <unordered_map>

#include "business_layer/src/native/crypto_engine.h"
#include "business_layer/src/native/encryption_message.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/send/send_support.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

using namespace send_support;

// The pending row as its insertion left it: the content and plain text it was written with, so that the
// accepted row can reuse the text while the content is unchanged, and whether its job is queued yet. Outside
// the anonymous namespace, as the frame of sendMessage holds one.
struct PendingSendRow {
  std::string content;
  std::string text;
  bool queued = false;
};

namespace {

using models::MessagePtr;
using models::MessageType;
using models::SendStatus;

// Re-keyed rows of this path queued and not yet written, per channel: how many and the greatest id they leave.
struct QueuedRekeys {
  const db::SqlDatabase* database = nullptr;
  int count = 0;
  int64_t greatest = 0;
};
std::unordered_map<std::string, QueuedRekeys>& queuedRekeys() {
  static std::unordered_map<std::string, QueuedRekeys> queued;
  return queued;
}

// The stored ids as the generator sees them. While a re-keyed row of the channel is queued, the database would
// answer only after that commit; what it would answer is known here: the ids those writes store and the window,
// restored to its latest stretch, which holds the stored rows beside them and what the socket brought meanwhile.
class SendIdSource : public models::MessageIdSource {
 public:
  explicit SendIdSource(provider::Container& container) : container_(container) {}
  std::optional<int64_t> getLastMessageId(const std::string& channelId) override {
    db::SqlDatabase& database = db::currentDatabase().sql();
    const auto it = queuedRekeys().find(channelId);
    if (it == queuedRekeys().end() || it->second.database != &database)
      return db::StoredMessageIds(database).getLastMessageId(channelId);
    int64_t greatest = it->second.greatest;
    const auto& list = container_.read(messagesProvider(channelId)).list;
    if (!list.empty()) greatest = std::max(greatest, list.rbegin()->first);
    return greatest;
  }

 private:
  provider::Container& container_;
};

int64_t newLocalId(provider::Container& container, const std::string& channelId, int64_t offset) {
  SendIdSource source(container);
  return models::generateMessageId(source, channelId, offset);
}

// Waits for a re-keyed row queued behind the sent state. A failure leaves the failed row under the local id,
// which the service's copy clears by its nonce when the channel's failed sends are reconciled.
QCoro::Task<> finishRekey(QCoro::Task<> writing, const db::SqlDatabase* database, std::string channelId,
                          int64_t messageId) {
  try {
    co_await std::move(writing);
  } catch (const std::exception& e) {
    log::error("Failed to store the sent message " + std::to_string(messageId) + ": " + e.what());
  }
  auto& queued = queuedRekeys();
  if (auto it = queued.find(channelId);
      it != queued.end() && it->second.database == database && --it->second.count <= 0)
    queued.erase(it);
}

// Queues the row under the service's id and returns before it is written: the job is queued now, so an edit,
// recall or echo of the message written later lands after it, on the right row.
void queueRekeyedRow(const std::string& channelId, int64_t localId, const models::MessageStruct& row,
                     const std::string& text) {
  db::SqlDatabase& database = db::currentDatabase().sql();
  QCoro::Task<> writing = dao().reinsertMessage(localId, row, text);
  auto& queued = queuedRekeys()[channelId];
  if (queued.database != &database) queued = QueuedRekeys{&database, 0, 0};
  ++queued.count;
  queued.greatest = std::max(queued.greatest, row.messageId);
  (void)finishRekey(std::move(writing), &database, channelId, row.messageId);
}

QCoro::Task<std::string> plainTextOf(provider::Container& container, MessagePtr message) {
  const QString text = co_await message2plainText(container, std::move(message));
  co_return text.toStdString();
}

// The row of a first send, stored as failed until the service accepts it.
QCoro::Task<> insertPendingRow(provider::Container& container, MessagePtr message, MessagePtr reference,
                               std::shared_ptr<PendingSendRow> row) {
  try {
    const std::string content = message->content;
    QCoro::Task<std::string> rendering = plainTextOf(container, message);
    row->text = co_await std::move(rendering);
    row->content = content;
    db::MessageDao::PlainTextMap texts;
    texts[message->messageId] = row->text;
    db::MessageDao::InsertOptions options;
    options.sendStatus = SendStatus::failed;
    if (reference) {
      const std::string referenceText = co_await plainTextOf(container, reference);
      db::MessageDao::PlainTextMap referenceTexts;
      referenceTexts[reference->messageId] = referenceText;
      options.reference = reference;
      options.referencePlainTextMap = std::move(referenceTexts);
    }
    QCoro::Task<> writing = dao().insertMessage(*message, texts, options);
    row->queued = true;
    co_await std::move(writing);
  } catch (const std::exception& e) {
    log::error(std::string("Failed to store the pending message: ") + e.what());
  }
}

void makeDmRecipientAccountDeleted(provider::Container& container, const std::string& channelId) {
  const auto dm = dmChannelOf(channelId);
  if (!dm) return;
  const auto user = container.read(userProvider(dm->recipient));
  if (!user) return;
  models::UserStruct copy = *user;
  copy.accountDeleted = true;
  container.notifier(userProvider(dm->recipient)).insertUser(std::move(copy));
}

LastMessage& lastOf(provider::Container& container, const std::string& channelId) {
  return container.notifier(lastMessageProvider(channelId));
}

// The sends waiting to start their requests, oldest first: whichever start comes first, held or posted, starts
// all of them, so that a held send never starts after a later one.
std::deque<std::coroutine_handle<>>& waitingRequests() {
  static std::deque<std::coroutine_handle<>> waiting;
  return waiting;
}
void startWaitingRequests() {
  auto& waiting = waitingRequests();
  while (!waiting.empty()) {
    const auto next = waiting.front();
    waiting.pop_front();
    next.resume();
  }
}

// Resumes the awaiting coroutine from a posted call (after the events already queued, before those queued later),
// or when the caller's gate starts it.
struct NextTurn {
  const std::function<void(std::function<void()>)>& hold;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> waiting) const {
    waitingRequests().push_back(waiting);
    if (hold)
      hold(startWaitingRequests);
    else
      QMetaObject::invokeMethod(QCoreApplication::instance(), startWaitingRequests, Qt::QueuedConnection);
  }
  void await_resume() const noexcept {}
};

}  // namespace

MessageContentOverLimitException::MessageContentOverLimitException(models::MessageType type, int length, int limit)
    : type(type), length(length), limit(limit) {
  text_ = "MessageContentOverLimitException: type=" + std::string(models::messageTypeName(type)) +
          ", length=" + std::to_string(length) + ", limit=" + std::to_string(limit);
}

SendAttachmentHooks& sendAttachmentHooks() {
  static SendAttachmentHooks hooks;
  return hooks;
}

int64_t getFlags(const std::string& channelId, bool richText) {
  int64_t flags = richText ? kFlagRichText : 0;
  if ((PermissionCalculator::computeChannelPermission(channelId) & PermissionX::embedLinks) == 0)
    flags |= kFlagNoEmbedLinks;
  return flags;
}

QCoro::Task<MessagePtr> sendMessage(provider::Container& container, std::string channelId, std::string content,
                                    SendMessageArgs args) {
  // Taken before the first wait: the caller's gate lasts only while the call runs.
  const std::function<void(std::function<void()>)> hold = send_gate::currentHold();
  co_await storeOf(container, channelId).restoreBackupState();

  // A rich-text message's JSON has a limit of its own, checked by its sender; the text limit would refuse it.
  const int length = int(QString::fromStdString(content).size());
  const int limit = args.messageType == models::MessageType::richText ? kRichTextContentLimit : kMessageContentLimit;
  if (length > limit) throw MessageContentOverLimitException(args.messageType, length, limit);

  std::optional<int64_t> quote = args.quote;
  // Only a held reply target is a write: an untouched window lets the list compare just the pending row.
  if (!quote && storeOf(container, channelId).current().replyingMessage) {
    auto& target = storeOf(container, channelId).mutableCurrent().replyingMessage;
    quote = target->second;
    target.reset();
  }

  const auto dm = dmChannelOf(channelId);
  std::optional<Duration> destructDuration;
  if (dm && dm->security && dm->security->destructDuration && dm->security->destructDuration->count() > 0)
    destructDuration = dm->security->destructDuration;

  const int64_t flags = getFlags(channelId, args.messageType == MessageType::richText) | args.messageFlag;

  if (args.attachments) {
    const auto& precache = sendAttachmentHooks().precache;
    if (precache) {
      std::vector<QCoro::Task<>> pending;
      for (const auto& a : *args.attachments)
        if (a && a->uploadedFilename.rfind("http", 0) != 0) pending.push_back(precache(a));
      for (auto& task : pending) {
        try {
          co_await std::move(task);
        } catch (const std::exception& e) {
          log::error(std::string("Failed to precache image file before sending message: ") + e.what());
        }
      }
    }
  }

  const int64_t localId = args.messageId ? *args.messageId
                          : args.nonce   ? *args.nonce
                                         : newLocalId(container, channelId, args.messageIdOffset);

  QDateTime time = models::SystemTime::instance().now();
  if (auto it = storeOf(container, channelId).current().list.find(localId);
      it != storeOf(container, channelId).current().list.end() && it->second)
    time = it->second->time;

  auto pending = std::make_shared<models::MessageStruct>(localId, channelId, content, time);
  pending->type = args.messageType;
  pending->attachments = args.attachments;
  pending->flags = flags;
  pending->author = args.author.value_or(loggedInUserId());
  pending->sendStatus = SendStatus::sendingWithoutLoading;
  pending->referenceId = quote;
  pending->destructDuration = destructDuration;
  pending->postNew();
  storeOf(container, channelId).putInWindow(localId, pending);
  lastOf(container, channelId).setMessage(*pending);

  std::optional<QCoro::Task<>> insertion;
  auto pendingRow = std::make_shared<PendingSendRow>();
  MessagePtr reference;
  if (quote && !args.messageId)
    if (auto it = storeOf(container, channelId).current().list.find(*quote);
        it != storeOf(container, channelId).current().list.end())
      reference = it->second;
  // The row's text rendering, statements and the worker's wake-up are no part of drawing the pending row: a text
  // send writes it when its request starts (after the frame under a gate), still queued before the re-keyed row.
  // Every road that ends before the request writes it first; an attachment send writes it before its uploads.
  const auto writePendingRow = [&] {
    if (!args.messageId && !insertion) insertion.emplace(insertPendingRow(container, pending, reference, pendingRow));
  };
  if (args.attachments) writePendingRow();

  {
    const auto delay = args.messageType == MessageType::audio ? std::chrono::seconds(3) : std::chrono::seconds(1);
    provider::Container* owner = &container;
    fireAfter(delay, [owner, channelId, pending] {
      if (pending->sendStatus != SendStatus::sendingWithoutLoading) return;
      pending->sendStatus = SendStatus::sending;
      owner->notifier(lastMessageProvider(channelId)).setMessage(*pending);
      owner->notifier(messagesProvider(channelId)).notifyChanged(pending->messageId);
    });
  }

  if (args.attachments) {
    bool uploadFailed = false;
    try {
      if (const auto& upload = sendAttachmentHooks().upload)
        co_await upload(container, channelId, *pending->attachments, args.original);
    } catch (const std::exception& e) {
      log::error(std::string("Failed to upload attachments: ") + e.what());
      uploadFailed = true;
    }
    if (uploadFailed) {
      pending->sendStatus = SendStatus::failed;
      lastOf(container, channelId).markAsFailed(localId);
      storeOf(container, channelId).notify();
      co_return pending;
    }
    if (pending->attachments->empty() && content.empty()) {
      storeOf(container, channelId).mutableCurrent().list.erase(localId);
      storeOf(container, channelId).notify();
      // Nothing is left to send: the row must not come back as a failed send.
      if (insertion) co_await std::move(*insertion);
      if (!args.messageId) co_await dao().deleteMessage(localId);
      throw UserCancelledSendException();
    }
  }

  if (dm) container.notifier(dmsProvider).setLastUpdateTime(channelId);

  std::optional<int64_t> serverId;
  SendStatus result = SendStatus::failed;
  try {
    const auto mentions = message_struct_x::extractMentions(*pending);
    std::string wireContent = content;
    MessageType wireType = args.messageType;
    if (storeOf(container, channelId).isCrypto()) {
      const auto secret = getCryptoChatSecret(channelId);
      if (!secret) throw std::runtime_error("no shared secret for the encrypted conversation");
      EncryptionMessage plain{content, models::messageTypeValue(args.messageType)};
      wireContent = native::CryptoEngine::encryption(QString::fromStdString(*secret),
                                                     QString::fromStdString(plain.toJson().dump()))
                        .toStdString();
      wireType = MessageType::text;
    }
    if (pending->flags & kFlagEphemeral) {
      writePendingRow();
      co_return pending;
    }

    // The pending row is in the window now; the request starts once the caller's gate lets it (or at the next
    // turn of the event loop), so that the key or click that sent it returns and the row can be drawn first.
    // Sends still go out in the order they were made.
    co_await NextTurn{hold};
    writePendingRow();

    api::SendMessageBody body;
    body.type = wireType;
    body.content = wireContent;
    body.nonce = std::to_string(localId);
    body.mentionUsers = listOf(mentions.users);
    body.mentionRoles = listOf(mentions.roles);
    body.flags = pending->flags;
    body.attachments = pending->attachments;
    if (quote) body.reference = api::SendMessageReference{std::to_string(*quote), {}, {}, {}};
    body.selfDestructDuration = destructDuration;
    const api::MessageApi api(dal::dio());
    auto answer = co_await api.sendMessage(channelId, body);
    if (answer.data) serverId = answer.data->messageId;
    if (!answer.status) throw dal::HttpBusinessError(answer.message, answer.code);
    if (!answer.data) throw dal::HttpResultMissingDataError();
    result = SendStatus::sent;
  } catch (const dal::HttpBusinessError& e) {
    writePendingRow();
    log::error(std::string("Failed to send message due to HttpBusinessError: ") + e.what());
    if (e.code == 1119) {
      makeDmRecipientAccountDeleted(container, channelId);
    } else {
      const int64_t noticeId = newLocalId(container, channelId, 0);
      auto notice = std::make_shared<models::MessageStruct>(noticeId, channelId, e.message.toStdString(),
                                                            models::SystemTime::instance().now());
      notice->type = MessageType::text;
      notice->sendStatus = SendStatus::sent;
      notice->author = kSystemAuthor;
      storeOf(container, channelId).mutableCurrent().list[noticeId] = notice;
    }
    lastOf(container, channelId).markAsFailed(localId);
    pending->sendStatus = SendStatus::failed;
    result = SendStatus::failed;
  } catch (const std::exception& e) {
    writePendingRow();
    log::error(std::string("Failed to send message due to ") + e.what());
    if (pending->sendStatus == SendStatus::sent) {
      result = SendStatus::sent;
      serverId = pending->messageId;
    } else {
      lastOf(container, channelId).markAsFailed(localId);
      pending->sendStatus = SendStatus::failed;
      serverId.reset();
    }
  }

  if (serverId) {
    auto& list = storeOf(container, channelId).mutableCurrent().list;
    MessagePtr entry;
    if (auto it = list.find(localId); it != list.end() && *serverId != localId) {
      entry = it->second;
      list.erase(it);
    } else if (auto at = list.find(*serverId); at != list.end()) {
      entry = at->second;
    }
    if (!entry) entry = pending;
    entry->messageId = *serverId;
    entry->sendStatus = result;
    list[*serverId] = entry;
    if (result == SendStatus::sent) {
      // Jobs run in the order queued: once the pending row's job is queued, the re-keyed row follows it without
      // waiting for its commit. Until then its text may still be rendering.
      if (insertion && !pendingRow->queued) co_await std::move(*insertion);
      insertion.reset();
      // A copy from the socket is rendered anew; the pending record keeps the text its row was written with.
      std::string text;
      if (entry == pending && !pendingRow->text.empty() && pendingRow->content == entry->content) {
        text = pendingRow->text;
      } else {
        QCoro::Task<std::string> rendering = plainTextOf(container, entry);
        text = co_await std::move(rendering);
      }
      queueRekeyedRow(channelId, localId, *entry, text);
    }
    lastOf(container, channelId).setMessage(*entry);
  }
  if (insertion) co_await std::move(*insertion);

  if (pending->sendStatus == SendStatus::sent && storeOf(container, channelId).isCrypto())
    storeOf(container, channelId).revealSelfDestructMessage(pending->messageId, false);

  storeOf(container, channelId).notify();
  co_return pending;
}

QCoro::Task<> retryMessage(provider::Container& container, std::string channelId, int64_t messageId) {
  const auto& list = container.read(messagesProvider(channelId)).list;
  auto it = list.find(messageId);
  if (it == list.end() || !it->second || it->second->sendStatus != SendStatus::failed) co_return;
  const MessagePtr old = it->second;
  SendMessageArgs args;
  args.attachments = old->attachments;
  args.messageId = messageId;
  args.messageType = old->type;
  args.quote = old->referenceId;
  co_await sendMessage(container, channelId, old->content, args);
}

}  // namespace korvella::bl
