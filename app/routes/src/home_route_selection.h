// The home selection a location implies, and writing it into the
// process-wide selection values.
#pragma once

#include <functional>
#include <optional>

#include <QtCore/QString>

#include "data_access_layer/src/models/channel_type.h"
#include "provider/src/observable.h"
#include "router/src/codec.h"

namespace korvella::routes {

// A community and channel of the home screen; "dm" and "explore" stand as
// community ids, "fl" as the friend list's channel id.
struct CommunityAndChannel {
  std::optional<QString> channelId;
  std::optional<QString> communityId;
  bool operator==(const CommunityAndChannel&) const = default;
};

// The member's selection, the selection opened in visitor mode, and the
// home page controller's visitor flag. They stand here until the start-up
// and home packages that own them land.
provider::ObservableValue<CommunityAndChannel>& selectedCommunityAndChannel();
provider::ObservableValue<CommunityAndChannel>& visitorCommunityAndChannel();
provider::ObservableValue<bool>& homePageControllerIsVisitor();

// Whether the user has joined a community; the community state installs it.
void setJoinedCommunityTest(std::function<bool(const QString&)> test);

struct HomeRouteSelection {
  QString communityId;
  std::optional<QString> channelId;
  bool isVisitor = false;
  bool operator==(const HomeRouteSelection&) const = default;

  static std::optional<HomeRouteSelection> fromLocationOrNull(const CommunityAndChannel& current,
                                                              const QString& location, const QString& uri);
  static bool shouldSyncSelectedInRedirect(const QString& location, const QString& uri);
};

namespace HomeRouteSelectionSync {
void sync(const HomeRouteSelection& selection);
void syncSelected(const HomeRouteSelection& selection);
void syncVisitor(const HomeRouteSelection& selection);
void syncFromLocation(const QString& location, const QString& uri);
}  // namespace HomeRouteSelectionSync

// The landscape community page shows the visitor overlays when the location
// says so or the visitor selection holds exactly this community and channel.
bool isLandscapeCommunityVisitor(const QString& uri, const QString& communityId, const QString& channelId);
// The hint under a visitor's join bar, by the channel's type (none: unknown channel).
QString visitorHint(std::optional<models::ChannelType> channelType);

// "/" in landscape mode: the selected joined community's channel, else "/friend".
std::optional<QString> homeRouteRedirect(const router::RouteState& state);

}  // namespace korvella::routes
