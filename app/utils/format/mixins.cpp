#include "app/utils/format/mixins.h"

#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include "business_layer/src/utils/text_utils.h"

namespace korvella::utils {

std::vector<models::ChannelStruct> MentionChannelMixin::filterMentionChannels(
    const std::vector<models::ChannelStruct>& channels, const QString& keyword) {
  std::vector<models::ChannelStruct> out;
  for (const auto& c : channels) {
    if (c.type == models::ChannelType::category || c.type == models::ChannelType::event) continue;
    if (!keyword.isEmpty() && !bl::fuzzyContains(QString::fromStdString(c.name), keyword)) continue;
    out.push_back(c);
  }
  return out;
}

void MentionKeyListener::setSelectedIndex(int index) {
  if (index == selectedIndex_) return;
  selectedIndex_ = index;
  emit selectedIndexChanged();
}

void MentionKeyListener::setList(QObject* list) {
  if (list == list_) return;
  list_ = list;
  emit listChanged();
}

void MentionKeyListener::jumpToStart(QObject* list) {
  const QVariant origin = list->property("originY");
  list->setProperty("contentY", origin.isValid() ? origin : QVariant(0.0));
}

void MentionKeyListener::resetSelectedIndex() {
  setSelectedIndex(0);
  if (list_) {
    jumpToStart(list_);
    return;
  }
  QTimer::singleShot(0, this, [this] {
    if (list_) jumpToStart(list_);
  });
}

bool UserInfoMixin::shouldShowDmAddFriendAction(bool groupChat, models::RelationType relation,
                                                const std::optional<models::UserStruct>& user) {
  using models::RelationType;
  if (groupChat || !user || user->bot || user->accountDeleted) return false;
  switch (relation) {
    case RelationType::stranger:
    case RelationType::friendRequestReceived:
    case RelationType::friendRequestSent:
      return true;
    case RelationType::friend_:
    case RelationType::blockedByMe:
    case RelationType::blockedByOther:
      return false;
  }
  return false;
}

QSet<QString>& AddFriendGuard::running() {
  static QSet<QString> ids;
  return ids;
}

bool AddFriendGuard::isRunning(const QString& userId) { return running().contains(userId); }

QCoro::Task<bool> AddFriendGuard::run(QString userId, std::function<QCoro::Task<void>()> action) {
  if (running().contains(userId)) co_return false;
  running().insert(userId);
  try {
    co_await action();
  } catch (...) {
    running().remove(userId);
    throw;
  }
  running().remove(userId);
  co_return true;
}

}  // namespace korvella::utils
