// Channels whose content is not a message stream: a new circle or forum post
// moves the channel's last known id (and counts as unread when another user
// wrote it); a change of exposed activities refetches them where shown.
#pragma once

#include "provider/src/provider.h"

namespace activity {
class ActivityExposed;
}
namespace circle {
class NewCirclePost;
}

namespace korvella::bl {

void handleNewCirclePost(provider::Ref& ref, const circle::NewCirclePost& payload);
void handleActivityExposedChanged(provider::Ref& ref, const activity::ActivityExposed& payload);

}  // namespace korvella::bl
