// One drag-and-drop move in a community's channel list turned into new positions and parents: applied to
// the channel store at once and sent in one batch request. A refused batch puts the moved channels back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

#include "business_layer/src/providers/community/channels.h"
#include "data_access_layer/src/models/channel.h"
#include "provider/src/provider.h"

namespace korvella::app::channel_settings {

using ChannelList = std::vector<models::ChannelPtr>;
using Json = nlohmann::ordered_json;

// The channels sharing one position sequence with channels of `type`: voice; text, forum, announcement and
// link; or categories. Other types share none.
enum class PositionGroup { none, voice, textLike, category };
PositionGroup positionGroupOf(models::ChannelType type);

// One member of a renumbered sequence; categories carry no parent.
struct PositionEntry {
  std::string channelId;
  int64_t position = 0;
  std::optional<std::string> parentId;
  bool operator==(const PositionEntry&) const = default;
};

struct ChannelChangeSet {
  std::vector<PositionEntry> payload;  // every member of the renumbered sequence, in display order
  ChannelList changed;                 // stored records with the new parent and position, only where they differ
  ChannelList before;                  // the stored records those replace, to put back after a refusal
  // {"channels": [{"channel_id", "position", "parent_id"}, ...]}
  Json body() const;
};

class ChannelReorderUtils {
 public:
  // ---- pure steps (no state read or written) ----
  // Rows of `group` in list order numbered 0..n-1, each keeping the parent it has in the list.
  static ChannelChangeSet collectChannelChanges(const ChannelList& list, PositionGroup group,
                                                const bl::ChannelsMap& stored);
  // Every row numbered 0..n-1; categories only carry a position.
  static ChannelChangeSet collectCategoryChanges(const ChannelList& list, const bl::ChannelsMap& stored);
  // Null when the move changes nothing or names rows that are not there.
  static std::optional<ChannelChangeSet> planReorder(const ChannelList& list, models::ChannelType editing, int newIndex,
                                                     int oldIndex, const bl::ChannelsMap& stored);
  static std::optional<ChannelChangeSet> planMoveAcrossParents(const std::optional<std::string>& beforeId,
                                                               const std::string& channelId, const ChannelList& list,
                                                               const std::string& targetParentId,
                                                               const bl::ChannelsMap& stored);
  static std::optional<ChannelChangeSet> planMoveCategory(const std::optional<std::string>& beforeId,
                                                          const ChannelList& categories, const std::string& categoryId,
                                                          const bl::ChannelsMap& stored);

  // ---- the moves: local update, then the batch request ----
  // `newIndex` counts in the list without the moved row.
  static QCoro::Task<> reorder(provider::Container& c, ChannelList list, std::string communityId,
                               models::ChannelType editing, int newIndex, int oldIndex);
  static QCoro::Task<> moveChannelAcrossParents(provider::Container& c, std::optional<std::string> beforeId,
                                                std::string channelId, ChannelList list, std::string communityId,
                                                std::string targetParentId);
  static QCoro::Task<> moveCategoryGroup(provider::Container& c, std::optional<std::string> beforeId,
                                         ChannelList categories, std::string categoryId, std::string communityId);
  // Sends the set; the store holds the changed records until the service refuses them.
  static QCoro::Task<> submit(provider::Container& c, std::string communityId, ChannelChangeSet changes);

  // The rows the mobile reorder screen shows: a copy, narrowed to `editing` when given, arranged by category.
  static ChannelList buildManageList(provider::Container& c, const ChannelList& channels,
                                     std::optional<models::ChannelType> editing = std::nullopt);
};

}  // namespace korvella::app::channel_settings
