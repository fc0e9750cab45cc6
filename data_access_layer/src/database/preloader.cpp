/*
 * Reads the signed-in user's stored data into static holders through the DAOs of one database, one
 * awaited query after another, with a single failure path that empties them all. Two holders carry
 * an index of their own: overwrites are grouped by channel as they are added, and users get a hash
 * table at the first look-up after a change. Masked nicknames take another route: a successful
 * preload schedules their loading for anonymous group chats, and their source posts jobs to
 * whichever database is current.
 */
#include "data_access_layer/src/database/preloader.h"

#include <QtCore/QTimer>

#include <future>

#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/channels_dao.h"
#include "data_access_layer/src/database/dao/communities_dao.h"
#include "data_access_layer/src/database/dao/dm_channels_dao.h"
#include "data_access_layer/src/database/dao/user_random_nickname_dao.h"
#include "data_access_layer/src/database/dao/users_dao.h"
#include "extensions/src/logger.h"

namespace korvella::db {

void OverwritesByChannel::add(const models::ChannelOverwrite& overwrite) {
  // The size is taken before the entry is appended, so it is the position a new channel will get.
  // Adding overwrites for channels A, B, A leaves A at 0 with two overwrites and B at 1 with one.
  auto [it, inserted] = index_.try_emplace(overwrite.channelId, entries_.size());
  if (inserted) entries_.emplace_back(overwrite.channelId, std::vector<models::ChannelOverwrite>{});
  entries_[it->second].second.push_back(overwrite);
}

// The pointer leads into entries_, so adding an overwrite for a new channel may invalidate it.
std::vector<models::ChannelOverwrite>* OverwritesByChannel::find(const std::string& channelId) {
  auto it = index_.find(channelId);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

const std::vector<models::ChannelOverwrite>* OverwritesByChannel::find(const std::string& channelId) const {
  auto it = index_.find(channelId);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

PreloadedUsers& PreloadedUsers::operator=(std::vector<models::UserStruct> users) {
  users_ = std::move(users);
  changed();
  return *this;
}

PreloadedUsers& PreloadedUsers::operator=(std::initializer_list<models::UserStruct> users) {
  return *this = std::vector<models::UserStruct>(users);
}

void PreloadedUsers::push_back(models::UserStruct user) {
  users_.push_back(std::move(user));
  changed();
}

void PreloadedUsers::resize(size_t count) {
  users_.resize(count);
  changed();
}

void PreloadedUsers::clear() {
  users_.clear();
  changed();
}

// Every change to users_ must end here, because slots_ holds positions in it. With no index built
// the call costs one test, so a run of push_back stays cheap.
void PreloadedUsers::changed() {
  if (!indexed_) return;
  slots_ = {};
  indexed_ = false;
}

// Builds the index in mutable members although it is const, so even look-ups must stay on one
// thread. The result points into users_ and lasts only until the next change.
const models::UserStruct* PreloadedUsers::findOnly(const std::string& userId) const {
  const auto hashOf = [](const std::string& id) { return std::hash<std::string>{}(id); };
  if (!indexed_) {
    // A power of two at least twice the number of users: 20 users give 64 slots, none give 16. The
    // power of two lets a mask wrap the probe, and the free half guarantees that every probe ends.
    size_t count = 16;
    while (count < users_.size() * 2) count *= 2;
    slots_.assign(count, 0);
    for (uint32_t i = 0; i < users_.size(); ++i) {
      for (size_t at = hashOf(users_[i].userId) & (count - 1);; at = (at + 1) & (count - 1)) {
        uint32_t& slot = slots_[at];
        if (slot == 0) {
          slot = i + 1;
          break;
        }
        if (users_[(slot & ~kSeveral) - 1].userId == users_[i].userId) {
          // A repeated id takes no second slot; the flag marks the one it has. If the users at
          // positions 0 and 2 share an id, its slot holds 0x80000001.
          slot |= kSeveral;
          break;
        }
      }
    }
    indexed_ = true;
  }
  const size_t mask = slots_.size() - 1;
  // A free slot proves the id absent, since slots are never freed one by one.
  for (size_t at = hashOf(userId) & mask; slots_[at] != 0; at = (at + 1) & mask) {
    const models::UserStruct& user = users_[(slots_[at] & ~kSeveral) - 1];
    if (user.userId == userId) return (slots_[at] & kSeveral) ? nullptr : &user;
  }
  return nullptr;
}

void Preloader::clearHolders() {
  communities = {};
  channels = {};
  channelOverwrites = {};
  roles = {};
  dmChannels = {};
  users = {};
  drafts = {};
}

QCoro::Task<> Preloader::preload() { return preloadFrom(currentDatabasePointer()); }

QCoro::Task<> Preloader::preloadFrom(std::shared_ptr<AppDatabase> database) {
  bool failed = false;
  std::string failure;
  try {
    // Sends a null database down the same path as a failed read.
    if (!database) throw NoCurrentDatabaseError();
    communities = co_await database->communitiesDao().getCommunities();
    channels = co_await database->channelsDao().getChannels();
    const std::vector<models::ChannelOverwrite> overwrites =
        co_await database->channelOverwriteDao().getChannelOverwrites();
    // Grouped in a fresh object, because adding to the holder would keep the previous preload's
    // overwrites.
    OverwritesByChannel grouped;
    for (const auto& o : overwrites) grouped.add(o);
    channelOverwrites = std::move(grouped);
    roles = co_await database->rolesDao().getRoles();
    dmChannels = co_await database->dmChannelsDao().getChannels();
    users = co_await database->usersDao().getUsers();

    std::vector<std::string> keys;
    // Each channel has two possible draft keys, its id and the id after "rt-"; keys without a
    // stored draft get no entry.
    keys.reserve(dmChannels.size() * 2);
    for (const auto& dm : dmChannels) {
      keys.push_back(dm.channelId);
      keys.push_back("rt-" + dm.channelId);
    }
    const std::vector<Draft> found = co_await database->draftDao().getDraftsByKeys(std::move(keys));
    std::unordered_map<std::string, Draft> byKey;
    for (const auto& draft : found) byKey.insert_or_assign(draft.key, draft);
    drafts = std::move(byKey);
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  } catch (...) {
    failed = true;
    failure = "unknown error";
  }
  if (failed) {
    clearHolders();
    log::error("Failed to preload data: " + failure);
    co_return;
  }

  for (const auto& dm : dmChannels) {
    if (dm.type != models::ChannelType::groupChat || !dm.isAnonymous) continue;
    // Started, not awaited: the load runs on a later turn of the loop.
    QTimer::singleShot(0, [id = dm.channelId] {
      // The hook is looked up when the timer fires, not when it is set. The id is captured by
      // value because dmChannels may have been replaced by then.
      if (loadRandomNicknames) {
        loadRandomNicknames(id);
      } else {
        randomNicknames().loadRandomNicknames(id);
      }
    });
  }

  log::info("Preloaded data: " + std::to_string(communities.size()) + " communities, " +
            std::to_string(channels.size()) + " channels, " + std::to_string(roles.size()) + " roles, " +
            std::to_string(dmChannels.size()) + " dmChannels, " + std::to_string(users.size()) + " users");
}

models::RandomNicknames& Preloader::randomNicknames() {
  static models::RandomNicknames names(randomNicknameSource());
  return names;
}

std::shared_ptr<models::RandomNicknameSource> Preloader::randomNicknameSource() {
  static const std::shared_ptr<models::RandomNicknameSource> source = std::make_shared<CurrentDatabaseNicknameSource>();
  return source;
}

namespace {

// Fulfils the promise with an error when the job is dropped unrun (the
// database refused it while closing), so the waiting caller never hangs.
struct NicknameReadPromise {
  std::promise<std::map<std::string, std::string>> promise;
  bool settled = false;
  ~NicknameReadPromise() {
    // Setting a promise twice throws, which in a destructor would end the process; settled
    // prevents that.
    if (!settled) promise.set_exception(std::make_exception_ptr(SqlError("The database is closed")));
  }
};

}  // namespace

std::map<std::string, std::string> CurrentDatabaseNicknameSource::getCommunityNicknames(const std::string& communityId) {
  auto database = currentDatabasePointer();
  if (!database) throw NoCurrentDatabaseError();
  auto pending = std::make_shared<NicknameReadPromise>();
  auto result = pending->promise.get_future();
  database->sql().post(
      [pending, communityId](Connection& c) {
        try {
          pending->promise.set_value(UserRandomNicknameDao::readNicknames(c, communityId));
        } catch (...) {
          pending->promise.set_exception(std::current_exception());
        }
        pending->settled = true;
      },
      "reading masked nicknames");
  // Leaves the job as the only owner. Were this reference kept, dropping the job would not run the
  // destructor, and get() below would wait forever.
  pending.reset();
  // Rethrows here whatever the read threw on the worker.
  return result.get();
}

void CurrentDatabaseNicknameSource::insertName(const std::string& communityId, const std::string& userId,
                                               const std::string& name) {
  auto database = currentDatabasePointer();
  if (!database) throw NoCurrentDatabaseError();
  // Built before posting, since the caller's strings may be gone when the job runs.
  auto statement = std::make_shared<SqlStatement>(UserRandomNicknameDao::insertNameStatement(communityId, userId, name));
  database->sql().post([statement](Connection& c) { c.execute(*statement); }, "storing a masked nickname");
}

}  // namespace korvella::db
