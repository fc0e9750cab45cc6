// Calls from the helpers into stores that are set up later (community,
// conversations, messages). Each slot is a plain function the owning store
// fills at set-up; until then the default stated beside it answers, so a
// helper called early degrades to "not known" instead of failing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/dm_channel.h"

namespace korvella::bl {

struct StoreLinks {
  // Community channel by id from the community state's channel map.
  // Default: none (every id reads as "not a community channel").
  std::function<models::ChannelPtr(const std::string& channelId)> channelOf;
  // Direct-message or group conversation by id from the conversation list.
  // Default: none.
  std::function<std::optional<models::DmChannelStruct>(const std::string& channelId)> dmChannelOf;

  using CleanupId = std::uint64_t;
  // Per-channel clean-up run when a channel's state is dropped (leaving a
  // community, deleting a channel). Returns an id for removeChannelCleanup.
  CleanupId addChannelCleanup(std::function<void(const std::string& channelId)> cleanup);
  void removeChannelCleanup(CleanupId id);
  // Runs every registered clean-up, in registration order, for `channelId`.
  // A clean-up may add or remove clean-ups; those take effect next time.
  void runChannelCleanups(const std::string& channelId) const;

  // Puts every slot back to its default and drops the clean-ups (tests, sign-out).
  void reset();

 private:
  struct Cleanup {
    CleanupId id;
    std::function<void(const std::string&)> fn;
  };
  std::vector<Cleanup> cleanups_;
  CleanupId lastId_ = 0;
};

// The one process-wide set of links.
StoreLinks& storeLinks();

// The slots with their defaults applied.
models::ChannelPtr channelOf(const std::string& channelId);
std::optional<models::DmChannelStruct> dmChannelOf(const std::string& channelId);

}  // namespace korvella::bl
