// The desktop's light or dark preference, read from the settings portal and followed while it changes.
#pragma once

#include <QtCore/QObject>
#include <QtDBus/QDBusConnection>

#include <optional>

class QDBusVariant;

namespace korvella::platform {

enum class ColorScheme { noPreference, dark, light };

// nullopt when no portal answers (then the caller keeps its default).
std::optional<ColorScheme> readColorScheme(QDBusConnection bus = QDBusConnection::sessionBus());

// The portal's "color-scheme" changes on the session bus; nothing arrives where there is no bus or portal.
class ColorSchemeWatcher : public QObject {
  Q_OBJECT
 public:
  explicit ColorSchemeWatcher(QObject* parent = nullptr, QDBusConnection bus = QDBusConnection::sessionBus());

 signals:
  void changed(korvella::platform::ColorScheme scheme);

 private slots:
  void settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);
};

}  // namespace korvella::platform
