// Decisions that several screens mix in: which channels a "#" mention offers, the mention popup's highlighted
// row, when a direct-message screen offers "add friend", and the guard that runs one add-friend action per
// partner at a time.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtGui/QKeyEvent>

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

// The highlighted row of a mention or command popup and the list it scrolls. With a `field`, it sees the
// field's keys first while `active`: Up, Down and Enter move or pick and never reach the field.
class MentionKeyListener : public QObject {
  Q_OBJECT
  Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged FINAL)
  // The popup's list (a Flickable); null until the list exists.
  Q_PROPERTY(QObject* list READ list WRITE setList NOTIFY listChanged FINAL)
  // The text field whose keys the popup takes first.
  Q_PROPERTY(QObject* field READ field WRITE setField NOTIFY fieldChanged FINAL)
  // While the popup is shown.
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
  Q_PROPERTY(int rows READ rows WRITE setRows NOTIFY rowsChanged FINAL)
  Q_PROPERTY(double rowHeight READ rowHeight WRITE setRowHeight NOTIFY rowHeightChanged FINAL)
 public:
  using QObject::QObject;
  ~MentionKeyListener() override;
  int selectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(int index);
  QObject* list() const { return list_; }
  void setList(QObject* list);
  QObject* field() const { return field_; }
  void setField(QObject* field);
  bool active() const { return active_; }
  void setActive(bool active);
  int rows() const { return rows_; }
  void setRows(int rows);
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  // Row 0, and the list back at its start: at once when there is a list, else on the next turn if one came.
  Q_INVOKABLE void resetSelectedIndex();

  // Up and Down over `rows` (consumed at either end without moving) and Enter (runs `onEnter`), on key
  // presses only: repeats, releases, the keypad's Enter and every other key go on. Modifiers are not
  // looked at, so Shift+Enter picks too. True when consumed.
  bool keyEvent(const QKeyEvent& event, int rows, const std::function<void()>& onEnter, double rowHeight);
  // Scrolls the list the least that shows the selected row whole, without animation.
  Q_INVOKABLE void scrollToSelected(double rowHeight);

 signals:
  void selectedIndexChanged();
  void listChanged();
  void fieldChanged();
  void activeChanged();
  void rowsChanged();
  void rowHeightChanged();
  // Enter on the selected row.
  void entered(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static void jumpToStart(QObject* list);
  int selectedIndex_ = 0;
  QPointer<QObject> list_;
  QPointer<QObject> field_;
  bool active_ = false;
  int rows_ = 0;
  double rowHeight_ = 0;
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
