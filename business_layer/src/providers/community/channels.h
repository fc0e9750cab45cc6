// Every community channel the user has, by channel id.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/community/id_map.h"
#include "data_access_layer/src/models/channel.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using ChannelsMap = IdMap<models::ChannelPtr>;

class Channels : public provider::Notifier<ChannelsMap> {
 public:
  using State = ChannelsMap;
  State build(provider::Ref& ref) override;

  // Inserts or replaces each channel (one state change) and merges each one's
  // overwrites into its overwrite store. The channels are not stored here.
  QCoro::Task<> updateChannels(std::vector<models::ChannelPtr> channels);
  // Stored first, then held; nothing when this very record is held.
  QCoro::Task<> updateChannel(models::ChannelPtr channel);
  QCoro::Task<> updateChannelWith(std::string channelId,
                                  std::function<models::ChannelPtr(const models::ChannelPtr&)> change);
  // Removes the channel and its local traces; text and announcement channels
  // also lose their stored messages and pins.
  QCoro::Task<> delete_(std::string channelId);  // "delete"
  QCoro::Task<> updateSharePreemption(std::string channelId, bool allow);
};

extern const provider::NotifierProvider<Channels> channelsProvider;

// Fills the channel look-up of the helpers (StoreLinks.channelOf) from the
// root container's channel store.
void installChannelLink();

}  // namespace korvella::bl
