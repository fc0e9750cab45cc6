/*
 * Keeps the action rows and content blocks of a user's card up to date and carries out the actions
 * tapped on them. Setting a user, community or channel id replaces the provider subscriptions, and
 * a change in a subscribed provider runs a full recompute that publishes its result with a single
 * changed signal. Action handlers check what was last published before they act, so a row that is
 * not offered does nothing. Work that waits on a dialog or a service runs in coroutines holding
 * copies of the ids and, where they report back, a guarded pointer, since the card may go away
 * first.
 */
#include "app/pages/user_info/src/user_info_sections.h"

#include "app/pages/home/windows/member_list/src/member_list_pane.h"
#include "app/pages/home/windows/member_list/src/user_profile.h"
#include "app/pages/home/windows/member_list/src/user_profile_tabs.h"
#include "app/pages/user_info/src/user_info_rules.h"
#include "app/components/dialogs/src/dialog_host.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/call/video_room.h"
#include "app/utils/format/date_time_formatter.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/community/bot_profile.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/data_cards.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/user_profile_content.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"
#include "video_room/src/application/video_room_command_service.h"

namespace korvella::user_info {

namespace {

// These strings are the row names kept in moderationRows_, and the handlers below look for the
// same literals, so a key changed here must change there too.
const char* moderationKey(ModerationRow r) {
  switch (r) {
    case ModerationRow::manageUser: return "manageUser";
    case ModerationRow::mute: return "mute";
    case ModerationRow::unmute: return "unmute";
    case ModerationRow::ban: return "ban";
    case ModerationRow::kickOut: return "kickOut";
  }
  return "";
}

// Same contract as moderationKey(), for groupRows_. Both lists use "kickOut", but they are
// separate: one removes a member from the community, the other a participant from the call.
const char* groupKey(GroupCallRow r) {
  switch (r) {
    case GroupCallRow::leave: return "leave";
    case GroupCallRow::endCall: return "endCall";
    case GroupCallRow::muteSwitch: return "muteSwitch";
    case GroupCallRow::kickOut: return "kickOut";
  }
  return "";
}

// A refused or failed service call, said in a toast: the service's message, else the connection text.
void toastFailure(std::exception_ptr error) {
  // Rethrowing lets the catch clauses sort the error by type. The pointer must not be null, which
  // holds for callers passing std::current_exception() from inside a catch block. An exception not
  // derived from std::exception passes on to the caller.
  try {
    std::rethrow_exception(error);
  } catch (const dal::HttpBusinessError& e) {
    design::Toast::instance()->error(e.message);
  } catch (const dal::HttpError& e) {
    bl::toastTransportError(e);
  } catch (const std::exception&) {
    design::Toast::instance()->error(l10n::tr().uisSendFailed());
  }
}

// Callers take a null result to mean that the user is not in the current call.
std::shared_ptr<const video_room::AttendeeModel> attendeeOf(provider::Container& root, const QString& userId) {
  return root.read(bl::currentAttendeeModelByUserIdProvider(userId.toStdString()));
}

// One entry for both participant commands; mute is ignored when kick is true. The id is taken by
// value because the coroutine can outlive the caller's string. Service errors reach whoever awaits
// the task.
QCoro::Task<> commandCall(bool kick, std::string attendeeId, bool mute) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  auto& service = root->notifier(video_room::videoRoomCommandServiceProvider);
  if (kick)
    co_await service.kick(attendeeId);
  else
    co_await service.muteSomeone(attendeeId, mute);
}

template <class Route>
void pushOnRoot(Route route) {
  auto* router = utils::rootRouter();
  if (!router) return;
  // The lambda captures nothing and gets the route as a parameter: parameters are moved into the
  // coroutine frame, while captures would die with the temporary lambda at the first suspension.
  korvella::runDetached([](Route route, router::Router* router) -> QCoro::Task<> {
    auto opening = route.push(*router);
    co_await std::move(opening);
  }(std::move(route), router));
}

// A user without a loaded record reads as not a bot.
bool isBot(const QString& userId) {
  auto* root = provider::Container::root();
  if (!root) return false;
  const auto& record = root->read(bl::userProvider(userId.toStdString()));
  return record && record->bot;
}

// An expiry that has already passed counts as not muted, so the field being set is not enough.
bool mutedNow(const std::optional<models::CommunityUserStruct>& member) {
  return member && member->communicationDisableExpire &&
         *member->communicationDisableExpire > models::SystemTime::instance().now();
}

}  // namespace

// Owns the handles returned by listen(). They are replaced as a set whenever an id changes, and
// the callbacks behind them capture a bare this.
struct UserInfoSectionsController::Links {
  std::vector<provider::Subscription> subs;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

UserInfoSectionsController::UserInfoSectionsController(QObject* parent)
    : QObject(parent), links_(std::make_unique<Links>()) {}
UserInfoSectionsController::~UserInfoSectionsController() { *links_->alive = false; }

// The equality check keeps a repeated assignment from tearing down and rebuilding the
// subscriptions. keysChanged goes out before subscribe(), so its listeners see the new id while
// the rows still belong to the old one. The other two setters follow the same order.
void UserInfoSectionsController::setUserId(const QString& id) {
  if (id == userId_) return;
  userId_ = id;
  emit keysChanged();
  subscribe();
}
void UserInfoSectionsController::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit keysChanged();
  subscribe();
}
void UserInfoSectionsController::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit keysChanged();
  subscribe();
}

// Drops the old listeners before anything else, so a provider of the previous user can no longer
// trigger a pass for the new one. Without a user id nothing is subscribed or recomputed.
void UserInfoSectionsController::subscribe() {
  links_->subs.clear();
  auto* root = provider::Container::root();
  if (!root || userId_.isEmpty()) return;
  const std::string user = userId_.toStdString();
  const std::string community = communityId_.toStdString();
  // The community's circle is its first circle channel, read once.
  circleId_ = home::circleChannelOf(*root, community);
  // The callback ignores the values it is handed; recompute() reads the current state itself, so
  // one callback serves every provider.
  auto again = [this](const auto*, const auto&) { recompute(); };
  auto& s = links_->subs;
  s.push_back(root->listen(bl::userProvider(user), again));
  s.push_back(root->listen(bl::isBlockedProvider(user), again));
  s.push_back(root->listen(bl::currentAttendeeModelByUserIdProvider(user), again));
  s.push_back(root->listen(bl::botProfileProvider(user), again));
  s.push_back(root->listen(bl::userProfileNftsProvider(user), again));
  if (!channelId_.isEmpty()) s.push_back(root->listen(bl::callInfoProvider(channelId_.toStdString()), again));
  if (!community.empty()) {
    // The community providers are keyed by both ids, so without a community they are left out here
    // and recompute() skips the same blocks.
    s.push_back(root->listen(bl::communityUserProvider(bl::CommunityUserKey{user, community}), again));
    s.push_back(root->listen(bl::communityUserDataCardsProvider(bl::CommunityUserDataCardsKey{community, user}), again));
  }
  // The key, including the page size of 4, must equal the one recompute() reads with; otherwise
  // the pass would read a different entry from the one being listened to.
  if (!circleId_.isEmpty())
    s.push_back(root->listen(bl::userProfilePostsProvider(bl::UserProfilePostsKey{circleId_.toStdString(), 4, user}),
                             again));
  // Publishes the values already at hand instead of waiting for the first provider change.
  recompute();
}

// Builds every block into locals from the providers' current values, compares them with the
// published members and, on a difference, stores them all and emits changed once. The exceptions
// are voiceChannel_ and awaitingMute_, which are updated along the way.
void UserInfoSectionsController::recompute() {
  auto* root = provider::Container::root();
  if (!root || userId_.isEmpty()) return;
  const std::string user = userId_.toStdString();
  const std::string community = communityId_.toStdString();
  const bool myself = user == bl::loggedInUserId();
  const auto& record = root->read(bl::userProvider(user));
  const auto attendee = attendeeOf(*root, userId_);

  std::optional<models::CommunityUserStruct> member;
  if (!community.empty())
    if (const auto& m = root->read(bl::communityUserProvider(bl::CommunityUserKey{user, community}))) member = *m;
  const bool muted = mutedNow(member);
  // Muted from this card while in the call: out of the call as well.
  if (awaitingMute_ && muted) {
    // Cleared before the command starts, so the mute is followed by one kick at most, even if
    // another pass runs while the command is under way. If the member is not in the call, the flag
    // is cleared and nothing is sent.
    awaitingMute_ = false;
    if (attendee) korvella::runDetached(commandCall(true, attendee->id, false));
  }

  QStringList moderation;
  if (!community.empty()) {
    // With a channel the viewer's rights are those in that channel; without one, those in the
    // community as a whole.
    const uint64_t bits = channelId_.isEmpty()
                              ? bl::PermissionCalculator::computeCommunityPermission(community)
                              : bl::PermissionCalculator::computeChannelPermission(channelId_.toStdString());
    using P = bl::PermissionX;
    ModerationInput in;
    in.memberJoined = record && record->communityJoinedAt.has_value();
    in.roleHigher = root->read(bl::communityUserRoleComparisionProvider(bl::RoleComparisonKey{community, user}));
    // Assigning to bool tests whether the masked value is nonzero, so a permission held in a high
    // bit of the 64 is not cut off.
    in.manageNicknames = bits & P::manageNicknames;
    in.kickMembers = bits & P::kickMembers;
    in.banMembers = bits & P::banMembers;
    in.muteMembers = bits & P::muteMembers;
    in.otherManagement = bits & (P::moderateMembers | P::moveMembers | P::deafenMembers);
    in.anyPermission = bits != 0;
    // voiceChannel stays false when no channel is set or the community's list does not contain it.
    if (const auto& c = root->read(bl::communityProvider(bl::CommunityKey{community})))
      for (const auto& ch : c->channels)
        if (ch && ch->channelId == channelId_.toStdString()) in.voiceChannel = ch->type == models::ChannelType::voice;
    // Kept for the route that manageUser() builds. It is not part of the comparison below, so a
    // change here alone does not emit changed.
    voiceChannel_ = in.voiceChannel;
    in.myself = myself;
    in.muted = muted;
    for (const auto r : user_info::moderationRows(in)) moderation << QString::fromLatin1(moderationKey(r));
  }

  QStringList group;
  // Call rows exist for group chats alone; any other channel leaves the list empty.
  if (!channelId_.isEmpty())
    if (const auto& dm = root->read(bl::dmProvider(channelId_.toStdString()));
        dm && dm->type == models::ChannelType::groupChat) {
      const auto owner = root->read(bl::callInfoProvider(channelId_.toStdString())).ownerId;
      // A call with no known owner is treated as not owned by the viewer, which rules out the
      // endCall, muteSwitch and kickOut rows.
      for (const auto r : groupCallRows(attendee != nullptr, owner && *owner == bl::loggedInUserId(), myself))
        group << QString::fromLatin1(groupKey(r));
    }

  QVariantList cards;
  if (!community.empty()) {
    const auto& value = root->read(bl::communityUserDataCardsProvider(bl::CommunityUserDataCardsKey{community, user}));
    // Cards that are still loading or failed to load give an empty list, not an error state.
    if (value.hasValue())
      for (const auto& card : value.value()) {
        std::vector<std::pair<std::string, std::string>> stats;
        for (const auto& st : card.content.statistics) stats.emplace_back(st.label, st.value);
        QVariantList cells;
        for (const auto& cell : dataCardCells(stats))
          cells << QVariantMap{{QStringLiteral("label"), QString::fromStdString(cell.label)},
                               {QStringLiteral("value"), QString::fromStdString(cell.value)},
                               {QStringLiteral("placeholder"), cell.placeholder}};
        const auto& header = card.content.header;
        // A timestamp at or before the epoch is treated as missing, and the card gets an empty
        // "updated" text.
        const bool timed = card.updatedAt && card.updatedAt->toSecsSinceEpoch() > 0;
        cards << QVariantMap{
            {QStringLiteral("appId"), QString::fromStdString(card.providerAppId)},
            {QStringLiteral("updated"), timed ? utils::DateTimeFormatter::ymdhm(*card.updatedAt) : QString()},
            {QStringLiteral("upper"), header ? QString::fromStdString(header->title) : QString()},
            {QStringLiteral("lower"), header ? QString::fromStdString(header->subtitle) : QString()},
            {QStringLiteral("image"), header && header->image ? QString::fromStdString(header->image->url) : QString()},
            {QStringLiteral("cells"), cells}};
      }
  }

  QVariantList posts;
  int total = 0;
  // Posts of a blocked user are left out and their total stays 0; the isBlocked subscription
  // brings them back once the block is lifted.
  if (!circleId_.isEmpty() && !root->read(bl::isBlockedProvider(user))) {
    const auto& value = root->read(bl::userProfilePostsProvider(bl::UserProfilePostsKey{circleId_.toStdString(), 4, user}));
    if (value.hasValue()) {
      for (const auto& post : value.value().list) {
        // Null entries are skipped without using up one of the four places.
        if (!post || posts.size() >= 4) continue;
        posts << QVariantMap{{QStringLiteral("cover"), home::postCoverUrl(*post)},
                             {QStringLiteral("video"), post->postType == models::PostAttachmentType::video},
                             {QStringLiteral("title"), QString::fromStdString(post->title.value_or(""))}};
      }
      // The total comes from the provider, not from the posts shown: with 37 posts, posts holds at
      // most four entries and total is 37.
      total = int(value.value().total);
    }
  }

  QVariantList nfts;
  int nftCount = 0;
  const bool nftsShown = record && record->nftCardShow;
  if (nftsShown) {
    const auto& value = root->read(bl::userProfileNftsProvider(user));
    // A named local, because list may refer to it for the rest of the block.
    const std::vector<models::NftCardInfo> none;
    const auto& list = value.hasValue() ? value.value() : none;  // a failure reads as none shown
    // Counts the whole list while the grid has four cells. Six items give four filled cells and a
    // count of 6; one item gives one filled cell, three empty ones and a count of 1.
    nftCount = int(list.size());
    for (size_t i = 0; i < 4; ++i)
      nfts << (i < list.size()
                   ? QVariantMap{{QStringLiteral("image"), QString::fromStdString(list[i].cloudfrontUrl.value_or(""))},
                                 {QStringLiteral("chain"), QString::fromStdString(list[i].chain)},
                                 {QStringLiteral("empty"), false}}
                   : QVariantMap{{QStringLiteral("empty"), true}});
  }

  // Stays empty for a user who is not a bot, and for a bot whose profile has no value yet unless
  // its account is deleted.
  QString botState;
  bool installed = false;
  if (record && record->bot) {
    const auto& profile = root->read(bl::botProfileProvider(user));
    installed = profile.hasValue() && profile.value().isInstalled;
    // A deleted account decides first, so it shows as terminated even before the bot profile has
    // loaded.
    if (record->accountDeleted)
      botState = QStringLiteral("terminated");
    else if (profile.hasValue())
      botState = profile.value().status == models::BotStatus::deleted    ? QStringLiteral("terminated")
                 : profile.value().status == models::BotStatus::disabled ? QStringLiteral("restricted")
                                                                         : QStringLiteral("buttons");
  }

  const bool muteOfAttendee = attendee && attendee->mute;
  // The lists compare by content, so a provider change that alters nothing visible ends here
  // without a signal. A newly published member has to be added both to this test and to the
  // assignments below, or its changes would go unnoticed.
  if (moderation == moderationRows_ && group == groupRows_ && muteOfAttendee == attendeeMuted_ && cards == dataCards_ &&
      myself == manageCards_ && posts == posts_ && total == postsTotal_ && nftsShown == nftsShown_ && nfts == nfts_ &&
      nftCount == nftCount_ && botState == botState_ && installed == botInstalled_)
    return;
  moderationRows_ = moderation;
  groupRows_ = group;
  attendeeMuted_ = muteOfAttendee;
  dataCards_ = cards;
  // Managing data cards is open to the user on their own card, so this simply follows myself.
  manageCards_ = myself;
  posts_ = posts;
  postsTotal_ = total;
  nftsShown_ = nftsShown;
  nfts_ = nfts;
  nftCount_ = nftCount;
  botState_ = botState;
  botInstalled_ = installed;
  emit changed();
}

// ---- moderation --------------------------------------------------------------------------------------------

void UserInfoSectionsController::manageUser() {
  // Checks the rows as last published, so a call for a row no longer offered is ignored. The other
  // row handlers guard themselves the same way.
  if (!moderationRows_.contains(QStringLiteral("manageUser"))) return;
  routes::CommunityMembersUserPageRoute route;
  route.communityId = communityId_;
  route.userId = userId_;
  route.isVoiceChannel = voiceChannel_;
  pushOnRoot(std::move(route));  // the card stays open
}

// Unmuting is requested at once, while muting goes through a form. The two rows exclude each
// other, since moderationRows() picks one by the member's current state.
void UserInfoSectionsController::mute() {
  if (moderationRows_.contains(QStringLiteral("unmute"))) {
    home::unmuteMember(communityId_.toStdString(), userId_.toStdString());
    return;
  }
  if (!moderationRows_.contains(QStringLiteral("mute"))) return;
  // Set before the signal, because a directly connected handler runs inside the emit. recompute()
  // acts on it once the member reads as muted.
  awaitingMute_ = true;
  emit muteFormRequested(userId_, communityId_);
}

void UserInfoSectionsController::ban() {
  if (moderationRows_.contains(QStringLiteral("ban"))) removeMember(false);
}

void UserInfoSectionsController::kickOut() {
  if (moderationRows_.contains(QStringLiteral("kickOut"))) removeMember(true);
}

// Shared path of ban() and kickOut(): confirm, take a kicked member out of the call, then ask for
// the card to close. The ids, the bot flag and the index are copied at the start, so a change of
// user while the dialog is open does not redirect the action.
void UserInfoSectionsController::removeMember(bool kick) {
  korvella::runDetached([](QPointer<UserInfoSectionsController> self, bool kick, std::string community,
                           std::string user, bool bot, int index) -> QCoro::Task<> {
    bool gone = false;
    if (kick)
      gone = co_await home::confirmKickOut(community, user, bot);
    else
      gone = co_await home::confirmBan(community, user, bot);
    // A false result ends here: the call is left alone and the card stays open.
    if (!gone) co_return;
    // A kick takes the member out of the current call as well; a ban keeps them in it.
    if (auto* root = provider::Container::root(); kick && root)
      if (const auto attendee = attendeeOf(*root, QString::fromStdString(user)))
        korvella::runDetached(commandCall(true, attendee->id, false));
    // The controller may be gone by the time the dialog ends; the removal itself does not depend
    // on it.
    if (self) emit self->closeRequested(index);
  }(QPointer(this), kick, communityId_.toStdString(), userId_.toStdString(), isBot(userId_), index_));
}

// ---- group call ---------------------------------------------------------------------------------------------

void UserInfoSectionsController::hangUp(bool end, bool closeCard) {
  auto* root = provider::Container::root();
  if (!root) return;
  // The owner's card closes first; only the card, never the route under it.
  if (closeCard) emit closeRequested(QVariant());
  // The request carries its own copy of the channel id, as the hang-up runs on after this method
  // returns.
  call::HangupRequest request;
  request.targetChannelId = channelId_.toStdString();
  request.reason = end ? LeavingReason::endCall : LeavingReason::hangUp;
  request.source = call::HangupSource::system;
  korvella::runDetached(call::HangupCoordinator::systemHangUp(*root, std::move(request)));
}

// The endCall row appears only when the owner views their own card, so its presence tells whether
// to close the card first. Rows leave and endCall close it; leave alone keeps it open.
void UserInfoSectionsController::leaveCall() {
  if (!groupRows_.contains(QStringLiteral("leave"))) return;
  hangUp(false, groupRows_.contains(QStringLiteral("endCall")));
}

void UserInfoSectionsController::endCall() {
  if (groupRows_.contains(QStringLiteral("endCall"))) hangUp(true, true);
}

void UserInfoSectionsController::toggleCallMute() {
  auto* root = provider::Container::root();
  if (!root || !groupRows_.contains(QStringLiteral("muteSwitch"))) return;
  // The switch follows the participant's state as the call reports it.
  if (const auto attendee = attendeeOf(*root, userId_))
    korvella::runDetached([](std::string id, bool mute) -> QCoro::Task<> {
      // A failed command is dropped without a toast; no local state was changed ahead of it, so
      // there is nothing to roll back.
      try {
        co_await commandCall(false, id, mute);
      } catch (const std::exception&) {
      }
    }(attendee->id, !attendee->mute));
}

void UserInfoSectionsController::kickFromCall() {
  auto* root = provider::Container::root();
  if (!root || !groupRows_.contains(QStringLiteral("kickOut"))) return;
  // The participant may have left since the rows were published, in which case neither the card
  // nor a dialog is touched.
  const auto attendee = attendeeOf(*root, userId_);
  if (!attendee) return;
  emit closeRequested(QVariant());
  // The card has been asked to close before the question appears, so this coroutine carries the
  // attendee id alone and does not refer to the controller.
  korvella::runDetached([](std::string attendeeId) -> QCoro::Task<> {
    components::ConfirmationOptions options;
    options.dangerous = true;
    // Runs on confirmation. A failure shows its own toast and returns early, so the success
    // message is not shown after it.
    auto ok = [attendeeId]() -> QCoro::Task<void> {
      try {
        co_await commandCall(true, attendeeId, false);
      } catch (const std::exception&) {
        toastFailure(std::current_exception());
        co_return;
      }
      // Said only once the call has let the participant go.
      design::Toast::instance()->success(l10n::tr().memberKicked());
    };
    co_await components::showConfirmationDialog(utils::rootRouter(), ok, l10n::tr().memberKickQuestion(), QString(),
                                                options);
  }(attendee->id));
}

// ---- content ------------------------------------------------------------------------------------------------

void UserInfoSectionsController::openPosts() {
  // Without posts in the published list there is nothing to open.
  if (posts_.isEmpty()) return;
  routes::UserCircleListPageRoute route;
  models::CircleParamBean bean;
  bean.circleId = circleId_.toStdString();
  bean.communityId = communityId_.toStdString();
  bean.userId = userId_.toStdString();
  route.extra = std::move(bean);
  // The route is complete before the card is asked to close, so nothing is read from the
  // controller after the signal.
  emit closeRequested(QVariant());
  pushOnRoot(std::move(route));
}

// cell is a position in the four-cell grid that recompute() built. Positions outside it and the
// empty padding cells are ignored.
void UserInfoSectionsController::openNft(int cell) {
  if (cell < 0 || cell >= nfts_.size()) return;
  const QVariantMap item = nfts_[cell].toMap();
  if (item.value(QStringLiteral("empty")).toBool()) return;
  routes::NftCollectionListPageRoute route;
  route.userId = userId_;
  route.network = models::blockchainNetworkFromString(item.value(QStringLiteral("chain")).toString().toStdString());
  emit closeRequested(QVariant());
  pushOnRoot(std::move(route));
}

// ---- data cards -----------------------------------------------------------------------------------------------

void UserInfoSectionsController::removeDataCard(const QString& appId) {
  // Removal is limited to the user's own card, as recompute() sets it.
  if (!manageCards_) return;
  const auto& t = l10n::tr();
  components::ConfirmationOptions options;
  options.okText = t.uisConfirm();
  options.cancelText = t.uisCancel();
  options.dangerous = true;
  // Captures copies of the ids, so the confirmed removal concerns the card that was tapped even if
  // the controller has moved to another user or is gone.
  auto ok = [self = QPointer(this), community = communityId_.toStdString(), user = userId_.toStdString(),
             app = appId.toStdString()]() -> QCoro::Task<void> {
    auto* root = provider::Container::root();
    if (!root) co_return;
    const bl::CommunityUserDataCardsKey key{community, user};
    try {
      auto& cards = root->notifier(bl::communityUserDataCardsProvider(key));
      auto removing = cards.removeDataCard(app);
      co_await std::move(removing);
    } catch (const std::exception&) {
      toastFailure(std::current_exception());  // the card stays, in the sheet too
      co_return;
    }
    // Reported after the service has accepted the removal; a failure has already returned above.
    if (self) emit self->cardRemoved(QString::fromStdString(app));
  };
  // A coroutine lambda reads its captures from the closure object, so ok is copied into this
  // frame, which lasts until the dialog has finished.
  korvella::runDetached([](decltype(ok) ok, components::ConfirmationOptions options) -> QCoro::Task<> {
    co_await components::showConfirmationDialog(utils::rootRouter(), ok, l10n::tr().uisRemoveDataCardText(),
                                                l10n::tr().uisRemoveDataCard(), options);
  }(ok, options));
}

// Sends the cards in the order shown and returns a Pending that stands for the save, with the
// controller as its parent. The ids are copied first, so the list the caller passed need not
// outlive the call.
design::Pending* UserInfoSectionsController::saveDataCardOrder(const QStringList& appIdsShown) {
  std::vector<std::string> ids;
  for (const auto& id : appIdsShown) ids.push_back(id.toStdString());
  return design::Pending::fromTask(
      [](QPointer<UserInfoSectionsController> self, std::string community, std::string user,
         std::vector<std::string> ids) -> QCoro::Task<> {
        auto* root = provider::Container::root();
        if (!root) co_return;
        const bl::CommunityUserDataCardsKey key{community, user};
        const auto& value = root->read(bl::communityUserDataCardsProvider(key));
        bl::DataCards ordered;
        // Walks the shown ids, not the stored cards, so the list sent follows the user's order. An
        // id without a matching card is skipped and its rank stays unused: for b, x, a with x
        // unknown, b gets 1 and a gets 3.
        for (const auto& [appId, rank] : dataCardRanks(ids))
          if (value.hasValue())
            for (const auto& card : value.value())
              if (card.providerAppId == appId) {
                // Ranks go onto a copy; the provider's own cards keep their displayOrder while the
                // save is under way.
                auto copy = card;
                copy.displayOrder = rank;
                ordered.push_back(std::move(copy));
              }
        try {
          auto& cards = root->notifier(bl::communityUserDataCardsProvider(key));
          auto saving = cards.reorderDataCards(std::move(ordered));
          co_await std::move(saving);
        } catch (const std::exception&) {
          toastFailure(std::current_exception());  // the sheet stays with the user's order
          // Rethrown so that the task behind the Pending ends in failure; returning here would
          // make it look like a finished save.
          throw;
        }
        design::Toast::instance()->success(l10n::tr().uisSaved());
        // Emitted after a successful save, and skipped if the controller was destroyed while the
        // request ran.
        if (self) emit self->orderSaved();
      }(QPointer(this), communityId_.toStdString(), userId_.toStdString(), std::move(ids)),
      this);
}

}  // namespace korvella::user_info
