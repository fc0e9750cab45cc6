// Turns a community's flat channel list into the rows a screen shows:
// top-level text-like channels, top-level voice channels, then each category
// with its own channels, each group by position (ties keep input order),
// applying view permission, hidden and collapsed channels, favourites and
// visitor rules on the way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/channel.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct ChannelsShowControlNode {
  std::vector<models::ChannelPtr> others;
  std::vector<models::ChannelPtr> voices;
  models::ChannelPtr channel;  // the category; none for the root
  std::vector<ChannelsShowControlNode> categories;
};

struct DealReorderOptions {
  std::vector<std::string> favoriteChannels;
  bool isForBrowseFunction = false;
  bool isForHomeExpandCollapseFunction = false;
  bool isForReorderFunction = false;
};

class ChannelsShowControlUtil {
 public:
  using List = std::vector<models::ChannelPtr>;

  // Refills and returns the one display list of this utility.
  const List& dealReorderOriginalData(const List& channels, provider::Ref& ref, const DealReorderOptions& options = {});
  static void addChannelToNodeCorrespondingPosition(ChannelsShowControlNode& node, const models::ChannelPtr& channel,
                                                    bool isSecond = false);
  void sortNodeAndConversionToShow(ChannelsShowControlNode& node);

  static List filterBySearchKeyword(const List& channels, const std::string& keyword);
  static List filterByEditingChannelType(const List& channels, models::ChannelType editingChannelType);
  static List deepCloneData(const List& channels);
  // Whether the user keeps the channel in the channel list (read, not watched).
  static bool _showChannel(provider::Ref& ref, const std::string& channelId);

  // Where the user's channel preferences come from; unset, the channel
  // record's own user setting.
  static inline std::function<bool(provider::Ref&, const std::string& channelId)> displayInChannelList;
  // Whether a call is in progress in a voice channel; unset, the helpers'
  // call-state link.
  static inline std::function<bool(const std::string& channelId)> isInCall;

  const List& displayList() const { return list_; }
  const ChannelsShowControlNode& reorderNode() const { return _reorderNode; }

 private:
  List list_;
  ChannelsShowControlNode _reorderNode;
};

}  // namespace korvella::bl
