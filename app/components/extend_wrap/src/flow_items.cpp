/*
 * Connects the pure layout functions to live QQuickItems. A change to a child, a limit or the set
 * width calls polish(), and the later updatePolish() runs the subclass's relayout(): collect the
 * children, measure them, compute, then write positions, sizes and the implicit size back. busy_
 * marks that pass, so its own writes to the children do not ask for another one.
 */
#include "flow_items.h"

#include <cmath>

namespace korvella::components {

FlowItemBase::FlowItemBase(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, false); }

void FlowItemBase::setMaxWidth(qreal width) {
  if (width == maxWidth_) return;
  maxWidth_ = width;
  emit maxWidthChanged();
  polish();
}

void FlowItemBase::forceLayout() { updatePolish(); }

void FlowItemBase::itemChange(ItemChange change, const ItemChangeData& data) {
  if (change == ItemChildAddedChange && data.item) {
    watch(data.item);
    polish();
  } else if (change == ItemChildRemovedChange && data.item) {
    // A removed child may live on under another parent and must no longer trigger this layout.
    disconnect(data.item, nullptr, this, nullptr);
    polish();
  }
  QQuickItem::itemChange(change, data);
}

void FlowItemBase::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickItem::geometryChange(next, old);
  // Without a set width, the width follows the implicit size that relayout() writes, and reacting
  // to it would make a layout ask for the next.
  if (next.width() != old.width() && widthValid()) polish();
}

void FlowItemBase::watch(QQuickItem* child) {
  // Changes the layout itself makes to its children do not ask for another layout.
  const auto changed = [this] {
    if (!busy_) polish();
  };
  connect(child, &QQuickItem::implicitWidthChanged, this, changed);
  connect(child, &QQuickItem::implicitHeightChanged, this, changed);
  connect(child, &QQuickItem::visibleChanged, this, changed);
}

void FlowItemBase::updatePolish() {
  // A forceLayout() made while relayout() runs, say from a child's change handler, is dropped.
  if (busy_) return;
  busy_ = true;
  relayout();
  busy_ = false;
  // Emitted with busy_ already cleared, so a child resized in a handler does get a new layout.
  emit laidOut();
}

BoxConstraints FlowItemBase::constraints() const {
  BoxConstraints c;
  c.maxWidth = widthValid() ? width() : maxWidth_;
  return c;
}

LayoutChild FlowItemBase::measure(QQuickItem* item) {
  LayoutChild child;
  child.natural = {item->implicitWidth(), item->implicitHeight()};
  child.minIntrinsicWidth = item->implicitWidth();
  // Measuring touches the real item: its width is set so that wrapped text, for instance, updates
  // its implicit height. The closure holds a raw pointer, so the result must not outlive the item.
  child.heightForWidth = [item](double width) {
    if (item->width() != width) item->setWidth(width);
    return item->implicitHeight();
  };
  return child;
}

// ExtendedRenderWrap

void ExtendedRenderWrap::setIndicator(QQuickItem* item) {
  if (item == indicator_) return;
  indicator_ = item;
  if (item && item->parentItem() != this) item->setParentItem(this);
  emit indicatorChanged();
  polish();
}

// Puts the indicator last whatever its place among the children, as ExtendedWrapLayout reads the
// last entry as the indicator.
QList<QQuickItem*> ExtendedRenderWrap::laidOutChildren() const {
  QList<QQuickItem*> items;
  for (auto* child : childItems())
    if (child != indicator_ && counts(child)) items.append(child);
  if (indicator_) items.append(indicator_);  // the indicator is never counted out
  return items;
}

namespace {
std::vector<LayoutChild> measureAll(const QList<QQuickItem*>& items, LayoutChild (*measure)(QQuickItem*)) {
  std::vector<LayoutChild> children;
  children.reserve(size_t(items.size()));
  for (auto* item : items) children.push_back(measure(item));
  return children;
}
}  // namespace

qreal ExtendedRenderWrap::dryHeight(qreal width) const {
  return ExtendedWrapLayout::intrinsicHeight(measureAll(laidOutChildren(), &FlowItemBase::measure), width);
}

qreal ExtendedRenderWrap::minIntrinsicWidth() const {
  return ExtendedWrapLayout::minIntrinsicWidth(measureAll(laidOutChildren(), &FlowItemBase::measure));
}

qreal ExtendedRenderWrap::maxIntrinsicWidth() const {
  return ExtendedWrapLayout::maxIntrinsicWidth(measureAll(laidOutChildren(), &FlowItemBase::measure));
}

void ExtendedRenderWrap::relayout() {
  // Collected before the set is cleared: counts() needs it to tell children the last pass hid from
  // those hidden by other code, which stay out.
  const auto items = laidOutChildren();
  for (auto* item : items) item->setVisible(true);  // measured as shown; hidden again below
  hiddenByLayout_.clear();
  result_ = ExtendedWrapLayout::layout(measureAll(items, &FlowItemBase::measure), constraints());
  for (qsizetype i = 0; i < items.size(); ++i) {
    auto* item = items[i];
    if (result_.hidden[size_t(i)]) {
      hiddenByLayout_.insert(item);
      item->setVisible(false);
      continue;
    }
    item->setPosition(result_.offsets[size_t(i)]);
    item->setSize(result_.sizes[size_t(i)]);
  }
  setImplicitSize(result_.size.width(), result_.size.height());
}

// ContentAdaptiveColumn

void ContentAdaptiveColumn::setAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  emit alignmentChanged();
  polish();
}

void ContentAdaptiveColumn::relayout() {
  QList<QQuickItem*> items;
  for (auto* child : childItems())
    if (counts(child)) items.append(child);
  // The cast goes by position, so Alignment and CrossAlignment must list their values in the same
  // order.
  const auto result = ContentAdaptiveColumnLayout::layout(measureAll(items, &FlowItemBase::measure),
                                                          CrossAlignment(alignment_), constraints());
  for (qsizetype i = 0; i < items.size(); ++i) {
    items[i]->setSize(result.sizes[size_t(i)]);
    items[i]->setPosition(result.offsets[size_t(i)]);
  }
  setImplicitSize(result.size.width(), result.size.height());
}

}  // namespace korvella::components
