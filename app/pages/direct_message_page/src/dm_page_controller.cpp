/*
 * Keeps one conversation's record, partner, block, relation and call facts in a State and derives
 * from them what the pane shows. Setting the channel id drops the old watches and attaches new
 * ones; their callbacks store a fact and call recompute(), which rebuilds the page, title bar and
 * header and emits the signals. The getters read that derived state, and the actions check it
 * before they reach the links, the call functions or the providers. Some actions return a string
 * naming the popover or sheet the caller has to open.
 */
#include "app/pages/direct_message_page/src/dm_page_controller.h"

#include <QtCore/QPointer>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "app/pages/direct_message_page/src/dm_call_seam.h"
#include "app/pages/direct_message_page/src/dm_page_rules.h"
#include "app/pages/home/windows/member_list/src/add_friend_verification.h"
#include "app/utils/call/video_room.h"
#include "app/utils/format/mixins.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "kvl_design/src/components/button/pending.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"

namespace korvella::dm_page {

using models::ChannelType;
using models::DmChannelStruct;
using models::RelationType;

// Everything that belongs to one conversation. detach() replaces it whole, so a new member starts
// from its default at each switch unless detach() carries it over as it does the container. The
// fields page, bar and header are results of recompute() and are not meant to be set elsewhere.
struct DirectMessagePageController::State {
  provider::Container* container = nullptr;
  std::optional<DmChannelStruct> dm;
  std::optional<models::UserStruct> partner;
  bool blocked = false;
  RelationType relation = RelationType::stranger;
  std::optional<std::string> currentRoom;
  bool closing = false;
  bool multiSelect = false;
  bool refreshed = false;  // the security refresh ran for this conversation
  // Holds the record's recipient for a group as well; the partnerId() getter hides it there.
  std::string partnerId;
  DmPageState page;
  DmAppBarState bar;
  std::vector<DmHeaderButton> header;
  bool memberListShown = false;

  // The callbacks capture the controller's bare this, so these subscriptions must not outlive it.
  provider::Subscription memberListWatch, dmWatch, draftWatch, userWatch, blockedWatch, relationWatch, roomWatch, closingWatch;
};

DirectMessagePageController::DirectMessagePageController(QObject* parent)
    : QObject(parent), s_(std::make_unique<State>()) {
  // Taken once. If there is no root container yet, attach() does nothing for this controller, and
  // the actions that need one test for null.
  s_->container = provider::Container::root();
}

// Takes back the open-conversation mark and drops the watches while the controller still exists.
DirectMessagePageController::~DirectMessagePageController() { detach(); }

void DirectMessagePageController::setChannelId(const QString& id) {
  if (id == channelId_) return;
  // Must run before channelId_ changes, because clearOpen() compares the open mark with the old
  // id.
  detach();
  channelId_ = id;
  attach();
  emit channelIdChanged();
  // Needed even when attach() returned early: with an empty id no watch exists to trigger the
  // recompute that empties the page.
  recompute();
}

void DirectMessagePageController::attach() {
  auto* c = s_->container;
  if (!c || channelId_.isEmpty()) return;
  const std::string id = channelId_.toStdString();
  s_->memberListWatch = c->listen(
      bl::desktopGroupMemberExpandedProvider,
      [this](const auto*, bool shown) {
        s_->memberListShown = shown;
        recompute();
      },
      true);
  // The value is not used, hence the empty callback. The subscription is held for its lifetime,
  // whose end matters in detach().
  s_->draftWatch = c->listen(bl::updateDirectMessageLastUpdateTimeByDraftProvider(id), [](const auto*, bool) {});
  s_->roomWatch = c->listen(
      bl::currentRoomIdProvider,
      [this](const auto*, const std::optional<std::string>& room) {
        s_->currentRoom = room;
        recompute();
      },
      true);
  s_->closingWatch = c->listen(
      call::immediateHangupClosingProvider,
      [this](const auto*, bool closing) {
        s_->closing = closing;
        recompute();
      },
      true);
  s_->dmWatch = c->listen(
      bl::dmProvider(id),
      [this](const auto*, const std::optional<DmChannelStruct>& dm) {
        // Worked out before s_->dm is overwritten; one line later the change from no record to a
        // record could no longer be seen.
        const bool first = !s_->dm && dm;
        s_->dm = dm;
        // The record is gone or not there yet. The partner watches and partnerId stay, so if the
        // record comes back with the same recipient they carry on without being built again.
        if (!dm) {
          clearOpen();
          recompute();
          return;
        }
        // Partner watches follow the recipient, not the record: an update that changes only the
        // name or the draft leaves them alone. For a recipient going from "u1" to "u2" the facts
        // about "u1" are cleared first, so they are not shown for "u2".
        if (dm->recipient != s_->partnerId) {
          s_->partnerId = dm->recipient;
          auto* c = s_->container;
          s_->partner.reset();
          s_->blocked = false;
          s_->relation = RelationType::stranger;
          // A group has no single partner, so its partner stays unset, blocked stays false and
          // relation stays stranger; recompute() relies on that.
          if (dm->type != ChannelType::groupChat && !s_->partnerId.empty()) {
            s_->userWatch = c->listen(
                bl::userProvider(s_->partnerId),
                [this](const auto*, const bl::UserState& user) {
                  s_->partner = user;
                  recompute();
                },
                true);
            s_->blockedWatch = c->listen(
                bl::isBlockedProvider(s_->partnerId),
                [this](const auto*, bool blocked) {
                  s_->blocked = blocked;
                  recompute();
                },
                true);
            s_->relationWatch = c->listen(
                bl::relationshipWithUserProvider(s_->partnerId),
                [this](const auto*, RelationType relation) {
                  s_->relation = relation;
                  recompute();
                },
                true);
          } else {
            // Assigning an empty subscription drops the watch on the previous partner, whose
            // callbacks would otherwise keep writing into this state.
            s_->userWatch = {};
            s_->blockedWatch = {};
            s_->relationWatch = {};
          }
        }
        recordOpen();
        recompute();
        // One request per opened conversation. If the record vanishes and returns, first is true
        // again, but refreshed is still set and blocks a second request; switching conversations
        // resets it with the rest of State.
        if (first && dm->type == ChannelType::crypto && !s_->refreshed) {
          s_->refreshed = true;
          // The task is not awaited. It gets a QPointer and a copy of the id, so it can tell
          // afterwards whether the controller still exists and still shows this conversation.
          refreshSecurity(QPointer<DirectMessagePageController>(this), channelId_.toStdString());
        }
      },
      true);
}

void DirectMessagePageController::detach() {
  // Has to come while channelId_ still names the conversation being left.
  clearOpen();
  // Dropping the draft watch records the conversation's draft time.
  *s_ = State{.container = s_->container};
}

void DirectMessagePageController::recordOpen() { bl::openedDirectMessageChannelId() = channelId_; }

void DirectMessagePageController::clearOpen() {
  // A conversation opened over this one stays recorded.
  auto& open = bl::openedDirectMessageChannelId();
  // Resets the mark only if it names this conversation: with "a" here and "b" recorded, leaving
  // "a" keeps "b".
  if (!channelId_.isEmpty() && open == channelId_) open.reset();
}

// Static, so that nothing after the suspension depends on a this that may have been destroyed; the
// controller is reached only through self, once that has been tested.
QCoro::Task<> DirectMessagePageController::refreshSecurity(QPointer<DirectMessagePageController> self,
                                                           std::string channelId) {
  // Stays empty when the request throws, reports no success or brings no data, and all three then
  // end at the same check below.
  std::optional<models::SecurityInfo> security;
  try {
    const api::DmApi api(dal::dio());
    auto result = co_await api.getPrivateConversationById(channelId);
    if (result.status && result.data) security = std::move(*result.data);
  } catch (const std::exception&) {
    // The stored record stays: an encrypted conversation without a ready key keeps waiting.
  }
  // The order matters: self is tested before it is dereferenced. If the request was made for "a"
  // and the pane has moved to "b" meanwhile, the answer is dropped.
  if (!security || !self || self->channelId_.toStdString() != channelId) co_return;
  auto* c = self->s_->container;
  // Merged into the record as it is now, so that changes made while the request ran survive.
  const std::optional<DmChannelStruct> current = c->read(bl::dmProvider(channelId));
  // The conversation was removed during the request; writing now would work from a record that no
  // longer exists.
  if (!current) co_return;
  // State is not touched here. The merged record goes to the store, and the pane takes it up
  // through dmWatch like other changes of the record.
  c->notifier(bl::dmsProvider).updateChannel(withSecurity(*current, std::move(*security)));
}

// The one place where the derived state is built, always from scratch, so callers need only store
// their fact first. The page comes before the bar because the bar takes actionsEnabled from it.
void DirectMessagePageController::recompute() {
  // A copy of the header as last published, compared at the end to decide whether headerChanged()
  // is due.
  const std::vector<DmHeaderButton> header = s_->header;
  if (s_->dm) {
    // An unknown partner counts as not deleted until the user record arrives.
    const bool deleted = s_->partner && s_->partner->accountDeleted;
    const DmPageFacts facts = dmPageFacts(*s_->dm, deleted, s_->blocked, s_->multiSelect);
    s_->page = dmPageState(facts);
    const bool group = s_->dm->type == ChannelType::groupChat;
    // Ban applies to groups only and bot to one-to-one conversations only. A group counts as
    // partnerKnown at once, since no partner will ever be loaded for it; otherwise the flag waits
    // for the user record.
    s_->header = dmHeaderButtons({.groupChat = group,
                                  .crypto = facts.crypto,
                                  .cryptoReady = facts.cryptoReady,
                                  .banned = group && bl::dm_ext::isBanned(*s_->dm),
                                  .accountDeleted = deleted,
                                  .bot = !group && s_->partner && s_->partner->bot,
                                  .blockedByMe = s_->blocked,
                                  .showAddFriend = shouldShowDmAddFriendAction(group, s_->relation, s_->partner),
                                  .partnerKnown = group || s_->partner.has_value(),
                                  .memberListShown = s_->memberListShown});
    DmAppBarFacts bar;
    bar.channelId = s_->dm->channelId;
    bar.groupChat = s_->dm->type == ChannelType::groupChat;
    bar.partner = s_->partner;
    bar.relation = s_->relation;
    bar.blockedByMe = s_->blocked;
    bar.enabled = s_->page.actionsEnabled;
    bar.mobileBrowser = router::platform().mobileBrowser;
    bar.currentRoomId = s_->currentRoom;
    bar.immediateHangupClosing = s_->closing;
    bar.applyCount = s_->dm->applyCount;
    s_->bar = dmAppBarState(bar);
  } else {
    // Without a record the defaults replace the old results, so nothing of the last conversation
    // remains visible.
    s_->page = {};
    s_->bar = {};
    s_->header.clear();
  }
  // Emitted on every run, even if the results are equal, so the setters and callers should avoid
  // needless runs. The header has its own signal, sent only when the button list differs from the
  // copy above.
  emit changed();
  if (s_->header != header) emit headerChanged();
}

bool DirectMessagePageController::multiSelect() const { return s_->multiSelect; }
void DirectMessagePageController::setMultiSelect(bool on) {
  // An equal value stops here, because recompute() would emit changed() regardless.
  if (on == s_->multiSelect) return;
  s_->multiSelect = on;
  recompute();
}
bool DirectMessagePageController::present() const { return s_->dm.has_value(); }
bool DirectMessagePageController::groupChat() const { return s_->dm && s_->dm->type == ChannelType::groupChat; }
bool DirectMessagePageController::crypto() const { return s_->dm && s_->dm->type == ChannelType::crypto; }
QString DirectMessagePageController::partnerId() const {
  // Empty for a group, although the stored partnerId may hold the recipient.
  return groupChat() ? QString() : QString::fromStdString(s_->partnerId);
}
QString DirectMessagePageController::groupName() const {
  // A record without a name gives an empty string, the same as no record; the icon below works
  // alike.
  return s_->dm && s_->dm->name ? QString::fromStdString(*s_->dm->name) : QString();
}
QString DirectMessagePageController::groupIcon() const {
  return s_->dm && s_->dm->icon ? QString::fromStdString(*s_->dm->icon) : QString();
}
QStringList DirectMessagePageController::avatarMembers() const {
  QStringList out;
  if (s_->dm && s_->dm->avatarMembers)
    for (const auto& id : *s_->dm->avatarMembers) out << QString::fromStdString(id);
  return out;
}
QString DirectMessagePageController::bottomBar() const {
  // The switch has no default, which lets the compiler warn when a new enumerator is not handled.
  // The strings are the contract with QML, so changing one means changing its users too.
  switch (s_->page.bottom) {
    case DmBottomBar::multiSelect:
      return QStringLiteral("multiSelect");
    case DmBottomBar::blocked:
      return QStringLiteral("blocked");
    case DmBottomBar::composer:
      return QStringLiteral("composer");
    case DmBottomBar::waiting:
      return QStringLiteral("waiting");
  }
  return {};
}
bool DirectMessagePageController::showAccountDeleted() const { return s_->page.showAccountDeleted; }
bool DirectMessagePageController::actionsEnabled() const { return s_->page.actionsEnabled; }
bool DirectMessagePageController::conversationRemoved() const { return s_->page.conversationRemoved; }
bool DirectMessagePageController::showAddFriend() const { return s_->bar.addFriend; }
bool DirectMessagePageController::showSearch() const { return s_->bar.search; }
QString DirectMessagePageController::phoneControl() const {
  switch (s_->bar.phone) {
    case DmPhoneControl::none:
      return QStringLiteral("none");
    case DmPhoneControl::hangUp:
      return QStringLiteral("hangUp");
    case DmPhoneControl::phone:
      return QStringLiteral("phone");
  }
  return {};
}
bool DirectMessagePageController::phoneEnabled() const { return s_->bar.phoneEnabled; }
bool DirectMessagePageController::titleTappable() const { return s_->bar.titleTappable; }
bool DirectMessagePageController::showChevron() const { return s_->bar.chevron; }
bool DirectMessagePageController::showApplyDot() const { return s_->bar.applyDot; }
bool DirectMessagePageController::memberListShown() const { return s_->memberListShown; }

namespace {

// The names go out through headerButtons() and come back through headerPressed(), so both
// directions depend on this one table. A new action needs a row here and a larger array size;
// without a row its name is empty.
constexpr std::array<std::pair<DmHeaderAction, const char*>, 6> kHeaderActionNames{{
    {DmHeaderAction::addFriend, "addFriend"},
    {DmHeaderAction::pin, "pin"},
    {DmHeaderAction::groupVoiceCall, "groupVoiceCall"},
    {DmHeaderAction::voiceCall, "voiceCall"},
    {DmHeaderAction::inviteFriends, "inviteFriends"},
    {DmHeaderAction::memberList, "memberList"},
}};

QString headerActionName(DmHeaderAction a) {
  for (const auto& [action, name] : kHeaderActionNames)
    if (action == a) return QString::fromLatin1(name);
  return {};
}

}  // namespace

QVariantList DirectMessagePageController::headerButtons() const {
  QVariantList out;
  for (const DmHeaderButton& b : s_->header)
    out << QVariantMap{{QStringLiteral("action"), headerActionName(b.action)},
                       {QStringLiteral("glyph"), b.glyph},
                       {QStringLiteral("enabled"), b.enabled}};
  return out;
}

QString DirectMessagePageController::headerPressed(const QString& action) {
  // Only a button the header shows enabled acts: a stale press after the facts changed does nothing.
  const auto button = std::find_if(s_->header.begin(), s_->header.end(), [&](const DmHeaderButton& b) {
    // Compares names, as QML hands back the string it got from headerButtons().
    return headerActionName(b.action) == action;
  });
  if (!s_->dm || button == s_->header.end() || !button->enabled) return {};
  // A copy, so the id stays valid if something called below causes s_->dm to be replaced.
  const std::string id = s_->dm->channelId;
  switch (button->action) {
    case DmHeaderAction::addFriend:
      // The enabled button found above is the check here; addFriend() does its own check on the
      // title bar's state and then takes the same path.
      requestFriend();
      return {};
    case DmHeaderAction::pin:
      return QStringLiteral("pin");
    case DmHeaderAction::voiceCall:
      // Read now: the partner may have blocked the user since the header was built.
      if (s_->container) {
        const bl::UserState partner = s_->container->read(bl::userProvider(s_->partnerId));
        if (partner && partner->relation == RelationType::blockedByOther) {
          design::Toast::instance()->warning(l10n::tr().dmNeedFriendToCall());
          return {};
        }
      }
      return QStringLiteral("callMenu");
    case DmHeaderAction::groupVoiceCall:
      // Anyone in the call leads to the list of its members: with one attendee the caller gets
      // "showCallMembers", with none the link for a new group call is opened.
      if (s_->container && !s_->container->read(bl::callAttendeesProvider(id)).users.empty())
        return QStringLiteral("showCallMembers");
      if (auto& open = dmPageLinks().createGroupCall) open(id);
      return {};
    case DmHeaderAction::inviteFriends:
      // In a group this invites into that group. In a one-to-one conversation it starts a new
      // group with the partner already ticked.
      if (groupChat()) {
        if (auto& open = dmPageLinks().inviteFriends) open(id);
      } else if (auto& open = dmPageLinks().createGroupWith) {
        open({s_->partnerId});
      }
      return {};
    case DmHeaderAction::memberList:
      // Flips the shared provider and not the local flag; memberListShown follows when
      // memberListWatch reports the new value.
      if (s_->container)
        s_->container->notifier(bl::desktopGroupMemberExpandedProvider).set(!s_->memberListShown);
      return {};
  }
  return {};
}

// Returns a Pending in every case; with no container or no partner the task behind it simply ends
// at once. The blocked flag is not changed here but arrives through blockedWatch.
design::Pending* DirectMessagePageController::unblock() {
  auto* c = s_->container;
  // Copied now, so switching the conversation while the task runs does not turn the unblock to
  // another user.
  const std::string partner = s_->partnerId;
  auto run = [](provider::Container* c, std::string partner) -> QCoro::Task<> {
    if (!c || partner.empty()) co_return;
    co_await c->notifier(bl::relationshipProvider).userUnblock(partner);
  };
  return design::Pending::fromTask(run(c, partner), this);
}

void DirectMessagePageController::addFriend() {
  if (!s_->bar.addFriend || !s_->page.actionsEnabled) return;
  requestFriend();
}

// Shared end of addFriend() and the header button, which have checked beforehand that the action
// is on offer. The running guard is keyed by the partner's id and comes before the relation check,
// so a second tap does not raise a toast either.
void DirectMessagePageController::requestFriend() {
  const std::string partner = s_->partnerId;
  const QString partnerId = QString::fromStdString(partner);
  // While the first tap's page is open a second one does nothing.
  if (partner.empty() || utils::AddFriendGuard::isRunning(partnerId)) return;
  // Judged by the relation last delivered by relationWatch; a refused repeat ends in the toast and
  // opens no page.
  if (dmAddFriendAction(s_->relation) == DmAddFriendAction::refuseRepeated) {
    design::Toast::instance()->warning(l10n::tr().dmFriendRequestRepeated());
    return;
  }
  // Works on copies and does not use the controller, so the pane may close while the verification
  // is open. The inner lambda copies partner for the same reason.
  [](QString id, std::string partner) -> QCoro::Task<> {
    try {
      auto running = utils::AddFriendGuard::run(
          std::move(id), [partner]() -> QCoro::Task<void> { return home::showAddFriendVerification(partner); });
      (void)co_await std::move(running);
    } catch (const std::exception&) {
      // the navigation failed; nothing more to show here
    }
  }(partnerId, partner);
}

void DirectMessagePageController::openTitle() {
  if (!s_->dm || !s_->bar.titleTappable) return;
  auto& links = dmPageLinks();
  // Bound by reference, which avoids copying the std::function; an empty link makes the tap do
  // nothing.
  auto& open = groupChat() ? links.openGroupInfo : links.openConversationSettings;
  if (open) open(s_->dm->channelId);
}

void DirectMessagePageController::openSearch() {
  // Checked again here although QML can hide or disable the control, because a tap may arrive
  // after the facts changed.
  if (!s_->dm || !s_->bar.search || !s_->page.actionsEnabled) return;
  if (auto& open = dmPageLinks().openSearch) open(s_->dm->channelId);
}

void DirectMessagePageController::inviteFriends() {
  if (!s_->dm || !groupChat() || !s_->page.actionsEnabled) return;
  if (auto& open = dmPageLinks().inviteFriends) open(s_->dm->channelId);
}

void DirectMessagePageController::hangUp() {
  // The title bar's phone field holds one value at a time, so for a given state either this or
  // phoneTapped() can act, not both.
  if (!s_->dm || s_->bar.phone != DmPhoneControl::hangUp || !s_->bar.phoneEnabled || !s_->container) return;
  // The result is ignored: false only means the user is no longer in this call, which leaves
  // nothing to end.
  userHangUp(*s_->container, s_->dm->channelId);
}

QString DirectMessagePageController::phoneTapped() {
  if (!s_->dm || s_->bar.phone != DmPhoneControl::phone || !s_->bar.phoneEnabled) return {};
  const std::string& id = s_->dm->channelId;
  const bool blockedMe = s_->partner && s_->partner->relation == RelationType::blockedByOther;
  // A group's call runs while anyone is in it.
  const bool groupHasCall =
      groupChat() && s_->container && !s_->container->read(bl::callAttendeesProvider(id)).users.empty();
  // Groups skip the call record and pass on a default one; their running call is judged by the
  // attendees above.
  const bl::CallInfoState info =
      groupChat() || !s_->container ? bl::CallInfoState{} : s_->container->read(bl::callInfoProvider(id));
  // The choice itself lies in dmPhoneAction(); this switch only carries it out. Cases finished
  // here return an empty string, and the two named results leave the next step to the caller.
  switch (dmPhoneAction(groupChat(), groupHasCall, blockedMe, info.messageId)) {
    case DmPhoneAction::refuseNotFriend:
      design::Toast::instance()->warning(l10n::tr().dmNeedFriendToCall());
      return {};
    case DmPhoneAction::joinCall:
      // A call under way is joined with the camera and microphone its call record holds.
      openDirectMessageVideoRoom(id, info.cameraOn, info.microphoneOn);
      return {};
    case DmPhoneAction::selectCallMode:
      return QStringLiteral("selectCallMode");
    case DmPhoneAction::showCallMembers:
      return QStringLiteral("showCallMembers");
    case DmPhoneAction::createGroupCall:
      if (auto& open = dmPageLinks().createGroupCall) open(id);
      return {};
  }
  return {};
}

void DirectMessagePageController::unfocusComposer() const { GlobalEvents::instance().fire(GlobalEventIMUnfocus{}); }

// Checks only that a record exists; the refusal for a partner who blocked the user is made
// earlier, in phoneTapped() and headerPressed().
void DirectMessagePageController::startCall(bool video) {
  if (!s_->dm) return;
  // The choice decides the camera alone: startCall(true) opens with camera and microphone on,
  // startCall(false) with the microphone only.
  openDirectMessageVideoRoom(s_->dm->channelId, video, true);
}

}  // namespace korvella::dm_page
