#include "app/pages/chat/group/src/group_record.h"

#include "business_layer/src/providers/im/dms.h"

namespace korvella::chat {

void GroupRecord::follow(const QString& channelId, std::function<void()> changed) {
  dm = {};
  group.reset();
  auto* root = provider::Container::root();
  if (!root || channelId.isEmpty()) return;
  const std::string channel = channelId.toStdString();
  group = root->read(bl::dmProvider(channel));
  dm = root->listen(bl::dmProvider(channel),
                    [this, changed = std::move(changed)](const std::optional<models::DmChannelStruct>*,
                                                         const std::optional<models::DmChannelStruct>& next) {
                      group = next;
                      changed();
                    });
}

}  // namespace korvella::chat
