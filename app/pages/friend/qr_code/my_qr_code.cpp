/*
 * Keeps a page's invitation link and count of received requests in step with two providers. The
 * constructor subscribes to both and then reads once; a change in either one runs the same read,
 * which works out both values afresh and emits a single signal.
 */
#include "app/pages/friend/qr_code/my_qr_code.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "business_layer/src/utils/link_utils.h"
#include "extensions/src/detached_task.h"
#include "router/src/router.h"

namespace korvella::app::friends {

MyQrCodeState::MyQrCodeState(QObject* parent) : QObject(parent) {
  provider::Container* c = provider::Container::root();
  // Without a root container nothing is subscribed or read: the link stays empty and the count 0.
  if (!c) return;
  auto again = [this](const auto*, const auto&) { read(); };
  subs_.push_back(c->listen(bl::fetchMyInvitationLinkProvider, again));
  subs_.push_back(c->listen(bl::numFriendRequestProvider, again));
  read();
}

QString MyQrCodeState::userId() const { return QString::fromStdString(bl::loggedInUserId()); }

void MyQrCodeState::read() {
  provider::Container* c = provider::Container::root();
  const auto& invitation = c->read(bl::fetchMyInvitationLinkProvider);
  // A value that arrives together with an error counts as no value, and so does an empty code, so
  // no link is built around nothing.
  link_ = invitation.hasValue() && !invitation.hasError() && !invitation.value().code.empty()
              ? bl::LinkUtils::getInvitationLink(QString::fromStdString(invitation.value().code))
              : QString();
  const auto& counts = c->read(bl::numFriendRequestProvider);
  waiting_ = counts.hasValue() && !counts.hasError() ? int(counts.value().numReceived) : 0;
  emit changed();
}

void MyQrCodeState::openRequests() {
  router::Router* router = ::korvella::utils::rootRouter();
  if (!router) return;
  runDetached([](router::Router* router) -> QCoro::Task<> {
    (void)co_await routes::FriendRequestProcessingRoute{}.open(*router);
  }(router));
}

}  // namespace korvella::app::friends
