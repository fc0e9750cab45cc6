// A group's record as the store holds it, kept current while a page shows it; and the user rows its pages list.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <optional>

#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::chat {

struct GroupRecord {
  provider::Subscription dm;
  std::optional<models::DmChannelStruct> group;

  // Reads the record of `channelId` and follows it, calling `changed` after each later change. No store or an
  // empty id leaves it empty.
  void follow(const QString& channelId, std::function<void()> changed);
};

// The group pages' user lists share their first roles, from Qt::UserRole + 1 on: the user id, nickname, user name
// and picture. The value of one of them for `user`; none for any other role.
QVariant userRowData(const models::UserStruct& user, int role);
// The names of the first `count` of those roles.
QHash<int, QByteArray> userRowRoleNames(int count = 4);

}  // namespace korvella::chat
