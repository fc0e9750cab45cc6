// Keeps its child alive while the list or page view around it drops the wrapper. Qt Quick lists destroy the
// delegates that leave their cache, so the child is made once per key and held by the view (`scope`); the next
// wrapper with the same key takes it back with its state (scroll position, loaded data). The child is made in the
// scope's context, so it reads what the delegate gives it through `properties`, never the delegate's model roles.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/QQmlComponent>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

namespace korvella::components {

class KeepAliveWrap : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // The view the kept children live as long as; without one the child lives as long as this wrapper.
  Q_PROPERTY(QObject* scope READ scope WRITE setScope NOTIFY scopeChanged FINAL)
  Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged FINAL)
  Q_PROPERTY(QQmlComponent* sourceComponent READ sourceComponent WRITE setSourceComponent NOTIFY
                 sourceComponentChanged FINAL)
  // Set on the child when it is made and whenever it is taken back or they change.
  Q_PROPERTY(QVariantMap properties READ properties WRITE setProperties NOTIFY propertiesChanged FINAL)
  Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged FINAL)
 public:
  explicit KeepAliveWrap(QQuickItem* parent = nullptr);
  ~KeepAliveWrap() override;

  QObject* scope() const { return scope_; }
  void setScope(QObject* scope);
  QString key() const { return key_; }
  void setKey(const QString& key);
  QQmlComponent* sourceComponent() const { return component_; }
  void setSourceComponent(QQmlComponent* component);
  QVariantMap properties() const { return properties_; }
  void setProperties(const QVariantMap& properties);
  QQuickItem* item() const { return item_; }

 signals:
  void scopeChanged();
  void keyChanged();
  void sourceComponentChanged();
  void propertiesChanged();
  void itemChanged();

 protected:
  void componentComplete() override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  void adopt();
  void release(bool notify = true);
  void applyProperties();

  QPointer<QObject> scope_;
  QString key_;
  QPointer<QQmlComponent> component_;
  QVariantMap properties_;
  QPointer<QQuickItem> item_;
  bool owned_ = false;  // made without a scope: ours to delete
};

}  // namespace korvella::components
