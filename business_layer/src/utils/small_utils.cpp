/*
 * Answers small questions about end times, file extensions, media attributes, the platform and
 * user ids, and turns enumerators into text. The one piece of state that can change is the
 * user-agent string: the browser predicate reads it, the landscape predicate builds on that
 * answer, and the testing setter overwrites it. Several enum-to-text functions index a name table
 * by the enumerator's integer value, so the order of each table has to follow the declaration
 * order in the header.
 */
#include "business_layer/src/utils/small_utils.h"

#include <charconv>
#include <stdexcept>

#include "data_access_layer/src/models/system_time.h"

namespace korvella::bl {
namespace {
// Handing out a reference to the function-local static lets the setter and the predicate share one
// string for the life of the process.
QString& userAgent() {
  static QString ua = QStringLiteral("-");
  return ua;
}
}  // namespace

bool ExpirationUtils::isPermanent(const QDateTime& time) { return time.toMSecsSinceEpoch() == -1000; }
bool ExpirationUtils::isExpired(const QDateTime& time) {
  // The permanent check has to come first: -1000 ms lies before 1970, so the clock comparison
  // alone would call it expired. The comparison is strict, so an end time equal to now is still
  // active.
  return !isPermanent(time) && time < models::SystemTime::instance().now();
}
bool ExpirationUtils::isActive(const QDateTime& time) { return !isExpired(time); }

bool ExtensionUtils::isImage(QString extension) {
  // Just one dot goes: "..png" becomes ".png", which is not in the list.
  if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
  static const QStringList images{"jpg", "jpeg", "png", "gif", "bmp", "webp", "avif"};
  return images.contains(extension, Qt::CaseSensitive);
}

std::optional<double> StyleAttributeUtils::parseCssPropertyAsDouble(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  // The whole trimmed text must parse: " 80.5 " gives 80.5, while "300px" fails and throws below.
  const double v = t.toDouble(&ok);
  if (!ok) throw std::invalid_argument("Not a number: " + t.toStdString());
  return v;
}

QSizeF StyleAttributeUtils::getSizeFromAttributes(const QVariantMap& attributes) {
  // A missing key yields an invalid QVariant, whose text is empty and so parses to none; a numeric
  // 120 is read through its text "120".
  const auto w = parseCssPropertyAsDouble(attributes.value(QStringLiteral("width")).toString());
  const auto h = parseCssPropertyAsDouble(attributes.value(QStringLiteral("height")).toString());
  if (!w && !h) return QSizeF(0, 0);
  return QSizeF(w.value_or(0), h.value_or(0));
}

bool DizuzuravEdarozizX::isMobileBrowser() {
  const QString ua = userAgent().toLower();
  for (const char* word : {"iphone", "ipad", "android", "mobile"})
    if (ua.contains(QLatin1String(word))) return true;
  return false;
}
bool DizuzuravEdarozizX::isLandscape() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS) || defined(Q_OS_LINUX)
  return !isMobileBrowser();
#else
  return false;
#endif
}
void DizuzuravEdarozizX::setUserAgentForTesting(QString ua) { userAgent() = std::move(ua); }

QString toString(PageStatus v) {
  static const char* names[] = {"loading", "hasMore", "noMore", "fail"};
  return QStringLiteral("PageStatus.") + QLatin1String(names[int(v)]);
}
QString toString(UploadPath v) {
  static const char* names[] = {"icon", "banner", "attachment", "avatar"};
  return QStringLiteral("UploadPath.") + QLatin1String(names[int(v)]);
}
QString toString(OperateType v) {
  // Slot 1 reads "delete" because the enumerator delete_ carries an underscore to avoid the C++
  // keyword.
  static const char* names[] = {"add", "delete", "update", "refreshItem", "refreshList"};
  return QStringLiteral("OperateType.") + QLatin1String(names[int(v)]);
}
QString toString(LinkQuestionType v) {
  return QStringLiteral("LinkQuestionType.") + QLatin1String(v == LinkQuestionType::question ? "question" : "answer");
}
QString uploadFolder(UploadPath v) {
  static const char* folders[] = {"images/icons", "images/banners", "attachments", "images/avatar"};
  return QLatin1String(folders[int(v)]);
}

QString toString(ReversedUserId) { return QStringLiteral("ReversedUserId.app"); }
std::string reversedUserIdValue(ReversedUserId v) { return std::to_string(int(v)); }
std::optional<ReversedUserId> reversedUserIdFromString(std::string_view id) {
  // The match is on exact text, so "1" is found but "01" is not.
  if (id == reversedUserIdValue(ReversedUserId::app)) return ReversedUserId::app;
  return std::nullopt;
}

bool isSystemUser(std::string_view userId) {
  long long v = 0;
  const auto* end = userId.data() + userId.size();
  const auto [p, ec] = std::from_chars(userId.data(), end, v);
  // from_chars stops at the first character it can't use, so "12a" leaves p short of end; a number
  // too large for long long sets ec instead.
  return !userId.empty() && ec == std::errc() && p == end && v <= 1000;
}

}  // namespace korvella::bl
