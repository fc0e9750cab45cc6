/*
 * Tells regions about presses and releases that land outside their group. Each TapRegion joins the
 * registry of its window when it enters the scene and leaves it on a window change or on
 * destruction. The registry filters the window's events, works out which regions the point misses,
 * and keeps those from the press so that the following release reaches only them.
 */
#include "kvl_design/src/components/popover/tap_region.h"

#include <QtGui/QMouseEvent>
#include <QtQml/QJSValue>
#include <QtQuick/QQuickWindow>

namespace korvella::design {

TapRegionRegistry::TapRegionRegistry(QQuickWindow* window) : QObject(window) { window->installEventFilter(this); }

TapRegionRegistry* TapRegionRegistry::of(QQuickWindow* window) {
  if (!window) return nullptr;
  // The empty name matches a child of any name; the registry is always a direct child, as its
  // constructor makes the window its parent.
  if (auto* found = window->findChild<TapRegionRegistry*>(QString(), Qt::FindDirectChildrenOnly)) return found;
  return new TapRegionRegistry(window);
}

void TapRegionRegistry::add(TapRegion* region) {
  if (!regions_.contains(region)) regions_.append(region);
}

void TapRegionRegistry::remove(TapRegion* region) {
  regions_.removeAll(region);
  // Leaving also forgets a pending press, so a region that moves to another window gets no release
  // for it.
  pressedOutside_.removeAll(region);
}

QList<QPointer<TapRegion>> TapRegionRegistry::outsideAt(QPointF scenePosition) const {
  // Groups that hold the point are collected before any region is judged. If a menu and its
  // submenu share group 1, a press in the submenu puts 1 in this list and neither is told.
  QVariantList inside;
  for (const auto& region : regions_)
    if (region && region->holds(scenePosition)) inside.append(region->groupKey());
  QList<QPointer<TapRegion>> outside;
  for (const auto& region : regions_)
    if (region && region->isVisible() && region->isEnabled() && !inside.contains(region->groupKey()))
      outside.append(region);
  return outside;
}

void TapRegionRegistry::press(QPointF scenePosition) {
  pressedOutside_ = outsideAt(scenePosition);
  // A handler may close panels and so destroy regions: the list holds guarded pointers.
  const auto notify = pressedOutside_;
  for (const auto& region : notify)
    if (region) emit region->tapOutside(scenePosition);
}

void TapRegionRegistry::release(QPointF scenePosition) {
  // Emptying the list first means a second release without a press tells no one. A region must be
  // missed both times: a press outside that ends inside it emits nothing here.
  const auto wentDownOutside = std::exchange(pressedOutside_, {});
  const auto outside = outsideAt(scenePosition);
  for (const auto& region : wentDownOutside)
    if (region && outside.contains(region)) emit region->tapUpOutside(scenePosition);
}

bool TapRegionRegistry::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent()) {
    if (event->type() == QEvent::MouseButtonPress)
      press(static_cast<QMouseEvent*>(event)->scenePosition());
    else if (event->type() == QEvent::MouseButtonRelease)
      release(static_cast<QMouseEvent*>(event)->scenePosition());
  }
  return false;
}

TapRegion::TapRegion(QQuickItem* parent) : QQuickItem(parent) {}

TapRegion::~TapRegion() {
  if (registry_) registry_->remove(this);
}

void TapRegion::setGroupId(const QVariant& id) {
  QVariant value = id;
  // A group object handed over from QML arrives wrapped; compare the object itself.
  if (value.metaType() == QMetaType::fromType<QJSValue>()) {
    const auto js = value.value<QJSValue>();
    value = js.isQObject() ? QVariant::fromValue(js.toQObject()) : js.toVariant();
  }
  // A null id is stored as an invalid one, which groupKey() takes as no group.
  if (value.isNull()) value = QVariant();
  if (value == groupId_) return;
  groupId_ = value;
  emit groupIdChanged();
}

QVariant TapRegion::groupKey() const {
  return groupId_.isValid() ? groupId_ : QVariant::fromValue(static_cast<QObject*>(const_cast<TapRegion*>(this)));
}

bool TapRegion::holds(QPointF scenePosition) const {
  if (!isVisible() || !isEnabled()) return false;
  // The mapped rectangle is upright in the scene, so a rotated region counts its whole bounding
  // box.
  return mapRectToScene(QRectF(0, 0, width(), height())).contains(scenePosition);
}

void TapRegion::itemChange(ItemChange change, const ItemChangeData& value) {
  // The window is null when the item leaves a scene; attach() then leaves it without a registry.
  if (change == ItemSceneChange) attach(value.window);
  QQuickItem::itemChange(change, value);
}

void TapRegion::attach(QQuickWindow* window) {
  if (registry_) registry_->remove(this);
  registry_ = TapRegionRegistry::of(window);
  if (registry_) registry_->add(this);
}

}  // namespace korvella::design
