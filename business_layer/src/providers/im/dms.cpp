/*
 * Holds the list of conversations and keeps it in step with the service and the database. It
 * starts from the preloaded rows; a ready event then fetches what changed, merges it in place, and
 * hands the conversations that need messages to the offline fetch. User actions ask the service
 * first and change the list after it agreed, holding the provider alive meanwhile. Removal goes
 * through _remove, which also clears the data kept beside the entry. After a wait, the background
 * fetches test the mounted token before touching the list again.
 */
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include <QtCore/QObject>

#include <qcoro/qcorotimer.h>

#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/message_x.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/im/held_writes.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/security_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/dm_channels_dao.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/dao/user_random_nickname_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"
#include "provider/src/microtask.h"
#include "ws/src/network_flag.h"
#include "ws/src/socket_connection.h"

namespace korvella::bl {

using models::ChannelType;
using models::DmChannelStruct;

const provider::NotifierProvider<Dms> dmsProvider{"dmsProvider"};

// Selects one record, so a watcher is told when that conversation changes and not for every change
// of the list.
const provider::ProviderFamily<std::optional<DmChannelStruct>, std::string> dmProvider{
    "dmProvider", [](provider::Ref& ref, const std::string& id) {
      return ref.watch(provider::select(dmsProvider, [id](const DmMap& m) -> std::optional<DmChannelStruct> {
        if (const auto* dm = m.find(id)) return *dm;
        return std::nullopt;
      }));
    }};

namespace dms_detail {

// A missing time loses to a present one; two missing ones give none.
std::optional<QDateTime> later(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b) {
  if (!a) return b;
  if (!b) return a;
  return *a < *b ? b : a;
}

std::string joined(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids) {
    if (!out.empty()) out += "-";
    out += id;
  }
  return out;
}

// Shows a refusal or a transport failure of a call whose answer is not read, and passes it on.
QCoro::Task<> toastFailure(QCoro::Task<> pending) {
  try {
    co_await std::move(pending);
  } catch (const dal::HttpBusinessError& e) {
    detail::toastRefusal(e.code, e.message, {});
    // Passed on so that the steps after the call, such as removing the conversation, do not run.
    throw;
  } catch (const dal::HttpError& e) {
    toastTransportError(e);
    throw;
  }
}

// Keeps the list alive while an operation waits on the service.
QCoro::Task<> heldUntilDone(provider::KeepAliveLink link, QCoro::Task<> task) {
  try {
    co_await std::move(task);
  } catch (...) {
    link.close();
    throw;
  }
  link.close();
}

// Pinning and unpinning tell that they went through, not that something is wrong.
void toast(const QString& text) {
  if (const auto& t = successToastFunc()) t(text);
}

void logFetchError(const std::exception& e) {
  const auto* http = dynamic_cast<const dal::HttpError*>(&e);
  if (http && http->type == dal::HttpErrorType::cancel)
    log::error("dms fetch canceled due to overlapping request");
  else
    log::error(std::string("dms fetch error: ") + e.what());
}

}  // namespace dms_detail

using namespace dms_detail;

// Rebuilds follow the sorted ids; the map is only read for the records behind them.
const provider::Provider<std::vector<DmChannelStruct>> dmSendableChannelProvider{
    "dmSendableChannelProvider", [](provider::Ref& ref) {
      const auto ids = ref.watch(sortedDmChannelIdsProvider);
      const DmMap& map = ref.read(dmsProvider);
      std::vector<DmChannelStruct> out;
      for (const auto& id : ids) {
        const auto* dm = map.find(id);
        if (dm && isDmTextType(dm->type) && !dm_ext::isBanned(*dm)) out.push_back(*dm);
      }
      return out;
    }};

const provider::StateProvider<bool> desktopGroupMemberExpandedProvider{"desktopGroupMemberExpandedProvider", false,
                                                                       provider::Lifetime::keepAlive};

// The flags set here replace the real socket and network flags. Dms::build reads them once, so
// they must be set before the list is built.
DmsHooks& dmsHooks() {
  static DmsHooks hooks;
  return hooks;
}

namespace {
// Looked up in the map itself: asked about every community channel, a per-id node would be built for each only
// to be thrown away. The list's node is kept from call to call, so a run of misses skips the container's look-up;
// its life says whether it is still there (a dispose or the container's end), and its container whether it is
// the one asked.
const DmChannelStruct* findInList(void* store, const std::string& id) {
  auto& c = *static_cast<provider::Container*>(store);
  using Node = std::remove_pointer_t<decltype(c.obtain(dmsProvider.instance()))>;
  static struct {
    provider::Container* container = nullptr;
    Node* node = nullptr;
    std::shared_ptr<provider::detail::NodeLife> life;
  } last;
  // The null test comes first because life is empty until the first look-up. Holding life by
  // shared pointer lets its flag be read after the node itself is gone.
  if (!last.node || last.life->disposed || last.container != &c) [[unlikely]] {
    last.node = c.obtain(dmsProvider.instance());
    last.life = last.node->life();
    last.container = &c;
  }
  // The result points into the list's own storage; adding or removing a conversation can move it,
  // so it must not be kept.
  return last.node->value().find(id);
}
}  // namespace

void installImStoreLinks(provider::Container& container) {
  // The address of the container is stored, so the container has to outlive the use of this link.
  storeLinks().dmChannelOf = DmChannelLookup{&findInList, &container};
  installMessageStoreLinks(container);
}

DmMap Dms::build(provider::Ref& ref) {
  // Owns the flag connections below: destroying it disconnects them. It is shared so that the
  // dispose callback can hold it.
  auto context = std::make_shared<QObject>();
  auto* socket =
      dmsHooks().socketConnected ? dmsHooks().socketConnected : &ws::SocketConnection::instance().connectedFlag();
  auto* network =
      dmsHooks().network ? dmsHooks().network : static_cast<ws::ObservableFlag*>(&ws::NetworkFlag::instance());
  for (auto* flag : {socket, network})
    QObject::connect(flag, &ws::ObservableFlag::changed, context.get(), [](bool up) {
      // Losing either connection is enough. Nothing happens here when one returns; catching up
      // begins with the ready event.
      if (!up) LastMessageId::initialize();
    });
  auto ready = GlobalEvents::instance().listen<GlobalEventReady>([this](const GlobalEventReady&) { (void)refresh(); });
  // The listener captures this notifier, so it has to be cancelled when the provider is disposed.
  ref.onDispose([context, ready]() mutable {
    ready.cancel();
    context.reset();
  });
  DmMap map;
  map.reserve(db::Preloader::dmChannels.size());
  for (const auto& dm : db::Preloader::dmChannels) map.put(dm);
  return map;
}

// The later of the known and listed times stays, so an answer made before a local send does not
// move the conversation down: 12:05 known and 12:00 listed gives 12:05.
void Dms::mergeListedChannel(DmMap& map, DmChannelStruct channel) {
  const auto* old = map.find(channel.channelId);
  channel.lastUpdateTime = later(channel.lastUpdateTime, old ? old->lastUpdateTime : std::nullopt);
  map.put(std::move(channel));
}

void Dms::insertChannelToDb(const DmChannelStruct& channel) {
  (void)db::currentDatabase().dmChannelsDao().insertChannel(channel);
}

void Dms::mergeUser(const models::UserStruct& user) {
  (void)ref().container().notifier(userProvider(user.userId)).setUserPartial(user);
}

// Takes the record as it is, activity time included; updateChannel is the one that keeps a later
// known time.
void Dms::add(DmChannelStruct channel) {
  insertChannelToDb(channel);
  DmMap next = state();
  next.put(std::move(channel));
  setState(std::move(next));
}

void Dms::updateChannel(DmChannelStruct channel) {
  const auto* old = state().find(channel.channelId);
  // Worked out before the state is replaced, because old points into it.
  const bool wasHostOnly = old && dm_ext::screenShareHostOnly(*old);
  channel.lastUpdateTime = later(channel.lastUpdateTime, old ? old->lastUpdateTime : std::nullopt);
  insertChannelToDb(channel);
  const bool isHostOnly = dm_ext::screenShareHostOnly(channel);
  const std::string id = channel.channelId;
  DmMap next = state();
  next.put(std::move(channel));
  setState(std::move(next));
  // Runs on the change to host-only, not on later updates that leave it so. A conversation not
  // known before counts as not host-only.
  if (!wasHostOnly && isHostOnly)
    if (const auto& stop = storeLinks().stopLocalShareIfHostOnly) stop(id);
}

namespace {

// Times whose row update waits for the held sends' requests: the list shows the time from the state at once, and
// the stored one is read at the next start. The latest time is written.
void writeLastUpdateTime(const std::string& channelId, const QDateTime& time) {
  static HeldWrites<QDateTime> held{
      [] { return static_cast<const void*>(&db::currentDatabase()); },
      [](const std::string& id, const QDateTime& at) {
        db::DmChannelsCompanion patch;
        patch.lastUpdateTime = at;
        (void)db::currentDatabase().dmChannelsDao().patch(id, std::move(patch));
      },
      // By the time it runs the service may have stored a later time (its own update of the channel): that one
      // stays.
      [](const std::string& id, const QDateTime& at) {
        (void)db::currentDatabase().dmChannelsDao().raiseLastUpdateTime(id, at);
      }};
  held.put(channelId, time);
}

}  // namespace

void Dms::setLastUpdateTime(const std::string& channelId) {
  // The service-aligned clock, like draft times and the service's activity times.
  const QDateTime now = models::SystemTime::instance().now();
  const auto* dm = state().find(channelId);
  // An unknown conversation is left alone: no entry is made and no row is written.
  if (!dm || dm->lastUpdateTime == now) return;
  // In place: a send's key would otherwise copy the whole list. The list's watchers select what they need.
  mutableState().setLastUpdateTime(channelId, now);
  // The change was made in place, without setState, so the watchers have to be told here.
  notifyListeners();
  writeLastUpdateTime(channelId, now);
}

QCoro::Task<> Dms::activePrivateDm(std::string channelId) {
  setLastUpdateTime(channelId);
  co_return;
}

QCoro::Task<std::string> Dms::activeDirectMessage(std::string userId) {
  auto link = ref().keepAlive();
  try {
    // An existing conversation is returned without a request, and neither its activity time nor
    // the selection changes.
    for (const auto& dm : state())
      if (dm.type == ChannelType::directMessage && dm.recipient == userId) {
        link.close();
        co_return dm.channelId;
      }
    const api::DmApi api(dal::dio());
    api::GetDirectMessageResult result = co_await toastError(api.getDirectMessageByRecipientId(userId));
    const std::string id = result.channelId;
    // Added before its data is stored, so the conversation is already in the list when its last
    // message is set.
    add(DmChannelStruct::fromHttpResult(result));
    co_await preStoreDirectMessageData(id, std::move(result));
    selectedDirectMessage().setValue(QString::fromStdString(id));
    link.close();
    co_return id;
  } catch (...) {
    link.close();
    throw;
  }
}

QCoro::Task<> Dms::preStoreDirectMessageData(std::string channelId, api::GetDirectMessageResult result) {
  auto& container = ref().container();
  if (result.members)
    for (const auto& m : *result.members) mergeUser(m);
  // After a cleared history there is no last message to show, so a generated start message at the
  // clearing point takes its place.
  if (!result.lastMessage && result.clearHistoryMessageId) {
    const auto start = generateStartMessage(channelId, *result.clearHistoryMessageId);
    container.notifier(lastMessageProvider(channelId)).setMessage(*start, true);
  }
  if (result.lastMessage) {
    const models::MessagePtr message = result.lastMessage->toMessageData().message;
    container.notifier(lastMessageProvider(channelId)).setMessage(*message, false);
    auto& dao = db::currentDatabase().messageDao();
    // The channel's stored messages go first, so that afterwards the store holds just the last
    // message from this answer.
    co_await dao.deleteChannel(channelId);
    co_await dao.insertMessage(*message, db::MessageDao::PlainTextMap{});
  }
  if (result.user) mergeUser(*result.user);
}

// Removes a conversation locally; telling the service is up to the caller. It also works for an id
// the list does not hold: the rows and stores are cleared, and the steps that depend on the type
// are skipped.
void Dms::_remove(const std::string& channelId) {
  const auto* entry = state().find(channelId);
  // Copied out now because entry points into the state that setState replaces below, while the
  // type is needed after that.
  const std::optional<ChannelType> type = entry ? std::optional(entry->type) : std::nullopt;
  auto& database = db::currentDatabase();
  database.dmChannelsDao().deleteChannel(channelId);
  (void)database.messageDao().deleteChannel(channelId);
  // Posted, so the cleanups run after this removal has finished and not in the middle of it.
  provider::microtask::post([channelId] { storeLinks().runChannelCleanups(channelId); });
  // Before the entry leaves the map, so the last message still knows its conversation.
  auto& container = ref().container();
  LastMessageId::remove(channelId);
  container.notifier(lastMessageProvider(channelId)).remove();
  container.notifier(readStateProvider(channelId)).remove();
  DmMap next = state();
  next.erase(channelId);
  setState(std::move(next));
  log::info("Dms remove: " + channelId);
  if (type == ChannelType::crypto) (void)_deleteCryptoChatData(channelId);
  if (type == ChannelType::groupChat) (void)database.userRandomNicknameDao().deleteNamesById(channelId);
}

void Dms::checkPrivateConversation(const DmChannelStruct& channel) {
  if (channel.type != ChannelType::crypto || !channel.security) return;
  const auto& s = *channel.security;
  // Leaves what needs this user's agreement: a conversation just created by someone else whose
  // public key has arrived. One started by this user waits for the other side.
  if (s.status != models::SecurityStatus::create || !s.fromPublicKey || s.fromUserId == loggedInUserId()) return;
  log::info("checkPrivateConversation: " + channel.channelId);
  if (const auto& agree = storeLinks().agreePrivateConversation) (void)agree(channel.channelId, s.fromUserId, *s.fromPublicKey);
}

QCoro::Task<> Dms::refresh() {
  log::warning("dms fetch GlobalEventReady");
  // A newer refresh ends the older one, so two answers do not merge into the list at once. Errors
  // stop here in the log, as the event listener does not await this.
  if (cancel_) cancel_->cancel();
  cancel_ = std::make_shared<dal::CancelToken>();
  try {
    co_await fetch(cancel_);
  } catch (const std::exception& e) {
    logFetchError(e);
  }
}

QCoro::Task<> Dms::fetch(std::shared_ptr<dal::CancelToken> cancel) {
  auto token = ref().mounted();
  const int64_t maxTime = LastMessageId::maxTime(state().keys());
  const int64_t pre = getDmListTime();
  // Without a stored time 0 is sent, whatever the messages say. Otherwise the later time counts:
  // stored 1000 and newest message 1500 asks from 1500.
  const int64_t time = pre == 0 ? 0 : std::max(pre, maxTime);
  log::info("Dms dmListTime: " + std::to_string(time) + ", pre: " + std::to_string(pre) +
            ", max: " + std::to_string(maxTime));
  const api::DmApi api(dal::dio());
  auto result = co_await api.getDmList(time, cancel);
  if (!token) co_return;
  // A refused answer leaves the list and the stored time as they were, so the changes are asked
  // for again by the next refresh.
  if (!result.status || !result.data) {
    log::error("Failed to fetch dm list");
    co_return;
  }
  const auto& list = *result.data;
  log::info("Dms-len: " + std::to_string(list.channels.size()) + ", time: " + std::to_string(list.time));
  std::vector<std::string> catchUp;
  for (const auto& item : list.channels) {
    if (item.user) mergeUser(*item.user);
    if (item.type == ChannelType::groupChat && item.members)
      for (const auto& m : *item.members) mergeUser(m);
    DmChannelStruct dm = DmChannelStruct::fromHttpResult(item);
    if (dm.type == ChannelType::unknown) continue;
    // Comes before the visibility test, so that an encrypted conversation not yet shown in the
    // list can still be agreed to.
    checkPrivateConversation(dm);
    if (dm.hide || (dm.type == ChannelType::crypto && !dm_ext::privateConversationShowInList(dm))) {
      log::info("Dms-item remove: " + dm.channelId);
      // Hidden conversations and encrypted ones that are not to be shown leave the list together
      // with their local data.
      _remove(dm.channelId);
      continue;
    }
    if (dm.type != ChannelType::crypto || dm_ext::privateConversationShowInList(dm)) catchUp.push_back(dm.channelId);
    insertChannelToDb(dm);
    // The state is fetched anew for each item because _remove above may have replaced it. Items
    // merge in place, and the watchers are told once after the loop.
    mergeListedChannel(mutableState(), std::move(dm));
  }
  notifyListeners();
  // An empty answer for an empty list stores 0, so the next fetch starts from the beginning again
  // and not from this time.
  const int64_t saved = list.channels.empty() && state().empty() ? 0 : list.time;
  co_await saveDmListTimeAndFetchOffline(std::move(catchUp), saved);
  if (!token) co_return;
  (void)getGroupApplyCounts();
  getGroupCallInfo();
}

// Joins the ids left over from an earlier round with the new ones, stores them, and starts the
// message fetch for them. Conversations without a pending id are marked complete.
QCoro::Task<> Dms::saveDmListTimeAndFetchOffline(std::vector<std::string> ids, int64_t time) {
  auto token = ref().mounted();
  const auto carried = getNeedUpdateDmIdList();
  std::vector<std::string> old;  // carried-over ids, in stored order, once each
  for (const auto& id : carried)
    if (std::find(old.begin(), old.end(), id) == old.end()) old.push_back(id);
  log::info("Dms saveDmList old: " + std::to_string(old.size()) + ", new: " + std::to_string(ids.size()));
  if (!old.empty()) {
    std::erase_if(old, [&](const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
    for (const auto& id : old)
      if (state().contains(id)) ids.insert(ids.begin(), id);
  }
  // The ids are stored before the time. Should the program end between the two, the old time is
  // still there and the next fetch covers the same span again.
  co_await setNeedUpdateDmIdList(ids);
  log::info("Dms saveDmList: " + std::to_string(time) + ", " + std::to_string(ids.size()) + ", " + joined(ids));
  setDmListTime(time);
  // The stored values above need no notifier, so they are written even when the list is gone by
  // now; the steps below read the state.
  if (!token) co_return;
  const std::unordered_set<std::string> pending(ids.begin(), ids.end());
  std::vector<std::string> complete;
  for (const auto& dm : state())
    if (!pending.contains(dm.channelId)) complete.push_back(dm.channelId);
  LastMessageId::batchSetCompleted(complete);
  if (ids.empty()) co_return;
  if (const auto& fetchOffline = storeLinks().fetchDmOfflineMessages) co_await fetchOffline(std::move(ids), cancel_);
}

// Asks for groups the user owns or administers; without such a group no request is made. The
// counts go into the list but not into the database.
QCoro::Task<> Dms::getGroupApplyCounts() {
  auto token = ref().mounted();
  api::GroupApplyCountBody body;
  for (const auto& dm : state())
    if (dm.type == ChannelType::groupChat && dm_ext::isOwnerOrAdmin(dm)) body.channelIds.push_back(dm.channelId);
  if (body.channelIds.empty()) co_return;
  try {
    const api::DmApi api(dal::dio());
    auto result = co_await api.getGroupApplyCount(body);
    if (!token) co_return;
    if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
    if (result.data)
      for (const auto& [id, count] : result.data->counts)
        if (const auto* dm = state().find(id)) {
          DmChannelStruct changed = *dm;
          changed.applyCount = count;
          mutableState().put(std::move(changed));
        }
  } catch (const std::exception& e) {
    // Logged and not raised, because fetch starts this without awaiting it.
    log::error(std::string("getGroupApplyCount error: ") + e.what());
  }
  if (token) notifyListeners();
}

void Dms::getGroupCallInfo() {
  try {
    const auto& inCall = storeLinks().isDmInCall;
    const auto& fetchUsers = storeLinks().fetchMediaUsers;
    // Both links are needed: one tells whether a group has a call, the other loads its users.
    if (!inCall || !fetchUsers) return;
    for (const auto& dm : state())
      if (dm.type == ChannelType::groupChat && inCall(dm.channelId)) fetchUsers(dm.channelId);
  } catch (const std::exception& e) {
    log::error(std::string("getGroupCallInfo error: ") + e.what());
  }
}

// Makes sure the conversation is in the list, asking the service just when it is missing.
QCoro::Task<> Dms::activeDmByChannelId(std::string channelId, bool top) {
  auto link = ref().keepAlive();
  try {
    if (!state().contains(channelId)) {
      const api::DmApi api(dal::dio());
      api::GetDirectMessageResult result = co_await toastError(api.getDmChannelById(channelId));
      // Converted before result is moved into the next call.
      DmChannelStruct channel = DmChannelStruct::fromHttpResult(result);
      co_await preStoreDirectMessageData(channelId, std::move(result));
      updateChannel(std::move(channel));
    }
    // Has to follow the insertion, since setLastUpdateTime ignores a conversation the list does
    // not hold.
    if (top) setLastUpdateTime(channelId);
  } catch (...) {
    link.close();
    throw;
  }
  link.close();
}

QCoro::Task<> Dms::closeDm(std::string channelId) {
  return heldUntilDone(ref().keepAlive(), closeDmHeld(std::move(channelId)));
}

QCoro::Task<> Dms::closeDmHeld(std::string channelId) {
  const auto* dm = state().find(channelId);
  if (!dm) co_return;
  api::PatchDirectMessageArgs args;
  // The favorite flag is cleared in the same request that hides the conversation.
  args.flags = models::dmFlagsRemove(models::DmFlags::favorited, dm->flags);
  args.hide = 1;
  const api::DmApi api(dal::dio());
  co_await toastFailure(api.patchDirectMessage(channelId, args));
  // Awaited before _remove, which drops the read state of the channel. A refusal above ends the
  // method earlier, and the conversation stays.
  co_await ref().container().notifier(readStateProvider(channelId)).clearReadState();
  _remove(channelId);
}

QCoro::Task<> Dms::favorite(std::string channelId, bool pin) {
  return heldUntilDone(ref().keepAlive(), favoriteHeld(std::move(channelId), pin));
}

QCoro::Task<> Dms::favoriteHeld(std::string channelId, bool pin) {
  const auto* dm = state().find(channelId);
  if (!dm) co_return;
  // A copy, because dm points into the list and may no longer be valid after the wait.
  DmChannelStruct changed = *dm;  // the record read before the call
  changed.flags = pin ? models::dmFlagsAdd(models::DmFlags::favorited, dm->flags)
                      : models::dmFlagsRemove(models::DmFlags::favorited, dm->flags);
  api::PatchDirectMessageArgs args;
  args.flags = changed.flags;
  const api::DmApi api(dal::dio());
  co_await toastFailure(api.patchDirectMessage(channelId, args));
  // updateChannel keeps the later activity time, so one raised during the request is not set back
  // by this copy.
  updateChannel(std::move(changed));
  toast(pin ? l10n::tr().topSuccessfully() : l10n::tr().unfavorite());
}

QCoro::Task<> Dms::deleteChannel(std::string channelId) {
  return heldUntilDone(ref().keepAlive(), deleteChannelHeld(std::move(channelId)));
}

// Removes the conversation locally without a request to the service.
QCoro::Task<> Dms::deleteChannelHeld(std::string channelId) {
  if (channelIsDisplayed(std::nullopt, QString::fromStdString(channelId))) {
    GlobalEvents::instance().fire<GlobalEventBackHome>();
    // Half a second lies between leaving the displayed conversation and removing its data, which
    // gives its page time to close.
    co_await QCoro::sleepFor(std::chrono::milliseconds(500));
  }
  deleteChannelById(channelId);
  if (const auto& hangUp = storeLinks().hangUpIfCurrentRoom) hangUp(channelId);
}

void Dms::deleteChannelById(const std::string& channelId) {
  if (state().contains(channelId)) _remove(channelId);
}

QCoro::Task<> Dms::deleteAndClearHistory(std::string channelId) {
  return heldUntilDone(ref().keepAlive(), deleteAndClearHistoryHeld(std::move(channelId)));
}

// An encrypted conversation has its own delete call; other kinds, and ids the list does not hold,
// are patched with initMess. A failure of either is raised before anything local is removed.
QCoro::Task<> Dms::deleteAndClearHistoryHeld(std::string channelId) {
  const auto* dm = state().find(channelId);
  const api::DmApi api(dal::dio());
  if (dm && dm->type == ChannelType::crypto) {
    co_await toastError(api.securityDelete(channelId));
  } else {
    api::PatchDirectMessageArgs args;
    args.initMess = true;
    co_await toastFailure(api.patchDirectMessage(channelId, args));
  }
  _remove(channelId);
}

// Searches the messages stored on this device, one page of kSearchPageSize at a time; the service
// is not asked.
QCoro::Task<std::vector<models::MessagePtr>> Dms::searchMessage(std::string text, int page) {
  co_return co_await db::currentDatabase().messageDao().searchContent(std::move(text), loggedInUserId(), page,
                                                                      kSearchPageSize);
}

// A snapshot of the people with a direct conversation, in list order. Users not loaded, deleted or
// blocked are left out.
std::vector<models::UserStruct> Dms::dmUserList() {
  auto& container = ref().container();
  std::vector<models::UserStruct> out;
  for (const auto& dm : state()) {
    if (dm.type != ChannelType::directMessage) continue;
    const auto& user = container.read(userProvider(dm.recipient));
    if (!user || user->accountDeleted) continue;
    if (container.read(isBlockedProvider(user->userId))) continue;
    out.push_back(*user);
  }
  return out;
}

// An encrypted conversation with a known recipient is exchanged for the channel the resolver gives
// for that user; other ids come back unchanged, without calling the resolver.
QCoro::Task<std::string> resolveDirectMessageCallChannelId(
    std::string channelId, std::optional<DmChannelStruct> dm,
    std::function<QCoro::Task<std::string>(std::string userId)> resolver) {
  if (dm && dm->type == ChannelType::crypto && !dm->recipient.empty()) co_return co_await resolver(dm->recipient);
  co_return channelId;
}

void web_dm_navigator::openByChannelId(provider::Container& container, const std::string& channelId) {
  // Raised before opening, so the conversation moves up in the list even when no open link is set.
  container.notifier(dmsProvider).setLastUpdateTime(channelId);
  if (const auto& open = storeLinks().openChannel) open(channelId);
}

// If the conversation can't be found or created, the exception passes to the caller and nothing is
// opened.
QCoro::Task<> web_dm_navigator::openByUserId(provider::Container& container, std::string userId) {
  const std::string id = co_await container.notifier(dmsProvider).activeDirectMessage(std::move(userId));
  if (const auto& open = storeLinks().openChannel) open(id);
}

}  // namespace korvella::bl
