/*
 * Reads the colour scheme once on request and follows later changes by signal. Both paths pass the
 * received value through the same conversion, so a read and a change give the same result for the
 * same number.
 */
#include "platform/src/system_theme.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusReply>
#include <QtDBus/QDBusVariant>

namespace korvella::platform {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The value arrives as a variant, sometimes wrapped in a second one.
std::optional<ColorScheme> schemeOf(QVariant value) {
  while (value.userType() == qMetaTypeId<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
  bool ok = false;
  // A value that cannot be converted to a number gives nullopt, which callers can tell apart from
  // a portal that answers "no preference".
  const uint scheme = value.toUInt(&ok);
  if (!ok) return std::nullopt;
  if (scheme == 1) return ColorScheme::dark;
  if (scheme == 2) return ColorScheme::light;
  // 0 and any number above 2 end here, so an unknown value counts as no preference.
  return ColorScheme::noPreference;
}

}  // namespace

std::optional<ColorScheme> readColorScheme(QDBusConnection bus) {
  if (!bus.isConnected()) return std::nullopt;
  auto message =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("Read"));
  message << kAppearance << kColorScheme;
  // Blocks the calling thread for at most 500 ms, so a portal object living on that same thread
  // could not answer.
  const QDBusMessage reply = bus.call(message, QDBus::Block, 500);
  // A timeout or an absent service yields an error message instead of a reply, and the empty check
  // protects first() below.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  return schemeOf(reply.arguments().first());
}

ColorSchemeWatcher::ColorSchemeWatcher(QObject* parent, QDBusConnection bus) : QObject(parent) {
  if (!bus.isConnected()) return;
  // Any sender: the portal's name may be taken after the program started.
  bus.connect(QString(), kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
              SLOT(settingChanged(QString, QString, QDBusVariant)));
}

void ColorSchemeWatcher::settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
  // The portal sends this signal for all its settings, so both the namespace and the key must
  // match.
  if (nameSpace != kAppearance || key != kColorScheme) return;
  // An unreadable value emits nothing, and listeners keep the last scheme they got.
  if (const auto scheme = schemeOf(value.variant())) emit changed(*scheme);
}

}  // namespace korvella::platform
