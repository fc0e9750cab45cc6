// A group's record as the store holds it, kept current while a page shows it.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

#include "data_access_layer/src/models/dm_channel.h"
#include "provider/src/provider.h"

namespace korvella::chat {

struct GroupRecord {
  provider::Subscription dm;
  std::optional<models::DmChannelStruct> group;

  // Reads the record of `channelId` and follows it, calling `changed` after each later change. No store or an
  // empty id leaves it empty.
  void follow(const QString& channelId, std::function<void()> changed);
};

}  // namespace korvella::chat
