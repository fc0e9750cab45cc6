/*
 * Builds and updates the command lists behind three provider families, keeping a copy of each list
 * in the provider storage. A build first waits for that storage, tries to restore its row, and
 * then registers an observer that writes later values back. Quick commands and community commands
 * fall back on or go to the server, while recent commands live from the stored row alone. The
 * first two also listen for global events until they are disposed. Coroutines take a mounted token
 * before their first wait and test it before touching the notifier again.
 */
#include "business_layer/src/providers/im/channel/bot_commands.h"

#include <algorithm>
#include <set>

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

using Json = nlohmann::ordered_json;

const provider::AsyncNotifierFamily<QuickCommand, std::string> quickCommandProvider{"quickCommandProvider"};
const provider::AsyncNotifierFamily<CommunityCommands, std::string> communityCommandsProvider{
    "communityCommandsProvider"};
const provider::AsyncNotifierFamily<RecentCommands, std::string> recentCommandsProvider{"recentCommandsProvider"};

namespace {

// Shared by the quick commands of all communities and written into each row as its destroy key. A
// row saved under "0" no longer matches once the count is 1, and restoreRow then removes it.
int64_t g_quickCommandVersion = 0;

constexpr std::chrono::seconds kCommandsKept{300};
// Recent commands are kept for 172,800 seconds, which is 48 hours, against five minutes for the
// two lists that the server can supply again.
constexpr std::chrono::seconds kRecentKept{172800};

// Turns a server answer into its value or an exception. The status is tested first, so a refusal
// carries the server's own message and code even when the data is missing too.
template <class T>
T unwrapped(dal::HttpResult<T> result) {
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  if (!result.data) throw dal::HttpResultMissingDataError();
  return std::move(*result.data);
}

// Joins ids for a request parameter: "a" and "b" give "a,b", and an empty list gives an empty
// string.
std::string joined(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
  return out;
}

// The stored row when it is current (same version, not expired) and decodes.
template <class T, class Decode>
QCoro::Task<std::optional<T>> restoreRow(StoragePtr storage, std::string key, std::optional<std::string> destroyKey,
                                         Decode decode) {
  if (!storage) co_return std::nullopt;
  std::optional<provider::StoredState> row;
  try {
    row = co_await storage->read(key);
  } catch (const std::exception& e) {
    // A failed read counts as no row, so the build goes on without the stored copy.
    log::info(std::string("persist read failed: ") + e.what());
  }
  if (!row) co_return std::nullopt;
  // Two absent destroy keys match, but an absent one never matches a present one. A row expiring
  // at 1000 is still used at 1000 and removed at 1001.
  if (row->destroyKey != destroyKey || row->expireAt < storage->nowMs()) {
    co_await provider::detail::persistRemove(storage, key);
    co_return std::nullopt;
  }
  try {
    co_return decode(row->json);
  } catch (const std::exception& e) {
    log::info(std::string("persist decode failed: ") + e.what());
    co_return std::nullopt;
  }
}

// Writes each new data value of `self`; an error deletes the row.
template <class P, class Encode, class Options>
void writeEachValue(provider::Ref& ref, const P& self, StoragePtr storage, std::string key, Encode encode,
                    Options options) {
  if (!storage) return;
  using V = typename std::remove_cvref_t<decltype(provider::toInstance(self))>::Value;
  // The observer owns copies of all it needs, since it runs long after this function has returned.
  // options is called for each write, so the row gets the version valid at that moment and not the
  // one from the build.
  ref.observe(self, [storage, key, encode, options](const V*, const V& next) {
    // A loading state can still carry the previous value, which must not be stored again as if it
    // were new.
    if (next.isLoading()) return;
    if (next.hasError()) {
      (void)provider::detail::persistRemove(storage, key);
      return;
    }
    (void)provider::detail::persistWrite(storage, key, encode(next.value()), options());
  });
}

// A storage that fails to open becomes a null pointer. restoreRow and writeEachValue both accept
// that, so the lists still work but are not kept.
QCoro::Task<StoragePtr> storageOf(provider::Container& c) {
  try {
    co_return co_await provider::futureOf(c, storageProvider);
  } catch (const std::exception& e) {
    log::info(std::string("provider storage missing: ") + e.what());
    co_return StoragePtr{};
  }
}

// Throws on malformed text or entries; restoreRow catches that and treats the row as absent.
QuickCommandMap decodeQuickCommands(const std::string& text) {
  QuickCommandMap map;
  // This must be a named variable: items() refers into it, and a temporary in the loop header
  // could be gone before the first pass.
  const Json parsed = Json::parse(text);
  for (const auto& [channelId, list] : parsed.items()) {
    // Creates the entry before reading the commands, so a channel with an empty list survives the
    // round trip.
    auto& commands = map[channelId];
    for (const auto& c : list) commands.push_back(models::BotCommand::fromJson(c));
  }
  return map;
}

std::string encodeQuickCommands(const QuickCommandMap& map) {
  // Starting from an explicit object makes an empty map come out as "{}" and not as "null".
  Json out = Json::object();
  for (const auto& [channelId, list] : map) {
    Json array = Json::array();
    for (const auto& c : list) array.push_back(c.toJson());
    out[channelId] = std::move(array);
  }
  return out.dump();
}

template <class T>
std::vector<T> decodeList(const std::string& text) {
  std::vector<T> out;
  const Json parsed = Json::parse(text);
  for (const auto& e : parsed) out.push_back(T::fromJson(e));
  return out;
}

template <class T>
std::string encodeList(const std::vector<T>& list) {
  // As with the map, an empty list is written as "[]" and not as "null".
  Json out = Json::array();
  for (const auto& e : list) out.push_back(e.toJson());
  return out.dump();
}

}  // namespace

int64_t quickCommandVersion() { return g_quickCommandVersion; }

// ---- QuickCommand ----

QCoro::Task<QuickCommandMap> QuickCommand::build(provider::Ref& ref) {
  // Without a community there is nothing to load, so this returns before any storage, observer or
  // listener is involved.
  if (communityId_.empty()) co_return QuickCommandMap{};
  auto token = ref.mounted();
  const std::string key = "quick_command_" + communityId_;
  StoragePtr storage = co_await storageOf(ref.container());
  if (!token) co_return QuickCommandMap{};
  // The row is read once in the life of this notifier. The flag is set before the wait, so another
  // build starting meanwhile does not read it again.
  if (!restored_) {
    restored_ = true;
    auto restored =
        co_await restoreRow<QuickCommandMap>(storage, key, std::to_string(g_quickCommandVersion), decodeQuickCommands);
    if (!token) co_return QuickCommandMap{};
    if (restored && !held_) held_ = std::move(restored);
  }
  writeEachValue(ref, quickCommandProvider(communityId_), storage, key, encodeQuickCommands, [] {
    return provider::PersistOptions{std::to_string(g_quickCommandVersion), kCommandsKept};
  });
  // Remembers the last finished value, including one set by setChannelCommands, for the next build
  // of this notifier.
  ref.observe(quickCommandProvider(communityId_), [this](const auto*, const auto& next) {
    if (next.hasValue() && !next.isLoading()) held_ = next.value();
  });
  auto ready = GlobalEvents::instance().listen<GlobalEventReady>([this, token](const GlobalEventReady&) {
    if (token) this->ref().invalidateSelf();
  });
  auto quit = GlobalEvents::instance().listen<GlobalEventBotQuit>([this, token](const GlobalEventBotQuit& e) {
    if (token && e.communityId == communityId_) this->ref().invalidateSelf();
  });
  // The listeners capture this and are registered again by each build, so they have to be
  // cancelled on disposal. The lambda is mutable because cancel() is called on its own copies.
  ref.onDispose([ready, quit]() mutable {
    ready.cancel();
    quit.cancel();
  });
  // A held map, restored or from an earlier build, is the result as it stands; the server is asked
  // only when there is none.
  if (held_) co_return *held_;
  co_return co_await fetchFromServer(communityId_);
}

// Makes two requests: the first gives the command ids of each channel, the second the commands
// themselves. If A lists c1 and c2 and B lists c2, the second asks for "c1,c2" once; should the
// answer lack c1, A and B both end up with c2 alone.
QCoro::Task<QuickCommandMap> QuickCommand::fetchFromServer(std::string communityId) {
  const api::CommunityApi community(dal::dio());
  const models::CommunityCommands lists = unwrapped(co_await community.getCommunityCommands(communityId));
  std::vector<std::string> ids;
  // The set only filters repeats; ids keeps the order in which they were first met.
  std::set<std::string> seen;
  for (const auto& [channelId, commands] : lists.list)
    for (const auto& c : commands)
      if (seen.insert(c.commandId).second) ids.push_back(c.commandId);
  // With no ids the second request is skipped, and channels whose lists are empty do not appear in
  // the result.
  if (ids.empty()) co_return QuickCommandMap{};
  const api::BotApi bots(dal::openApiDio());
  std::map<std::string, models::BotCommand> byId;
  for (auto& c : unwrapped(co_await bots.getCommandList(joined(ids)))) byId.emplace(c.commandId, std::move(c));
  QuickCommandMap out;
  // Walks the first answer again, so each channel keeps its own order. Ids the second answer did
  // not return are left out, yet their channel still gets an entry.
  for (const auto& [channelId, commands] : lists.list) {
    auto& list = out[channelId];
    for (const auto& c : commands)
      if (auto it = byId.find(c.commandId); it != byId.end()) list.push_back(it->second);
  }
  co_return out;
}

void QuickCommand::invalidate(provider::Container& container, const std::string& communityId) {
  // Raised before the invalidation, so that a build it starts already compares stored rows with
  // the new version.
  ++g_quickCommandVersion;
  container.invalidate(quickCommandProvider(communityId));
}

QCoro::Task<> QuickCommand::setChannelCommands(std::string channelId, std::vector<models::BotCommand> commands) {
  auto token = ref().mounted();
  // Waits for the load to finish, so the change is applied to the complete map and the other
  // channels keep their commands.
  QuickCommandMap map = co_await provider::futureOf(ref().container(), quickCommandProvider(communityId_));
  if (!token) co_return;
  map[channelId] = std::move(commands);
  setData(std::move(map));
}

std::vector<models::BotCommand> QuickCommandSelector::channelOf(const QuickCommandMap& map,
                                                                const std::optional<std::string>& channelId) {
  if (!channelId) return {};
  // Uses find and not the index operator, because the map is const and an unknown channel should
  // simply give an empty list.
  auto it = map.find(*channelId);
  return it == map.end() ? std::vector<models::BotCommand>{} : it->second;
}

QCoro::Task<std::vector<models::BotCommand>> QuickCommandSelector::channel(provider::Container& container,
                                                                           std::string communityId,
                                                                           std::optional<std::string> channelId) {
  const QuickCommandMap map = co_await provider::futureOf(container, quickCommandProvider(std::move(communityId)));
  co_return channelOf(map, channelId);
}

// ---- CommunityCommands ----

bool checkCommandVisible(const models::BotCommand& command, bool isManager, bool isDm) {
  // An administrators command shows to a manager in a community but to nobody in a direct message,
  // while a directMessage command ignores the manager flag. The return after the switch hides a
  // value outside the listed scopes.
  switch (command.visibleLevel) {
    case models::BotCommandScope::all:
      return true;
    case models::BotCommandScope::administrators:
      return !isDm && isManager;
    case models::BotCommandScope::directMessage:
      return isDm;
    case models::BotCommandScope::community:
      return false;
  }
  return false;
}

QCoro::Task<std::vector<models::RobotListResult>> CommunityCommands::build(provider::Ref& ref) {
  using List = std::vector<models::RobotListResult>;
  // Direct messages have no community to ask about, so neither the storage nor the server is used
  // for them.
  if (isDm()) co_return List{};
  auto token = ref.mounted();
  const std::string key = "community_command_" + key_;
  StoragePtr storage = co_await storageOf(ref.container());
  if (!token) co_return List{};
  if (!restored_) {
    restored_ = true;
    auto restored = co_await restoreRow<List>(storage, key, std::nullopt, decodeList<models::RobotListResult>);
    if (!token) co_return List{};
    if (restored) setData(std::move(*restored));  // shown while the fetch runs
  }
  // Rows are written without a destroy key, matching the nullopt given to restoreRow above. The
  // two have to agree, or each stored row would be removed when it is next read.
  writeEachValue(ref, communityCommandsProvider(key_), storage, key, encodeList<models::RobotListResult>, [] {
    return provider::PersistOptions{std::nullopt, kCommandsKept};
  });
  auto ready = GlobalEvents::instance().listen<GlobalEventReady>([this, token](const GlobalEventReady&) {
    if (token) this->ref().invalidateSelf();
  });
  auto quit = GlobalEvents::instance().listen<GlobalEventBotQuit>([this, token](const GlobalEventBotQuit& e) {
    if (!token || e.communityId != key_) return;
    // The lambda takes its values as parameters because a coroutine copies those into its frame.
    // Captures would stay in the lambda object, which is gone after the first suspension.
    [](CommunityCommands* self, provider::MountedToken token, std::string botId) -> QCoro::Task<> {
      try {
        List list = co_await provider::futureOf(self->ref().container(), communityCommandsProvider(self->key_));
        if (!token) co_return;
        // Only the departed bot is dropped from the loaded list, without a new request.
        std::erase_if(list, [&](const models::RobotListResult& app) { return app.botId == botId; });
        self->setData(std::move(list));
      } catch (const std::exception& e) {
        // Nobody awaits this task, so a failure has to be caught and logged here.
        log::warning(std::string("bot quit: commands not updated: ") + e.what());
      }
    }(this, token, e.botId);
  });
  ref.onDispose([ready, quit]() mutable {
    ready.cancel();
    quit.cancel();
  });
  co_return co_await fetchData(key_);
}

QCoro::Task<std::vector<models::RobotListResult>> CommunityCommands::fetchData(std::string communityId) {
  using List = std::vector<models::RobotListResult>;
  auto& container = ref().container();
  const api::BotApi mainBots(dal::dio());
  const auto added = unwrapped(co_await mainBots.getAddedApp(communityId));
  // A community without added apps needs no store lookup and no permission.
  if (added.empty()) co_return List{};
  try {
    std::vector<std::string> ids;
    for (const auto& a : added) ids.push_back(a.appid);
    const api::BotApi bots(dal::openApiDio());
    List apps = unwrapped(co_await bots.getAppStoreApps(joined(ids)));
    // The permission is read at this moment and not watched, so the filtered lists reflect the
    // rights held when the fetch ran.
    const uint64_t bits = container.read(permissionProvider(PermissionKey{std::nullopt, communityId}));
    const bool manager = (bits & PermissionX::manageCommunity) != 0;
    List out;
    for (auto& app : apps) {
      // Apps in any other status are left out together with their commands.
      if (app.status != models::BotStatus::normal) continue;
      std::vector<models::BotCommand> visible;
      // value_or on the named app yields a copy, so moving commands out of it does not disturb
      // app. The false says this is a community, which hides directMessage commands.
      for (auto& c : app.commands.value_or(std::vector<models::BotCommand>{}))
        if (bl::checkCommandVisible(c, manager, false)) visible.push_back(std::move(c));
      // An app none of whose commands are visible stays in the list, with an empty command list.
      app.commands = std::move(visible);
      out.push_back(std::move(app));
    }
    co_return out;
  } catch (const std::exception& e) {
    log::error(std::string("CommunityCommands error: ") + e.what());
    // Thrown on after logging so that the provider ends in an error state, on which writeEachValue
    // deletes the stored row.
    throw;
  }
}

std::vector<models::BotCommand> CommunityCommandsSelector::botCommands(provider::Container& container,
                                                                       const std::string& communityId,
                                                                       const std::string& botId) {
  const auto& value = container.read(communityCommandsProvider(communityId));
  if (!value.hasValue()) return {};
  for (const auto& app : *value.valueOrNull())
    if (app.botId == botId) return app.commands.value_or(std::vector<models::BotCommand>{});
  return {};
}

// ---- RecentCommands ----

RecentCommandList withRecentCommand(RecentCommandList list, models::RecentCommand command) {
  // Dropping the older entry first keeps a repeat from pushing anything out: a, b, c becomes b, a,
  // c when b runs again. A new command on a full list of six removes the last one.
  std::erase_if(list, [&](const models::RecentCommand& c) { return c.commandId == command.commandId; });
  list.insert(list.begin(), std::move(command));
  if (list.size() > RecentCommands::kMax) list.resize(RecentCommands::kMax);
  return list;
}

QCoro::Task<RecentCommandList> RecentCommands::build(provider::Ref& ref) {
  auto token = ref.mounted();
  // channel_feature_links.cpp builds this same key to delete the row, so the prefix must change in
  // both places.
  const std::string key = "recentCommands_" + key_;
  StoragePtr storage = co_await storageOf(ref.container());
  if (!token) co_return RecentCommandList{};
  // There is no server copy of this list; when the row is missing, expired or unreadable it starts
  // empty.
  auto restored = co_await restoreRow<RecentCommandList>(storage, key, std::nullopt, decodeList<models::RecentCommand>);
  if (!token) co_return RecentCommandList{};
  writeEachValue(ref, recentCommandsProvider(key_), storage, key, encodeList<models::RecentCommand>, [] {
    return provider::PersistOptions{std::nullopt, kRecentKept};
  });
  co_return restored.value_or(RecentCommandList{});
}

QCoro::Task<> RecentCommands::add(std::string commandId, std::string appId) {
  auto token = ref().mounted();
  // Waits for the restored list first, since adding to an unloaded one would lose the earlier
  // entries.
  RecentCommandList list = co_await provider::futureOf(ref().container(), recentCommandsProvider(key_));
  if (!token) co_return;
  setData(withRecentCommand(std::move(list), models::RecentCommand{std::move(commandId), std::move(appId)}));
}

void RecentCommands::deleteAll() { setData(RecentCommandList{}); }

}  // namespace korvella::bl
