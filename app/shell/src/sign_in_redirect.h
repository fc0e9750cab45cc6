// The one gate between signed-out users and the rest of the client, run before every navigation. On the
// desktop it also keeps the selected community and channel in step with the address.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

#include "app/routes/src/home_route_selection.h"
#include "provider/src/observable.h"
#include "router/src/codec.h"

namespace korvella::shell {

// Where a signed-out deep link waits until the first navigation to "/", "/login" or "/mobile-login" after
// sign-in. Memory only.
provider::ObservableValue<std::optional<QString>>& globalRedirectTarget();

// What the redirect reads and writes besides the route, so tests run it without the stores.
struct RedirectContext {
  std::function<bool()> signedIn;
  std::function<bool()> boxesOpen;
  std::function<std::optional<QString>(const QString& communityId)> rememberedChannel;
  std::function<void(const QString& communityId, const QString& channelId)> rememberChannel;
  // Whether the channel exists and belongs to the community.
  std::function<bool(const QString& communityId, const QString& channelId)> channelInCommunity;
  std::function<std::optional<QString>(const QString& communityId)> firstTextChannel;
  std::function<void(const QString& location)> storeInitialRoutePath;
  std::function<void(const routes::HomeRouteSelection& selection)> syncSelection;
  std::function<void(const QString& location, const QString& uri)> syncFromLocation;
  std::function<void(const QString& badgeName, const QString& icon)> badgeAcquired;
};

// Reads the signed-in account, the boxes, the channel links and the preferences of this process.
RedirectContext processRedirectContext();

// Whether a signed-out user may open the location (its path alone counts).
bool isOpenWhileSignedOut(const QString& matchedLocation);

std::optional<QString> signInRedirect(const router::RouteState& state, const RedirectContext& context);

}  // namespace korvella::shell
