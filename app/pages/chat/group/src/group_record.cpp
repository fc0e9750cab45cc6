/*
 * Keeps a copy of one group's record current through a store subscription, and turns a user into
 * the values and names of the list roles the group pages share.
 */
#include "app/pages/chat/group/src/group_record.h"

#include "business_layer/src/providers/im/dms.h"

namespace korvella::chat {

void GroupRecord::follow(const QString& channelId, std::function<void()> changed) {
  // Dropping the old subscription and record first means the early return leaves nothing of the
  // previous channel behind.
  dm = {};
  group.reset();
  auto* root = provider::Container::root();
  if (!root || channelId.isEmpty()) return;
  const std::string channel = channelId.toStdString();
  group = root->read(bl::dmProvider(channel));
  // The callback holds `this`, so the record must stay at the same address while `dm` is
  // subscribed.
  dm = root->listen(bl::dmProvider(channel),
                    [this, changed = std::move(changed)](const std::optional<models::DmChannelStruct>*,
                                                         const std::optional<models::DmChannelStruct>& next) {
                      group = next;
                      changed();
                    });
}

QVariant userRowData(const models::UserStruct& user, int role) {
  switch (role - Qt::UserRole) {
    case 1:
      return QString::fromStdString(user.userId);
    case 2:
      return QString::fromStdString(user.nickname);
    case 3:
      return QString::fromStdString(user.username);
    case 4:
      return QString::fromStdString(user.avatar);
    default:
      return {};
  }
}

QHash<int, QByteArray> userRowRoleNames(int count) {
  static const char* const names[] = {"userId", "nickname", "username", "avatar"};
  QHash<int, QByteArray> out;
  // A count above 4 stops at the last name.
  for (int i = 0; i < count && i < 4; ++i) out.insert(Qt::UserRole + 1 + i, names[i]);
  return out;
}

}  // namespace korvella::chat
