// Opening the settings dialog for one kind of settings with its first entry: over the current page, in the
// dialog route, barrier-dismissible, transparent and without padding. Callers in C++ use the function;
// menus in QML the SettingsDialogs singleton.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

#include "settings_catalogue.h"

namespace korvella::router {
class PendingPush;
}

namespace korvella::webpc::settings {

// Completes with the value the route was closed with (none from the dialog's own close button).
std::shared_ptr<router::PendingPush> showUserSettingsDialog(SettingsItemType item, SettingsType kind,
                                                            const QString& channelId = {},
                                                            const QString& communityId = {});

class SettingsDialogs : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE void showUserSettingsDialog(int item, int kind, const QString& channelId = {},
                                          const QString& communityId = {});
};

}  // namespace korvella::webpc::settings
