/*
 * Carries a community hand-over from the picker through the confirmation to the service call, and
 * lists the communities the signed-in user owns. The ids and the callback come in by openFromRoute
 * or open; next passes them on in a new route, and confirm leads to send, directly or through a
 * dialog. A change of state is announced by the one changed signal, on which the bound properties
 * are read again. busy_ is shared by send and startTransfer, and confirm does nothing while it is
 * set. Requests may outlast the model, so code resumed after a wait checks alive_ and a QPointer
 * before touching it.
 */
#include "app/pages/community/members/transfer_model.h"

#include <QtCore/QPointer>

#include <stdexcept>
#include <QtCore/QVariantMap>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/pages/community/members/member_search_list.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/text_utils.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/route_stack.h"
#include "router/src/router.h"

namespace korvella::app::community_members {

CommunityTransferModel::CommunityTransferModel(QObject* parent) : QObject(parent) {}

// Coroutines hold their own copy of this shared pointer, so they can still read the flag after the
// model is gone.
CommunityTransferModel::~CommunityTransferModel() { *alive_ = false; }

QString CommunityTransferModel::myUserId() const { return QString::fromStdString(bl::loggedInUserId()); }

void CommunityTransferModel::setConsent(bool v) {
  if (v == consent_) return;
  consent_ = v;
  emit changed();
}

void CommunityTransferModel::setSearch(const QString& text) {
  if (text == search_) return;
  search_ = text;
  emit changed();
}

void CommunityTransferModel::openFromRoute() {
  router::Router* router = utils::rootRouter();
  // back() on an empty configuration would be undefined, hence the check before it.
  if (!router || router->configuration().empty()) return;
  const std::any& top = router->configuration().back().match.route;
  // The pointer form of any_cast gives null for another type instead of throwing, so the two
  // routes can be tried in turn; with neither on top, the fields stay as they were.
  if (const auto* r = std::any_cast<routes::CommunityTransferConfirmationPageRoute>(&top)) {
    communityId_ = r->communityId;
    userId_ = r->userId;
    avatar_ = r->avatar;
    done_ = r->extra;
  } else if (const auto* r = std::any_cast<routes::CommunityTransferPageRoute>(&top)) {
    communityId_ = r->communityId;
    done_ = r->extra;
  }
  watchOwner();
}

void CommunityTransferModel::open(const QString& communityId, const QString& userId, const QString& avatar) {
  communityId_ = communityId;
  userId_ = userId;
  avatar_ = avatar;
  // Drops a callback left from an earlier openFromRoute, so that it can't run for this community.
  done_ = {};
  watchOwner();
}

// Listens for later changes and also reads once, so a user already in the store gives the name
// right away. The closing signal is sent even without a container or user id, because the callers
// rely on it to announce the fields they have just set.
void CommunityTransferModel::watchOwner() {
  if (provider::Container* c = provider::Container::root(); c && !userId_.isEmpty()) {
    const std::string id = userId_.toStdString();
    userWatch_ = c->listen(bl::userProvider(id), [this, c, id](const auto*, const auto&) {
      const auto& user = c->read(bl::userProvider(id));
      username_ = user ? QString::fromStdString(user->username) : QString();
      emit changed();
    });
    const auto& user = c->read(bl::userProvider(id));
    if (user) username_ = QString::fromStdString(user->username);
  }
  emit changed();
}

bool CommunityTransferModel::next(MemberSearchList* list) {
  if (!list || list->selected().isEmpty()) {
    design::Toast::instance()->error(l10n::tr().cmSelectMember());
    return false;
  }
  router::Router* router = utils::rootRouter();
  if (!router) return false;
  // The callback rides along in the route; openFromRoute takes it out again together with the ids
  // and the avatar.
  routes::CommunityTransferConfirmationPageRoute route{communityId_, list->selected(), list->avatarOf(list->selected()),
                                                       done_};
  router->pushLocation(route.location(), route.extraValue());
  return true;
}

void CommunityTransferModel::confirm() {
  if (busy_ || communityId_.isEmpty() || userId_.isEmpty()) return;
  QPointer<CommunityTransferModel> self(this);
  if (consent_) {
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine frame,
    // while the captures of this temporary lambda would be gone after the first suspension.
    korvella::runDetached([](QPointer<CommunityTransferModel> self) -> QCoro::Task<> {
      if (self) co_await self->send(false);
    }(self));
    return;
  }
  components::ConfirmationOptions options;
  options.dangerous = true;
  // A refused transfer fails the OK, which keeps the dialog open for another try or a cancel.
  auto ok = [self]() -> QCoro::Task<void> {
    // With the model gone, OK ends without an error and nothing is sent.
    if (!self) co_return;
    const bool sent = co_await self->send(true);
    if (!sent) throw std::runtime_error("transfer refused");
  };
  // Taking ok and options by value keeps them in the coroutine frame while the dialog is open,
  // long after confirm has returned.
  korvella::runDetached([](decltype(ok) ok, components::ConfirmationOptions options) -> QCoro::Task<> {
    co_await components::showConfirmationDialog(utils::rootRouter(), ok, l10n::tr().cmTransferNeedsConsent(),
                                                l10n::tr().cmTransferOwnership(), options);
  }(ok, options));
}

// Copies the ids and the callback before the first wait, since the members may no longer exist
// when the answer arrives. The result tells only whether the service agreed, not whether the
// callback ran.
QCoro::Task<bool> CommunityTransferModel::send(bool fromDialog) {
  QPointer<CommunityTransferModel> self(this);
  auto alive = alive_;
  const std::string community = communityId_.toStdString();
  const std::string owner = userId_.toStdString();
  const routes::CommunityTransferCallback done = done_;
  busy_ = true;
  emit changed();
  bool ok = true;
  try {
    const api::CommunityApi api(dal::dio());
    co_await bl::toastErrorStatus(api.updateCommunity(community, Json{{"owner_id", owner}}));
  } catch (const std::exception&) {
    ok = false;  // toasted; the page and the consent stay
  }
  // Also feeds the callback test below: if the model went away during the request, a transfer sent
  // with consent still runs the callback, one sent from the dialog does not.
  const bool shown = *alive && self;
  if (shown) {
    // Cleared on success and refusal alike, before the early return; otherwise confirm would
    // ignore another try.
    self->busy_ = false;
    emit self->changed();
  }
  if (!ok) co_return false;
  design::Toast::instance()->success(l10n::tr().cmTransferDone());
  // From the dialog, only while the confirmation page is still there to be left.
  if (done && (shown || !fromDialog)) done();
  co_return true;
}

// Built anew on each read, in the order of the sorted provider. An empty search keeps every owned
// community, and without a container the list is empty.
QVariantList CommunityTransferModel::owned() const {
  QVariantList out;
  provider::Container* c = provider::Container::root();
  if (!c) return out;
  const std::string me = bl::loggedInUserId();
  for (const auto& community : c->read(bl::sortedCommunitiesProvider)) {
    if (community.ownerId != me) continue;
    const QString name = QString::fromStdString(community.name);
    if (!search_.isEmpty() && !bl::fuzzyContains(name, search_)) continue;
    out << QVariantMap{{QStringLiteral("communityId"), QString::fromStdString(community.communityId)},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("icon"), QString::fromStdString(community.icon)}};
  }
  return out;
}

void CommunityTransferModel::watchOwned() {
  if (provider::Container* c = provider::Container::root())
    ownedWatch_ = c->listen(bl::sortedCommunitiesProvider, [this](const auto*, const auto&) { emit changed(); });
  // Has the list read once now, without waiting for a community to change.
  emit changed();
}

void CommunityTransferModel::startTransfer(const QString& communityId) {
  router::Router* router = utils::rootRouter();
  if (!router || communityId.isEmpty()) return;
  // The callback captures nothing, so it can run after this model is gone; it looks the router up
  // again and pops back to the delete-account page.
  routes::CommunityTransferPageRoute route{communityId, [] {
                                             if (router::Router* r = utils::rootRouter())
                                               router::popUntil(*r, [](const router::RouteMatch& m) {
                                                 return m.state.matchedLocation ==
                                                        QLatin1String("/settings/delete-account");
                                               });
                                           }};
  korvella::runDetached([](QPointer<CommunityTransferModel> self, std::shared_ptr<bool> alive,
                           routes::CommunityTransferPageRoute route) -> QCoro::Task<> {
    router::Router* router = utils::rootRouter();
    // Leaves before busy_ is set, so a missing router can't leave the model busy.
    if (!router) co_return;
    self->busy_ = true;
    emit self->changed();
    co_await route.push(*router);
    // The page may have been closed while the push was awaited, so the model is checked before
    // busy_ is cleared.
    if (!*alive || !self) co_return;
    self->busy_ = false;
    emit self->changed();  // the owned list is built again from the community state
  }(this, alive_, std::move(route)));
}

}  // namespace korvella::app::community_members
