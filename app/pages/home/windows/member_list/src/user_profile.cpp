/*
 * Gathers what the client knows about one user into a single `panel` map that QML draws, and runs
 * the actions that panel offers. Changing any of the three ids rebuilds the set of provider
 * listeners; each listener ends in `recompute()`, which reads the providers afresh, lets
 * `profilePanel` decide what is shown and emits `changed` when the outcome differs. The actions
 * check their flag in the stored panel before doing anything, so the panel is both the view's data
 * and the gate for the buttons. The longer actions run as detached coroutines and take the ids by
 * value.
 */
#include "app/pages/home/windows/member_list/src/user_profile.h"

#include <QtGui/QColor>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/pages/home/windows/member_list/src/add_friend_verification.h"
#include "app/pages/robot/bot_add.h"
#include "app/pages/home/windows/member_list/src/member_decisions.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/format/mixins.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::home {

namespace {

// Turns "" into nullopt, so that a profile opened outside a community or channel is keyed as
// having none rather than as having one with an empty id.
std::optional<std::string> nonEmpty(const QString& s) {
  return s.isEmpty() ? std::nullopt : std::optional(s.toStdString());
}

}  // namespace

// The `opening::` qualifier matters: without it the call would find this function again and
// recurse. The local variable may share the namespace's name because lookup before `::` ignores
// variables.
QCoro::Task<> openDirectMessageWith(std::string userId) {
  auto opening = opening::openDirectMessageWith(std::move(userId));
  co_await std::move(opening);
}

// Takes the first match in the order of the community's channel list, so reordering channels can
// change the result. Null channel entries are skipped, and a community that reads as null gives
// "", the same as one without a circle.
QString circleChannelOf(provider::Container& root, const std::string& communityId) {
  if (communityId.empty()) return {};
  if (const auto& c = root.read(bl::communityProvider(bl::CommunityKey{communityId})))
    for (const auto& ch : c->channels)
      if (ch && ch->type == models::ChannelType::circle) return QString::fromStdString(ch->channelId);
  return {};
}

// Joins two providers: the member record supplies the role ids and their order, `rolesProvider`
// supplies name and colour. `subscribe()` listens to both, because either may change on its own.
QVariantList memberRoles(provider::Container& root, const std::string& userId, const std::string& communityId) {
  QVariantList roles;
  if (communityId.empty()) return roles;
  const auto& member = root.read(bl::communityUserProvider(bl::CommunityUserKey{userId, communityId}));
  const auto& all = root.read(bl::rolesProvider);
  if (member && member->roles)
    for (const auto& id : *member->roles) {
      const auto role = bl::RolesSelector::role(all, id);
      if (!role) continue;
      // Only the RGB bits decide whether a role has a colour; alpha is masked off. For example
      // 0xFF000000 gives 0 and so an empty string, while 0xFFFF8800 gives "#ff8800". Pure black
      // therefore counts as no colour.
      const bool coloured = (role->color.argb & 0xFFFFFF) != 0;
      roles << QVariantMap{{QStringLiteral("id"), QString::fromStdString(id)},
                           {QStringLiteral("name"), QString::fromStdString(role->name)},
                           {QStringLiteral("color"), coloured ? QColor::fromRgba(role->color.argb).name() : QString()}};
    }
  return roles;
}

// Defined here so that the header needs only a forward declaration. The constructor and destructor
// have to stay in this file too, since `unique_ptr` needs the complete type to destroy it.
struct UserProfileController::Links {
  std::vector<provider::Subscription> subs;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

UserProfileController::UserProfileController(QObject* parent) : QObject(parent), links_(std::make_unique<Links>()) {}
UserProfileController::~UserProfileController() { *links_->alive = false; }

// Each key setter resubscribes by itself. Setting the community and channel before the user costs
// little, as `subscribe()` stops early while the user id is empty; setting the user first builds
// the listeners again for each later key.
void UserProfileController::setUserId(const QString& id) {
  if (id == userId_) return;
  userId_ = id;
  emit keysChanged();
  subscribe();
}
void UserProfileController::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit keysChanged();
  subscribe();
}
void UserProfileController::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit keysChanged();
  subscribe();
}

void UserProfileController::subscribe() {
  // The old listeners go first, even when the new user id is empty, so that a provider of the
  // previous user no longer triggers a recompute.
  links_->subs.clear();
  auto* root = provider::Container::root();
  if (!root || userId_.isEmpty()) return;
  const std::string user = userId_.toStdString();
  const std::string community = communityId_.toStdString();
  const bl::CommunityContextKey ctx{nonEmpty(communityId_), nonEmpty(channelId_)};
  // One handler serves all the providers. It ignores the values passed to it and has `recompute()`
  // read everything again, so the order in which the providers report does not matter.
  auto again = [this](const auto*, const auto&) { recompute(); };
  auto& s = links_->subs;
  // This key must stay equal, field by field, to the ones in `recompute()` and `reload()`. With a
  // different key the controller would listen to one entry while reading or invalidating another.
  s.push_back(root->listen(
      bl::userFromRemoteProvider(bl::UserFromRemoteKey{user, nonEmpty(communityId_), std::nullopt, true, true}),
      again));
  s.push_back(root->listen(bl::relationshipWithUserProvider(user), again));
  s.push_back(root->listen(bl::isBlockedProvider(user), again));
  s.push_back(root->listen(bl::isFriendProvider(user), again));
  s.push_back(root->listen(bl::userRemarkProvider, again));
  s.push_back(root->listen(bl::communityUserPrivateProvider(ctx), again));
  s.push_back(root->listen(bl::communityUserContactActionsVisibleProvider(ctx), again));
  s.push_back(root->listen(bl::rolesProvider, again));
  // These two need a real community id, so a profile without a community has eight listeners
  // instead of ten.
  if (!community.empty()) {
    s.push_back(root->listen(bl::communityUserProvider(bl::CommunityUserKey{user, community}), again));
    s.push_back(root->listen(bl::communityProvider(bl::CommunityKey{community}), again));
  }
  // Run once by hand so that values the providers already hold reach the panel without waiting for
  // a change.
  recompute();
}

void UserProfileController::recompute() {
  auto* root = provider::Container::root();
  if (!root || userId_.isEmpty()) return;
  const std::string user = userId_.toStdString();
  const std::string community = communityId_.toStdString();
  const bl::CommunityContextKey ctx{nonEmpty(communityId_), nonEmpty(channelId_)};
  const auto& remote = root->read(
      bl::userFromRemoteProvider(bl::UserFromRemoteKey{user, nonEmpty(communityId_), std::nullopt, true, true}));
  QString state;
  // A present, non-null value wins over an error. A null value without an error still counts as
  // "loading".
  if (remote.hasValue() && remote.value())
    state = QStringLiteral("ready");
  else
    state = remote.hasError() ? QStringLiteral("failed") : QStringLiteral("loading");
  // Until the user is there, only the state moves and `panel_` keeps its last contents. As
  // `state_` starts as "loading", a first pass that finds nothing yet emits no signal.
  if (state != QLatin1String("ready")) {
    const bool moved = state != state_;
    state_ = state;
    if (moved) emit changed();
    return;
  }
  // The dereference relies on the check above: "ready" is set only when the value exists and is
  // not null.
  const models::UserStruct& u = *remote.value();

  // Collects plain facts for `profilePanel`, which holds the rules on what is shown. A new rule on
  // visibility needs its fact added here and, if it comes from another provider, a listener in
  // `subscribe()`.
  ProfilePanelInput in;
  in.isSelf = user == bl::loggedInUserId();
  in.bot = u.bot;
  in.deleted = u.accountDeleted;
  in.blocked = root->read(bl::isBlockedProvider(user));
  in.friendOfViewer = root->read(bl::isFriendProvider(user));
  in.relation = root->read(bl::relationshipWithUserProvider(user));
  in.profilesPrivate = root->read(bl::communityUserPrivateProvider(ctx));
  in.contactActionsVisible = root->read(bl::communityUserContactActionsVisibleProvider(ctx));
  in.introduction = u.introduction;
  const auto& remarks = root->read(bl::userRemarkProvider);
  QString notes;
  if (auto it = remarks.find(user); it != remarks.end() && it->second.intro) {
    in.notes = it->second.intro;
    notes = QString::fromStdString(*it->second.intro);
  }
  // Resolved before `profilePanel` runs because it needs to know whether there are roles. Ids that
  // match no known role do not count, so a member with only such ids has none.
  const QVariantList roles = memberRoles(*root, user, community);
  in.hasRoles = !roles.isEmpty();
  // The community's circle (its first circle channel) holds the posts the dialog shows.
  const QString circleId = circleChannelOf(*root, community);
  const ProfilePanel p = profilePanel(in);

  const bl::DisplayName shown = root->read(bl::userDisplayNameProvider(bl::UserDisplayNameKey{
      .userId = user, .channelId = nonEmpty(channelId_), .communityId = nonEmpty(communityId_)}));
  QString name = shown.value_or(QString());
  // The fallback order is display name, then nickname, then username.
  if (name.isEmpty()) name = QString::fromStdString(u.nickname.empty() ? u.username : u.nickname);
  const auto& t = l10n::tr();
  // In a community with private profiles the username is blanked, except for oneself and for bots.
  // The avatar is the NFT picture only if the user shows it and its address is not empty;
  // otherwise it is the ordinary one. The keys are read by name in QML and in the actions below,
  // so renaming one here silently turns its reads into empty or false values.
  QVariantMap panel{
      {QStringLiteral("name"), name},
      {QStringLiteral("username"),
       in.profilesPrivate && !in.isSelf && !u.bot ? QString() : QString::fromStdString(u.username)},
      {QStringLiteral("avatar"),
       QString::fromStdString(u.nftCardShow && u.avatarNft && !u.avatarNft->empty() ? *u.avatarNft : u.avatar)},
      {QStringLiteral("bot"), u.bot},
      {QStringLiteral("official"), u.bot && (u.flags & 1)},
      {QStringLiteral("statusBlocked"), p.statusBlocked},
      {QStringLiteral("statusDeleted"), p.statusDeleted},
      {QStringLiteral("actions"), p.actions},
      {QStringLiteral("addFriend"), p.addFriend == AddFriendLabel::none         ? QString()
                                    : p.addFriend == AddFriendLabel::processing ? QStringLiteral("processing")
                                                                                : QStringLiteral("add")},
      {QStringLiteral("addFriendEnabled"), p.addFriendEnabled},
      {QStringLiteral("messageEnabled"), p.messageEnabled},
      {QStringLiteral("introduction"), p.introduction          ? QString::fromStdString(*p.introduction)
                                       : p.defaultIntroduction ? t.profileNoIntroduction()
                                                               : QString()},
      {QStringLiteral("notes"), p.notes ? notes : QString()},
      {QStringLiteral("roles"), p.roles ? roles : QVariantList()},
      {QStringLiteral("editInformation"), p.editInformation},
      {QStringLiteral("blocked"), in.blocked},
      {QStringLiteral("circleId"), circleId},
      {QStringLiteral("addApp"), u.bot && !u.accountDeleted},
  };
  // Several listeners can fire for one change, and most fields may come out the same. Comparing
  // the whole map keeps QML from evaluating its bindings again for nothing.
  if (state == state_ && panel == panel_) return;
  state_ = state;
  panel_ = std::move(panel);
  emit changed();
}

// Only marks the remote user as outdated. The new result comes back through the listener set up in
// `subscribe()`.
void UserProfileController::reload() {
  auto* root = provider::Container::root();
  if (!root || userId_.isEmpty()) return;
  root->invalidate(bl::userFromRemoteProvider(
      bl::UserFromRemoteKey{userId_.toStdString(), nonEmpty(communityId_), std::nullopt, true, true}));
}

// Works from the stored panel, so before the first "ready" it sees an unblocked user and an empty
// circle id. Any selection other than "collection" is treated as "posts".
QVariantMap UserProfileController::tabs(const QString& selected) const {
  const ProfileTabs t =
      profileTabs(panel_.value(QStringLiteral("blocked")).toBool(),
                  panel_.value(QStringLiteral("circleId")).toString().toStdString(),
                  selected == QLatin1String("collection") ? ProfileTab::collection : ProfileTab::posts);
  return {
      {QStringLiteral("postsOffered"), t.postsOffered},
      {QStringLiteral("shown"), t.shown == ProfileTab::posts ? QStringLiteral("posts") : QStringLiteral("collection")}};
}

// The flag is checked here as well as in the view, so a call from QML while the button is disabled
// does nothing.
void UserProfileController::message() {
  if (!panel_.value(QStringLiteral("messageEnabled")).toBool()) return;
  korvella::runDetached(openDirectMessageWith(userId_.toStdString()));
}

void UserProfileController::addApp() {
  if (!panel_.value(QStringLiteral("addApp")).toBool()) return;
  korvella::runDetached(
      robot::startAddBotAppFlow(this, userId_.toStdString(), nonEmpty(communityId_), nonEmpty(channelId_)));
}

void UserProfileController::editInformation() {
  if (!panel_.value(QStringLiteral("editInformation")).toBool()) return;
  if (auto* router = utils::rootRouter()) router->pushLocation(routes::EditProfilePageRoute{}.location());
}

// The guard is asked by user id and not by controller, so a second dialog for the same user gets
// the same answer. This is a plain call without a notify signal, so a binding on it does not
// update by itself.
bool UserProfileController::addFriendRunning() const { return utils::AddFriendGuard::isRunning(userId_); }

void UserProfileController::addFriend() {
  if (!panel_.value(QStringLiteral("addFriendEnabled")).toBool()) return;
  if (utils::AddFriendGuard::isRunning(userId_)) return;  // the first tap still runs
  const QString name = panel_.value(QStringLiteral("name")).toString();
  const std::string user = userId_.toStdString();
  const std::string community = communityId_.toStdString();
  // Captures copies and not `this`, because the dialog and its controller may be gone while the
  // confirmation or the verification page is still open. The captures live in the closure, not in
  // the coroutine, so the closure must outlive the running task.
  auto action = [user, community, name]() -> QCoro::Task<void> {
    auto* root = provider::Container::root();
    auto* router = utils::rootRouter();
    if (!root || !router) co_return;
    const auto& t = l10n::tr();
    // The relation is read when the action runs, not taken from the panel, and it chooses between
    // cancelling a sent request and opening the verification.
    if (root->read(bl::relationshipWithUserProvider(user)) == models::RelationType::friendRequestSent) {
      components::ConfirmationOptions options;
      options.okText = t.friendCancelOk();
      options.dangerous = true;
      auto asking =
          components::showConfirmationDialog(router, {}, t.friendCancelQuestion(name), t.friendCancelTitle(), options);
      const auto answer = co_await std::move(asking);
      // Both a refusal (false) and a missing answer (nullopt) leave the request in place.
      if (answer != std::optional<bool>(true)) co_return;
      auto cancelling = bl::FriendRequest::cancelSentRequest(*root, user);
      co_await std::move(cancelling);
      design::Toast::instance()->success(t.friendCancelTitle());
      co_return;
    }
    // Held until the page closes, so a second tap does not stack another one.
    auto showing = showAddFriendVerification(user, community);
    co_await std::move(showing);
  };
  // The id and the action are passed as parameters because coroutine parameters are moved into its
  // frame. Captures would stay in this temporary lambda, which is destroyed at the end of the
  // statement.
  korvella::runDetached([](QString id, std::function<QCoro::Task<void>()> action) -> QCoro::Task<> {
    auto running = utils::AddFriendGuard::run(std::move(id), std::move(action));
    (void)co_await std::move(running);
  }(userId_, std::move(action)));
}

}  // namespace korvella::home
