// The start-up read of the signed-in user's stored communities, channels,
// overwrites, roles, direct-message channels, users and direct-message
// drafts into process-wide holders, from which the state objects build their
// first values. Also the database side of the masked-nickname map.
//
// The holders live on the UI thread and are replaced as a whole by each
// preload; after a failed one every holder is empty, so no holder ever mixes
// two users' data.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/channel_mapper.h"
#include "data_access_layer/src/database/mapper/community_mapper.h"
#include "data_access_layer/src/database/mapper/dm_channel_mapper.h"
#include "data_access_layer/src/database/mapper/user_mapper.h"
#include "data_access_layer/src/models/identifiers.h"

namespace korvella::db {

class AppDatabase;

// Overwrites grouped by channel id, in the order the ids first occur. Readers
// may change a channel's list in place.
class OverwritesByChannel {
 public:
  using Entry = std::pair<std::string, std::vector<models::ChannelOverwrite>>;

  void add(const models::ChannelOverwrite& overwrite);
  // The channel's list, or null when it has none.
  std::vector<models::ChannelOverwrite>* find(const std::string& channelId);
  const std::vector<models::ChannelOverwrite>* find(const std::string& channelId) const;
  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

// The preloaded users, found by id. Replaced and grown as a vector is; the id
// index is made at the first look-up after a change, so that a store built
// for each of thousands of users does not scan them all.
class PreloadedUsers {
 public:
  PreloadedUsers() = default;
  PreloadedUsers(const PreloadedUsers&) = delete;
  PreloadedUsers& operator=(const PreloadedUsers&) = delete;
  PreloadedUsers& operator=(std::vector<models::UserStruct> users);
  PreloadedUsers& operator=(std::initializer_list<models::UserStruct> users);

  void push_back(models::UserStruct user);
  void reserve(size_t count) { users_.reserve(count); }
  void resize(size_t count);
  void clear();
  size_t size() const { return users_.size(); }
  bool empty() const { return users_.empty(); }
  std::vector<models::UserStruct>::const_iterator begin() const { return users_.begin(); }
  std::vector<models::UserStruct>::const_iterator end() const { return users_.end(); }

  // The record of `userId` when exactly one has that id; null otherwise.
  const models::UserStruct* findOnly(const std::string& userId) const;

 private:
  std::vector<models::UserStruct> users_;
  // Open addressing by the id's hash: a slot holds a position + 1 (0: free), with kSeveral set when more than
  // one record has that id. Four bytes a slot, at most half of them used; valid while indexed_.
  mutable std::vector<uint32_t> slots_;
  mutable bool indexed_ = false;
  void changed();
  static constexpr uint32_t kSeveral = 0x80000000u;
};

class Preloader {
 public:
  static inline std::vector<models::CommunityStruct> communities;
  static inline std::vector<models::ChannelPtr> channels;
  static inline OverwritesByChannel channelOverwrites;
  static inline std::vector<models::RolePtr> roles;
  static inline std::vector<models::DmChannelStruct> dmChannels;
  static inline PreloadedUsers users;
  static inline std::unordered_map<std::string, Draft> drafts;

  // Fills the holders from the current database. Never fails: on any error
  // every holder is emptied and "Failed to preload data: ..." is logged.
  static QCoro::Task<> preload();
  // The same over a given database; null takes the failure path.
  static QCoro::Task<> preloadFrom(std::shared_ptr<AppDatabase> database);

  // Starts loading one scope's masked names into the process-wide map on a
  // later turn of the event loop. Replaceable (tests); empty means
  // randomNicknames().loadRandomNicknames.
  static inline std::function<void(const std::string&)> loadRandomNicknames;
  // The process-wide masked-nickname map, backed by randomNicknameSource().
  static models::RandomNicknames& randomNicknames();
  // `user_random_nickname` of whichever database is current at each call.
  static std::shared_ptr<models::RandomNicknameSource> randomNicknameSource();

 private:
  static void clearHolders();
};

// A RandomNicknameSource over the current database. getCommunityNicknames
// blocks the caller until the worker has read the rows; insertName queues the
// write and returns (a failure is logged). Both throw NoCurrentDatabaseError
// when no database is open.
class CurrentDatabaseNicknameSource : public models::RandomNicknameSource {
 public:
  std::map<std::string, std::string> getCommunityNicknames(const std::string& communityId) override;
  void insertName(const std::string& communityId, const std::string& userId, const std::string& name) override;
};

}  // namespace korvella::db
