/*
 * Runs a join as one coroutine. It awaits the join request first, then drops the visitor state,
 * moves the selection and the router to the community, and last reloads the channel that was
 * previewed. The request comes before every other change because an exception from it skips all
 * the lines after it.
 */
#include "app/utils/opening/join_community.h"

#include "app/routes/src/home_route_selection.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/im/messages.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::opening {

QCoro::Task<> joinVisitedCommunity(std::string communityId) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  // Read before the join, whose callback empties this selection; read afterwards, the channel id
  // would be gone and the reload would never run.
  const std::optional<QString> remembered = bl::visitorCommunityAndChannel().value().channelId;
  co_await root->notifier(bl::communitiesProvider)
      .userJoinCommunity(communityId, [] { bl::visitorCommunityAndChannel().setValue({}); });
  root->notifier(bl::communityProvider(bl::CommunityKey{communityId})).clearVisitorData();
  routes::homePageControllerIsVisitor().setValue(false);
  auto* router = utils::rootRouter();
  if (!router) co_return;
  if (router->canPop()) router->pop();
  bl::selectedCommunityAndChannel().setValue({std::nullopt, QString::fromStdString(communityId)});
  router->go(QStringLiteral("/channels/") + QString::fromStdString(communityId));
  if (!remembered || remembered->isEmpty()) co_return;
  const auto* joined = root->read(bl::communitiesProvider).find(communityId);
  if (!joined) co_return;
  // Only a text or announcement channel is reloaded; a remembered voice channel matches by id but
  // fails the type test.
  for (const auto& c : joined->channels)
    if (c->channelId == remembered->toStdString() &&
        (c->type == models::ChannelType::text || c->type == models::ChannelType::announcement)) {
      bl::LoadMoreArgs args;
      args.loadLatestPage = true;
      // The preview may have read the whole history already, which would make an unforced load do nothing.
      args.force = true;
      co_await root->notifier(bl::messagesProvider(c->channelId)).loadMore(args);
      break;
    }
}

}  // namespace korvella::opening
