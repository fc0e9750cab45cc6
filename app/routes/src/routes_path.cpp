/*
 * Builds the home and chat locations as plain strings and recognises them again by splitting the
 * path into segments. withVisitorQuery writes the flag that isVisitorUri reads. The three segment
 * tests share matchesRoutePath and differ only in their pattern.
 */
#include "app/routes/src/routes_path.h"

#include "app/routes/generated/app_routes.h"
#include "router/src/codec.h"
#include "router/src/page_kind.h"

namespace korvella::routes::RoutePath {

using router::parseQuery;
using router::splitLocation;
using router::splitPath;

QString banAppealLocation(models::FeedbackSource source, const QString& targetId, const QString& userId) {
  // A generic lambda, because the two feedback routes are different types with the same fields;
  // both calls give a QString, so the conditional can join them.
  const auto locationOf = [&](auto feedback) {
    feedback.feedbackSource = source;
    if (!targetId.isEmpty()) feedback.targetId = targetId;
    if (!userId.isEmpty()) feedback.userId = userId;
    return feedback.location();
  };
  return router::platform().isLandscape() ? locationOf(FeedbackDialogRoute{}) : locationOf(FeedbackTypeSelectRoute{});
}

QString homeCommunityLocation(const QString& communityId) { return QStringLiteral("/channels/") + communityId; }

QString homeChannelLocation(const QString& channelId, const QString& communityId) {
  return QStringLiteral("/channels/") + communityId + QLatin1Char('/') + channelId;
}

QString directMessageLocation(const QString& channelId) { return QStringLiteral("/dm/") + channelId; }

QString groupChatMessageLocation(const QString& channelId) { return QStringLiteral("/dm/group/") + channelId; }

QString notificationMessageLocation(const QString& channelId, const QString& channelTypeName) {
  return QStringLiteral("/dm/") + channelId + QStringLiteral("/notification-message/") + channelTypeName;
}

QString withVisitorQuery(const QString& location) {
  const auto split = splitLocation(location);
  // Pairs are edited in place to keep their order: "/a?visitor=0&x=1&visitor=2" becomes
  // "/a?visitor=true&x=1", the second visitor pair being dropped.
  auto pairs = parseQuery(split.query);
  bool set = false;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->first == QLatin1String("visitor")) {
      if (set) {
        // erase returns the next pair, so the increment below must be skipped.
        it = pairs.erase(it);
        continue;
      }
      it->second = QStringLiteral("true");
      set = true;
    }
    ++it;
  }
  if (!set) pairs.append({QStringLiteral("visitor"), QStringLiteral("true")});
  return split.path + QLatin1Char('?') + router::joinQuery(pairs);
}

bool isVisitorUri(const QString& uri) {
  // The first "visitor" pair decides and later ones are not looked at; "visitor=1" is not a
  // visitor.
  for (const auto& [k, v] : parseQuery(splitLocation(uri).query))
    if (k == QLatin1String("visitor")) return v == QLatin1String("true");
  return false;
}

bool isChannelsHomeUri(const QString& uri) {
  QStringList segments = splitPath(splitLocation(uri).path);
  // Removed before counting, so a doubled or trailing slash does not change the number of
  // segments.
  segments.removeAll(QString());
  if (segments.isEmpty() || segments[0] != QLatin1String("channels")) return false;
  if (segments.size() == 2) return router::isWholeNumber(segments[1]);
  if (segments.size() == 3) return router::isWholeNumber(segments[1]) && router::isWholeNumber(segments[2]);
  return false;
}

QString migrateHomePath(const QString& location) {
  // The closing slash keeps new paths out: "/channels/5" does not start with "/channel/", so
  // migrating twice changes nothing.
  static const QString old = QStringLiteral("/channel/");
  if (!location.startsWith(old)) return location;
  return QStringLiteral("/channels/") + location.mid(old.size());
}

// A segment starting with ":" accepts any value, the others must be equal, and the counts must
// agree. So dm, group, 7 fails "/dm/:channelId" by three against two but fits
// "/dm/group/:channelId".
bool matchesRoutePath(const QStringList& segments, const QString& pattern) {
  const QStringList want = splitPath(pattern);
  if (want.size() != segments.size()) return false;
  for (qsizetype i = 0; i < want.size(); ++i)
    if (!want[i].startsWith(QLatin1Char(':')) && want[i] != segments[i]) return false;
  return true;
}

bool isDirectMessagePathSegments(const QStringList& segments) {
  return matchesRoutePath(segments, QStringLiteral("/dm/:channelId"));
}
bool isGroupChatMessagePathSegments(const QStringList& segments) {
  return matchesRoutePath(segments, QStringLiteral("/dm/group/:channelId"));
}
bool isNotificationMessagePathSegments(const QStringList& segments) {
  return matchesRoutePath(segments, QStringLiteral("/dm/:channelId/notification-message/:channelType"));
}

}  // namespace korvella::routes::RoutePath
