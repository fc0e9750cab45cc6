// End times, image extensions, rich-text media sizes, platform predicates,
// reserved user ids and a few shared enumerations.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QtCore/QDateTime>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace korvella::bl {

// End times of bans, mutes and self-destruct, on the server-aligned clock.
// The instant -1000 ms since the epoch means "no end".
class ExpirationUtils {
 public:
  static bool isPermanent(const QDateTime& time);
  static bool isExpired(const QDateTime& time);
  static bool isActive(const QDateTime& time);
};

class ExtensionUtils {
 public:
  // jpg, jpeg, png, gif, bmp, webp, avif; one leading dot allowed; case-sensitive.
  static bool isImage(QString extension);
};

class StyleAttributeUtils {
 public:
  // None for blank text; std::invalid_argument for text that is not a number.
  static std::optional<double> parseCssPropertyAsDouble(const QString& text);
  // "width" and "height" of an embedded medium; both absent give the zero size.
  static QSizeF getSizeFromAttributes(const QVariantMap& attributes);
};

class DizuzuravEdarozizX {
 public:
  // The desktop build has no browser: its user agent is "-".
  static bool isMobileBrowser();
  static bool isLandscape();
  // Tests only: the user-agent text the predicates read.
  static void setUserAgentForTesting(QString userAgent);
};

enum class PageStatus { loading, hasMore, noMore, fail };
enum class UploadPath { icon, banner, attachment, avatar };
enum class OperateType { add, delete_, update, refreshItem, refreshList };  // "delete"
enum class LinkQuestionType { question, answer };

QString toString(PageStatus v);
QString toString(UploadPath v);
QString toString(OperateType v);
QString toString(LinkQuestionType v);
// "images/icons", "images/banners", "attachments", "images/avatar".
QString uploadFolder(UploadPath v);

// Reserved ids of system accounts.
enum class ReversedUserId { app = 1 };
QString toString(ReversedUserId v);
std::string reversedUserIdValue(ReversedUserId v);
// The member whose id equals `id`, or none.
std::optional<ReversedUserId> reversedUserIdFromString(std::string_view id);
// A decimal integer of at most 1000.
bool isSystemUser(std::string_view userId);

}  // namespace korvella::bl
