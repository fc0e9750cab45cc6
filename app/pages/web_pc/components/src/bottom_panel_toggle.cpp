#include "app/pages/web_pc/components/src/bottom_panel_toggle.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

namespace korvella::webpc {

int BottomPanelToggleNotification::send(QQuickItem* from, bool show, const QVariant& payload) {
  // The listeners are gathered first: a handler may rebuild part of the tree it is heard in.
  QList<QPointer<BottomPanelToggleNotification>> listeners;
  for (QQuickItem* item = from ? from->parentItem() : nullptr; item; item = item->parentItem()) {
    // Only items that declared a handler have the attached object; none is made here.
    if (auto* listener = qobject_cast<BottomPanelToggleNotification*>(
            qmlAttachedPropertiesObject<BottomPanelToggleNotification>(item, false)))
      listeners.append(listener);
  }
  for (const auto& listener : listeners)
    if (listener) emit listener->toggled(show, payload);
  return int(listeners.size());
}

void BottomPanelToggleNotification::dispatch(bool show, const QVariant& payload) {
  send(qobject_cast<QQuickItem*>(parent()), show, payload);
}

}  // namespace korvella::webpc
