/*
 * Keeps one channel's overwrites in memory and in the local database, starting from the preloaded
 * rows. Updates and deletions build a new map and pass it to change(), which sets the state and
 * tells the community's revision counter; the database is written separately. An edit by the user
 * goes to the service first and then takes the same path as any other update.
 */
#include "business_layer/src/providers/community/overwrites.h"

#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/community/channels.h"
#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/channels_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::NotifierFamily<Overwrites, std::string> overwritesProvider{"overwritesProvider",
                                                                          provider::Lifetime::autoDispose};

const provider::NotifierFamily<OverwritesRevision, std::string> overwritesRevisionProvider{
    "overwritesRevisionProvider", provider::Lifetime::autoDispose};

namespace {
db::ChannelOverwriteDao& overwriteDao() { return db::currentDatabase().channelOverwriteDao(); }
}  // namespace

Overwrites::State Overwrites::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  // A channel with no preloaded entry starts empty; if an id came twice, the later row would win.
  State map;
  if (const auto* stored = db::Preloader::channelOverwrites.find(channelId_))
    for (const auto& o : *stored) map.insertOrAssign(o.id, o);
  return map;
}

void Overwrites::change(State next) {
  // An equal map stops here, so neither watchers nor the revision react to an update that changes
  // nothing.
  if (next == state()) return;
  setState(std::move(next));
  auto& c = ref().container();
  if (!c.exists(channelsProvider)) return;  // no channel list can depend on it yet
  // The state is already set by now, so whoever reacts to the bump reads the new overwrites. The
  // revision is only bumped if it exists, since creating one would serve no watcher.
  if (const auto* channel = c.read(channelsProvider).find(channelId_))
    if (const auto revision = overwritesRevisionProvider((*channel)->communityId); c.exists(revision))
      c.notifier(revision).bump();
}

void Overwrites::updateOverwrites(const State& overwrites) {
  State next = state();
  for (const auto& [id, o] : overwrites) next.insertOrAssign(id, o);
  change(std::move(next));
  // Runs even when change() found nothing new, so the given rows are stored either way.
  insertOverwrites(overwrites);
}

void Overwrites::insertOverwrites(const State& overwrites) {
  if (overwrites.empty()) return;
  std::vector<models::ChannelOverwrite> rows;
  rows.reserve(overwrites.size());
  for (const auto& [id, o] : overwrites) rows.push_back(o);
  overwriteDao().insertChannelOverwrites(std::move(rows));
}

void Overwrites::updateOverwrite(const models::ChannelOverwrite& overwrite) {
  // An equal overwrite skips the database write as well as the state change.
  if (const auto* held = state().find(overwrite.id); held && *held == overwrite) return;
  State next = state();
  next.insertOrAssign(overwrite.id, overwrite);
  change(std::move(next));
  overwriteDao().insertChannelOverwrite(overwrite);
}

void Overwrites::deleteOverwrite(const std::string& id) {
  State next;
  // For an id that is not held, the copy equals the state and change() does nothing, but the
  // database deletion is still issued.
  for (const auto& [key, o] : state())
    if (key != id) next.insertOrAssign(key, o);
  change(std::move(next));
  overwriteDao().deleteChannelOverwrite(id, channelId_);
}

void Overwrites::deleteThis() {
  // Must come before the state is emptied, because the ids to delete are read from it.
  for (const auto& [id, o] : state()) overwriteDao().deleteChannelOverwrite(id, channelId_);
  change(State());
  // Cleared before the invalidation: build() reads these preloaded rows and would otherwise bring
  // the deleted overwrites back.
  if (auto* preloaded = db::Preloader::channelOverwrites.find(channelId_)) preloaded->clear();
  ref().invalidateSelf();
}

QCoro::Task<> Overwrites::userUpdateOverwrite(models::ChannelOverwrite overwrite) {
  api::PutOverwriteBody body;
  body.relateId = overwrite.id;
  body.isUser = overwrite.isUser;
  // The permission bits are sent as decimal text, so 1024 goes out as "1024".
  body.allow = std::to_string(overwrite.allow);
  body.deny = std::to_string(overwrite.deny);
  const api::ChannelApi api(dal::dio());
  co_await dal::maybeErrorWithoutData(api.putOverwrite(channelId_, body));
  // Reached only if the request did not throw, so a refusal touches neither state nor database.
  updateOverwrite(overwrite);
}

GroupedOverwrites OverwritesSelector::groupByType(const models::ChannelOverwrites& overwrites) {
  GroupedOverwrites out;
  // Each overwrite lands in exactly one group, and both groups keep the map's iteration order.
  for (const auto& [id, o] : overwrites) (o.isUser ? out.users : out.roles).push_back(o);
  return out;
}

}  // namespace korvella::bl
