#include "business_layer/src/providers/im/last_message.h"

#include "boxes/src/boxes.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/message_x.h"
#include "business_layer/src/providers/im/held_writes.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "provider/src/microtask.h"

namespace korvella::bl {

const provider::NotifierFamily<LastMessage, std::string> lastMessageProvider{"lastMessageProvider"};

namespace {

using boxes::Boxes;
using models::MessageType;
using models::SendStatus;

bool isIncomplete(const models::MessagePtr& m) { return m && m->sendStatus == SendStatus::incomplete; }

// Records whose box write waits for the held sends' requests. The provider may be rebuilt meanwhile (nothing
// watches it): the build reads them from here.
HeldWrites<LastMessageState>& heldRecords() {
  static HeldWrites<LastMessageState> held{
      [] { return static_cast<const void*>(Boxes::store()); },
      [](const std::string& channelId, const LastMessageState& record) {
        (void)Boxes::lastMessageStates.put(channelId, record);
      }};
  return held;
}

// The box write of a record: at once, or once the sends held on this thread start their requests. The latest
// record of a channel is what is written.
void putRecord(const std::string& channelId, LastMessageState record) { heldRecords().put(channelId, std::move(record)); }

LastMessage::State storedRecord(const std::string& channelId) {
  if (const auto* held = heldRecords().find(channelId)) return *held;
  return Boxes::lastMessageStates.get(channelId);
}

}  // namespace

LastMessage::State LastMessage::build(provider::Ref& ref) {
  conversation_ = dmChannelOf(channelId_);
  State stored = storedRecord(channelId_);
  if (stored && (stored->flags & LastMessageState::sending)) {
    stored->flags &= ~int64_t(LastMessageState::sending);
    putRecord(channelId_, *stored);
  }
  if (conversation_ && conversation_->type == models::ChannelType::crypto && stored) {
    // After the build, once the record is the state.
    const int64_t id = stored->messageId;
    auto token = ref.mounted();
    provider::microtask::post([this, token, id] {
      if (token) (void)updateFromDatabase(id, true);
    });
  }
  return stored;
}

int64_t LastMessage::messageFlags(const models::MessageStruct& m) {
  int64_t flags = 0;
  if (message_x::isSelfDestructMessage(m) && !m.destructAt && m.type != MessageType::selfDestructDurationChanged)
    flags = LastMessageState::unrevealedDestruct;
  if (m.sendStatus == SendStatus::sending)
    flags += LastMessageState::sending;
  else if (m.sendStatus == SendStatus::failed)
    flags += LastMessageState::failed;
  return flags;
}

LastMessageState LastMessage::getStateFromMessage(const models::MessageStruct& m) const {
  std::string text = message2text(m);
  if (!message_x::isDeleted(m) && !m.retractId) {
    const bool groupOrUnknown = !conversation_ || conversation_->type == models::ChannelType::groupChat;
    const bool isCall = m.type == MessageType::call || m.type == MessageType::awsCall;
    if (isCall) {
      text = groupOrUnknown ? "[" + l10n::tr().groupVoiceCall().toStdString() + "]"
                            : l10n::tr().voiceCallPreview().toStdString();
    } else if (m.type != MessageType::start && conversation_ && conversation_->type == models::ChannelType::groupChat &&
               !models::isGroupOperate(m.type)) {
      text = "@{@" + m.author + "}: " + text;
    }
  }
  return LastMessageState{m.messageId, std::move(text), m.author, messageFlags(m)};
}

void LastMessage::store(LastMessageState next) {
  putRecord(channelId_, next);
  setState(std::move(next));
}

void LastMessage::setMessage(const models::MessageStruct& m, bool isLatest) {
  const bool settled =
      m.sendStatus == SendStatus::sent || m.sendStatus == SendStatus::incomplete || m.sendStatus == SendStatus::reset;
  if (settled && !message_x::isEphemeral(m)) (void)LastMessageId::set(channelId_, m.messageId, {.isLatest = isLatest});
  if (channelOf(channelId_)) return;
  const State& current = state();
  if (current && current->messageId > m.messageId) {
    const bool replacesPending = m.nonce && current->messageId == *m.nonce && m.sendStatus == SendStatus::sent;
    if (!replacesPending) return;
  }
  store(getStateFromMessage(m));
}

QCoro::Task<> LastMessage::updateFromDatabase(int64_t messageId, bool triggerSelfDestruct) {
  if (!conversation_ || !state() || state()->messageId > messageId) co_return;
  models::MessagePtr candidate = windowLastMessage(channelId_);
  bool fromDatabase = false;
  if (!candidate) {
    auto token = ref().mounted();
    candidate = co_await db::currentDatabase().messageDao().getLastMessage(channelId_);
    if (!token || isIncomplete(candidate)) co_return;
    fromDatabase = true;
  }
  if (!candidate) co_return;
  if (triggerSelfDestruct && fromDatabase) {
    std::vector<models::MessagePtr> one;
    one.push_back(candidate);
    triggerSelfDestructIfNeeded(channelId_, std::move(one), true);
  }
  store(getStateFromMessage(*candidate));
}

QCoro::Task<> LastMessage::setOnOffline(models::MessagePtr message) {
  auto link = ref().keepAlive();
  try {
    co_await setOnOfflineHeld(std::move(message));
  } catch (...) {
    link.close();
    throw;
  }
  link.close();
}

QCoro::Task<> LastMessage::setOnOfflineHeld(models::MessagePtr message) {
  auto& dao = db::currentDatabase().messageDao();
  if (!conversation_ || conversation_->type != models::ChannelType::crypto) {
    if (!message_x::isDeleted(*message)) {
      setMessage(*message);
      co_return;
    }
    auto token = ref().mounted();
    const models::MessagePtr previous = co_await dao.getFirstMessageBeforeId(channelId_, message->messageId);
    if (!token) co_return;
    if (!previous || message_x::isDeleted(*previous) || isIncomplete(previous)) {
      setMessage(*message);
      co_return;
    }
    if (state() && state()->messageId != message->messageId) co_return;
    store(getStateFromMessage(*previous));
    co_return;
  }
  auto token = ref().mounted();
  const models::MessagePtr stored = co_await dao.getSingleMessage(message->messageId, false);
  if (!token) co_return;
  if (!stored || isIncomplete(stored)) {
    setMessage(*message);
    co_return;
  }
  (void)updateFromDatabase(message->messageId, true);
}

void LastMessage::replacePreview(const models::MessageStruct& message) {
  if (!conversation_) return;
  store(getStateFromMessage(message));
}

void LastMessage::remove() {
  if (!conversation_) return;
  LastMessageId::remove(channelId_);
  heldRecords().erase(channelId_);
  (void)Boxes::lastMessageStates.remove(channelId_);
  setState(std::nullopt);
}

void LastMessage::revealSelfDestructMessageIfMatches(int64_t messageId) {
  const State& current = state();
  if (!current || current->messageId != messageId) return;
  LastMessageState next = *current;
  next.flags &= ~int64_t(LastMessageState::unrevealedDestruct);
  store(std::move(next));
}

void LastMessage::markAsFailed(int64_t messageId) {
  const State& current = state();
  if (!current || current->messageId != messageId) return;
  LastMessageState next = *current;
  next.flags = (next.flags & ~int64_t(LastMessageState::sending)) | LastMessageState::failed;
  store(std::move(next));
}

QString displayText(const LastMessageState& s) {
  const QString text = QString::fromStdString(s.text);
  if (!(s.flags & LastMessageState::unrevealedDestruct) || s.authorId == loggedInUserId()) return text;
  return QLatin1Char('[') + l10n::tr().hiddenContent() + QLatin1Char(']');
}

}  // namespace korvella::bl
