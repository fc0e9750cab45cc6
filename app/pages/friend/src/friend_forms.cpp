/*
 * Holds the state behind three friend forms: the switches for who may send requests, the
 * verification form for one request, and the page for adding friends. Each listens to providers of
 * the root container and emits changed when its copy moves; without a container it keeps its
 * defaults. Writes and page openings run as detached coroutines. Those that return to their
 * object, or depend on its page still being there, carry a shared alive flag that the destructor
 * clears.
 */
#include "app/pages/friend/src/friend_forms.h"

#include "app/pages/friend/src/friend_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/permissions/permissions.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/providers/user/users_store.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::app::friends {

// ---- FriendRequestSettings ----

FriendRequestSettings::FriendRequestSettings(QObject* parent) : QObject(parent) {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  sub_ = c->listen(
      bl::userPrefsProvider,
      [this](const auto*, const provider::AsyncValue<bl::UserPrefsState>& v) {
        value_ = bl::UserPrefsSelector::friendRequest(v);
        emit changed();
      },
      true);
}

void FriendRequestSettings::toggle(int choice, bool on) {
  provider::Container* c = provider::Container::root();
  // Only the single choices 1, 2 and 4 pass; a combined value such as 3 is dropped before the cast
  // and nothing is saved.
  if (!c || (choice != 1 && choice != 2 && choice != 4)) return;
  // The new value is worked out from the last one the listener delivered. The member itself is not
  // changed here; it follows when the preferences report back.
  const int64_t next = requestChoiceValue(value_, RequestChoice(choice), on);
  // Not awaited: the preferences show the value at once.
  runDetached([](provider::Container* c, int64_t next) -> QCoro::Task<> {
    // Nobody awaits this task, so a failure is caught and logged here. It touches only the
    // container, so the page may close meanwhile.
    try {
      co_await c->notifier(bl::userPrefsProvider).userUpdateFields(Json{{"friend_request", next}});
    } catch (const std::exception& e) {
      log::warning(std::string("friend request settings not saved: ") + e.what());
    }
  }(c, next));
}

// ---- AddFriendVerification ----

AddFriendVerification::AddFriendVerification(QObject* parent) : QObject(parent) {}
// A request still being sent holds its own reference to the flag and sees the change after its
// await.
AddFriendVerification::~AddFriendVerification() { *alive_ = false; }

void AddFriendVerification::setPageKey(const QString& key) {
  // Setting the same key again must not reopen the form, since open would replace the typed texts
  // with the defaults.
  if (key == pageKey_) return;
  pageKey_ = key;
  if (auto* router = ::korvella::utils::rootRouter())
    for (const auto& entry : router->configuration())
      if (entry.pageKey == key)
        if (const auto* r = std::any_cast<routes::AddFriendVerificationRoute>(&entry.match.route))
          open(r->userId, r->fromCommunity.value_or(QString()), int(r->from));
  emit changed();
}

void AddFriendVerification::open(const QString& userId, const QString& communityId, int from) {
  userId_ = userId;
  communityId_ = communityId;
  from_ = from;
  // Cleared before readTarget runs, so the defaults are worked out anew for this user.
  defaulted_ = false;
  remarkTouched_ = false;
  provider::Container* c = provider::Container::root();
  if (!c) return;
  auto again = [this](const auto*, const auto&) { readTarget(); };
  // Storing the new subscriptions replaces those for the user shown before. Both lead to
  // readTarget, so a target that loads late still fills the form.
  target_ = c->listen(bl::userProvider(userId.toStdString()), again);
  self_ = c->listen(bl::userProvider(bl::loggedInUserId()), again);
  readTarget();
}

void AddFriendVerification::readTarget() {
  provider::Container* c = provider::Container::root();
  const auto& target = c->read(bl::userProvider(userId_.toStdString()));
  loaded_ = target.has_value();
  // With an empty nickname and the username "mia" the name is "mia". If the target disappears
  // again, the last name stays.
  if (target) targetName_ = QString::fromStdString(target->nickname.empty() ? target->username : target->nickname);
  // Provider changes bring us here repeatedly; the flag keeps them from overwriting what the user
  // has typed. Only the target is waited for: the user's own name and the community go in if they
  // are known by then, and as absent otherwise.
  if (loaded_ && !defaulted_) {
    // Worked out once, when the page first shows.
    defaulted_ = true;
    std::optional<QString> own, community;
    if (const auto& self = c->read(bl::userProvider(bl::loggedInUserId())))
      own = QString::fromStdString(self->nickname.empty() ? self->username : self->nickname);
    if (!communityId_.isEmpty())
      if (const auto* found = c->read(bl::communitiesProvider).find(communityId_.toStdString()))
        community = QString::fromStdString(found->name);
    verification_ = defaultVerification(own, community);
    const auto& remarks = c->read(bl::userRemarkProvider);
    const auto it = remarks.find(userId_.toStdString());
    // Kept apart from the edited remark so that send can tell whether it differs.
    initialRemark_ = it != remarks.end() ? QString::fromStdString(it->second.remark) : QString();
    remark_ = initialRemark_;
  }
  emit changed();
}

void AddFriendVerification::setVerification(const QString& text) {
  if (text == verification_) return;
  verification_ = text;
  emit changed();
}

void AddFriendVerification::setRemark(const QString& text) {
  if (text == remark_) return;
  remark_ = text;
  remarkTouched_ = true;
  emit changed();
}

QString AddFriendVerification::verificationError() const { return friends::verificationError(verification_); }
QString AddFriendVerification::remarkError() const { return friends::remarkError(remark_); }

void AddFriendVerification::send(const QJSValue& done) {
  provider::Container* c = provider::Container::root();
  const auto& target = c ? c->read(bl::userProvider(userId_.toStdString())) : std::nullopt;
  auto answer = [](QJSValue done, bool ok) {
    if (done.isCallable()) done.call({QJSValue(ok)});
  };
  // An over-long text would be sent as it stands: the form must be valid first.
  if (busy_ || !target || !valid()) return answer(done, false);
  busy_ = true;
  emit changed();
  // Only a changed remark is sent.
  std::optional<std::string> remark;
  // With "Sam" stored, typing "Samu" and then going back to "Sam" sends no remark, while clearing
  // the field sends an empty one.
  if (remarkTouched_ && remark_ != initialRemark_) remark = remark_.toStdString();
  runDetached([](provider::Container* c, AddFriendVerification* self, std::shared_ptr<bool> alive,
                 models::UserStruct user, int from, std::string verification, std::optional<std::string> remark,
                 QJSValue done, decltype(answer) answer) -> QCoro::Task<> {
    bool ok = true;
    try {
      co_await bl::FriendRequest::sendRequest(*c, std::move(user), true, models::AddFriendFrom(from), std::move(remark),
                                              std::move(verification));
    } catch (const std::exception& e) {
      ok = false;  // the service layer has shown its toast; the dialog keeps what was typed
      log::warning(std::string("friend request not sent: ") + e.what());
    }
    // If the form is gone, neither its members nor the page's callback are touched.
    if (!*alive) co_return;
    // Released before the callback runs, so the page already sees the form as idle and may send
    // again from there.
    self->busy_ = false;
    emit self->changed();
    answer(done, ok);
  }(c, this, alive_, *target, from_, verification_.toStdString(), remark, done, answer));
}

FriendAddPageState::FriendAddPageState(QObject* parent) : QObject(parent) {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  // Serves both the listener and the first read below. While the link has no value the code is
  // empty, and an unchanged code emits nothing.
  const auto show = [this](const provider::AsyncValue<api::CreateInviteCodeResult>& link) {
    const QString code = link.hasValue() ? QString::fromStdString(link.value().code) : QString();
    if (code == code_) return;
    code_ = code;
    emit changed();
  };
  sub_ = c->listen(bl::fetchMyInvitationLinkProvider,
                   [show](const auto*, const provider::AsyncValue<api::CreateInviteCodeResult>& next) { show(next); });
  show(c->read(bl::fetchMyInvitationLinkProvider));
}

FriendAddPageState::~FriendAddPageState() { *alive_ = false; }

void FriendAddPageState::addFromContacts() {
  runDetached([](std::shared_ptr<bool> alive) -> QCoro::Task<> {
    const bool granted = co_await permissions::SystemPermissionAction::isGranted(permissions::Permission::contacts);
    // Looked up after the await, so the router is the one in place when the page is pushed.
    router::Router* router = ::korvella::utils::rootRouter();
    if (!*alive || !router) co_return;
    // With access to contacts the list opens directly; without it the intro page comes first.
    if (granted)
      router->pushLocation(routes::ContactInvitePageRoute{}.location());
    else
      router->pushLocation(routes::ContactInviteRoute{}.location());
  }(alive_));
}

void FriendAddPageState::scan() { runDetached(permissions::CameraPermissionMixin::checkCameraAndHandlePermission()); }

}  // namespace korvella::app::friends
