/*
 * Turns a user, community and channel into the card map that QML draws, and runs the card's
 * actions. Each key setter forwards its key to the profile controller and calls subscribe(), which
 * replaces the provider subscriptions and runs recompute(). That method reads the providers, lets
 * the rule functions decide sections, header lines and buttons, and signals changed() only when
 * the state or the card differs. Several actions read their permission back from the stored card,
 * so the map serves as display data and as gate. The static UserInfoRules methods need no card:
 * they answer whether one may open and convert Qt types for the shared rule functions.
 */
#include "app/pages/user_info/src/user_info_sheet.h"

#include "app/components/sheets/send/src/send_sheet.h"
#include "app/mixins/record_extensions.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "app/pages/home/windows/member_list/src/user_profile.h"
#include "app/pages/user_info/src/user_info_rules.h"
#include "app/utils/call/video_room_opener.h"
#include "app/utils/opening/channel_opener.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/bot_profile.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/utils/link_utils.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::user_info {

namespace {

// Provider keys tell "no community" or "no channel" by nullopt, while QML hands over an empty
// string; without this step an empty id would become a key of its own.
std::optional<std::string> sheetKey(const QString& s) {
  return s.isEmpty() ? std::nullopt : std::optional(s.toStdString());
}

// The listener, the reads and the invalidation all build their key here. A key that differed in
// one flag would name another provider entry, and reload() would then refresh something the card
// does not watch.
bl::UserFromRemoteKey sheetUserKey(const QString& user, const QString& community) {
  return bl::UserFromRemoteKey{user.toStdString(), sheetKey(community), std::nullopt, true, true};
}

// Runs detached after the card was asked to close, so it takes the user id by value and touches no
// controller. It first gets the direct conversation's channel id, then opens the video room on
// that channel.
QCoro::Task<> callUser(std::string userId, bool video) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  std::string channelId;
  try {
    auto opening = root->notifier(bl::dmsProvider).activeDirectMessage(userId);
    channelId = co_await std::move(opening);
  } catch (const std::exception&) {
    co_return;  // the conversation store has shown why
  }
  // The root container is looked up again because it may have gone while the coroutine was
  // suspended; an empty channel id leaves nothing to call.
  if (channelId.empty() || !provider::Container::root()) co_return;
  // Only a logic_error is swallowed here; another kind of exception leaves the coroutine and
  // reaches whatever runs the detached task.
  try {
    auto calling = call::VideoRoomOpener::instance().openDirectMessageVideoRoom(video, channelId);
    co_await std::move(calling);
  } catch (const std::logic_error&) {
    // No call opener in this session: nothing to open.
  }
}

}  // namespace

// Defined here so that the header needs no provider types. The subscriptions' callbacks capture
// the controller, and owning them through links_ ends them together with it.
struct UserInfoSheetController::Links {
  std::vector<provider::Subscription> subs;
};

// The profile controller is a QObject child of this one, so Qt deletes it and the raw pointer
// needs no cleanup.
UserInfoSheetController::UserInfoSheetController(QObject* parent)
    : QObject(parent), links_(std::make_unique<Links>()), profile_(new home::UserProfileController(this)) {}
// Defaulted here and not in the header, because unique_ptr can delete Links only where that type
// is complete.
UserInfoSheetController::~UserInfoSheetController() = default;

// An unchanged id returns early, which spares a full resubscription. The profile controller gets
// the key before keysChanged() goes out, so a handler that calls back into the card finds both
// controllers on the same user. The two setters below keep the same order.
void UserInfoSheetController::setUserId(const QString& id) {
  if (id == userId_) return;
  userId_ = id;
  profile_->setUserId(id);
  emit keysChanged();
  subscribe();
}
void UserInfoSheetController::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  profile_->setCommunityId(id);
  emit keysChanged();
  subscribe();
}
void UserInfoSheetController::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  profile_->setChannelId(id);
  emit keysChanged();
  subscribe();
}

// UserInfoKey is filled by position with the channel before the community, the reverse of this
// method's own parameters; swapping them would still compile, as both are optional strings.
bool UserInfoRules::available(const QString& userId, const QString& communityId, const QString& channelId) {
  auto* root = provider::Container::root();
  if (!root || userId.isEmpty()) return false;
  return root->read(bl::communityUserInfoAvailableProvider(
      bl::UserInfoKey{userId.toStdString(), sheetKey(channelId), sheetKey(communityId)}));
}

// The checks run from silent to visible: an unavailable card is refused first, then the visitor
// check may refuse. Only an opening that passed both invalidates the bot profile, so a refused
// click causes no refetch.
bool UserInfoRules::prepareOpen(const QString& userId, const QString& communityId, const QString& channelId) {
  if (!available(userId, communityId, channelId)) return false;
  // A visitor of the community is asked to join first and sees no card.
  bl::CommunityAndChannelContext context;
  // The id "dm" marks direct conversations and is no community, so the context is left without
  // one, just as for an empty id.
  if (!communityId.isEmpty() && communityId != QLatin1String("dm")) context.communityId = communityId;
  if (!channelId.isEmpty()) context.channelId = channelId;
  // Has to follow the assignment of communityId, since the visitor mode is looked up for exactly
  // that community.
  context.canOperate = !bl::isVisitorMode(context.communityId);
  if (!opening::checkCommunityOperate(&context)) return false;
  provider::Container::root()->invalidate(bl::botProfileProvider(userId.toStdString()));
  return true;
}

// Called after each key change. Old subscriptions go first, so a change of the former user no
// longer triggers a recompute. With an empty user id nothing is watched and the state and card
// stay as they were.
void UserInfoSheetController::subscribe() {
  links_->subs.clear();
  auto* root = provider::Container::root();
  if (!root || userId_.isEmpty()) return;
  const std::string user = userId_.toStdString();
  const bl::CommunityContextKey ctx{sheetKey(communityId_), sheetKey(channelId_)};
  // One handler serves every provider: it ignores the values passed in and has recompute() read
  // everything afresh, so the order in which providers report does not matter.
  auto again = [this](const auto*, const auto&) { recompute(); };
  auto& s = links_->subs;
  s.push_back(root->listen(bl::userFromRemoteProvider(sheetUserKey(userId_, communityId_)), again));
  s.push_back(root->listen(bl::isBlockedProvider(user), again));
  s.push_back(root->listen(bl::isFriendProvider(user), again));
  s.push_back(root->listen(bl::relationshipWithUserProvider(user), again));
  s.push_back(root->listen(bl::userRemarkProvider, again));
  s.push_back(root->listen(bl::communityUserPrivateProvider(ctx), again));
  s.push_back(root->listen(bl::communityUserContactActionsVisibleProvider(ctx), again));
  // recompute() does not use the link. It is listened to because recommend() reads it at the
  // moment of the click and does nothing unless a value is there.
  s.push_back(root->listen(bl::fetchUserInviteLinkProvider(user), again));
  if (!communityId_.isEmpty())
    s.push_back(root->listen(bl::communityUserProvider(bl::CommunityUserKey{user, communityId_.toStdString()}), again));
  // Draws the first state from what the providers hold now, without waiting for one of them to
  // change.
  recompute();
}

// Builds the whole card anew on each call. The order matters: the section rules need notes and
// roles as input, and their restricted mark and flags then feed the header and button rules.
void UserInfoSheetController::recompute() {
  auto* root = provider::Container::root();
  if (!root || userId_.isEmpty()) return;
  const std::string user = userId_.toStdString();
  const std::string community = communityId_.toStdString();
  const bl::CommunityContextKey ctx{sheetKey(communityId_), sheetKey(channelId_)};
  const auto& remote = root->read(bl::userFromRemoteProvider(sheetUserKey(userId_, communityId_)));
  // A present value is tested before the error, so an error counts only when there is no user to
  // show. A value that holds no user and no error stays "loading". In both states card_ keeps its
  // last content, which makes state the one to check before drawing.
  if (!remote.hasValue() || !remote.value()) {
    const QString state = remote.hasError() ? QStringLiteral("failed") : QStringLiteral("loading");
    if (state != state_) {
      state_ = state;
      emit changed();
    }
    return;
  }
  const models::UserStruct& u = *remote.value();
  const auto& t = l10n::tr();

  SheetInput in;
  in.isSelf = user == bl::loggedInUserId();
  in.bot = u.bot;
  in.deleted = u.accountDeleted;
  in.friendOfViewer = root->read(bl::isFriendProvider(user));
  in.profilesPrivate = root->read(bl::communityUserPrivateProvider(ctx));
  in.contactActionsVisible = root->read(bl::communityUserContactActionsVisibleProvider(ctx));
  if (!channelId_.isEmpty())
    if (const auto& dm = root->read(bl::dmProvider(channelId_.toStdString()))) {
      in.privateConversation = dm->type == models::ChannelType::crypto;
      in.cryptoReady = bl::dm_ext::isCryptoChatReady(*dm);
    }
  const auto& remarks = root->read(bl::userRemarkProvider);
  const auto remark = remarks.find(user);
  // Notes are trimmed before they are counted: a note of two blanks becomes empty, hasNotes is
  // false and the section gets nothing to show.
  QString notes;
  if (remark != remarks.end() && remark->second.intro) notes = QString::fromStdString(*remark->second.intro).trimmed();
  in.hasNotes = !notes.isEmpty();

  std::optional<models::CommunityUserStruct> member;
  if (!community.empty())
    if (const auto& m = root->read(bl::communityUserProvider(bl::CommunityUserKey{user, community}))) member = *m;
  const QVariantList roles = home::memberRoles(*root, user, community);
  in.hasRoles = !roles.isEmpty();
  const SheetSections s = sheetSections(in);

  HeaderInput h;
  h.isSelf = in.isSelf;
  h.bot = u.bot;
  h.deleted = u.accountDeleted;
  h.restricted = s.restricted;
  if (remark != remarks.end()) h.remark = remark->second.remark;
  if (member) h.memberNickname = member->nickname;
  h.hasCommunity = !community.empty();
  h.hasCommunityBadges = u.badges && !u.badges->communityBadges.empty();
  // The name is asked for without the remark because the two may appear together: with remark
  // "Pal" and name "Name" the first row reads "Pal" and the label line ends in ": Name". An empty
  // answer falls back to the user's own nickname.
  const bl::DisplayName shown = root->read(bl::userDisplayNameProvider(bl::UserDisplayNameKey{
      .userId = user, .channelId = sheetKey(channelId_), .communityId = sheetKey(communityId_), .remark = false}));
  QString display = shown.value_or(QString());
  if (display.isEmpty()) display = QString::fromStdString(u.nickname);
  const HeaderLines lines = headerLines(h, display.toStdString());
  QVariantList badges;
  // u.badges is dereferenced without a check, which relies on headerLines() setting badges only
  // when hasCommunityBadges was true.
  if (lines.badges)
    for (const auto& b : u.badges->communityBadges)
      badges << QVariantMap{{QStringLiteral("icon"), QString::fromStdString(b.icon)},
                            {QStringLiteral("description"), QString::fromStdString(b.description.value_or(""))}};
  const QString label = lines.communityLabel ? t.profileCommunityNickname() : t.profileNickname();

  // Takes the flags decided by sheetSections(), so a section rule can switch off a single button
  // while the row itself stays.
  const OperationalButtons b =
      operationalButtons(u.accountDeleted, root->read(bl::relationshipWithUserProvider(user)), s.flags);
  const QString intro = QString::fromStdString(u.introduction.value_or(""));

  // The key names are a contract with QML and with the actions below. An action that looks up a
  // renamed key gets an invalid QVariant, which reads as false, and silently does nothing.
  // "introduction" carries the placeholder text when the user wrote none, while "rawIntroduction"
  // stays empty then, so the two cases can be told apart.
  QVariantMap card{
      {QStringLiteral("header"),
       QVariantMap{{QStringLiteral("firstRow"), QString::fromStdString(lines.firstRow)},
                   {QStringLiteral("labelLine"), lines.labelLine ? label + QStringLiteral(": ") + display : QString()},
                   {QStringLiteral("usernameLine"), lines.usernameLine},
                   {QStringLiteral("username"), QString::fromStdString(u.username)},
                   {QStringLiteral("more"), lines.more},
                   {QStringLiteral("editRemark"), lines.editRemark},
                   {QStringLiteral("bot"), u.bot},
                   {QStringLiteral("isSelf"), in.isSelf},
                   {QStringLiteral("official"), u.bot && (u.flags & 1)},
                   {QStringLiteral("blocked"), root->read(bl::isBlockedProvider(user))},
                   {QStringLiteral("avatar"), QString::fromStdString(u.avatar)},
                   {QStringLiteral("badges"), badges}}},
      {QStringLiteral("introduction"), intro.isEmpty() ? t.profileNoIntroduction() : intro},
      {QStringLiteral("rawIntroduction"), intro},
      {QStringLiteral("sections"), QVariantMap{{QStringLiteral("botCommands"), s.botCommands},
                                               {QStringLiteral("joined"), u.communityJoinedAt.has_value()},
                                               {QStringLiteral("addApp"), s.botCommands && !u.accountDeleted},
                                               {QStringLiteral("divider"), s.divider},
                                               {QStringLiteral("notes"), s.notes},
                                               {QStringLiteral("operational"), s.operational},
                                               {QStringLiteral("sharedInfo"), s.sharedInfo},
                                               {QStringLiteral("recommend"), s.sharedInfo && in.friendOfViewer},
                                               {QStringLiteral("accountDeleted"), s.accountDeleted},
                                               {QStringLiteral("roles"), s.roles},
                                               {QStringLiteral("editInformation"), s.editInformation}}},
      {QStringLiteral("notes"), notes},
      {QStringLiteral("buttons"),
       QVariantMap{
           {QStringLiteral("message"), b.messageEnabled},
           {QStringLiteral("calls"), b.callsEnabled},
           {QStringLiteral("friend"), b.friendButton == FriendButton::none         ? QString()
                                      : b.friendButton == FriendButton::processing ? QStringLiteral("processing")
                                                                                   : QStringLiteral("add")},
           {QStringLiteral("friendEnabled"), b.friendEnabled}}},
      {QStringLiteral("roles"), s.roles ? roles : QVariantList()},
  };
  // Many provider reports leave the card as it was; comparing keeps QML from rebuilding it. The
  // state is part of the test because an equal card must still be announced when it follows
  // "loading" or "failed".
  if (state_ == QLatin1String("ready") && card == card_) return;
  state_ = QStringLiteral("ready");
  card_ = std::move(card);
  emit changed();
}

// Only marks the user as stale; the new result comes back through the subscription and
// recompute(), so nothing is read here.
void UserInfoSheetController::reload() {
  auto* root = provider::Container::root();
  if (!root || userId_.isEmpty()) return;
  root->invalidate(bl::userFromRemoteProvider(sheetUserKey(userId_, communityId_)));
}

// The permission is checked again here and not left to the button, as the method can be invoked
// from QML at other times. The conversation opens in a detached task, which does not depend on the
// card staying open.
void UserInfoSheetController::message() {
  if (!card_.value(QStringLiteral("buttons")).toMap().value(QStringLiteral("message")).toBool()) return;
  emit closeRequested();
  korvella::runDetached(home::openDirectMessageWith(userId_.toStdString()));
}

void UserInfoSheetController::call(bool video) {
  if (!card_.value(QStringLiteral("buttons")).toMap().value(QStringLiteral("calls")).toBool()) return;
  auto* root = provider::Container::root();
  if (!root) return;
  // The calls button stays enabled for someone who blocked the viewer, so the relation is read at
  // the click. This branch returns before closeRequested(): the warning appears and the card stays
  // open.
  if (root->read(bl::relationshipWithUserProvider(userId_.toStdString())) == models::RelationType::blockedByOther) {
    design::Toast::instance()->warning(l10n::tr().dmNeedFriendToCall());
    return;
  }
  emit closeRequested();
  korvella::runDetached(callUser(userId_.toStdString(), video));
}

// friendEnabled is also true while a request is pending, so both the "add" and the "processing"
// button lead to addFriend(); for a friend it is false and nothing happens.
void UserInfoSheetController::friendAction() {
  if (!card_.value(QStringLiteral("buttons")).toMap().value(QStringLiteral("friendEnabled")).toBool()) return;
  profile_->addFriend();
}

bool UserInfoSheetController::friendActionRunning() const { return profile_->addFriendRunning(); }

// The card closes only once the link is known, so a click that comes too early leaves it open. The
// two callbacks report the forwarding by toast, failure first and success second.
void UserInfoSheetController::recommend() {
  if (!card_.value(QStringLiteral("sections")).toMap().value(QStringLiteral("recommend")).toBool()) return;
  auto* root = provider::Container::root();
  if (!root) return;
  const auto& link = root->read(bl::fetchUserInviteLinkProvider(userId_.toStdString()));
  if (!link.hasValue()) return;  // no link yet: nothing to recommend
  emit closeRequested();
  components::SendSheetOptions options;
  options.content = bl::LinkUtils::getInvitationLink(QString::fromStdString(link.value().code)).toStdString();
  options.communityId = sheetKey(communityId_);
  options.enableComment = true;
  korvella::runDetached(components::showSendMessageSheet(
      this, *root, models::MessageType::text,
      [] { design::Toast::instance()->error(l10n::tr().sendSheetForwardFailed()); },
      [] { design::Toast::instance()->success(l10n::tr().sendSheetForwarded()); }, l10n::tr().sendSheetForwardTo(),
      std::move(options)));
}

void UserInfoSheetController::addApp() {
  emit closeRequested();
  profile_->addApp();
}

void UserInfoSheetController::editInformation() {
  if (!card_.value(QStringLiteral("sections")).toMap().value(QStringLiteral("editInformation")).toBool()) return;
  emit closeRequested();
  profile_->editInformation();
}

// Ownership is checked against the logged-in user and the picture is read from the provider, not
// from the card map. The checks come before closeRequested(), so without a picture the card stays
// open.
void UserInfoSheetController::editAvatar() {
  auto* root = provider::Container::root();
  if (!root || userId_.toStdString() != bl::loggedInUserId()) return;
  const auto& remote = root->read(bl::userFromRemoteProvider(sheetUserKey(userId_, communityId_)));
  if (!remote.hasValue() || !remote.value()) return;
  const models::UserStruct& u = *remote.value();
  std::string address = u.avatar;
  // A shown NFT avatar replaces the plain address, but only if it yields a URL; otherwise the
  // plain avatar is edited.
  if (mixins::user_x::isShowNftAvatar(u))
    if (auto nft = mixins::user_x::avatarNftUrl(u)) address = *nft;
  if (address.empty()) return;
  routes::ModifyAvatarRoute route;
  route.avatar = QString::fromStdString(address);
  if (u.avatarNft) route.nftAvatar = QString::fromStdString(*u.avatarNft);
  emit closeRequested();
  if (auto* router = utils::rootRouter()) router->pushLocation(route.location());
}

QVariantMap UserInfoRules::fold(const QVariantList& widths, double available, double spacing, bool expanded) {
  std::vector<double> w;
  w.reserve(widths.size());
  for (const auto& v : widths) w.push_back(v.toDouble());
  const TagFold f = foldTags(w, available, spacing, expanded);
  return {{QStringLiteral("lines"), f.lines},
          {QStringLiteral("overflows"), f.overflows},
          {QStringLiteral("visible"), f.visible}};
}

QStringList UserInfoRules::moveBefore(const QStringList& order, const QString& moved, const QString& onto) {
  std::vector<std::string> ids;
  for (const auto& id : order) ids.push_back(id.toStdString());
  QStringList out;
  // The namespace is spelled out because inside this class the plain name finds the member
  // moveBefore and hides the free function.
  for (const auto& id : user_info::moveBefore(std::move(ids), moved.toStdString(), onto.toStdString()))
    out << QString::fromStdString(id);
  return out;
}

}  // namespace korvella::user_info
