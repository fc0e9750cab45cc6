// Version texts: whether one dotted version is newer than another, and the label of the running version.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <stdexcept>
#include <utility>

#include <qcoro/qcorotask.h>

namespace korvella::app::utils {

// A version part that is not a decimal number.
class VersionFormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct PackageInfo {
  QString appName;
  QString packageName;
  QString version;
  QString buildNumber;
};

struct VersionUtils {
  // Whether `candidate` is newer than `reference`; any version is newer than none. Parts compare as numbers
  // left to right, a part one side lacks counts as 0 (1.2.3 is newer than 1.2, 1.2.0 is not). Throws
  // VersionFormatError for a part that is not a decimal number.
  static bool compareVersion(const QString& candidate, const std::optional<QString>& reference);

  // The running application's package information and its label, "Version 1.2.3".
  static QCoro::Task<std::pair<PackageInfo, QString>> getVersionName();
  static PackageInfo packageInfo();
};

}  // namespace korvella::app::utils
