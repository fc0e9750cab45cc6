// Decisions that several screens mix in: which channels a "#" mention offers, the mention popup's highlighted
// row, when a direct-message screen offers "add friend", and the guard that runs one add-friend action per
// partner at a time.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/relation_type.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::utils {

class MentionChannelMixin {
 public:
  // Categories and events dropped; with a keyword, only names containing it (ignoring case); order kept.
  static std::vector<models::ChannelStruct> filterMentionChannels(const std::vector<models::ChannelStruct>& channels,
                                                                  const QString& keyword);
};

// The highlighted row of a mention or command popup and the list it scrolls.
class MentionKeyListener : public QObject {
  Q_OBJECT
  Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged FINAL)
  // The popup's list (a Flickable); null until the list exists.
  Q_PROPERTY(QObject* list READ list WRITE setList NOTIFY listChanged FINAL)
 public:
  using QObject::QObject;
  int selectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(int index);
  QObject* list() const { return list_; }
  void setList(QObject* list);
  // Row 0, and the list back at its start: at once when there is a list, else on the next turn if one came.
  Q_INVOKABLE void resetSelectedIndex();

 signals:
  void selectedIndexChanged();
  void listChanged();

 private:
  static void jumpToStart(QObject* list);
  int selectedIndex_ = 0;
  QPointer<QObject> list_;
};

class UserInfoMixin {
 public:
  // Offered to a stranger and across a pending request, never in a group chat, to a bot, a deleted account,
  // a friend or across a block.
  static bool shouldShowDmAddFriendAction(bool groupChat, models::RelationType relation,
                                          const std::optional<models::UserStruct>& user);
};

// One add-friend action per partner at a time, process-wide.
class AddFriendGuard {
 public:
  static bool isRunning(const QString& userId);
  // Runs the action unless one for the same partner is under way (then answers false at once). The id is
  // released when the action ends, also when it throws.
  static QCoro::Task<bool> run(QString userId, std::function<QCoro::Task<void>()> action);

 private:
  static QSet<QString>& running();
};

}  // namespace korvella::utils
