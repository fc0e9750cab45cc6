#include "business_layer/src/providers/online_handler/handle_channel_position_changed.h"

#include "business_layer/proto_gen/channel.pb.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community_support.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"

namespace korvella::bl {

void handleChannelPositionChanged(provider::Ref& ref, const channel::ChannelPositionMessage& payload) {
  auto& channels = ref.notifier(channelsProvider);
  for (const auto& item : payload.items()) {
    const auto* held = ref.read(channelsProvider).find(event_conv::idText(item.channel_id()));
    if (!held) continue;
    auto next = std::make_shared<models::ChannelStruct>(**held);
    next->parentId = event_conv::idText(item.parent_id());
    next->position = item.position();
    community_detail::startDetached(channels.updateChannel(std::move(next)), "Failed to store the channel position");
  }
}

}  // namespace korvella::bl
