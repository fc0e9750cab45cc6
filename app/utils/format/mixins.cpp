/*
 * Filters channels for mentions, moves a popup's highlighted row from the keyboard, decides on the
 * add-friend offer and keeps add-friend actions from overlapping. Keys reach the listener through
 * an event filter on its field: eventFilter hands a press to keyEvent, which changes the index and
 * then scrolls the list, or reports the picked row through the entered signal. The filter and the
 * relation check keep no state, whereas the guard shares one set of ids across the process.
 */
#include "app/utils/format/mixins.h"

#include <algorithm>

#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include "business_layer/src/utils/text_utils.h"

namespace korvella::utils {

std::vector<models::ChannelStruct> MentionChannelMixin::filterMentionChannels(
    const std::vector<models::ChannelStruct>& channels, const QString& keyword) {
  std::vector<models::ChannelStruct> out;
  for (const auto& c : channels) {
    // The type is tested before the name, so a category or event stays out even when the keyword
    // matches it.
    if (c.type == models::ChannelType::category || c.type == models::ChannelType::event) continue;
    if (!keyword.isEmpty() && !bl::fuzzyContains(QString::fromStdString(c.name), keyword)) continue;
    out.push_back(c);
  }
  return out;
}

void MentionKeyListener::setSelectedIndex(int index) {
  // Setting the same value emits nothing, here and in the other setters, so QML bindings on the
  // property are not re-evaluated without a change.
  if (index == selectedIndex_) return;
  selectedIndex_ = index;
  emit selectedIndexChanged();
}

void MentionKeyListener::setList(QObject* list) {
  if (list == list_) return;
  list_ = list;
  emit listChanged();
}

MentionKeyListener::~MentionKeyListener() {
  // field_ is a QPointer: a field destroyed before the listener reads as null here and is not
  // touched.
  if (field_) field_->removeEventFilter(this);
}

void MentionKeyListener::setField(QObject* field) {
  if (field == field_) return;
  // The filter leaves the old field before field_ is overwritten, since afterwards the old pointer
  // is gone.
  if (field_) field_->removeEventFilter(this);
  field_ = field;
  if (field_) field_->installEventFilter(this);
  emit fieldChanged();
}

void MentionKeyListener::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  emit activeChanged();
}

void MentionKeyListener::setRows(int rows) {
  if (rows == rows_) return;
  rows_ = rows;
  emit rowsChanged();
}

void MentionKeyListener::setRowHeight(double height) {
  if (height == rowHeight_) return;
  rowHeight_ = height;
  emit rowHeightChanged();
}

bool MentionKeyListener::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && active_ && event->type() == QEvent::KeyPress) {
    // The row is copied before the key is handled, so entered carries the row that was highlighted
    // when the key arrived.
    const int at = selectedIndex_;
    if (keyEvent(*static_cast<QKeyEvent*>(event), rows_, [this, at] { emit entered(at); }, rowHeight_))
      return true;
  }
  return QObject::eventFilter(watched, event);
}

bool MentionKeyListener::keyEvent(const QKeyEvent& event, int rows, const std::function<void()>& onEnter,
                                  double rowHeight) {
  if (event.type() != QEvent::KeyPress || event.isAutoRepeat()) return false;
  switch (event.key()) {
    case Qt::Key_Down:
      // With no rows the limit is -1, so index 0 already counts as the end: the key is consumed
      // and the index stays.
      if (selectedIndex_ >= rows - 1) return true;
      setSelectedIndex(selectedIndex_ + 1);
      break;
    case Qt::Key_Up:
      if (selectedIndex_ < 1) return true;
      setSelectedIndex(selectedIndex_ - 1);
      break;
    case Qt::Key_Return:
      // The keypad's Enter arrives as Key_Enter and goes on to the field.
      if (onEnter) onEnter();
      return true;
    default:
      return false;
  }
  // Only an Up or Down that moved the row gets here; the other cases have returned.
  scrollToSelected(rowHeight);
  return true;
}

// Positions are measured from originY, because a ListView's content need not start at 0. Example
// with rows 40 high, a viewport of 120, content of 400 and offset 0: row 5 spans 200 to 240, so
// the target is 240 - 120 = 120, which puts the row at the bottom edge. A row above the viewport
// is put at its top edge instead.
void MentionKeyListener::scrollToSelected(double rowHeight) {
  if (!list_) return;
  const double top = selectedIndex_ * rowHeight;
  const double origin = list_->property("originY").toDouble();
  const double offset = list_->property("contentY").toDouble() - origin;
  const double viewport = list_->property("height").toDouble();
  if (top >= offset && top + rowHeight <= offset + viewport) return;
  double target = top >= offset ? top + rowHeight - viewport : top;
  // Content shorter than the viewport would give a negative extent, and std::clamp is undefined
  // when its upper bound lies below its lower one.
  const double maxExtent = std::max(0.0, list_->property("contentHeight").toDouble() - viewport);
  target = std::clamp(target, 0.0, maxExtent);
  list_->setProperty("contentY", origin + target);
}

void MentionKeyListener::jumpToStart(QObject* list) {
  // An object without an originY property yields an invalid QVariant and starts at 0.
  const QVariant origin = list->property("originY");
  list->setProperty("contentY", origin.isValid() ? origin : QVariant(0.0));
}

void MentionKeyListener::resetSelectedIndex() {
  setSelectedIndex(0);
  if (list_) {
    jumpToStart(list_);
    return;
  }
  // Passing this as context cancels the call if the listener is destroyed first; list_ is read
  // again when the timer fires.
  QTimer::singleShot(0, this, [this] {
    if (list_) jumpToStart(list_);
  });
}

bool UserInfoMixin::shouldShowDmAddFriendAction(bool groupChat, models::RelationType relation,
                                                const std::optional<models::UserStruct>& user) {
  using models::RelationType;
  // The test for a missing user comes before the dereferences and must stay there.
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

// The set has no lock, so all calls must come from one thread.
QSet<QString>& AddFriendGuard::running() {
  static QSet<QString> ids;
  return ids;
}

bool AddFriendGuard::isRunning(const QString& userId) { return running().contains(userId); }

// Both parameters are taken by value because they must live in the coroutine frame while the
// action is suspended.
QCoro::Task<bool> AddFriendGuard::run(QString userId, std::function<QCoro::Task<void>()> action) {
  if (running().contains(userId)) co_return false;
  // No suspension lies between the check and this insert, so a second call for the same id on this
  // thread finds it taken.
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
