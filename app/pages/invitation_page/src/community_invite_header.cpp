/*
 * Prepares the title and welcome note of a community invite page. The community id comes either
 * directly or from the route found by page key, and whichever setter changed it last wins. Both
 * setters then call read(), which looks up the names, rebuilds both texts and emits changed().
 */
#include "app/pages/invitation_page/src/community_invite_header.h"

#include "app/pages/invitation_page/src/route_of_page.h"

#include <any>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::pages {

void CommunityInviteHeader::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  read();
}

void CommunityInviteHeader::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  // Without a matching route the earlier id stays, and the texts are still rebuilt.
  if (const auto* r = routeOfPage<routes::CommunityInvitePageRoute>(pageKey_)) communityId_ = r->communityId;
  read();
}

void CommunityInviteHeader::read() {
  // Both stay empty when there is no container, id, community or welcome channel; the texts are
  // then built from empty names.
  QString name, welcome;
  if (provider::Container* root = provider::Container::root(); root && !communityId_.isEmpty()) {
    const auto community =
        root->read(bl::communityProvider(bl::CommunityKey{.communityId = communityId_.toStdString()}));
    if (community) {
      name = QString::fromStdString(community->name);
      if (community->welcomeChannel)
        if (const models::ChannelPtr* channel = root->read(bl::channelsProvider).find(*community->welcomeChannel);
            channel && *channel)
          welcome = QString::fromStdString((*channel)->name);
    }
  }
  title_ = l10n::tr().invitationInviteFriendsTo(name);
  note_ = l10n::tr().invitationWelcomeNote(welcome);
  emit changed();
}

}  // namespace korvella::pages
