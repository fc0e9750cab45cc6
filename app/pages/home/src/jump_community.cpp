#include "app/pages/home/src/jump_community.h"

#include "app/routes/src/navigation_helpers.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::home {

namespace {

JumpPorts withDefaults(JumpPorts p) {
  if (!p.backHome)
    p.backHome = [] {
      if (auto* router = utils::rootRouter()) routes::backHomeOrRoute(*router);
    };
  if (!p.currentLocation)
    p.currentLocation = [] {
      auto* router = utils::rootRouter();
      return router ? router->currentLocation() : QString();
    };
  if (!p.go)
    p.go = [](const QString& location) {
      if (auto* router = utils::rootRouter()) router->go(location);
    };
  if (!p.gotoHomeWindow) p.gotoHomeWindow = [](int) {};
  if (!p.infoToast)
    p.infoToast = [](const QString& text) {
      if (auto& toast = opening::openingPorts().infoToast) toast(text);
      else design::Toast::instance()->info(text);
    };
  if (!p.openChannel)
    p.openChannel = [](const std::string& channelId) {
      if (auto* container = provider::Container::root()) opening::openChannel(channelId, *container);
    };
  return p;
}

}  // namespace

void jumpCommunity(const std::string& communityId, const std::optional<std::string>& channelId, JumpPorts ports) {
  const JumpPorts p = withDefaults(std::move(ports));
  const bl::CommunityAndChannel selected = bl::selectedCommunityAndChannel().value();
  GlobalEvents::instance().fire<GlobalEventChangeHomeTab>();
  p.backHome();
  const QString community = QString::fromStdString(communityId);
  if (!channelId) {
    p.gotoHomeWindow(0);
    if (selected.communityId != community) p.go(QStringLiteral("/channels/") + community);
  } else if (selected.channelId == QString::fromStdString(*channelId)) {
    p.gotoHomeWindow(1);
    if (routes::isHomePath(p.currentLocation())) p.infoToast(l10n::tr().alreadyInConversation());
  } else {
    p.openChannel(*channelId);
  }
  GlobalEventJumpCommunity jumped;
  jumped.communityId = communityId;
  GlobalEvents::instance().fire(std::move(jumped));
}

}  // namespace korvella::home
