/*
 * Turns a person's id, plus optional channel and community ids, into menu records for QML, and
 * runs the entry that was picked. Both directions start from the same snapshot, readUserMenuFacts,
 * which gathers what the providers hold into UserMenuFacts and a copy of the user record. The
 * listing calls pass those facts to the entry builders and convert the result; the run calls
 * rebuild the list and look the action up in it before handing over to runItem. Provider state is
 * reached through the root container, and nothing happens when there is none. Slow actions run as
 * detached coroutines, so their data is passed by value and callbacks hold the controller through
 * a QPointer.
 */
#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QVariantMap>
#include <QtGui/QClipboard>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/sheets/dm_menu/src/dm_menu.h"
#include "app/components/sheets/report/src/report_sheet.h"
#include "app/mixins/community_mixins.h"
#include "app/pages/home/windows/member_list/src/add_friend_verification.h"
#include "app/pages/home/windows/member_list/src/member_list_pane.h"
#include "app/pages/home/windows/member_list/src/private_conversation.h"
#include "app/pages/home/windows/member_list/src/user_context_menu.h"
#include "app/pages/chat/group/src/group_quit.h"
#include "app/utils/call/video_room.h"
#include "app/utils/call/video_room_opener.h"
#include "app/pages/web_pc/window/right/src/member_pane_rules.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/page_kind.h"
#include "provider/src/provider.h"
#include "video_room/src/application/video_room_command_service.h"

namespace korvella::home {

namespace {

using K = UserMenuItemKind;

// The provider keys built from this tell an absent id from a present one by the optional, while
// the menu facts use "" for absent. This converts from the second form to the first.
std::optional<std::string> presentOrNone(const std::string& s) {
  if (s.empty()) return std::nullopt;
  return s;
}

// One snapshot for one call: the facts decide which entries exist, and the user record is what
// runItem acts on, so both come from the same read.
struct ReadFacts {
  UserMenuFacts facts;
  models::UserStruct user;
};

// Returns nullopt without a root container, with an empty user id or when the user record is
// missing; callers then show no entries and run nothing. An empty channel or community id is
// allowed and leaves the fields that depend on it at their defaults.
std::optional<ReadFacts> readUserMenuFacts(const std::string& userId, const std::string& channelId,
                                           const std::string& communityId) {
  auto* root = provider::Container::root();
  if (!root || userId.empty()) return std::nullopt;
  const auto& user = root->read(bl::userProvider(userId));
  if (!user) return std::nullopt;
  ReadFacts out;
  // A copy, because the reference belongs to the provider and the record is still used after this
  // function returns.
  out.user = *user;
  UserMenuFacts& f = out.facts;
  f.channelId = channelId;
  f.communityId = communityId;
  std::optional<models::DmChannelStruct> dm;
  // The lookup may find nothing for a channel id, for example when the channel is no direct or
  // group conversation. The conversation then stays none and both group chat rights stay false.
  if (!channelId.empty()) dm = root->read(bl::dmProvider(channelId));
  if (dm) {
    switch (dm->type) {
      case models::ChannelType::directMessage:
        f.conversation = UserMenuConversation::direct;
        break;
      case models::ChannelType::crypto:
        f.conversation = UserMenuConversation::encrypted;
        break;
      case models::ChannelType::groupChat:
        f.conversation = UserMenuConversation::group;
        f.canManageGroupChat = bl::dm_ext::canManageScreenShareSettings(*dm);
        // A missing owner becomes "", which cannot match because an empty userId was turned away
        // at the top.
        f.userOwnsGroupChat = dm->ownerId.value_or("") == userId;
        break;
      // Other channel types keep UserMenuConversation::none, as if no conversation had been given.
      default:
        break;
    }
  }
  const std::string me = bl::loggedInUserId();
  f.isSelf = userId == me;
  f.isBot = user->bot;
  f.accountDeleted = user->accountDeleted;
  f.isFriend = root->read(bl::isFriendProvider(userId));
  f.isBlocked = root->read(bl::isBlockedProvider(userId));
  f.relation = root->read(bl::relationshipWithUserProvider(userId));
  // Takes an optional since the relation on the user record may be unset. An empty optional
  // compares unequal to both values, so an unset relation counts as not blocked.
  auto blocked = [](std::optional<models::RelationType> r) {
    return r == models::RelationType::blockedByMe || r == models::RelationType::blockedByOther;
  };
  // Two sources are combined: the relationship provider and the relation carried by the user
  // record. Either one reporting a block, in either direction, is enough. isBlocked above is
  // narrower and comes from its own provider.
  f.blockedEitherWay = blocked(f.relation) || blocked(user->relation);
  f.joinedCommunity = user->communityJoinedAt.has_value();
  // Built outside the community branch below, because the two contact settings are read even when
  // there is no community; the key then carries nullopt for it.
  const bl::CommunityContextKey ctx{presentOrNone(communityId), presentOrNone(channelId)};
  f.contactActionsVisible = root->read(bl::communityUserContactActionsVisibleProvider(ctx));
  f.communityUserPrivate = root->read(bl::communityUserPrivateProvider(ctx));
  // Without a community the rights stay at 0 and false, so no community permission can leak into a
  // menu opened from a direct conversation.
  if (!communityId.empty()) {
    // These are the signed-in user's permission bits in the community, not those of the person the
    // menu is about. They are also what addRoleChildren later tests for manageRoles.
    f.communityBits = bl::PermissionCalculator::computeCommunityPermission(communityId);
    f.outranks = root->read(bl::communityUserRoleComparisionProvider(bl::RoleComparisonKey{communityId, userId}));
    const auto& community = root->read(bl::communityProvider(bl::CommunityKey{communityId}));
    // The community record may not be loaded. The null test comes first, so the owner is not
    // dereferenced then and the management view counts as unavailable.
    f.canOpenManagementView =
        community && mixins::MemberPermissionUtils::canOpenMemberManagementViewFromValues(community->ownerId, f.outranks, me,
                                                                                  f.communityBits);
    const auto& member = root->read(bl::communityUserProvider(bl::CommunityUserKey{userId, communityId}));
    const QDateTime now = models::SystemTime::instance().now();
    // A member stays muted while the expiry is strictly ahead of SystemTime's clock. With an
    // expiry of 12:00:00 the member is muted at 11:59:59 and no longer at 12:00:00. A missing
    // member, a missing expiry or an invalid date all mean not muted.
    f.muted = member && member->communicationDisableExpire && member->communicationDisableExpire->isValid() &&
              *member->communicationDisableExpire > now;
    f.hasAssignableRoles =
        bl::RolesSelector::hasAssignableRole(bl::RolesSelector::forCommunity(root->read(bl::rolesProvider), communityId));
  }
  return out;
}

// The switch has no default, so a compiler that checks enum switches can point at a kind added
// without a label. The empty string at the end covers values outside the enum.
QString userMenuLabel(K kind) {
  const auto& t = l10n::tr();
  switch (kind) {
    case K::divider: return {};
    case K::profile: return t.umProfile();
    case K::message: return t.umMessage();
    case K::call: return t.umCall();
    case K::mention: return t.umMention();
    case K::editRemarks: return t.umEditRemarks();
    case K::createPrivateConversation: return t.umCreatePrivate();
    case K::editInformation: return t.umEditInformation();
    case K::exitGroupChat: return t.umExitGroupChat();
    case K::addFriend: return t.umAddFriend();
    case K::acceptFriendRequest: return t.umAcceptFriendRequest();
    case K::cancelFriendRequest: return t.umCancelFriendRequest();
    case K::recommend: return t.umRecommend();
    case K::deleteFriend: return t.umDeleteFriend();
    case K::block: return t.umBlock();
    case K::unblock: return t.umUnblock();
    case K::report: return t.umReport();
    case K::adminView: return t.umAdminView();
    case K::muteMember: return t.umMuteMember();
    case K::unmuteMember: return t.umUnmuteMember();
    case K::banMember: return t.umBanMember();
    case K::kickMember: return t.umKickMember();
    case K::removeFromGroupChat: return t.umRemoveFromGroupChat();
    case K::copyAppId: return t.memberMenuCopyAppId();
    case K::roles: return t.umRoles();
    case K::muteInCall: return t.umMuteMembers();
    case K::deafenInCall: return t.umMuteChannelVoices();
    case K::disconnectFromCall: return t.umDisconnectChannel();
    case K::kickFromGroupCall: return t.umKickFromGroupCall();
    case K::muteGroupCall: return t.umMuteGroupCall();
    case K::leaveGroupCall: return t.umLeaveGroupCall();
    case K::endCall: return t.umEndCall();
  }
  return {};
}

// Dividers pass through here as well, with an empty label. The last argument has three states:
// nullopt for an entry without a checkbox, and true or false for a checkable one, so an unticked
// checkbox is not mistaken for none.
QVariantList toEntries(const std::vector<UserMenuItem>& items) {
  QVariantList out;
  for (const auto& e : items)
    out << dm_menu::contextMenuRecord(userMenuLabel(e.kind), userMenuItemKey(e.kind), e.enabled, e.dangerous,
                                      e.checkable ? std::optional<bool>(e.checked) : std::nullopt);
  return out;
}

// Looks up an action key from QML in a freshly built list. A key that matches no current entry
// gives nullopt, which is how entries that disappeared after the menu opened are ignored. Dividers
// are skipped because they are no action. The entry is returned by value, since callers pass a
// temporary list.
std::optional<UserMenuItem> offered(const std::vector<UserMenuItem>& items, const QString& action) {
  for (const auto& e : items)
    if (e.kind != K::divider && action == QLatin1String(userMenuItemKey(e.kind))) return e;
  return std::nullopt;
}

// The card's options in the layout on screen.
std::vector<UserMenuItem> cardOptions(const UserMenuFacts& f, bool includeFullProfile) {
  // The layout is read at each call, so infoOptions and runInfoOption both follow the platform
  // state of that moment.
  const router::Platform& p = router::platform();
  return userInfoOptions(f, p.desktop, p.mobileBrowser, includeFullProfile);
}

// Returns at once; the deletion runs from the dialog's confirm callback. The root container is
// looked up again inside that callback because time passes before the user answers.
void confirmDeleteFriend(std::string userId) {
  components::ConfirmationOptions options;
  options.okText = l10n::tr().umDelete();
  options.dangerous = true;
  auto ok = [userId]() -> QCoro::Task<void> {
    auto* root = provider::Container::root();
    if (!root) co_return;
    try {
      co_await root->notifier(bl::relationshipProvider).deleteFriend(userId);
    } catch (const std::exception&) {
      // Leaving here keeps the success toast below from appearing after a failed deletion.
      co_return;  // toasted by the service call
    }
    design::Toast::instance()->success(l10n::tr().umFriendDeleted());
  };
  // The lambda captures nothing and takes its data as by-value parameters. Coroutine parameters
  // are kept in the coroutine frame, while captures would be lost with the temporary lambda at the
  // end of this statement, before the dialog is answered.
  korvella::runDetached([](decltype(ok) ok, components::ConfirmationOptions options) -> QCoro::Task<> {
    co_await components::showConfirmationDialog(utils::rootRouter(), ok, l10n::tr().umDeleteFriendMessage(),
                                                l10n::tr().umDeleteFriend(), options);
  }(ok, options));
}

// Built like confirmDeleteFriend, with the same lifetime rules for the callback and the outer
// coroutine. Both ids are captured by value, as the caller's strings are gone when the user
// confirms.
void confirmRemoveFromGroupChat(std::string channelId, std::string userId) {
  components::ConfirmationOptions options;
  options.okText = l10n::tr().umConfirm();
  options.dangerous = true;
  auto ok = [channelId, userId]() -> QCoro::Task<void> {
    auto* root = provider::Container::root();
    if (!root) co_return;
    try {
      co_await root->notifier(bl::dmsProvider).kickInGroupChat(channelId, userId);
    } catch (const std::exception&) {
      // As with deleting a friend, a failed removal ends here and shows no success toast.
      co_return;
    }
    design::Toast::instance()->success(l10n::tr().umKicked());
  };
  korvella::runDetached([](decltype(ok) ok, components::ConfirmationOptions options) -> QCoro::Task<> {
    co_await components::showConfirmationDialog(utils::rootRouter(), ok, l10n::tr().umRemoveQuestion(),
                                                l10n::tr().umRemoveFromGroupChat(), options);
  }(ok, options));
}

// Takes the user record by value because the coroutine can outlive the menu call that started it.
// Unblocking needs the id alone, while blocking hands over the whole record. Each success toast
// follows its own await, so an exception skips it and ends the action quietly.
QCoro::Task<> blockOrUnblock(models::UserStruct user, bool unblock) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  auto& rel = root->notifier(bl::relationshipProvider);
  try {
    if (unblock) {
      co_await rel.userUnblock(user.userId);
      design::Toast::instance()->success(l10n::tr().umUnblocked());
    } else {
      co_await rel.block(user);
      design::Toast::instance()->success(l10n::tr().umBlocked());
    }
  } catch (const std::exception&) {
  }
}

// One coroutine for both directions: accept true answers a request received from the user, accept
// false withdraws one sent to the user. runItem derives the flag from the entry kind.
QCoro::Task<> answerFriendRequest(std::string userId, bool accept) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  try {
    if (accept) {
      co_await bl::FriendRequest::handleReceivedFriendRequest(*root, userId, true);
      design::Toast::instance()->success(l10n::tr().umAddFriend());
    } else {
      co_await bl::FriendRequest::cancelSentRequest(*root, userId);
      design::Toast::instance()->success(l10n::tr().umCancelFriendRequest());
    }
  } catch (const std::exception&) {
  }
}

// Exceptions must end here: the coroutine is started detached, so no caller awaits it to handle
// them. On failure the user stays on the current page.
QCoro::Task<> messageUser(std::string userId) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  try {
    co_await bl::web_dm_navigator::openByUserId(*root, userId);
  } catch (const std::exception&) {
  }
}

// A one-to-one call with the user, then the conversation once the call opened. Without a call opener nothing
// happens.
QCoro::Task<> callUser(std::string userId) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  try {
    auto& opener = call::VideoRoomOpener::instance();
    // The call needs a channel id, so the direct conversation with the user is obtained first. If
    // that throws, no call is attempted.
    const std::string channel = co_await root->notifier(bl::dmsProvider).activeDirectMessage(userId);
    const bool opened = co_await opener.openDirectMessageVideoRoom(false, channel);
    // Navigation depends on the result: a call that did not open leaves the current page as it is.
    if (opened) co_await bl::web_dm_navigator::openByUserId(*root, userId);
  } catch (const std::exception&) {
  }
}

// Converts the loosely typed participant map into facts. Missing keys read as an empty id and
// false, so an empty map means no participant. Without a root container the map's values are still
// returned, with permissions 0 and count 0.
CallMenuFacts readCallFacts(const UserMenuFacts& f, const QVariantMap& participant) {
  CallMenuFacts call;
  auto* root = provider::Container::root();
  call.participant = !participant.value(QStringLiteral("id")).toString().isEmpty();
  call.contentShare = participant.value(QStringLiteral("contentShare")).toBool();
  call.participantMute = participant.value(QStringLiteral("mute")).toBool();
  call.participantDeafen = participant.value(QStringLiteral("deafen")).toBool();
  if (!root) return call;
  if (!f.channelId.empty()) {
    // Channel permissions and call ownership are tied to a channel, so without one they stay 0 and
    // false.
    call.channelBits = bl::PermissionCalculator::computeChannelPermission(f.channelId);
    call.callOwnerIsMe = root->read(bl::callInfoProvider(f.channelId)).ownerId.value_or("") == bl::loggedInUserId();
  }
  // This counts the participants of the call the app is currently in; it does not depend on
  // f.channelId.
  call.participantCount = root->read(bl::currentCallParticipantCountProvider);
  return call;
}

// Maps an entry kind to a service command. Deafen and the two mute kinds pass value on as the new
// state; anything else reaches kick, which ignores value. Both disconnectFromCall and
// kickFromGroupCall rely on that last branch, so a new kind sent here needs its own branch unless
// it is meant to kick.
QCoro::Task<> commandParticipant(K kind, std::string attendeeId, bool value) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  auto& service = root->notifier(video_room::videoRoomCommandServiceProvider);
  try {
    if (kind == K::deafenInCall)
      co_await service.deafenSomeone(attendeeId, value);
    else if (kind == K::muteInCall || kind == K::muteGroupCall)
      co_await service.muteSomeone(attendeeId, value);
    else
      co_await service.kick(attendeeId);
  } catch (const std::exception&) {
  }
}

constexpr int kRoleGlyph = 61849;

// The "Roles" entry's nested menu: every assignable role, ticked and toggled only for a user who may manage roles.
void addRoleChildren(QVariantList& entries, const std::string& userId, const std::string& communityId,
                     uint64_t bits) {
  auto* root = provider::Container::root();
  if (!root || communityId.empty()) return;
  // Without manageRoles the roles are still listed, but with no checkbox, and the parent entry is
  // marked as not editable.
  const bool editable = bits & bl::PermissionX::manageRoles;
  std::optional<std::vector<std::string>> held;
  const auto& member = root->read(bl::communityUserProvider(bl::CommunityUserKey{userId, communityId}));
  // An unknown member leaves held empty as an optional, while a known member without roles gives
  // an empty list. roleMenuEntries receives that difference.
  if (member) held = member->roles.value_or(std::vector<std::string>{});
  QVariantList children;
  for (const auto& e : app::web_pc::roleMenuEntries(root->read(bl::rolesProvider), communityId, held)) {
    // The color is ORed with 0xFF000000 because QColor::fromRgba reads the top byte as alpha. A
    // role color of 0x003366FF becomes 0xFF3366FF, fully opaque; without this the icon would be
    // transparent. closeOnTap is false so that several roles can be toggled in one visit.
    QVariantMap m{{QStringLiteral("roleId"), QString::fromStdString(e.roleId)},
                  {QStringLiteral("label"), e.name},
                  {QStringLiteral("icon"), kRoleGlyph},
                  {QStringLiteral("iconColor"), QColor::fromRgba(e.color | 0xFF000000u)},
                  {QStringLiteral("closeOnTap"), false}};
    if (editable)
      m.insert(QStringLiteral("trailing"),
               QVariantMap{{QStringLiteral("kind"), QStringLiteral("checkbox")}, {QStringLiteral("value"), e.ticked}});
    children << m;
  }
  for (auto& v : entries) {
    // toMap returns a copy, so the changes reach the list only through the assignment back to v.
    // Entries with another action are left untouched, and a list without a roles entry comes out
    // unchanged.
    QVariantMap m = v.toMap();
    if (m.value(QStringLiteral("action")).toString() != QLatin1String(userMenuItemKey(K::roles))) continue;
    m.insert(QStringLiteral("children"), children);
    m.insert(QStringLiteral("width"), 220);
    m.insert(QStringLiteral("editable"), editable);
    v = m;
  }
}

}  // namespace

// The direction comes from the membership held in the store at the time of the call, not from the
// checkbox in the menu. Does nothing without a root container, a community or a user.
void toggleMemberRole(const std::string& communityId, const std::string& userId, const std::string& roleId) {
  provider::Container* c = provider::Container::root();
  if (!c || communityId.empty() || userId.empty()) return;
  const bl::CommunityUserKey key{userId, communityId};
  const auto& member = c->read(bl::communityUserProvider(key));
  const std::vector<std::string> current =
      member ? member->roles.value_or(std::vector<std::string>{}) : std::vector<std::string>{};
  // With roles a and b held, toggling b finds it, so add is false and next is the list without b.
  // Toggling c does not find it, so add is true and next also contains c. The failure branch
  // repeats the step with !add to reverse it.
  const bool add = std::find(current.begin(), current.end(), roleId) == current.end();
  std::vector<std::string> next = app::web_pc::setPresence(current, roleId, add);
  // The store is updated before the request starts, so the menu shows the change without waiting
  // for the service.
  c->notifier(bl::communityUserProvider(key)).setUserRoles(next);
  korvella::runDetached(
      [](bl::CommunityUserKey key, std::string roleId, std::vector<std::string> next, bool add) -> QCoro::Task<> {
        try {
          // Held as a local of the coroutine, so the api object lives in the frame until the
          // awaited request has finished.
          const api::CommunityApi api(dal::dio());
          co_await bl::toastErrorStatus(
              api.editCommunityMemberRoles(key.communityId, key.userId, Json{{"role_ids", next}}));
        } catch (const std::exception&) {
          // Toasted by the call; the membership goes back to what it held without this change.
          if (provider::Container* c = provider::Container::root())
            c->notifier(bl::communityUserProvider(key)).setUserRoles(app::web_pc::setPresence(next, roleId, !add));
        }
      }(key, roleId, std::move(next), add));
}

// Builds a call tile's list from the same user facts as entries, widened with the participant and
// channel facts. The role submenu is attached afterwards, since UserMenuItem has no place for
// children.
QVariantList UserContextMenuController::callEntries(const QString& userId, const QString& channelId,
                                                    const QString& communityId, const QVariantMap& participant) const {
  const auto read = readUserMenuFacts(userId.toStdString(), channelId.toStdString(), communityId.toStdString());
  if (!read) return {};
  QVariantList out = toEntries(userVideoRoomMenuItems(read->facts, readCallFacts(read->facts, participant)));
  addRoleChildren(out, read->user.userId, read->facts.communityId, read->facts.communityBits);
  return out;
}

// Rebuilds the tile's menu from current facts and runs the action only if it is still offered and
// enabled. The participant must be the one the tile was opened with: it influences which entries
// exist, and runItem takes the attendee id from it.
void UserContextMenuController::runCall(const QString& userId, const QString& channelId, const QString& communityId,
                                        const QVariantMap& participant, const QString& action) {
  const auto read = readUserMenuFacts(userId.toStdString(), channelId.toStdString(), communityId.toStdString());
  if (!read) return;
  const auto item = offered(userVideoRoomMenuItems(read->facts, readCallFacts(read->facts, participant)), action);
  if (!item || !item->enabled) return;
  runItem(*item, read->user, channelId, communityId, participant);
}

// Assigns one shared runner, so a controller constructed later replaces an earlier one's. The
// runner may outlive the controller, and the QPointer then turns the call into a no-op.
UserContextMenuController::UserContextMenuController(QObject* parent) : QObject(parent) {
  // The conversation rows offer some of these entries too and have them run here; the row has checked the offer.
  dm_menu::userEntryRunner() = [self = QPointer(this)](const QString& userId, const QString& channelId,
                                                       const QString& action) {
    if (!self) return;
    auto* root = provider::Container::root();
    if (!root) return;
    const auto& user = root->read(bl::userProvider(userId.toStdString()));
    if (!user) return;
    // Walks the enum by number to find the kind for a key, starting at profile to leave out
    // divider. This needs the values to stay contiguous with endCall last; a kind added after
    // endCall would not be found here.
    for (int k = int(K::profile); k <= int(K::endCall); ++k) {
      if (action == QLatin1String(userMenuItemKey(K(k)))) {
        UserMenuItem item;
        item.kind = K(k);
        // The community id is empty and no participant is given, so call commands that need an
        // attendee do nothing when they come this way.
        self->runItem(item, *user, channelId, {});
        return;
      }
    }
  };
}

// The four keys are the ones readCallFacts and runItem look up by name, so a renamed key must
// change in all three places. contentShare is false for an attendee without a video tile.
QVariantMap UserContextMenuController::participantOf(const QString& userId) const {
  auto* root = provider::Container::root();
  if (!root || userId.isEmpty()) return {};
  const auto& attendee = root->read(bl::currentAttendeeModelByUserIdProvider(userId.toStdString()));
  if (!attendee) return {};
  return {{QStringLiteral("id"), QString::fromStdString(attendee->id)},
          {QStringLiteral("mute"), attendee->mute},
          {QStringLiteral("deafen"), attendee->deafen},
          {QStringLiteral("contentShare"), attendee->videoTile && attendee->videoTile->isContent}};
}

// A fresh read for each call, so the list shows the state at opening and does not update itself
// afterwards.
QVariantList UserContextMenuController::entries(const QString& userId, const QString& channelId,
                                                const QString& communityId) const {
  const auto read = readUserMenuFacts(userId.toStdString(), channelId.toStdString(), communityId.toStdString());
  if (!read) return {};
  QVariantList out = toEntries(userMenuItems(read->facts));
  addRoleChildren(out, read->user.userId, read->facts.communityId, read->facts.communityBits);
  return out;
}

// Unlike entries and callEntries, this attaches no role submenu to the options.
QVariantList UserContextMenuController::infoOptions(const QString& userId, const QString& channelId,
                                                    const QString& communityId, bool includeFullProfile) const {
  const auto read = readUserMenuFacts(userId.toStdString(), channelId.toStdString(), communityId.toStdString());
  if (!read) return {};
  return toEntries(cardOptions(read->facts, includeFullProfile));
}

void UserContextMenuController::runInfoOption(const QString& userId, const QString& channelId,
                                              const QString& communityId, bool includeFullProfile,
                                              const QString& action) {
  const auto read = readUserMenuFacts(userId.toStdString(), channelId.toStdString(), communityId.toStdString());
  if (!read) return;
  // includeFullProfile has to match the value given to infoOptions, because it shapes the list the
  // action is looked up in.
  const auto item = offered(cardOptions(read->facts, includeFullProfile), action);
  if (item) runItem(*item, read->user, channelId, communityId);
}

void UserContextMenuController::refresh(const QString& userId, const QString& communityId) {
  auto* root = provider::Container::root();
  // A community id made of spaces alone counts as absent, so no fetch is started for it.
  if (!root || userId.isEmpty() || communityId.trimmed().isEmpty()) return;
  const bl::UserFromRemoteKey key{userId.toStdString(), communityId.toStdString(), std::nullopt, true, true};
  // The subscription is kept in remote_ because it would otherwise end with this call. Refreshing
  // for another user replaces it, so one user is followed at a time.
  remote_ = root->listen(bl::userFromRemoteProvider(key), [this, userId](const auto*, const auto&) {
    emit userUpdated(userId);
  });
}

void UserContextMenuController::run(const QString& userId, const QString& channelId, const QString& communityId,
                                    const QString& action) {
  const std::string uid = userId.toStdString();
  const std::string channel = channelId.toStdString();
  const std::string community = communityId.toStdString();
  const auto read = readUserMenuFacts(uid, channel, community);
  if (!read) return;
  // The list is built again instead of trusting the action key. An entry that vanished or turned
  // grey between opening the menu and the click is therefore not run.
  const auto item = offered(userMenuItems(read->facts), action);
  if (!item || !item->enabled) return;
  runItem(*item, read->user, channelId, communityId);
}

// Carries out an entry without checking whether it is allowed; the callers have done that. Pages
// owned by the screens are requested through signals, and service work starts detached, so this
// returns before such work is done. An empty participant means the entry did not come from a call
// tile.
void UserContextMenuController::runItem(const UserMenuItem& item, const models::UserStruct& user,
                                        const QString& channelId, const QString& communityId,
                                        const QVariantMap& participant) {
  const std::string uid = user.userId;
  const QString userId = QString::fromStdString(uid);
  const std::string channel = channelId.toStdString();
  const std::string community = communityId.toStdString();
  auto* root = provider::Container::root();
  if (!root) return;
  switch (item.kind) {
    case K::profile:
      emit profileRequested(userId, channelId, communityId, user.bot);
      break;
    case K::message:
      korvella::runDetached(messageUser(uid));
      break;
    case K::call:
      korvella::runDetached(callUser(uid));
      break;
    // The mention is broadcast with its channel id, so a receiver can tell which conversation it
    // belongs to.
    case K::mention: {
      GlobalEventIMMentionRequest e;
      e.channelId = channel;
      e.userId = uid;
      GlobalEvents::instance().fire(std::move(e));
      break;
    }
    case K::editRemarks:
      emit remarkRequested(userId, QString::fromStdString(user.username));
      break;
    case K::createPrivateConversation:
      korvella::runDetached(confirmPrivateConversation(uid, community));
      break;
    case K::editInformation:
      emit editInformationRequested();
      break;
    case K::exitGroupChat:
      korvella::runDetached(chat::quitOrDisbandGroupChat(channel, false));
      break;
    case K::addFriend:
      // The verification is given ids alone, so the record is put in the store first for a lookup
      // by id to find it.
      root->notifier(bl::userProvider(uid)).insertUser(user);
      korvella::runDetached(showAddFriendVerification(uid, community));
      break;
    case K::acceptFriendRequest:
    case K::cancelFriendRequest:
      korvella::runDetached(answerFriendRequest(uid, item.kind == K::acceptFriendRequest));
      break;
    case K::recommend:
      recommendUser(uid, community);
      break;
    case K::deleteFriend:
      confirmDeleteFriend(uid);
      break;
    case K::block:
    case K::unblock:
      korvella::runDetached(blockOrUnblock(user, item.kind == K::unblock));
      break;
    case K::report:
      korvella::runDetached(report::showReportUserSheet(uid));
      break;
    case K::adminView:
      emit adminViewRequested(userId, communityId);
      break;
    case K::muteMember:
      emit muteFormRequested(userId, communityId);
      break;
    case K::unmuteMember:
      unmuteMember(community, uid);
      break;
    case K::banMember:
      // The callback can come after the controller is destroyed, so it tests the QPointer before
      // emitting and holds its own copies of the ids.
      banMember(community, uid, [self = QPointer(this), userId, communityId] {
        if (self) emit self->memberRemoved(userId, communityId);
      });
      break;
    case K::kickMember: {
      // From a call tile the member also leaves the call.
      const std::string attendee = participant.value(QStringLiteral("id")).toString().toStdString();
      // Both values are copied out of the map now, because participant is a reference that need
      // not exist any more when the kick's callback runs. For a screen share tile the attendee is
      // not kicked from the call, and with no participant the id is empty, so just the community
      // kick happens.
      const bool contentShare = participant.value(QStringLiteral("contentShare")).toBool();
      kickOutMember(community, uid, user.bot, [self = QPointer(this), userId, communityId, attendee, contentShare] {
        if (!attendee.empty() && !contentShare)
          korvella::runDetached(commandParticipant(K::kickFromGroupCall, attendee, true));
        if (self) emit self->memberRemoved(userId, communityId);
      });
      break;
    }
    case K::muteInCall:
    case K::muteGroupCall:
    case K::deafenInCall:
    case K::disconnectFromCall:
    case K::kickFromGroupCall: {
      const std::string attendee = participant.value(QStringLiteral("id")).toString().toStdString();
      // The new state is the opposite of the one in the participant map, not of a live reading.
      // With mute true, muteInCall sends false and so unmutes; deafenInCall does the same with
      // deafen. For the two removal kinds the value is computed but has no effect.
      const bool current = participant.value(item.kind == K::deafenInCall ? QStringLiteral("deafen")
                                                                           : QStringLiteral("mute")).toBool();
      if (!attendee.empty()) korvella::runDetached(commandParticipant(item.kind, attendee, !current));
      break;
    }
    case K::leaveGroupCall:
    case K::endCall:
      // Leaving and ending share one hang-up call and differ in the reason passed. The channel is
      // a parameter rather than a capture so that it survives in the coroutine frame after this
      // statement.
      korvella::runDetached([](std::string channel, LeavingReason reason) -> QCoro::Task<> {
        auto* root = provider::Container::root();
        if (!root) co_return;
        try {
          co_await call::HangupCoordinator::userHangUp(*root, channel, reason);
        } catch (const std::exception&) {
        }
      }(channel, item.kind == K::endCall ? LeavingReason::endCall : LeavingReason::hangUp));
      break;
    case K::removeFromGroupChat:
      confirmRemoveFromGroupChat(channel, uid);
      break;
    case K::copyAppId:
      if (auto* clip = QGuiApplication::clipboard()) clip->setText(userId);
      design::Toast::instance()->showCopyToast(l10n::tr().memberCopied());
      break;
    default:
      break;  // the roles open their submenu; the call entries run through runCall
  }
}

}  // namespace korvella::home
