/*
 * Compares dotted versions number by number and splits the running application's version into
 * version and build number for its label.
 */
#include "app/utils/src/version_utils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::app::utils {

namespace {

// Digits only: no sign, no blanks, no empty part.
quint64 versionPart(const QStringList& parts, qsizetype index) {
  // A part past the end is 0, whereas an empty part, as in "1..2", is an error.
  if (index >= parts.size()) return 0;
  const QString& part = parts[index];
  bool ok = !part.isEmpty();
  for (QChar c : part) ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
  // The conversion clears ok when the number does not fit 64 bits, so overflow throws as well.
  const quint64 value = ok ? part.toULongLong(&ok) : 0;
  if (!ok) throw VersionFormatError("not a version part: " + part.toStdString());
  return value;
}

}  // namespace

bool VersionUtils::compareVersion(const QString& candidate, const std::optional<QString>& reference) {
  if (!reference) return true;
  const QStringList mine = candidate.split(QLatin1Char('.'));
  const QStringList theirs = reference->split(QLatin1Char('.'));
  const qsizetype length = std::max(mine.size(), theirs.size());
  for (qsizetype i = 0; i < length; ++i) {
    const quint64 a = versionPart(mine, i), b = versionPart(theirs, i);
    // Numbers decide, not text: 1.10 is newer than 1.9. The first difference ends the loop, so
    // later parts are not checked: "2.x" against "1.0" answers true without throwing.
    if (a != b) return a > b;
  }
  return false;
}

PackageInfo VersionUtils::packageInfo() {
  PackageInfo info;
  info.appName = QCoreApplication::applicationName();
  info.packageName = QCoreApplication::organizationDomain().isEmpty()
                         ? info.appName
                         : QCoreApplication::organizationDomain() + QLatin1Char('.') + info.appName;
  info.version = QCoreApplication::applicationVersion();
  const qsizetype plus = info.version.indexOf(QLatin1Char('+'));
  // "1.2.3+45" gives version 1.2.3 and build 45. The build must be copied before the version is
  // cut.
  if (plus >= 0) {
    info.buildNumber = info.version.mid(plus + 1);
    info.version.truncate(plus);
  }
  return info;
}

QCoro::Task<std::pair<PackageInfo, QString>> VersionUtils::getVersionName() {
  PackageInfo info = packageInfo();
  // The label is made while info still holds the version; the next line moves it away.
  QString label = l10n::tr().versionLabel(info.version);
  co_return std::pair{std::move(info), std::move(label)};
}

}  // namespace korvella::app::utils
