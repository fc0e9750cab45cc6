/*
 * Backs a QML page about one community member and carries out the moderation actions offered
 * there. open() settles which member is shown and fixes the permission flags, then watch()
 * subscribes to three providers whose updates run rebuild(), which refills the displayed fields
 * and emits changed(). The moderation actions check their flag first, and their requests run
 * detached from the caller. Coroutines that return to the object after waiting carry the shared
 * alive_ flag and a QPointer, because the page may be destroyed meanwhile.
 */
#include "app/pages/community/members/member_page_model.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantMap>

#include "app/pages/home/windows/member_list/src/member_decisions.h"
#include "app/pages/home/windows/member_list/src/member_list_pane.h"
#include "app/pages/web_pc/window/right/src/member_pane_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/route_stack.h"
#include "router/src/router.h"

namespace korvella::app::community_members {

namespace {

// Forces the alpha byte to full, so a stored 0x00FF8800 is drawn as 0xFFFF8800 and not as fully
// transparent.
QColor roleColor(const models::RolePtr& r) { return QColor::fromRgba(r->color.argb | 0xFF000000u); }

// A clock set through memberListClock() takes precedence; SystemTime is asked only when that
// function is empty.
QDateTime serverNow() {
  return home::memberListClock() ? home::memberListClock()() : models::SystemTime::instance().now();
}

}  // namespace

MemberPageModel::MemberPageModel(QObject* parent) : QObject(parent) {}

// Pending coroutines hold their own shared_ptr to this bool, so it outlives the object and they
// can still read the false.
MemberPageModel::~MemberPageModel() { *alive_ = false; }

// Compared at call time: an end that has passed counts as not muted even while muteEnd_ still
// holds it, and so does an end equal to now.
bool MemberPageModel::muted() const { return muteEnd_ && *muteEnd_ > serverNow(); }

void MemberPageModel::open(const QString& communityId, const QString& userId, bool voiceChannel) {
  communityId_ = communityId;
  userId_ = userId;
  voice_ = voiceChannel;
  router::Router* router = utils::rootRouter();
  // Only the community id decides whether the route is consulted; a user id passed without one is
  // replaced by the route's.
  if (communityId_.isEmpty() && router && !router->configuration().empty()) {
    // The pointer form of any_cast gives null when another kind of route is on top, where the
    // reference form would throw. The ids then stay as passed and the check below returns.
    if (const auto* r =
            std::any_cast<routes::CommunityMembersUserPageRoute>(&router->configuration().back().match.route)) {
      communityId_ = r->communityId;
      userId_ = r->userId;
      voice_ = r->isVoiceChannel;
      // The opener's callbacks arrive only by this path, so they are tested for being set before
      // each call.
      callbacks_ = r->extra;
    }
  }
  provider::Container* c = provider::Container::root();
  if (!c || communityId_.isEmpty() || userId_.isEmpty()) return;
  const std::string community = communityId_.toStdString();
  const std::string user = userId_.toStdString();
  const auto& record = c->read(bl::communityProvider(bl::CommunityKey{community}));
  // Kept as a member because roleChoices() needs it again when it filters the roles on offer.
  ownerViewing_ = record && record->ownerId == bl::loggedInUserId();
  MemberPageInput in;
  in.self = user == bl::loggedInUserId();
  in.viewerOwns = ownerViewing_;
  in.permissions = bl::PermissionCalculator::computeCommunityPermission(community);
  // Rank is compared only against somebody else; for the viewer's own page the field keeps its
  // default.
  if (!in.self) in.outranks = c->read(bl::communityUserRoleComparisionProvider(bl::RoleComparisonKey{community, user}));
  flags_ = memberPageFlags(in);
  // Comes last because watch() ends in rebuild(), whose changed() makes bindings read the new
  // flags together with the data.
  watch();
}

// Relies on open() having found a root container and non-empty ids. The user key here must match
// the one rebuild() puts together, otherwise the page would listen to one entry and read another.
void MemberPageModel::watch() {
  provider::Container* c = provider::Container::root();
  const std::string community = communityId_.toStdString();
  const std::string user = userId_.toStdString();
  const bl::UserFromRemoteKey key{user, community, std::nullopt, false, true};
  userWatch_ = c->listen(bl::userFromRemoteProvider(key), [this](const auto*, const auto&) { rebuild(); });
  memberWatch_ = c->listen(bl::communityUserProvider(bl::CommunityUserKey{user, community}),
                           [this](const auto*, const auto&) { rebuild(); });
  rolesWatch_ = c->listen(bl::rolesProvider, [this](const auto*, const auto&) { rebuild(); });
  // Fills the page from whatever the providers already hold, without waiting for a first
  // notification.
  rebuild();
}

void MemberPageModel::rebuild() {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  const std::string community = communityId_.toStdString();
  const std::string user = userId_.toStdString();
  const auto& remote = c->read(bl::userFromRemoteProvider(bl::UserFromRemoteKey{user, community, std::nullopt, false, true}));
  // While the remote user is loading or has failed, this block is skipped and the header keeps its
  // earlier values.
  if (remote.hasValue() && remote.value()) {
    const models::UserStruct& u = *remote.value();
    loaded_ = true;
    bot_ = u.bot;
    avatar_ = QString::fromStdString(u.avatar);
    // An empty community nickname counts as none: "Ace" over "Alice" shows "Ace", while "" over
    // "Alice" shows "Alice". The membership record read further down can still replace the result.
    name_ = QString::fromStdString(u.communityNickname && !u.communityNickname->empty() ? *u.communityNickname
                                                                                        : u.nickname);
    secondLine_ = bot_ ? QString::fromStdString(u.nickname + "#" + u.username) : QString::fromStdString(u.username);
  }
  auto& membership = c->notifier(bl::communityUserProvider(bl::CommunityUserKey{user, community}));
  // Seeds the membership from the fetched user only when no record is held, so a record already
  // updated by saveNickname() or saveRoles() is not overwritten with the fetched copy.
  if (!c->read(bl::communityUserProvider(bl::CommunityUserKey{user, community})) && remote.hasValue() && remote.value()) {
    membership.takeRemote(web_pc::membershipOf(*remote.value()));
  }
  // Read again after the seeding, so a record that was just stored is used in this same pass.
  const auto& member = c->read(bl::communityUserProvider(bl::CommunityUserKey{user, community}));
  roleIds_ = member ? member->roles.value_or(std::vector<std::string>{}) : std::vector<std::string>{};
  muteEnd_ = member ? member->communicationDisableExpire : std::nullopt;
  if (member && member->nickname) {
    nickname_ = QString::fromStdString(*member->nickname);
    if (!member->nickname->empty()) name_ = nickname_;
  }
  if (!savedNickname_) savedNickname_ = nickname_.toStdString();
  roles_.clear();
  const auto& all = c->read(bl::rolesProvider);
  // Ids without a known role are skipped, so roles_ can be shorter than roleIds_: for ids a, b, c
  // with b unknown, two entries are shown while roleIds_ keeps three.
  for (const auto& id : roleIds_)
    if (const auto r = bl::RolesSelector::role(all, id))
      roles_ << QVariantMap{{QStringLiteral("name"), QString::fromStdString(r->name)},
                            {QStringLiteral("color"), roleColor(r)}};
  emit changed();
}

void MemberPageModel::saveNickname(const QString& text) {
  if (!flags_.nickname) return;
  // Trimmed before the comparison, so " Ace " against a saved "Ace" sends nothing. Empty text is a
  // value like any other and is sent when the saved nickname is not empty.
  const std::string nickname = text.trimmed().toStdString();
  if (savedNickname_ && nickname == *savedNickname_) return;  // unchanged: nothing is sent
  const std::string community = communityId_.toStdString();
  const std::string user = userId_.toStdString();
  // The values go in as parameters, not captures: a coroutine copies its parameters into its
  // frame, while captures live in the temporary lambda and would dangle after the first
  // suspension.
  korvella::runDetached([](QPointer<MemberPageModel> self, std::shared_ptr<bool> alive, std::string community,
                           std::string user, std::string nickname) -> QCoro::Task<> {
    try {
      const api::CommunityApi api(dal::dio());
      co_await bl::toastErrorStatus(api.updateCommunityNickname(community, Json{{"nickname", nickname}, {"user_id", user}}));
    } catch (const std::exception&) {
      // savedNickname_ is untouched here, so submitting the same text again sends a new request.
      co_return;
    }
    if (!*alive || !self) co_return;
    self->savedNickname_ = nickname;
    if (self->callbacks_.first) self->callbacks_.first(QString::fromStdString(nickname));
    // memberWatch_ listens to this same entry, which is how the accepted nickname gets back to the
    // page's own fields.
    if (provider::Container* c = provider::Container::root())
      c->notifier(bl::communityUserProvider(bl::CommunityUserKey{user, community})).setCommunityNickname(nickname);
  }(this, alive_, community, user, nickname));
}

// Gives 0 when the viewer has no record, no roles or only unknown ones; positions 3, 7 and 5 give
// 7. The container is not checked here, so callers must do that first, as roleChoices() does.
int64_t MemberPageModel::viewerHighestPosition() const {
  provider::Container* c = provider::Container::root();
  const auto& mine =
      c->read(bl::communityUserProvider(bl::CommunityUserKey{bl::loggedInUserId(), communityId_.toStdString()}));
  int64_t highest = 0;
  if (!mine || !mine->roles) return highest;
  const auto& all = c->read(bl::rolesProvider);
  for (const auto& id : *mine->roles)
    if (const auto r = bl::RolesSelector::role(all, id)) highest = std::max(highest, r->position);
  return highest;
}

QVariantList MemberPageModel::roleChoices() const {
  QVariantList out;
  provider::Container* c = provider::Container::root();
  if (!c || !flags_.editRoles) return out;
  const auto& all = c->read(bl::rolesProvider);
  const auto assignable = bl::RolesSelector::assignableRoles(bl::RolesSelector::forCommunity(all, communityId_.toStdString()));
  for (const auto& r : offerableRoles(assignable, ownerViewing_, viewerHighestPosition()))
    out << QVariantMap{{QStringLiteral("title"), QString::fromStdString(r->name)},
                       {QStringLiteral("value"), QString::fromStdString(r->roleId)}};
  if (out.isEmpty()) design::Toast::instance()->warning(l10n::tr().cmNoEditableRoles());
  return out;
}

QStringList MemberPageModel::memberRoleIds() const {
  QStringList out;
  for (const auto& id : roleIds_) out << QString::fromStdString(id);
  return out;
}

void MemberPageModel::saveRoles(const QStringList& chosen) {
  if (!flags_.editRoles) return;
  std::vector<std::string> picked, offered;
  for (const auto& id : chosen) picked.push_back(id.toStdString());
  // The offer is worked out afresh at save time. The member may hold roles that were not on offer,
  // and the picked ids alone cannot tell such a role from one that was deselected, so
  // rolesToSend() receives all three lists.
  for (const auto& choice : roleChoices()) offered.push_back(choice.toMap().value(QStringLiteral("value")).toString().toStdString());
  const std::vector<std::string> ids = rolesToSend(picked, roleIds_, offered);
  // Takes no pointer to the page: the result goes only into the provider, so it is recorded even
  // if the page has closed.
  korvella::runDetached([](std::string community, std::string user, std::vector<std::string> ids) -> QCoro::Task<> {
    try {
      const api::CommunityApi api(dal::dio());
      co_await bl::toastErrorStatus(api.editCommunityMemberRoles(community, user, Json{{"role_ids", ids}}));
    } catch (const std::exception&) {
      co_return;
    }
    if (provider::Container* c = provider::Container::root())
      c->notifier(bl::communityUserProvider(bl::CommunityUserKey{user, community})).setUserRoles(ids);
  }(communityId_.toStdString(), userId_.toStdString(), ids));
}

void MemberPageModel::leave() {
  router::Router* router = utils::rootRouter();
  if (!router) return;
  // Pops every page above the first match, so the list the member was opened from can close along
  // with this page.
  router::popUntil(*router, [](const router::RouteMatch& m) {
    const QString& location = m.state.matchedLocation;
    return routes::isHomePath(location) || location == QLatin1String("/app-Integration-page");
  });
}

void MemberPageModel::kick() {
  if (!flags_.kick) return;
  korvella::runDetached([](QPointer<MemberPageModel> self, std::shared_ptr<bool> alive, std::string community,
                           std::string user, bool bot) -> QCoro::Task<> {
    const bool gone = co_await home::confirmKickOut(community, user, bot);
    // Without a confirmed removal nothing is reported and the page stays open.
    if (!gone || !*alive || !self) co_return;
    // The opener is told before leave(), since popping the page may destroy this object and
    // callbacks_ with it.
    if (self->callbacks_.second) self->callbacks_.second(routes::CommunityMembersUserPermissionAction::kickOut);
    self->leave();
  }(this, alive_, communityId_.toStdString(), userId_.toStdString(), bot_));
}

void MemberPageModel::ban() {
  if (!flags_.ban) return;
  korvella::runDetached([](QPointer<MemberPageModel> self, std::shared_ptr<bool> alive, std::string community,
                           std::string user) -> QCoro::Task<> {
    const bool gone = co_await home::confirmBan(community, user, false);
    if (!gone || !*alive || !self) co_return;
    if (self->callbacks_.second) self->callbacks_.second(routes::CommunityMembersUserPermissionAction::block);
    self->leave();
  }(this, alive_, communityId_.toStdString(), userId_.toStdString()));
}

// True means the muted case was taken, not that the unmute went through, as its outcome is not
// awaited. False also covers a viewer who may not mute.
bool MemberPageModel::unmuteIfMuted() {
  if (!flags_.mute || !muted()) return false;
  home::unmuteMember(communityId_.toStdString(), userId_.toStdString());
  return true;
}

QVariantList MemberPageModel::muteOptions() const { return home::memberMuteOptionList(); }

int MemberPageModel::muteReasonMaxLength() const { return home::kMuteReasonMaxLength; }

void MemberPageModel::saveMute(const QString& userId, int seconds, const QString& reason, const QJSValue& done) {
  // A form opened for a different member is turned down too. It still gets its answer through
  // done, so it is not left waiting.
  if (!flags_.mute || userId != userId_) {
    if (done.isCallable()) QJSValue(done).call({false});
    return;
  }
  home::saveMemberMute(communityId_.toStdString(), userId.toStdString(), seconds, reason, done, alive_);
}

void MemberPageModel::transfer() {
  router::Router* router = utils::rootRouter();
  if (!flags_.transfer || !router) return;
  // The callback captures nothing and looks the router up when it runs, so it does not depend on
  // this page still existing.
  routes::CommunityTransferConfirmationPageRoute route{communityId_, userId_, avatar_, [] {
                                                         if (router::Router* r = utils::rootRouter())
                                                           routes::HomeRoute{}.go(*r);
                                                       }};
  router->pushLocation(route.location(), route.extraValue());
}

}  // namespace korvella::app::community_members
