/*
 * Pushes the add-friend verification page for a user onto the root router and waits on the pushed
 * entry, discarding its result.
 */
#include "app/pages/home/windows/member_list/src/add_friend_verification.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"

namespace korvella::home {

QCoro::Task<> showAddFriendVerification(std::string userId, std::string communityId) {
  auto* router = utils::rootRouter();
  // Without a router or a user id the task completes at once and nothing is pushed.
  if (!router || userId.empty()) co_return;
  routes::AddFriendVerificationRoute route;
  route.userId = QString::fromStdString(userId);
  if (!communityId.empty()) route.fromCommunity = QString::fromStdString(communityId);
  auto pending = router->pushLocation(route.location());
  if (pending) (void)co_await pending->wait();
}

}  // namespace korvella::home
