/*
 * Keeps the home screen's selected community and channel in step with the location.
 * fromLocationOrNull reads a selection from a location, and the sync functions write it to the
 * visitor's pair or the member's pair along with a visitor flag. homeRouteRedirect later reads the
 * member's pair to decide where home leads. The values are process-wide, and the redirect needs a
 * joined-community test to be set before it can lead to a community.
 */
#include "app/routes/src/home_route_selection.h"

#include "business_layer/src/l10n/app_localizations.h"

#include "app/routes/src/routes_path.h"
#include "router/src/page_kind.h"

namespace korvella::routes {

provider::ObservableValue<bool>& homePageControllerIsVisitor() {
  static provider::ObservableValue<bool> value{false};
  return value;
}

namespace {
// Empty until set; calling an empty std::function throws, so homeRouteRedirect checks it first.
std::function<bool(const QString&)>& joinedTest() {
  static std::function<bool(const QString&)> test;
  return test;
}
}  // namespace

void setJoinedCommunityTest(std::function<bool(const QString&)> test) { joinedTest() = std::move(test); }

std::optional<HomeRouteSelection> HomeRouteSelection::fromLocationOrNull(const CommunityAndChannel& current,
                                                                         const QString& location, const QString& uri) {
  const bool visitor = RoutePath::isVisitorUri(uri);
  const QStringList segments = router::splitPath(router::splitLocation(location).path);
  const QString dm = QStringLiteral("dm");
  if (RoutePath::isDirectMessagePathSegments(segments)) return HomeRouteSelection{dm, segments[1], visitor};
  if (RoutePath::isGroupChatMessagePathSegments(segments)) return HomeRouteSelection{dm, segments[2], visitor};
  if (location == QLatin1String("/friend")) return HomeRouteSelection{dm, QStringLiteral("fl"), visitor};
  if (RoutePath::isNotificationMessagePathSegments(segments)) return HomeRouteSelection{dm, segments[1], visitor};
  const QString explore = QStringLiteral("explore");
  // Must come before the prefix test below, which would match too and take "result" as the
  // channel.
  if (location == QLatin1String("/community/explore/result"))
    return HomeRouteSelection{explore, current.channelId, visitor};
  // A third path segment becomes the channel: "/community/explore/game" gives "game", and
  // "/community/explore" alone gives none.
  if (location.startsWith(QLatin1String("/community/explore")))
    return HomeRouteSelection{explore, segments.size() >= 3 ? std::optional(segments[2]) : std::nullopt, visitor};
  return std::nullopt;
}

bool HomeRouteSelection::shouldSyncSelectedInRedirect(const QString& location, const QString& uri) {
  // An empty current pair will do, since it affects only the channel, never whether a selection is
  // found.
  return fromLocationOrNull({}, location, uri).has_value();
}

namespace HomeRouteSelectionSync {

namespace {
void write(provider::ObservableValue<CommunityAndChannel>& target, const HomeRouteSelection& s) {
  // The channel comes first in this struct, while HomeRouteSelection starts with the community.
  const CommunityAndChannel next{s.channelId, s.communityId};
  const auto& held = target.value();
  if (held.communityId == next.communityId && held.channelId == next.channelId) return;
  target.setValue(next);
}
}  // namespace

void sync(const HomeRouteSelection& selection) {
  // Set before the pair, so whatever reacts to the new pair already sees the matching flag.
  homePageControllerIsVisitor().setValue(selection.isVisitor);
  if (selection.isVisitor)
    syncVisitor(selection);
  else
    syncSelected(selection);
}

void syncSelected(const HomeRouteSelection& selection) { write(selectedCommunityAndChannel(), selection); }
void syncVisitor(const HomeRouteSelection& selection) { write(visitorCommunityAndChannel(), selection); }

void syncFromLocation(const QString& location, const QString& uri) {
  // A location that yields no selection leaves the flag and both pairs as they were.
  if (auto s = HomeRouteSelection::fromLocationOrNull(selectedCommunityAndChannel().value(), location, uri)) sync(*s);
}

}  // namespace HomeRouteSelectionSync

bool isLandscapeCommunityVisitor(const QString& uri, const QString& communityId, const QString& channelId) {
  if (RoutePath::isVisitorUri(uri)) return true;
  const auto& v = visitorCommunityAndChannel().value();
  // Both ids must match; an unset one equals no string, not even an empty one.
  return v.communityId == communityId && v.channelId == channelId;
}

QString visitorHint(std::optional<models::ChannelType> channelType) {
  using models::ChannelType;
  // An unknown type gives no hint, unlike a known type without its own text, which gets the
  // general one.
  if (!channelType) return {};
  if (*channelType == ChannelType::circle) return l10n::tr().noPermissionPublishPost();
  if (*channelType == ChannelType::text || *channelType == ChannelType::announcement)
    return l10n::tr().noPermissionInput();
  return l10n::tr().noPermissionOperation();
}

std::optional<QString> homeRouteRedirect(const router::RouteState&) {
  // No value means no redirect, so portrait stays where it is.
  if (!router::platform().isLandscape()) return std::nullopt;
  const auto& selected = selectedCommunityAndChannel().value();
  // "dm" marks direct messages, not a community. With community "7" joined and channel "42"
  // selected, home leads to that channel; a community no longer joined falls through to the friend
  // list.
  if (selected.communityId && *selected.communityId != QLatin1String("dm") && joinedTest() &&
      joinedTest()(*selected.communityId))
    return RoutePath::homeChannelLocation(selected.channelId.value_or(QString()), *selected.communityId);
  return QStringLiteral("/friend");
}

}  // namespace korvella::routes
