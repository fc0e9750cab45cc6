/*
 * Both entry points pack their arguments into a map of initial properties and pass it, with a QML
 * file name, to open(). That method creates the popover in the anchor's engine, ties it to the
 * anchor and then opens it. Callers get the live popover, or null after a logged warning.
 */
#include "app/pages/web_pc/components/src/popover_menus.h"

#include "kvl_design/src/host/ui_host.h"

#include <QtCore/QLoggingCategory>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

namespace korvella::webpc {

namespace {
Q_LOGGING_CATEGORY(lcPopoverMenus, "korvella.webpc.popover_menus")
}

QObject* PopoverMenus::showCheckBoxMenu(QQuickItem* anchor, const QVariantList& items, const QVariantList& selected,
                                        const QJSValue& done) {
  return open(anchor, "CheckBoxPopover.qml",
              {{"items", items}, {"selection", selected}, {"done", QVariant::fromValue(done)}});
}

QObject* PopoverMenus::showPopoverMenu(QQuickItem* anchor, QQmlComponent* builder, const QJSValue& done) {
  return open(anchor, "ContentPopover.qml",
              {{"builder", QVariant::fromValue(builder)}, {"done", QVariant::fromValue(done)}});
}

QObject* PopoverMenus::open(QQuickItem* anchor, const char* file, const QVariantMap& properties) {
  QQmlEngine* engine = anchor ? qmlEngine(anchor) : nullptr;
  if (!engine || !design::UiHost::instance()->installed()) {
    qCWarning(lcPopoverMenus) << "a popover menu needs an anchor in a window with the UI host";
    return nullptr;
  }
  QQmlComponent component(
      engine, QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/WebPc/Components/") + QLatin1String(file)));
  QObject* made = component.createWithInitialProperties(properties, engine->rootContext());
  // The cast also fails for a root object that is not an item; made must then be deleted here.
  // After a failed creation made is null and the delete does nothing.
  auto* pop = qobject_cast<QQuickItem*>(made);
  if (!pop) {
    qCWarning(lcPopoverMenus) << "the popover failed:" << component.errorString();
    delete made;
    return nullptr;
  }
  // The popover ends itself (finish destroys it); until then it lives with its anchor.
  QQmlEngine::setObjectOwnership(pop, QQmlEngine::JavaScriptOwnership);
  // Having a parent keeps the JavaScript collector away from the popover, and deletes it with the
  // anchor. The parent item puts it in the anchor's scene, so isOpen is set last.
  pop->setParent(anchor);
  pop->setParentItem(anchor);
  pop->setProperty("isOpen", true);
  return pop;
}

}  // namespace korvella::webpc
