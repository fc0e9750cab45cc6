/*
 * Turns an invitation code into the screen that suits it: a conversation or community already
 * joined, a request to join a group, a chat with the inviter, or else the invitation dialog or
 * page. canHandle leaves the code in the member that onHandle reads, while callers holding a bare
 * code pass it to the constructor and skip canHandle. The answer to the code arrives after a
 * suspension, so several later steps ask isMounted() before opening anything.
 */
#include "app/link_handler/link_route.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/mixins/invitation_mixin.h"
#include "app/utils/opening/channel_opener.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/http/http_result.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"

namespace korvella::links {

namespace {

// An empty id counts as not viewable, which lets handleJoined pass an absent welcome channel as an
// empty string.
bool mayView(const std::string& channelId) {
  return !channelId.empty() && bl::PermissionCalculator::hasChannelPermission(channelId, bl::Permission::viewChannels);
}

// A joined community: the invited channel when it may be seen, else the welcome channel, else the community.
QCoro::Task<> handleJoined(const models::CommunityStruct& community, const models::ChannelPtr& channel,
                           provider::Container& container, const LinkPorts& ports) {
  if (channel && mayView(channel->channelId)) {
    co_await opening::openChannel(channel->channelId, container);
    co_return;
  }
  const std::string welcome = community.welcomeChannel.value_or(std::string());
  if (mayView(welcome)) {
    co_await opening::openChannel(welcome, container);
    co_return;
  }
  ports.jumpCommunity(community.communityId);
}

// Call this before pushing the new page: a pop afterwards would remove the new page instead of the
// one that held the link.
void closeCurrent(router::Router* router, bool replacePage) {
  if (replacePage && router) router->pop();
}

}  // namespace

provider::Container& InvitationLinkHandler::container() const {
  return container_ ? *container_ : *provider::Container::root();
}

bool InvitationLinkHandler::canHandle(const QString& link) {
  const std::optional<QString> found = bl::LinkUtils::extractInvitationCode(link);
  // Overwritten by each test, and emptied when the link holds no code.
  code = found.value_or(QString());
  return found.has_value();
}

QCoro::Task<> InvitationLinkHandler::onHandle(const Context*, QString, bool replacePage) {
  const LinkPorts ports = resolvedPorts();
  // A copy, because another canHandle on this object would change the member while the request is
  // pending.
  const QString theCode = code;
  provider::Container& c = container();
  api::CodeInfoResult info;
  // Only a business error becomes a toast; other exceptions pass on to whoever awaits the task.
  try {
    info = co_await provider::futureOf(c, bl::fetchInviteCodeInfoProvider(theCode.toStdString()));
  } catch (const dal::HttpBusinessError& refused) {
    ports.errorToast(refused.message);
    co_return;
  }
  router::Router* router = ports.router();

  if (info.group) {
    const api::GetDirectMessageResult& group = *info.group;
    if (group.groupJoined.value_or(false)) {
      // A joined conversation that dmsProvider does not hold yet is activated before its channel
      // is opened.
      if (!c.read(bl::dmsProvider).contains(group.channelId))
        co_await c.notifier(bl::dmsProvider).activeDmByChannelId(group.channelId, false);
      closeCurrent(router, replacePage && isMounted());
      co_await opening::openChannel(group.channelId, c, {.isCurrentShowToast = true});
      co_return;
    }
    // A group not yet joined with another invite mode falls through to the dialog or page at the
    // end.
    if (group.inviteMode == models::InviteMode::ownerConfirm) {
      if (!router || !isMounted()) co_return;
      closeCurrent(router, replacePage);
      routes::GroupChatApplyJoinPageRoute route;
      route.code = QString::fromStdString(info.code.empty() ? theCode.toStdString() : info.code);
      route.hasApply = group.groupApplied.value_or(false);
      route.extra = info;
      router->pushLocation(route.location(), route.extraValue());
      co_return;
    }
  } else if (!info.community) {
    // With neither group nor community, the code stands for its inviter. A friend's code opens the
    // conversation; the user's own or a stranger's goes on to the dialog or page.
    const std::string inviter = info.inviter.userId;
    if (!inviter.empty() && inviter != bl::loggedInUserId() && c.read(bl::isFriendProvider(inviter)) && isMounted()) {
      closeCurrent(router, replacePage);
      co_await pushDmPage(info.inviter);
      co_return;
    }
  }

  if (!isMounted()) co_return;
  // Stays empty for an invitation without a community, which then skips the joined case.
  const std::string communityId = info.community ? info.community->communityId : std::string();
  if (!communityId.empty() && c.read(bl::communitiesProvider).contains(communityId)) {
    co_await handleJoined(*info.community, info.channel, c, ports);
    co_return;
  }
  // Both ways out move info away, so nothing may read it after them.
  if (router::platform().isLandscape()) {
    ports.showInvitationDialog(theCode, std::move(info));
    co_return;
  }
  if (router) mixins::openInvitationPage(*router, theCode, std::move(info), replacePage);
}

QCoro::Task<> InvitationLinkHandler::pushDmPage(models::UserStruct user) {
  const LinkPorts ports = resolvedPorts();
  provider::Container& c = container();
  const std::string channelId = co_await c.notifier(bl::dmsProvider).activeDirectMessage(user.userId);
  router::Router* router = ports.router();
  // Checked after the wait, since the view may have gone meanwhile and an empty channel id leaves
  // nothing to open.
  if (!router || channelId.empty() || !isMounted()) co_return;
  routes::DirectMessageRoute route;
  route.channelId = QString::fromStdString(channelId);
  if (router->currentLocation() == route.location()) ports.infoToast(l10n::tr().alreadyInConversation());
  routes::pushSingleTask(*router, route);
}

// The handler lives in this coroutine's frame and so outlasts the onHandle it awaits. A null
// container means the root one.
QCoro::Task<> handleInvitationCode(QString code, std::function<bool()> mounted, provider::Container* container) {
  InvitationLinkHandler handler(std::move(code), container, std::move(mounted));
  co_await handler.onHandle(nullptr, QString(), false);
}

}  // namespace korvella::links
