// showCheckBoxMenu and showPopoverMenu: a popover on the route stack beside the clicked element. Escape or a
// click outside ends it with no result (done(null)); done is called once.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/QJSValue>

class QQmlComponent;
class QQuickItem;

namespace korvella::webpc {

class PopoverMenus : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // To the right of `anchor`; done(values) on "Complete": the preselected values, then those ticked after, in
  // order. Items: {label, icon, iconColor, value}.
  Q_INVOKABLE QObject* showCheckBoxMenu(QQuickItem* anchor, const QVariantList& items, const QVariantList& selected,
                                        const QJSValue& done);
  // Below `anchor`, with the content `builder` makes.
  Q_INVOKABLE QObject* showPopoverMenu(QQuickItem* anchor, QQmlComponent* builder, const QJSValue& done);

 private:
  QObject* open(QQuickItem* anchor, const char* file, const QVariantMap& properties);
};

}  // namespace korvella::webpc
