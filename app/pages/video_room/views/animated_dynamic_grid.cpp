/*
 * Keeps a list of keyed cards and animates them between layouts: new cards fade in, moved ones
 * glide, and removed ones fade out before their row goes. setItems compares a new layout with the
 * current rows and stamps start times; positions and opacities are then computed from those times
 * whenever they are read. tick announces the changed values, clears finished animations and
 * removes faded rows. Ticks come from the model's own timer or, if one is set, from an external
 * clock, and updateAnimating runs that timer only while something is in motion.
 */
#include "app/pages/video_room/views/animated_dynamic_grid.h"

#include <algorithm>

#include <QtCore/QEasingCurve>

namespace korvella::call {
namespace {

// The curve is built once and shared by moves and fades. It starts fast and slows towards the end.
const QEasingCurve& easeOut() {
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return c;
  }();
  return curve;
}

QRectF lerp(const QRectF& a, const QRectF& b, double t) {
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  return QRectF(mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height()));
}

}  // namespace

// The time must move before the signal goes out, because the connected tick reads now() at once.
void GridAnimationClock::advance(double ms) {
  now_ += ms;
  emit ticked();
}

AnimatedDynamicGridModel::AnimatedDynamicGridModel(QObject* parent) : QAbstractListModel(parent) {
  elapsed_.start();
  frameTimer_.setInterval(16);
  connect(&frameTimer_, &QTimer::timeout, this, &AnimatedDynamicGridModel::tick);
}

// A valid parent is a row of this flat list and has no children, hence 0.
int AnimatedDynamicGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant AnimatedDynamicGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Entry& e = entries_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case KeyRole: return e.key;
    case XRole: return drawnRect(e).x();
    case YRole: return drawnRect(e).y();
    case WidthRole: return drawnRect(e).width();
    case HeightRole: return drawnRect(e).height();
    case OpacityRole: return drawnOpacity(e);
    case LeavingRole: return e.leaving;
    case CardRole: return e.card;
    default: return {};
  }
}

QHash<int, QByteArray> AnimatedDynamicGridModel::roleNames() const {
  return {{KeyRole, "key"},         {XRole, "cardX"},         {YRole, "cardY"},
          {WidthRole, "cardWidth"}, {HeightRole, "cardHeight"}, {OpacityRole, "cardOpacity"},
          {LeavingRole, "leaving"}, {CardRole, "card"}};
}

double AnimatedDynamicGridModel::now() const {
  return clock_ ? clock_->now() : static_cast<double>(elapsed_.elapsed());
}

// A missing start means there is nothing to animate and counts as finished. The duration check
// also prevents a division by zero. With a start of 100, a duration of 200 and a time of 150 the
// result is 0.25.
double AnimatedDynamicGridModel::progress(std::optional<double> start) const {
  if (!start || duration_ <= 0) return 1;
  return std::clamp((now() - *start) / duration_, 0.0, 1.0);
}

// At the end it returns the target itself, so no rounding from the interpolation remains in the
// resting position.
QRectF AnimatedDynamicGridModel::drawnRect(const Entry& e) const {
  const double p = progress(e.moveStart);
  return p >= 1 ? e.to : lerp(e.from, e.to, easeOut().valueForProgress(p));
}

// A row without a fade start has progress 1 and is fully opaque; for a leaving row the same curve
// runs backwards from 1 to 0.
double AnimatedDynamicGridModel::drawnOpacity(const Entry& e) const {
  const double eased = easeOut().valueForProgress(progress(e.fadeStart));
  return e.leaving ? 1 - eased : eased;
}

// A leaving row counts as animating even after its fade has ended, which keeps the ticks coming
// until one of them removes the row.
bool AnimatedDynamicGridModel::entryAnimating(const Entry& e) const {
  return progress(e.moveStart) < 1 || progress(e.fadeStart) < 1 || e.leaving;
}

// Works in two passes with one shared time stamp, first marking rows whose key is gone, then
// adding or updating the given items. Rows are not removed here; that is left to tick.
void AnimatedDynamicGridModel::setItems(const std::vector<Item>& items) {
  const double t = now();
  QSet<QString> current;
  for (const Item& item : items) current.insert(item.key);

  for (std::size_t row = 0; row < entries_.size(); ++row) {
    Entry& e = entries_[row];
    // A row that is already leaving is skipped, otherwise each new layout would restart its fade
    // and could keep it from ever finishing.
    if (current.contains(e.key) || e.leaving) continue;
    // Freezes the card where it is drawn right now. This has to come before the reset, since the
    // drawn position depends on the move's start time.
    e.to = drawnRect(e);
    e.moveStart.reset();
    e.leaving = true;
    e.fadeStart = t;
    const QModelIndex at = index(static_cast<int>(row));
    emit dataChanged(at, at);
  }
  for (const Item& item : items) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == item.key; });
    if (it == entries_.end()) {
      const int row = rowCount();
      beginInsertRows({}, row, row);
      // Both rectangles are the same and there is no move start, so a new card fades in at its
      // place instead of sliding there. It goes to the end whatever its position in items, so row
      // order is not layout order.
      entries_.push_back({item.key, item.rect, item.rect, item.card, std::nullopt, t, false});
      endInsertRows();
      continue;
    }
    Entry& e = *it;
    bool changed = e.card != item.card;
    if (e.leaving) {  // back before its fade ended: current again, fading in anew where it now belongs
      e.leaving = false;
      e.fadeStart = t;
      e.from = e.to = item.rect;
      e.moveStart.reset();
      changed = true;
    } else if (e.to != item.rect) {
      // A move interrupted halfway continues from where the card is seen: one going from x 0 to
      // 100, drawn at 60 and now sent to 200, runs from 60 to 200. The drawn position must be read
      // before the target and the start time are overwritten.
      e.from = drawnRect(e);
      e.to = item.rect;
      e.moveStart = t;
      changed = true;
    }
    if (!changed) continue;
    e.card = item.card;
    const QModelIndex at = index(static_cast<int>(it - entries_.begin()));
    emit dataChanged(at, at);
  }

  // Only the last item's bottom edge is used, so the last item has to be the lowest one. Cards
  // that are fading out don't add to the height.
  const double height = items.empty() ? 0 : items.back().rect.bottom();
  if (height != contentHeight_) {
    contentHeight_ = height;
    emit contentHeightChanged();
  }
  updateAnimating();
}

void AnimatedDynamicGridModel::tick() {
  // Goes backwards so that erasing a row doesn't shift the ones still to be visited.
  for (int row = rowCount() - 1; row >= 0; --row) {
    const Entry& e = entries_[static_cast<std::size_t>(row)];
    if (e.leaving && progress(e.fadeStart) >= 1) {
      beginRemoveRows({}, row, row);
      entries_.erase(entries_.begin() + row);
      endRemoveRows();
    }
  }
  // Rows that were animating before this tick get their last frame too; finished ones are not touched again.
  for (std::size_t row = 0; row < entries_.size(); ++row) {
    Entry& e = entries_[row];
    if (!e.moveStart && !e.fadeStart) continue;
    const QModelIndex at = index(static_cast<int>(row));
    emit dataChanged(at, at, {XRole, YRole, WidthRole, HeightRole, OpacityRole});
    if (progress(e.moveStart) >= 1) e.moveStart.reset();
    // With the running timer a leaving row may reach its end after the loop above has passed it.
    // It keeps its start time and is removed on the next tick.
    if (progress(e.fadeStart) >= 1 && !e.leaving) e.fadeStart.reset();
  }
  updateAnimating();
}

void AnimatedDynamicGridModel::updateAnimating() {
  const bool any = std::any_of(entries_.begin(), entries_.end(), [this](const Entry& e) { return entryAnimating(e); });
  if (!clock_) {
    // Starting a running QTimer again would restart its interval, so frequent layout changes could
    // put off the next frame.
    if (any && !frameTimer_.isActive()) frameTimer_.start();
    if (!any) frameTimer_.stop();
  }
  if (any != animating_) {
    animating_ = any;
    emit animatingChanged();
  }
}

// Start times stay as they are, so a running animation is measured against the new duration at
// once: 50 ms into 200 is 0.25, and after a change to 100 it is 0.5.
void AnimatedDynamicGridModel::setDuration(int ms) {
  if (ms == duration_) return;
  duration_ = ms;
  emit durationChanged();
}

// Only one source may drive tick, so the old clock is disconnected and the timer stopped before
// the new one takes over. With a null clock the final updateAnimating restarts the timer if
// something is still in motion.
void AnimatedDynamicGridModel::setClock(GridAnimationClock* clock) {
  if (clock == clock_) return;
  if (clock_) disconnect(clock_, nullptr, this, nullptr);
  clock_ = clock;
  frameTimer_.stop();
  if (clock_) connect(clock_, &GridAnimationClock::ticked, this, &AnimatedDynamicGridModel::tick);
  emit clockChanged();
  updateAnimating();
}

// Rows that are fading out are found too, so a hit doesn't mean the key is in the current layout;
// leavingAt tells the difference.
int AnimatedDynamicGridModel::rowOf(const QString& key) const {
  for (std::size_t row = 0; row < entries_.size(); ++row)
    if (entries_[row].key == key) return static_cast<int>(row);
  return -1;
}

// Gives the position at this moment, not the target. A row out of range, including the -1 from
// rowOf, gives an empty rectangle.
QRectF AnimatedDynamicGridModel::rectAt(int row) const {
  return row < 0 || row >= rowCount() ? QRectF() : drawnRect(entries_[static_cast<std::size_t>(row)]);
}

double AnimatedDynamicGridModel::opacityAt(int row) const {
  return row < 0 || row >= rowCount() ? 0 : drawnOpacity(entries_[static_cast<std::size_t>(row)]);
}

bool AnimatedDynamicGridModel::leavingAt(int row) const {
  return row >= 0 && row < rowCount() && entries_[static_cast<std::size_t>(row)].leaving;
}

}  // namespace korvella::call
