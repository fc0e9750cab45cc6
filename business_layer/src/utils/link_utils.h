// Links the client hands out (invitations, posts, questions, answers,
// activities) and the recognisers for the links users tap, paste or scan.
// Everything here is a pure function of its arguments and the current `Env`.
#pragma once

#include <optional>

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVarLengthArray>

#include "business_layer/src/utils/small_utils.h"

namespace korvella::bl {

struct ActivityCode {
  QString channelId;
  QString activityId;
  bool operator==(const ActivityCode&) const = default;
};

struct CircleCode {
  QString kind;  // the literal segment "post"
  QString channelId;
  QString postId;
  bool operator==(const CircleCode&) const = default;
};

struct QuestionCode {
  LinkQuestionType type = LinkQuestionType::question;
  QString channelId;
  QString questionId;
  QString answerId;  // "" for a question
  bool operator==(const QuestionCode&) const = default;
};

struct CircleHome {
  QString communityId;
  QString circleId;
  bool operator==(const CircleHome&) const = default;
};

struct MessageLink {
  QString channelId;
  QString messageId;
  bool operator==(const MessageLink&) const = default;
};

class LinkUtils {
 public:
  static QString appSharePrefix() { return QStringLiteral("korvella://korvella-share"); }
  // One allowed character of an exclusive invitation code, for input filters.
  static QString exclusiveCodeInputPattern() { return QStringLiteral("[a-z0-9_]"); }

  static QString getInvitationLink(const QString& code);
  // One or more of the letters a to z and A to Z, digits and "_": the only codes that go into a request.
  static bool isInvitationCode(const QString& text);
  static QString getCirclePostLink(const QString& channelId, const QString& postId);
  static QString getQuestionPostLink(const QString& channelId, const QString& questionId);
  static QString getAnswerPostLink(const QString& answerId, const QString& channelId, const QString& questionId);
  static QString getActivityLink(const QString& channelId, const QString& activityId);
  // The form shown beside a copy button: the first "https://" dropped.
  static QString getDisplayLink(const QString& link);

  static QString normalizeExclusiveCode(const QString& code);
  static bool isValidExclusiveCode(const QString& code);

  static bool checkShareUrl(const QString& link);
  static std::optional<ActivityCode> extractActivityCode(const QString& link);
  static std::optional<CircleCode> extractCircleCode(const QString& link);
  static std::optional<QuestionCode> extractQuestionCode(const QString& link);
  static std::optional<CircleHome> extractCircleHome(const QString& link);
  static std::optional<QString> extractInvitationCode(const QString& link);
  static std::optional<QString> extractBotClientId(const QString& link);
  // The same recognisers on a link already parsed: `url` is `link` parsed
  // tolerantly. Classifying many links this way parses each once.
  static std::optional<ActivityCode> extractActivityCode(const QString& link, const QUrl& url);
  static std::optional<CircleCode> extractCircleCode(const QString& link, const QUrl& url);
  static std::optional<QuestionCode> extractQuestionCode(const QString& link, const QUrl& url);
  static std::optional<CircleHome> extractCircleHome(const QUrl& url);
  static std::optional<QString> extractInvitationCode(const QString& link, const QUrl& url);
  static std::optional<QString> extractBotClientId(const QUrl& url);
  // The same again with `host`, which is `url.host()`: a caller trying every form reads it once.
  static std::optional<CircleHome> extractCircleHome(const QUrl& url, const QString& host);
  static std::optional<QString> extractInvitationCode(const QString& link, const QUrl& url, const QString& host);
  static std::optional<QString> extractBotClientId(const QUrl& url, const QString& host);
  // A parsed link's text form, written out only as far as it is read: most links are told apart by their scheme and
  // host, and writing out the path and query is most of the text's cost.
  class LinkText {
   public:
    explicit LinkText(const QUrl& url);
    bool startsWith(const QString& prefix) const;
    const QString& full() const;

   private:
    const QUrl& url_;
    QString head_;  // the scheme and authority: a prefix of the full text
    mutable std::optional<QString> full_;
  };
  static bool checkShareUrl(const LinkText& link);
  static std::optional<QString> extractInvitationCode(const LinkText& link, const QUrl& url, const QString& host);
  // The share recognisers in two steps, for a caller that tries them all:
  // the share link's path segments once, then each form on those segments.
  struct SharePath {
    QString path;                 // after the leading slash
    QVarLengthArray<QStringView, 8> segments;  // views into `path`
  };
  static std::optional<SharePath> shareLinkSegments(const LinkText& link, const QUrl& url);
  static std::optional<ActivityCode> activityCodeOf(const SharePath& share);
  static std::optional<CircleCode> circleCodeOf(const SharePath& share);
  static std::optional<QuestionCode> questionCodeOf(const SharePath& share);
  // The first message link anywhere in `text`.
  static std::optional<MessageLink> extractMessageLink(const QString& text);
};

class UriX {
 public:
  static bool isHttpOrHttps(const QUrl& uri);
  // Path segments after the leading slash; a trailing slash gives a last, empty one.
  static QStringList pathSegments(const QUrl& uri);
  static QStringList nonEmptyPathSegments(const QUrl& uri);
  // An integer of any size: optional sign, decimal digits or "0x" and hex digits.
  static bool isNumericPathSegment(const QString& segment);
  static bool isNumericPathSegment(QStringView segment);
  static bool isOfficialWebHost(const QUrl& uri);
  static bool isOfficialWebHost(const QUrl& uri, const QString& host);  // `host` is `uri.host()`
  // `reference` resolved against `base`; only http(s) results with a host.
  static std::optional<QUrl> tryResolveHttp(const QUrl& base, const std::optional<QString>& reference);
};

}  // namespace korvella::bl
