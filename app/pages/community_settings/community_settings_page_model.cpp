/*
 * Backs a community's settings page with its name, its icon and two lists of rows, and opens what
 * a row leads to. Setting the community id subscribes to that community and rebuilds everything;
 * later changes of the community rebuild it again, and each rebuild ends with one changed signal.
 * Which rows exist depends on the user's permissions at that moment. A row's key comes back
 * through openRow, which pushes a route on the root router or, for badges, hands an address to the
 * link handler. Opening rows and picking an icon both need the community to have been found by the
 * last rebuild.
 */
#include "app/pages/community_settings/community_settings_page_model.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtCore/QVariantMap>

#include "app/pages/community_settings/community_settings_rows.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/channel_settings/community_icon.h"
#include "app/utils/opening/link_handler.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/http/env.h"
#include "extensions/src/logger.h"

namespace korvella::app::community_settings {

namespace {

// A template because each route is a type of its own; it must offer location() and extraValue().
// Without a root router nothing is pushed and the caller is not told.
template <class Route>
void pushHubRoute(const Route& route) {
  if (router::Router* router = utils::rootRouter()) router->pushLocation(route.location(), route.extraValue());
}

}  // namespace

CommunitySettingsPageModel::CommunitySettingsPageModel(QObject* parent) : QObject(parent) {}

void CommunitySettingsPageModel::setCommunityId(const QString& id) {
  // The same id again neither subscribes anew nor emits changed.
  if (id == communityId_) return;
  communityId_ = id;
  watch();
}

void CommunitySettingsPageModel::watch() {
  // The old subscription goes first, so with an empty id or no container the previous community
  // can no longer trigger a rebuild.
  subscription_ = {};
  if (provider::Container* c = provider::Container::root(); c && !communityId_.isEmpty())
    subscription_ = c->listen(bl::communityProvider(bl::CommunityKey{communityId_.toStdString()}),
                              [this](const auto*, const auto&) { rebuild(); });
  // Fills the fields right away, without waiting for a change, and clears them when there is
  // nothing to listen to.
  rebuild();
}

void CommunitySettingsPageModel::rebuild() {
  // Everything is reset before the lookup, so an unknown community leaves found_ false and both
  // lists empty instead of showing the previous one's data.
  found_ = false;
  name_.clear();
  icon_.clear();
  overviewRows_.clear();
  memberRows_.clear();
  provider::Container* c = provider::Container::root();
  if (c && !communityId_.isEmpty()) {
    const std::string id = communityId_.toStdString();
    if (const auto& community = c->read(bl::communityProvider(bl::CommunityKey{id}))) {
      found_ = true;
      name_ = QString::fromStdString(community->name);
      icon_ = QString::fromStdString(community->icon);
      // Read once per rebuild; the header's edit badge follows the bits live through its gate.
      for (const HubRowInfo& row : communitySettingsRows(bl::PermissionCalculator::computeCommunityPermission(id))) {
        const QVariantMap entry{
            {QStringLiteral("key"), row.key}, {QStringLiteral("text"), row.text}, {QStringLiteral("icon"), row.icon}};
        (row.section == 0 ? overviewRows_ : memberRows_).push_back(entry);
      }
    }
  }
  emit changed();
}

// False means no community or an unknown key. True means the key was recognised, not that a page
// opened: openBadgeManager, for example, returns early without a user. A new row needs its key
// added here as well.
bool CommunitySettingsPageModel::openRow(const QString& key) {
  if (!found_) return false;
  const QString& id = communityId_;
  if (key == QLatin1String("overview")) {
    pushHubRoute(routes::CommunityOverviewPageRoute{id});
  } else if (key == QLatin1String("openSettings")) {
    pushHubRoute(routes::PublicCommunitySettingsPageRoute{id});
  } else if (key == QLatin1String("channelSettings")) {
    pushHubRoute(routes::ChannelsManagerPageRoute{id});
  } else if (key == QLatin1String("appIntegration")) {
    pushHubRoute(routes::AppIntegrationPageRoute{id});
  } else if (key == QLatin1String("emojiManagement")) {
    pushHubRoute(routes::CommunityStickerManagementRoute{id});
  } else if (key == QLatin1String("claimRoles")) {
    pushHubRoute(routes::ClaimRolesSettingPageRoute{id});
  } else if (key == QLatin1String("managementLog")) {
    pushHubRoute(routes::ManagementLogPageRoute{id});
  } else if (key == QLatin1String("badges")) {
    openBadgeManager();
  } else if (key == QLatin1String("members")) {
    pushHubRoute(routes::CommunityMembersPageRoute{id});
  } else if (key == QLatin1String("roles")) {
    pushHubRoute(routes::CommunityRolesSettingRoute{id});
  } else if (key == QLatin1String("invitations")) {
    pushHubRoute(routes::InvitationManagementPageRoute{id, std::nullopt});
  } else if (key == QLatin1String("bannedList")) {
    pushHubRoute(routes::CommunityBansPageRoute{id});
  } else {
    return false;
  }
  return true;
}

void CommunitySettingsPageModel::openBadgeManager() {
  const auto user = bl::loggedInUser().value().user;
  if (!user) return;
  const auto url = badgeManagerUrl(dal::getRobotHost(), QString::fromStdString(user->token));
  if (!url) {
    log::warning("Community Badges: the bot host is not an https address; not opened");
    return;
  }
  // Opened straight through the link chain: the address carries the account token, so it is neither kept
  // as a recent command nor reported.
  bl::CommunityAndChannelContext context;
  context.communityId = communityId_;
  // The context and the address are parameters, not captures: they are copied into the coroutine's
  // frame and outlive its suspensions, while the lambda object is gone once the call returns. The
  // pointer given to handle() refers to that copy.
  [](bl::CommunityAndChannelContext context, QUrl url) -> QCoro::Task<> {
    try {
      co_await opening::LinkHandler::inApp().handle(&context, url.toString(QUrl::FullyEncoded));
    } catch (const std::exception& e) {
      // Nobody awaits this task, so a failure has to be caught and logged here. The address passes
      // through redactedForLog because it contains the token.
      log::error("Community Badges: " + redactedForLog(url).toStdString() + ": " + e.what());
    }
  }(context, *url);
}

// Reads the id from the router's current address, independently of communityId_. The result is
// empty without a router or without the parameter, and percent escapes are decoded.
QString CommunitySettingsPageModel::routeCommunityId() const {
  router::Router* router = utils::rootRouter();
  if (!router) return {};
  return QUrlQuery(QUrl(router->currentLocation())).queryItemValue(QStringLiteral("community-id"), QUrl::FullyDecoded);
}

void CommunitySettingsPageModel::pickIcon() {
  provider::Container* c = provider::Container::root();
  if (!c || !found_) return;
  // The id is passed by value, so a setCommunityId during the picking does not redirect the new
  // icon to another community. A failure ends as a warning in the log.
  [](provider::Container* c, std::string id) -> QCoro::Task<> {
    try {
      co_await channel_settings::CommunitySettingsUtils::pickAvatar(*c, std::move(id));
    } catch (const std::exception& e) {
      log::warning(std::string("community icon not changed: ") + e.what());
    }
  }(c, communityId_.toStdString());
}

}  // namespace korvella::app::community_settings
