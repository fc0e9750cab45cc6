/*
 * Keeps one slot item per model row, so that row N of the model is `slots_[N]`. Inserted and
 * removed rows edit the vector in place, a data change moves or refills the slots it covers, and
 * resets, layout changes and row moves build everything again. Nothing is made before the QML
 * component is complete: `insert` returns early until then, and `componentComplete` does the first
 * build from the model and delegate set by that time.
 */
#include "app/pages/video_room/views/grid_card_host.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

namespace korvella::call {

GridCardSlot::GridCardSlot(const QString& key, QQuickItem* parent) : QQuickItem(parent), key_(key) {
  setObjectName(QStringLiteral("gridCard_") + key);
}

// The size is copied once here; later changes reach the item through `geometryChange`.
void GridCardSlot::setItem(QQuickItem* item) {
  item_ = item;
  if (item_) item_->setSize(size());
}

void GridCardSlot::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  // A pure move needs no work, since the item's position is relative to its slot and it travels
  // along.
  if (item_ && newGeometry.size() != oldGeometry.size()) item_->setSize(newGeometry.size());
}

GridCardHost::GridCardHost(QQuickItem* parent) : QQuickItem(parent) {}

GridCardHost::~GridCardHost() {
  if (model_) disconnect(model_, nullptr, this, nullptr);
}

void GridCardHost::setModel(AnimatedDynamicGridModel* model) {
  if (model == model_) return;
  if (model_) disconnect(model_, nullptr, this, nullptr);
  model_ = model;
  if (model_) {
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { insert(first, last); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { remove(first, last); });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
              // An empty role list means by Qt's convention that anything may have changed, so the
              // card map is read again. A change naming only other roles just moves, fades and
              // enables the slots.
              refresh(from.row(), to.row(), roles.isEmpty() || roles.contains(AnimatedDynamicGridModel::CardRole));
            });
    connect(model_, &QAbstractItemModel::modelReset, this, &GridCardHost::rebuild);
    connect(model_, &QAbstractItemModel::layoutChanged, this, &GridCardHost::rebuild);
    connect(model_, &QAbstractItemModel::rowsMoved, this, &GridCardHost::rebuild);
  }
  // Before completion there is nothing to rebuild; `componentComplete` picks up whatever was set
  // last.
  if (isComponentComplete()) rebuild();
  emit modelChanged();
}

void GridCardHost::setCardDelegate(QQmlComponent* delegate) {
  if (delegate == delegate_) return;
  delegate_ = delegate;
  if (isComponentComplete()) rebuild();
  emit cardDelegateChanged();
}

void GridCardHost::setPadLeft(double v) {
  if (v == padLeft_) return;
  padLeft_ = v;
  for (int row = 0; row < count(); ++row) place(row);
  emit padChanged();
}

void GridCardHost::setPadTop(double v) {
  if (v == padTop_) return;
  padTop_ = v;
  for (int row = 0; row < count(); ++row) place(row);
  emit padChanged();
}

QQuickItem* GridCardHost::slotAt(int row) const {
  return row < 0 || row >= count() ? nullptr : slots_[static_cast<std::size_t>(row)];
}

void GridCardHost::componentComplete() {
  QQuickItem::componentComplete();
  rebuild();
}

void GridCardHost::clear() {
  if (slots_.empty()) return;
  remove(0, count() - 1);
}

void GridCardHost::rebuild() {
  clear();
  if (model_ && model_->rowCount() > 0) insert(0, model_->rowCount() - 1);
}

// Each new slot goes in at its final row, pushing later ones up. With three slots, `insert(1, 2)`
// fills rows 1 and 2, and the slot that was at row 1 ends at row 3.
void GridCardHost::insert(int first, int last) {
  if (!isComponentComplete() || !model_) return;
  for (int row = first; row <= last; ++row) {
    const QModelIndex at = model_->index(row);
    auto* slot = new GridCardSlot(model_->data(at, AnimatedDynamicGridModel::KeyRole).toString(), this);
    // Must run before the vector insert, while `slots_[row]` is still the slot that will follow
    // the new one.
    if (row < count()) slot->stackBefore(slots_[static_cast<std::size_t>(row)]);
    slots_.insert(slots_.begin() + row, slot);
    // Placed before the card is made, so `make` can give the item its real size before its
    // bindings are first evaluated.
    place(row);
    slot->setItem(make(model_->data(at, AnimatedDynamicGridModel::CardRole).toMap(), slot));
  }
  emit countChanged();
}

// Clamping the range makes this harmless when no slots exist yet: with a count of 0, `last`
// becomes -1 and nothing happens. Rows go from last to first so that erasing one leaves the lower
// indices valid.
void GridCardHost::remove(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, count() - 1);
  if (first > last) return;
  for (int row = last; row >= first; --row) {
    GridCardSlot* slot = slots_[static_cast<std::size_t>(row)];
    slots_.erase(slots_.begin() + row);
    // Let go at once (nothing finds or draws it again), destroyed once the running handlers are done.
    slot->setParentItem(nullptr);
    slot->setParent(nullptr);
    slot->deleteLater();
  }
  emit countChanged();
}

void GridCardHost::refresh(int first, int last, bool withCard) {
  if (!model_) return;
  last = std::min(last, count() - 1);
  for (int row = std::max(first, 0); row <= last; ++row) {
    place(row);
    if (!withCard) continue;
    QQuickItem* item = slots_[static_cast<std::size_t>(row)]->item();
    if (!item) continue;
    const QVariant card = model_->data(model_->index(row), AnimatedDynamicGridModel::CardRole);
    // Written only when the map differs, so an unchanged card does not set off its bindings again.
    if (item->property("card").toMap() != card.toMap()) item->setProperty("card", card);
  }
}

// Takes position, size, opacity and enabled state from the model in one go; the pads shift the
// position only. With `padLeft_` 10 and a rect at x 50, the slot sits at x 60.
void GridCardHost::place(int row) {
  if (!model_ || row < 0 || row >= count()) return;
  GridCardSlot* slot = slots_[static_cast<std::size_t>(row)];
  const QRectF rect = model_->rectAt(row);
  slot->setPosition(QPointF(padLeft_ + rect.x(), padTop_ + rect.y()));
  slot->setSize(rect.size());
  slot->setOpacity(model_->opacityAt(row));
  slot->setEnabled(!model_->leavingAt(row));
}

// Creation is split in two so that size, parent and `card` are in place before `completeCreate`
// evaluates the bindings. Returns null without a delegate or when the delegate does not make an
// item; the slot then stays empty and `refresh` skips its card.
QQuickItem* GridCardHost::make(const QVariantMap& card, GridCardSlot* slot) {
  if (!delegate_) return nullptr;
  QQmlContext* context = delegate_->creationContext();
  if (!context) context = qmlContext(this);
  QObject* made = delegate_->beginCreate(context);
  auto* item = qobject_cast<QQuickItem*>(made);
  if (!item) {
    if (made) delete made;
    if (delegate_->isError()) qWarning().noquote() << delegate_->errorString();
    return nullptr;
  }
  delegate_->setInitialProperties(item, {{QStringLiteral("card"), card}});
  // Two parents are needed: the object parent destroys the item with its slot, the visual parent
  // puts it on screen.
  item->setParent(slot);
  item->setParentItem(slot);
  item->setSize(slot->size());
  delegate_->completeCreate();
  return item;
}

}  // namespace korvella::call
