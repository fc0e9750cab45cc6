/*
 * Fetches what was missed while offline and applies it to the database, unread counts and open
 * message lists. A request body is built from the last known message ids, the hexadecimal answer
 * is decoded on a worker thread, and dispatch applies it on the awaiting thread. It sets read
 * states first, then starts one coroutine per channel, whose unread count depends on them. Those
 * coroutines are not awaited by the fetch; idle() tells when they have ended. Records of new
 * messages become incomplete placeholders, while descriptions give latest messages with content.
 */
#include "business_layer/src/offline/offline_utils.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include <qcoro/qcorofuture.h>

#include "business_layer/proto_gen/message.pb.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/native/encryption_message.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/message_x.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/online_handler/channel_message_ext.h"
#include "business_layer/src/providers/online_handler/handle_im_message.h"
#include "business_layer/src/providers/online_handler/offline_digest.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/mapper/message_mapper.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/http_types.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {

using models::ChannelType;
using models::MessagePtr;
using models::MessageStruct;
using models::MessageType;
using models::SendStatus;
using Kind = message::MessageType;

// Raised and lowered by tracked() and read by idle(). It is a plain int without a lock, so all of
// them have to stay on one thread.
int inFlight = 0;

std::string idText(int64_t id) { return std::to_string(id); }

// Work started without waiting: counted for idle(), its failure logged.
QCoro::Task<> tracked(QCoro::Task<> work, std::string what) {
  // QCoro starts a task at once, so the count is already raised when the caller gets control back.
  // idle() therefore cannot report true between starting the work and its first wait.
  ++inFlight;
  try {
    co_await std::move(work);
  } catch (...) {
    // The callers discard the task, so an exception leaving here would reach nobody. Catching it
    // also ensures that the count is lowered below.
    log::error(what + log::errorText(std::current_exception()));
  }
  --inFlight;
}

// Conversations of these types get no message rows from a catch-up and no list invalidation for
// new messages.
bool isNoticeType(ChannelType t) {
  return t == ChannelType::systemMessage || t == ChannelType::communityNotice || t == ChannelType::circleNotice ||
         t == ChannelType::circle;
}

MessagePtr generateIncompleteMsg(int64_t messageId, const std::string& channelId, const std::string& author) {
  auto m = std::make_shared<MessageStruct>(messageId, channelId, std::string(),
                                           models::Snowflake::dateTimeFromId(messageId));
  m->author = author;
  m->sendStatus = SendStatus::incomplete;
  return m;
}

// Value of one hexadecimal digit in either case, or -1 for any other character: 'b' and 'B' both
// give 11.
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

std::optional<std::string> communityIdOf(const std::string& channelId) {
  const models::ChannelPtr channel = channelOf(channelId);
  if (!channel) return std::nullopt;
  return channel->communityId;
}

std::optional<QString> qOpt(const std::optional<std::string>& s) {
  if (!s) return std::nullopt;
  return QString::fromStdString(*s);
}

}  // namespace

namespace offline_detail {

// Whether a new message counts as unread; a named type with linkage, since it
// lives in a coroutine frame.
struct UnreadTest {
  // The user's own messages are never unread, whatever their id.
  std::string me;
  int64_t readId = 0;
  // Points at sets in the frame of processChannelData, which removes ids while it loops. The
  // answer for an id can therefore change once that id has been taken out.
  const std::set<int64_t>* pendingDeletions = nullptr;
  const std::set<int64_t>* pendingRecalls = nullptr;
  bool operator()(const std::string& author, int64_t id, message::MessageType kind) const {
    if (author == me) return false;
    // The comparison is strict: with readId 100, message 100 is read and 101 is unread. A start
    // message or one that this digest also deletes or recalls does not count.
    return id > readId && kind != message::START_MESSAGE && !pendingDeletions->count(id) && !pendingRecalls->count(id);
  }
};

}  // namespace offline_detail

std::string offlineSyncTypeName(api::OfflineSyncType type) {
  return type == api::OfflineSyncType::dm ? "OfflineSyncType.dm" : "OfflineSyncType.community";
}

bool OfflineUtils::idle() { return inFlight == 0; }

// Channels whose stored messages were already trimmed. The set lives as long as the process, so
// each channel is trimmed at most once per run.
std::set<std::string>& OfflineUtils::deleteMessageChannelIdSet() {
  static std::set<std::string> ids;
  return ids;
}

// ---- requests ----

int64_t OfflineUtils::getLastId(provider::Container& c, const std::string& channelId) {
  // A stored id wins unless it is 0, which stands for nothing known. Otherwise the read position
  // is used as the best guess.
  if (const auto id = LastMessageId::get(channelId); id && *id != 0) return *id;
  const int64_t readId = c.read(readStateProvider(channelId)).lastMessageId;
  // An implausible read position is not sent to the service. Returning 0 makes the body builders
  // send a null for the channel instead.
  if (!LastMessageId::plausible(readId)) return 0;
  // Remembers the guess, so the next call is answered by the first line.
  if (readId > 0) (void)LastMessageId::set(channelId, readId, {.force = true});
  return readId;
}

// Sorts the channels of a community into the parts of the request. Text and announcement channels
// ask for messages after their last id, circle and forum channels ask only for a description, and
// both kinds ask for their read state.
api::OfflineMessagesBody OfflineUtils::communityBody(provider::Container& c, const models::CommunityStruct& community) {
  api::OfflineMessagesBody body;
  body.t = int64_t(api::OfflineSyncType::community);
  std::vector<std::string> read;
  std::vector<std::string> descriptions;
  for (const auto& channel : community.channels) {
    // The list may hold null pointers, so they are skipped before the type is read.
    if (!channel) continue;
    const ChannelType t = channel->type;
    const bool textLike = t == ChannelType::text || t == ChannelType::announcement;
    if (!textLike && t != ChannelType::circle && t != ChannelType::forum) continue;
    // A channel the user may not view is left out of all three parts of the request.
    if (!PermissionCalculator::hasChannelPermissions(channel->channelId, {Permission::viewChannels})) continue;
    // Also called for circle and forum channels, whose result is not sent. It can still store the
    // read position as their last id.
    const int64_t last = getLastId(c, channel->channelId);
    read.push_back(channel->channelId);
    // Zero becomes an explicit null, so a channel without history is still listed instead of
    // missing from the request.
    if (textLike)
      body.channel[channel->channelId] = last == 0 ? std::nullopt : std::optional<std::string>(idText(last));
    else
      descriptions.push_back(channel->channelId);
  }
  body.readChannel[community.communityId] = std::move(read);
  body.channelDescription = std::move(descriptions);
  return body;
}

api::OfflineMessagesBody OfflineUtils::dmBody(provider::Container& c, const std::vector<std::string>& channelIds) {
  api::OfflineMessagesBody body;
  body.t = int64_t(api::OfflineSyncType::dm);
  for (const auto& id : channelIds) {
    const int64_t last = getLastId(c, id);
    body.channel[id] = last == 0 ? std::nullopt : std::optional<std::string>(idText(last));
  }
  // Direct conversations belong to no community, so their read states are requested under the key
  // "0".
  body.readChannel["0"] = channelIds;
  return body;
}

namespace {

// The common path of all fetches: send, check, decode, dispatch. Body, token and callback are
// taken by value because the coroutine outlives the call that started it, while the container is a
// reference and has to live until the work is done.
QCoro::Task<> fetchWithBody(provider::Container& c, api::OfflineSyncType type, api::OfflineMessagesBody body,
                            std::shared_ptr<dal::CancelToken> token, std::function<void(int64_t)> onUpdateServerTime) {
  const api::MessageApi api(dal::dio());
  api::MessageApi::Options options;
  if (token) {
    dal::RequestOptions o;
    o.cancelToken = token;
    options = std::move(o);
  }
  dal::HttpResult<std::string> result = co_await api.getOfflineMessages(body, std::move(options));
  // A negative answer of the service is raised as an exception, so callers see it the same way as
  // a failed transfer.
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  std::string hex = result.data.value_or(std::string());
  // A digest can hold thousands of records, so it is decoded off the calling thread. The text is
  // moved into the task, which then shares nothing with this frame.
  QFuture<std::shared_ptr<message::PullOffline>> decoding =
      QtConcurrent::run([text = std::move(hex)] { return OfflineUtils::getPullOffline(text); });
  // A failed decode rethrows here, on the awaiting thread.
  std::shared_ptr<message::PullOffline> digest = co_await decoding;
  // Returns once the channels have been started, so the end of a fetch does not mean that all rows
  // are written.
  OfflineUtils::dispatch(c, type, *digest, onUpdateServerTime);
}

}  // namespace

// For callers that have collected the ids themselves. The arguments are passed on as given,
// without permission checks or a lookup of last ids.
QCoro::Task<> OfflineUtils::fetchOfflineMessages(provider::Container& c, api::OfflineSyncType type,
                                                 ChannelIdMap channel, ReadChannelMap readChannel,
                                                 std::shared_ptr<dal::CancelToken> token, FetchOfflineArgs args) {
  api::OfflineMessagesBody body;
  body.t = int64_t(type);
  body.channel = std::move(channel);
  body.readChannel = std::move(readChannel);
  body.channelDescription = std::move(args.nonTextChannelIds);
  co_await fetchWithBody(c, type, std::move(body), std::move(token), std::move(args.onUpdateServerTime));
}

QCoro::Task<> OfflineUtils::fetchCommunityOfflineMessages(provider::Container& c,
                                                          std::vector<models::CommunityStruct> communities,
                                                          std::shared_ptr<dal::CancelToken> token) {
  // Only the first answer to arrive sets the server time.
  auto timeSet = std::make_shared<bool>(false);
  // The flag is shared because every request holds its own copy of this function. Copies of a
  // plain bool would each let one update through.
  std::function<void(int64_t)> updateServerTimeOnce = [timeSet](int64_t seconds) {
    if (*timeSet) return;
    *timeSet = true;
    models::SystemTime::instance().updateServerTime(seconds);
  };
  std::vector<QCoro::Task<>> requests;
  requests.reserve(communities.size());
  // Each request starts when its task is created, so all of them are under way before the first is
  // awaited. The bodies are still built one after another.
  for (const auto& community : communities) {
    log::info("offline community: " + community.communityId + ", " + community.name);
    api::OfflineMessagesBody body = communityBody(c, community);
    requests.push_back(fetchWithBody(c, api::OfflineSyncType::community, std::move(body), token, updateServerTimeOnce));
  }
  std::exception_ptr first;
  // Every request is awaited even after a failure. If the second of three fails, the third is
  // still applied and the error is raised at the end. With several failures, the first in list
  // order is reported, not the earliest in time.
  for (auto& request : requests) {
    try {
      co_await std::move(request);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

QCoro::Task<> OfflineUtils::fetchDmOfflineMessages(provider::Container& c, std::vector<std::string> channelIds,
                                                   std::shared_ptr<dal::CancelToken> token) {
  api::OfflineMessagesBody body = dmBody(c, channelIds);
  // Without a callback, dispatch sets the server time itself from the answer.
  co_await fetchWithBody(c, api::OfflineSyncType::dm, std::move(body), std::move(token), nullptr);
}

std::shared_ptr<message::PullOffline> OfflineUtils::getPullOffline(std::string_view hex) {
  // Each byte takes two digits, so an odd length can be refused before anything is allocated.
  if (hex.size() % 2 != 0) throw std::runtime_error("offline answer is not hexadecimal text");
  std::string bytes;
  bytes.resize(hex.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int hi = hexDigit(hex[2 * i]);
    const int lo = hexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) throw std::runtime_error("offline answer is not hexadecimal text");
    // The first digit is the high half of the byte: "4a" gives 4 << 4 | 10, which is 74. One
    // invalid character rejects the whole answer, so no partial digest reaches dispatch.
    bytes[i] = char(hi << 4 | lo);
  }
  return std::make_shared<message::PullOffline>(decodePullOffline(bytes));
}

// ---- one answer ----

void OfflineUtils::dispatch(provider::Container& c, api::OfflineSyncType type, const message::PullOffline& digest,
                            const std::function<void(int64_t)>& onUpdateServerTime) {
  // Applies one decoded answer. Errors are logged here and not passed on, so the fetch that called
  // it still ends normally.
  const bool isDm = type == api::OfflineSyncType::dm;
  try {
    log::info("offline get t: " + offlineSyncTypeName(type));
    if (onUpdateServerTime)
      onUpdateServerTime(digest.pull_time());
    else
      models::SystemTime::instance().updateServerTime(digest.pull_time());

    // Must come before the channel data. Each channel coroutine reads the read position when it
    // starts, and an old one would count messages as unread that were read on another device.
    for (const auto& [id, json] : digest.channel_read_list_v2()) {
      const std::string channelId = idText(id);
      // The inner try confines an unreadable read state to its channel; the loop goes on with the
      // next one.
      try {
        const models::ReadStateStruct remote = readStateOfDigest(json);
        auto& readState = c.notifier(readStateProvider(channelId));
        // The remote state is taken only when it is ahead. With 100 read locally, a remote 90 or
        // 100 changes nothing, while 110 replaces both position and count.
        if (remote.lastMessageId <= c.read(readStateProvider(channelId)).lastMessageId) continue;
        readState.setReadState({.readId = remote.lastMessageId, .count = remote.count, .synced = true});
      } catch (const std::exception& e) {
        log::error("offline channelRead error: " + channelId + ", " + e.what());
      }
    }

    // Number of messages from which the stored history of a community channel is thrown away. Zero
    // switches this off.
    const int64_t threshold = digest.not_pull_threshold();
    for (const auto& [id, data] : digest.channel_data()) {
      const std::string channelId = idText(id);
      std::optional<std::string> description;
      if (auto it = digest.description().find(id); it != digest.description().end()) description = it->second;
      // Copies the channel's part, because the coroutine may still be running when the digest of
      // the caller is gone.
      auto shared = std::make_shared<const message::ChannelMessageData>(data);
      (void)tracked(processChannelData(c, channelId, std::move(description), isDm, threshold, std::move(shared)),
                    "offline channel error: " + channelId + ", ");
    }
    // Descriptions of a community answer are handled on their own here. For a direct conversation,
    // the description goes along with its channel data and becomes the preview at the end.
    if (!isDm)
      for (const auto& [id, bytes] : digest.description())
        (void)tracked(processDescriptionData(c, idText(id), bytes, false), "offline desc error: ");
    // The latest messages decide the order of conversations, so the sorted list has to be worked
    // out again.
    if (isDm) c.invalidate(sortedDmChannelIdsProvider);
    log::info("fetchOffline ok -- t: " + offlineSyncTypeName(type));
  } catch (const std::exception& e) {
    log::error("fetchOffline failed t: " + offlineSyncTypeName(type) + ", error: " + e.what());
  }
}

// ---- one channel ----

bool OfflineUtils::hasAtMe(provider::Container& c, const message::MessageInfo& record, const std::string& communityId) {
  // Tells whether a record mentions the signed-in user, by id, through the whole community, or
  // through a role. The cheap tests come first, and the user's roles are looked up only when they
  // can matter.
  const std::string me = loggedInUserId();
  for (int64_t id : record.mentions())
    if (idText(id) == me) return true;
  if (record.mention_roles().empty()) return false;
  // A role mention carrying the community's own id reaches every member, so no role needs to be
  // compared.
  for (int64_t id : record.mention_roles())
    if (idText(id) == communityId) return true;
  CommunityUserKey key;
  key.userId = me;
  key.communityId = communityId;
  const auto roles = c.notifier(communityUserProvider(key)).getUserRoles();
  for (int64_t id : record.mention_roles())
    if (std::find(roles.begin(), roles.end(), idText(id)) != roles.end()) return true;
  return false;
}

// Applies one channel in stages: classify the records, count unread messages, trim old rows, write
// the batch, then update read state and open lists. The arguments are owned by the coroutine,
// since it is suspended at several points. Database writes come before the lists are told.
QCoro::Task<> OfflineUtils::processChannelData(provider::Container& c, std::string channelId,
                                               std::optional<std::string> description, bool isDm, int64_t threshold,
                                               std::shared_ptr<const message::ChannelMessageData> data) {
  const std::string me = loggedInUserId();
  // A copy taken before anything changes. The unread test and the later check of unreadBefore both
  // need the state from before this catch-up.
  const models::ReadStateStruct before = c.read(readStateProvider(channelId));
  const int64_t readId = before.lastMessageId;
  const int64_t unreadBefore = before.count;
  // The two facts of the conversation this catch-up needs, read where the list holds it.
  const auto facts =
      isDm ? readDmChannel(channelId,
                           [](const models::DmChannelStruct& dm) {
                             return std::pair{dm.clearHistoryMessageId.value_or(0), isNoticeType(dm.type)};
                           })
           : std::nullopt;
  // Zero for community channels and unknown conversations, so positive message ids are not treated
  // as cleared.
  const int64_t clearId = facts ? facts->first : 0;
  const bool isNotice = facts && facts->second;
  if (!data->entity().empty() || !data->no_entity().empty())
    log::info("Received offline data of channel " + channelId + ", num entity: " + std::to_string(data->entity_size()) +
              ", num non-entity: " + std::to_string(data->no_entity_size()));
  const std::optional<std::string> communityId = isDm ? std::nullopt : communityIdOf(channelId);
  const bool hasCommunity = communityId && !communityId->empty();

  std::vector<MessagePtr> stored;
  // Ids of stored messages whose content is to be reset, filled from Reset and Closed records. A
  // message that also arrives as a new entity is taken out again.
  std::set<int64_t> resetIds;
  std::vector<std::pair<int64_t, std::string>> recalls;
  std::set<int64_t> deleted;
  int64_t highestClosed = 0;
  std::set<int64_t> mentions;
  // Number of new unread messages found in this digest, added to the existing count later.
  int64_t k = 0;
  std::optional<int64_t> noEntityLast;

  bool firstRecord = true;
  for (const auto& bytes : data->no_entity()) {
    const message::MessageInfo record = decodeMessageInfo(bytes);
    const int64_t id = record.message_id();
    // Only the first record is asked for the latest id of the events. If it carries none, an id
    // made from the current server time takes its place.
    if (firstRecord) {
      firstRecord = false;
      noEntityLast =
          record.id() > 0 ? record.id() : models::Snowflake::generateId(models::SystemTime::instance().now());
    }
    switch (record.m_type()) {
      case Kind::Reset:
        resetIds.insert(id);
        break;
      // A closed meeting resets its message and also raises the mark up to which meetings count as
      // ended.
      case Kind::Closed:
        resetIds.insert(id);
        highestClosed = std::max(highestClosed, id);
        break;
      case Kind::Recall:
        recalls.emplace_back(id, idText(record.user_id()));
        break;
      case Kind::Deleted:
        deleted.insert(id);
        break;
      // This deletion applies to one user only, so a record naming somebody else is ignored.
      case Kind::Delete_user:
        if (idText(record.user_id()) == me) deleted.insert(id);
        break;
      default:
        break;
    }
  }

  // Start with every deletion and recall and lose those whose message is in this same digest. If 5
  // and 9 are deleted and 9 arrives as an entity, 9 is not counted at all, and 5 remains to be
  // taken off the count from earlier.
  std::set<int64_t> pendingDeletions = deleted;
  std::set<int64_t> pendingRecalls;
  for (const auto& [id, user] : recalls) pendingRecalls.insert(id);
  const offline_detail::UnreadTest isUnread{me, readId, &pendingDeletions, &pendingRecalls};

  bool historyCleared = false;
  for (const auto& bytes : data->entity()) {
    const message::MessageInfo record = decodeMessageInfo(bytes);
    const Kind kind = record.m_type();
    // Only these three kinds stand for messages of their own. Another kind here is logged and
    // skipped so that it does not become a row.
    if (kind != Kind::Normal && kind != Kind::START_MESSAGE && kind != Kind::Meeting) {
      log::error("offline entity中有非实体: " + message::MessageType_Name(kind));
      continue;
    }
    const int64_t id = record.message_id();
    const std::string author = idText(record.user_id());
    // The boundary itself belongs to the cleared history: with clearId 500, message 500 is dropped
    // and 501 is kept.
    if (id <= clearId) {
      historyCleared = true;
      continue;
    }
    // The placeholder already starts without content, so a separate reset would be redundant.
    resetIds.erase(id);
    MessagePtr placeholder = generateIncompleteMsg(id, channelId, author);
    if (kind == Kind::Meeting) placeholder->type = MessageType::call;
    stored.push_back(placeholder);
    // A meeting is still running only if its id lies above the highest closed one. With 300
    // closed, a meeting 300 or older does not set the call state.
    if (kind == Kind::Meeting && id > highestClosed)
      c.notifier(offlineCallStateProvider(channelId)).onMeetingMessage(idText(id));
    // Has to run before the two erase calls below. Once the id is out of the pending sets, a
    // message deleted in this digest would pass as unread.
    if (isUnread(author, id, kind)) {
      ++k;
      if (hasCommunity && hasAtMe(c, record, *communityId)) mentions.insert(id);
    }
    pendingDeletions.erase(id);
    pendingRecalls.erase(id);
  }

  auto& dao = db::currentDatabase().messageDao();
  // Removes older rows that may still be stored, then adds a start message so that the
  // conversation has a beginning again.
  if (historyCleared) {
    co_await dao.deleteMessagesBeforeStartId(channelId, clearId);
    log::info("offline hasClearMsg: " + channelId + ", " + idText(clearId));
    stored.push_back(generateStartMessage(channelId));
  }

  // These extra records only mark mentions and do not raise k. A message already found among the
  // entities is absorbed by the set.
  if (!isDm && hasCommunity)
    for (const auto& bytes : data->mention()) {
      const message::MessageInfo record = decodeMessageInfo(bytes);
      if (isUnread(idText(record.user_id()), record.message_id(), record.m_type()) && hasAtMe(c, record, *communityId))
        mentions.insert(record.message_id());
    }

  // A digest without a threshold drops nothing.
  const bool overThreshold = threshold > 0 && data->entity_size() >= threshold;
  const QString qChannel = QString::fromStdString(channelId);
  if (!isDm) {
    bool drop = false;
    // With a threshold of 50, a digest of 50 messages clears the stored channel first, even while
    // it is displayed. The new rows are written afterwards by the batch, so this order must be
    // kept.
    if (overThreshold) {
      log::info("offline overThreshold deleteChannel: " + channelId);
      co_await dao.deleteChannel(channelId);
      drop = true;
    } else if (!channelIsDisplayed(qOpt(communityId), qChannel) && !deleteMessageChannelIdSet().count(channelId)) {
      // Trimming waits until a channel is not on display, so the rows behind an open list are left
      // alone. The channel is noted as done whether or not rows were removed.
      const bool trimmed = co_await dao.deleteMessagesKeepSize(channelId);
      deleteMessageChannelIdSet().insert(channelId);
      drop = trimmed;
    }
    // The display is asked about again because the database calls suspended this coroutine and the
    // user may have switched channels meanwhile. A list that does not exist needs no invalidation.
    if (drop && !channelIsDisplayed(qOpt(communityId), qChannel) && c.exists(messagesProvider(channelId))) {
      c.invalidate(messagesProvider(channelId));
      log::info("offline invalidate - hasDel: " + channelId);
    }
  }

  // Decides both the database batch and the update of an open list. A digest with only ignored
  // records leaves it false and touches neither.
  const bool changed = !stored.empty() || !resetIds.empty() || !recalls.empty() || !deleted.empty();
  if (changed && !isNotice) {
    log::info("offline saveToDb: " + channelId + ", " + std::to_string(stored.size()) +
              ", reset: " + std::to_string(resetIds.size()) + ", recall: " + std::to_string(recalls.size()) +
              ", delete: " + std::to_string(deleted.size()));
    // Plain text for each new row, keyed by message id. It is prepared before the batch, since
    // producing it may suspend.
    db::MessageDao::PlainTextMap texts;
    for (const auto& m : stored) {
      const QString text = co_await message2plainText(c, m);
      texts[m->messageId] = text.toStdString();
    }
    std::vector<db::MessagesCompanion> recallPatches;
    for (const auto& [id, user] : recalls) {
      // Only these two fields are set, so a recall records who withdrew the message without
      // carrying other columns.
      db::MessagesCompanion patch;
      patch.messageId = id;
      patch.retractId = user;
      recallPatches.push_back(std::move(patch));
    }
    const std::vector<int64_t> deleteIds(deleted.begin(), deleted.end());
    const std::vector<int64_t> resets(resetIds.begin(), resetIds.end());
    // New rows, deletions, recalls and resets go to the database in a single call.
    co_await dao.batchUpdateOfflineMessages(stored, texts, deleteIds, recallPatches, resets);
  }

  std::optional<int64_t> last;
  // The front element is taken as the latest message, so this relies on the service sending the
  // newest entity first.
  if (!stored.empty()) last = stored.front()->messageId;
  // An event may be newer than any message: with 700 stored and 720 from the events, 720 becomes
  // the last id. Otherwise the next request would start too early.
  if (noEntityLast && *noEntityLast > last.value_or(0)) {
    last = noEntityLast;
    log::info("offline lastMessageId: " + channelId + ", " + idText(*noEntityLast));
  }
  // Runs even when nothing was found. last is then nullopt, which passes on that the channel was
  // completed without a newer id.
  LastMessageId::setCompleted(channelId, last, isDm);

  auto& readState = c.notifier(readStateProvider(channelId));
  if (k > 0) {
    readState.increaseCount({.count = k, .atMessageIds = mentions});
    // A community channel may be hidden, so new unread messages trigger the check that can show it
    // again. Its failure is logged and does not stop this channel.
    if (!isDm)
      (void)tracked(checkCommunityChannelDisplayIfUnread(c, channelId), "offline unhide error: " + channelId + ", ");
    // Nothing was unread before and some of the stored messages did not count, which is the case
    // when the user wrote from another device. The read position may then have to move.
    if (unreadBefore < 1 && int64_t(stored.size()) != k) checkResetReadId(c, channelId, stored);
  }
  // What is left refers to messages from before this digest. They may be part of the old unread
  // count and are taken off it now.
  if (!pendingDeletions.empty() || !pendingRecalls.empty()) {
    std::set<int64_t> gone = pendingDeletions;
    gone.insert(pendingRecalls.begin(), pendingRecalls.end());
    readState.reduceUnreadIfNeeded(gone);
  }

  // Repeats the changes on a list held in memory, which does not follow the database by itself.
  // Asked for again here, since the list may have gone or appeared during the waits.
  if (changed && c.exists(messagesProvider(channelId))) {
    auto& store = c.notifier(messagesProvider(channelId));
    if (!deleted.empty()) co_await store.setMessagesDeleted(deleted);
    if (!recalls.empty()) co_await store.setMessagesRecall(recalls);
    if (!resetIds.empty()) store.resetMessages(resetIds);
    // The other updates alter the list quietly here, and only the selected channel is told to
    // redraw.
    if (isSelectChannel(qChannel)) store.notify();
  }

  // Placed after the batch, so whoever reacts to the event or rebuilds the list finds the rows
  // already written.
  handleBackupMessages(c, stored, overThreshold, communityId, channelId, isNotice);
  // A conversation without a latest message in the digest keeps its preview.
  if (isDm && description) co_await processDescriptionData(c, channelId, *description, true);
}

void OfflineUtils::checkResetReadId(provider::Container& c, const std::string& channelId,
                                    const std::vector<MessagePtr>& stored) {
  const std::string me = loggedInUserId();
  std::optional<int64_t> ownUpTo;
  // Walks from the oldest message towards the newest and stops at the first one by somebody else.
  // For 30 by another user, then 20 and 10 by me, it reaches 20, which becomes the read position.
  // If the oldest is not mine, nothing changes.
  for (auto it = stored.rbegin(); it != stored.rend() && (*it)->author == me; ++it) ownUpTo = (*it)->messageId;
  if (ownUpTo) c.notifier(readStateProvider(channelId)).setReadState({.readId = *ownUpTo});
}

void OfflineUtils::handleBackupMessages(provider::Container& c, const std::vector<MessagePtr>& stored,
                                        bool overThreshold, const std::optional<std::string>& communityId,
                                        const std::string& channelId, bool isNotice) {
  if (stored.empty()) return;
  // A displayed channel gets an event with the new ids, so its view can take them in without being
  // rebuilt. A list in the background is simply invalidated.
  if (channelIsDisplayed(qOpt(communityId), QString::fromStdString(channelId))) {
    log::info("offline update --> " + channelId + ", overThreshold: " + (overThreshold ? "true" : "false"));
    GlobalEventIMOfflineNewMessage event;
    event.channelId = channelId;
    event.overThreshold = overThreshold;
    for (const auto& m : stored) event.messageIds.push_back(m->messageId);
    GlobalEvents::instance().fire(std::move(event));
  } else if (c.exists(messagesProvider(channelId)) && !isNotice) {
    log::info("offline invalidate - " + channelId);
    c.invalidate(messagesProvider(channelId));
  }
}

QCoro::Task<> OfflineUtils::processDescriptionData(provider::Container& c, std::string channelId, std::string bytes,
                                                   bool isDm) {
  // One description that cannot be handled is logged here, so awaiting this function at the end of
  // processChannelData does not fail the channel.
  try {
    const message::MessageDescription d = decodeMessageDescription(bytes);
    const int64_t id = d.message_id();
    const std::string me = loggedInUserId();
    auto m = std::make_shared<MessageStruct>(id, channelId, d.content(), models::Snowflake::dateTimeFromId(id));
    m->author = idText(d.user_id());
    m->type = models::messageTypeFromValue(d.content_type());
    // The field holds the id of a user, and values of zero or below count as not set. The same
    // rule is used for deletedUser and retractId.
    if (d.deleted() > 0) m->deleted = idText(d.deleted());
    std::vector<std::string> deletedUser;
    for (int64_t u : d.deleted_user())
      if (u > 0) deletedUser.push_back(idText(u));
    if (!deletedUser.empty()) m->deletedUser = deletedUser;
    if (d.recall() > 0) m->retractId = idText(d.recall());
    if (!d.attachments().empty()) {
      std::vector<models::AttachmentPtr> list;
      for (const auto& a : d.attachments()) {
        models::AttachmentPtr converted = toAttachmentStruct(a);
        // Thumbnail and blur hash are removed from the converted attachment, so the message made
        // here carries neither.
        converted->thumbnail.reset();
        converted->blurHash.reset();
        list.push_back(converted);
      }
      m->attachments = std::move(list);
    }
    if (d.has_ttl()) m->destructDuration = std::chrono::seconds(d.ttl());
    // A start message is left out because it is not deciphered. When decryption gives nothing, the
    // content and type from the description stay as they are.
    if (m->type != MessageType::start && isCryptoConversation(channelId)) {
      if (auto plain = decryptMsgContent(channelId, m->content)) {
        m->content = plain->content;
        m->type = models::messageTypeFromValue(plain->messageType);
      }
    }
    m->sendStatus = SendStatus::sent;
    // Called once content, type and attachments have their final values, decrypted ones included.
    m->postNew();
    // Used only for the log line. The message itself keeps its deletion marks and is passed on
    // either way.
    const bool isDeleted =
        m->deleted.has_value() || std::find(deletedUser.begin(), deletedUser.end(), me) != deletedUser.end();
    log::info("offline dmDesc: " + channelId + ", msgId: " + idText(id) + ", " + m->author + ", " +
              std::string(models::messageTypeName(m->type)) + ", deleted：" + (isDeleted ? "true" : "false"));
    // For a direct conversation the message becomes the preview, and the unread count is left to
    // processChannelData.
    if (isDm) {
      co_await c.notifier(lastMessageProvider(channelId)).setOnOffline(m);
      co_return;
    }
    const models::ChannelPtr channel = channelOf(channelId);
    // From here on only circle and forum channels are meant. Other community channels get their
    // counts from their message records.
    if (!channel || (channel->type != ChannelType::circle && channel->type != ChannelType::forum)) co_return;
    // The same post reported again by a later catch-up is not new.
    const int64_t knownBefore = LastMessageId::get(channelId).value_or(0);
    // Overwrites the last known id, which is why knownBefore has to be read first.
    LastMessageId::setCompleted(channelId, id);
    auto& readState = c.notifier(readStateProvider(channelId));
    const int64_t readId = c.read(readStateProvider(channelId)).lastMessageId;
    // With read position 50 and known id 60, post 60 adds nothing and post 70 raises the count. If
    // the read position has reached the post, the read state is cleared. The user's own newer post
    // does neither.
    if (m->author != me && id > readId) {
      if (id > knownBefore) readState.increaseCount({.firstUnreadId = id, .force = true});
    } else if (readId >= id) {
      co_await readState.clearReadState();
    }
  } catch (const std::exception& e) {
    log::error(std::string("offline desc error: ") + e.what());
  }
}

// Makes the two fetches reachable through the store links, so callers need not depend on this
// class. The functions hold a reference to the container, which must live as long as the links are
// in use.
void installOfflineLinks(provider::Container& container) {
  auto& links = storeLinks();
  links.fetchCommunityOfflineMessages = [&container](StoreLinks::Communities joined,
                                                     std::shared_ptr<dal::CancelToken> token) -> QCoro::Task<> {
    return OfflineUtils::fetchCommunityOfflineMessages(container, std::move(joined), std::move(token));
  };
  links.fetchDmOfflineMessages = [&container](std::vector<std::string> ids,
                                              std::shared_ptr<dal::CancelToken> token) -> QCoro::Task<> {
    return OfflineUtils::fetchDmOfflineMessages(container, std::move(ids), std::move(token));
  };
}

}  // namespace korvella::bl
