/*
 * Completion and property changes lead to adopt(), which takes a child from the cache under the
 * scope or makes one, and to release(), which lets go of it. A change of scope or key releases the
 * current child first and then adopts under the new value. Nothing is made before
 * componentComplete(), so QML may set the properties in any order. The cache holds guarded
 * pointers, so a child destroyed elsewhere reads as null and is made anew.
 */
#include "keep_alive_wrap.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

#include <map>

namespace korvella::components {

namespace {

// The kept children of one view, by key; a child of the view, so they go with it.
class KeepAliveCache : public QObject {
 public:
  explicit KeepAliveCache(QObject* scope) : QObject(scope) { setObjectName(QStringLiteral("keepAliveCache")); }
  static KeepAliveCache* of(QObject* scope) {
    // The class has no Q_OBJECT, so qobject_cast could not tell it from a plain QObject;
    // dynamic_cast can.
    for (QObject* child : scope->children())
      if (auto* cache = dynamic_cast<KeepAliveCache*>(child)) return cache;
    return new KeepAliveCache(scope);
  }
  std::map<QString, QPointer<QQuickItem>> items;
};

}  // namespace

KeepAliveWrap::KeepAliveWrap(QQuickItem* parent) : QQuickItem(parent) {}

// No itemChanged from here: bindings on `item` must not run against a wrapper that is half
// destroyed.
KeepAliveWrap::~KeepAliveWrap() { release(false); }

void KeepAliveWrap::setScope(QObject* scope) {
  if (scope_ == scope) return;
  release();
  scope_ = scope;
  emit scopeChanged();
  if (isComponentComplete()) adopt();
}

void KeepAliveWrap::setKey(const QString& key) {
  if (key_ == key) return;
  release();
  key_ = key;
  emit keyChanged();
  if (isComponentComplete()) adopt();
}

void KeepAliveWrap::setSourceComponent(QQmlComponent* component) {
  if (component_ == component) return;
  component_ = component;
  emit sourceComponentChanged();
  // A new component does not replace a child already held; it only fills an empty wrapper.
  if (isComponentComplete() && !item_) adopt();
}

void KeepAliveWrap::setProperties(const QVariantMap& properties) {
  if (properties_ == properties) return;
  properties_ = properties;
  emit propertiesChanged();
  applyProperties();
}

void KeepAliveWrap::componentComplete() {
  QQuickItem::componentComplete();
  adopt();
}

void KeepAliveWrap::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (item_) item_->setSize(newGeometry.size());
}

void KeepAliveWrap::adopt() {
  if (item_ || !component_) return;
  // An empty key counts like a missing scope: nothing is cached and the child belongs to this
  // wrapper.
  KeepAliveCache* cache = scope_ && !key_.isEmpty() ? KeepAliveCache::of(scope_) : nullptr;
  if (cache) {
    if (auto found = cache->items.find(key_); found != cache->items.end() && found->second) item_ = found->second;
  }
  const bool taken = item_ != nullptr;
  if (!item_) {
    QQmlContext* context = scope_ ? qmlContext(scope_) : nullptr;
    if (!context) context = qmlContext(this);
    QObject* made = component_->createWithInitialProperties(properties_, context);
    item_ = qobject_cast<QQuickItem*>(made);
    if (!item_) {
      qWarning("KeepAliveWrap: %s", qPrintable(component_->errorString()));
      delete made;
      return;
    }
    QQmlEngine::setObjectOwnership(item_, QQmlEngine::CppOwnership);
    owned_ = !cache;
    // The QObject parent decides how long the child lives, the visual parent set below only where
    // it shows.
    item_->setParent(cache ? static_cast<QObject*>(cache) : this);
    if (cache) cache->items[key_] = item_;
  }
  item_->setParentItem(this);
  item_->setSize(size());
  item_->setVisible(true);
  // A new child got these as initial properties; one taken back still carries the values of its
  // last wrapper. Names absent from the new map keep their old values.
  if (taken) applyProperties();
  emit itemChanged();
}

void KeepAliveWrap::release(bool notify) {
  if (!item_) return;
  QQuickItem* item = item_;
  item_.clear();
  if (owned_) {
    delete item;
  } else if (item->parentItem() == this) {
    // Out of the scene until a wrapper with the same key takes it back.
    item->setVisible(false);
    item->setParentItem(nullptr);
  }
  owned_ = false;
  if (notify) emit itemChanged();
}

void KeepAliveWrap::applyProperties() {
  if (!item_) return;
  for (auto it = properties_.cbegin(); it != properties_.cend(); ++it) item_->setProperty(it.key().toUtf8(), it.value());
}

}  // namespace korvella::components
