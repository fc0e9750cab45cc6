// The home selection a location implies, and writing it into the
// process-wide selection values.
#pragma once

#include <functional>
#include <optional>

#include <QtCore/QString>

#include "business_layer/src/global/global_selection.h"
#include "data_access_layer/src/models/channel_type.h"
#include "provider/src/observable.h"
#include "router/src/codec.h"

namespace korvella::routes {

using bl::CommunityAndChannel;
using bl::selectedCommunityAndChannel;
using bl::visitorCommunityAndChannel;

// The home page controller's visitor flag; it stands here until the home package that owns it lands.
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
