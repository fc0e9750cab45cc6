/*
 * Turns a new post into two updates of its channel, the last completed id first and then the
 * unread count, and answers a change of exposed activities by invalidating that channel's
 * provider. Both handlers key their state by the channel id in decimal text.
 */
#include "business_layer/src/providers/online_handler/handle_new_circle_post.h"

#include "business_layer/proto_gen/activity.pb.h"
#include "business_layer/proto_gen/circle.pb.h"
#include "business_layer/src/providers/im/event_calendar_exposed.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/utils/text_utils.h"

namespace korvella::bl {

void handleNewCirclePost(provider::Ref& ref, const circle::NewCirclePost& payload) {
  const std::string channelId = std::to_string(payload.channel_id());
  const int64_t postId = payload.post_id();
  LastMessageId::setCompleted(channelId, postId);
  // The user's own post stops here: the id above has already moved, but nothing is counted as
  // unread.
  if (isSelf(std::to_string(payload.user_id()))) return;
  ref.notifier(readStateProvider(channelId)).increaseCount({.firstUnreadId = postId, .force = true});
}

void handleActivityExposedChanged(provider::Ref& ref, const activity::ActivityExposed& payload) {
  const std::string channelId = std::to_string(payload.channel_id());
  // Only a screen that holds it fetches again; otherwise the next one loads fresh data.
  ref.container().invalidate(eventCalendarExposedProvider(channelId));
}

}  // namespace korvella::bl
