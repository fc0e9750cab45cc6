/*
 * Invites people to an existing group, either by adding them directly or, when the group's owner
 * must confirm, by sending each of them the invite link as a direct message. The picker starts
 * once it has both a channel id and a completed QML component, then takes a snapshot of the user's
 * direct-message peers as candidates. Member ids and the invite link arrive later and update the
 * rows and the link state. Sending runs in detached coroutines working on copied values, and the
 * one that reports back checks that the picker still exists.
 */
#include "app/pages/chat/group_chat/src/group_invite.h"

#include "app/pages/chat/group_chat/src/group_create.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include <algorithm>
#include <map>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/pages/chat/group_chat/src/invite_link_settings.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/send/message_send.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/api/invite_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::chat {

namespace {

// Opens the direct chat first, because the message needs its channel id. A missing container or a
// failed send gives false, while a failure to open the chat is raised to the caller.
QCoro::Task<bool> sendLink(std::string userId, std::string text) {
  if (const auto& f = groupInvitePorts().sendToFriend) {
    auto sent = f(std::move(userId), std::move(text));
    co_return co_await std::move(sent);
  }
  auto* root = provider::Container::root();
  if (!root) co_return false;
  auto opening = root->notifier(bl::dmsProvider).activeDirectMessage(userId);
  const std::string channelId = co_await std::move(opening);
  auto sending = bl::sendMessage(*root, channelId, text);
  const models::MessagePtr message = co_await std::move(sending);
  // A null message or the failed status counts as not sent; any other status counts as sent.
  co_return message && message->sendStatus != models::SendStatus::failed;
}

void toastSent(bool allSent) {
  if (const auto& f = groupInvitePorts().sentToast) return f(allSent);
  const auto& tr = l10n::tr();
  if (allSent)
    design::Toast::instance()->success(tr.sendSuccessfully());
  else
    design::Toast::instance()->error(tr.groupInviteSendFailed());
}

}  // namespace

GroupInvitePorts& groupInvitePorts() {
  static GroupInvitePorts ports;
  return ports;
}

// The page name is appended to the module's resource path, so it must be the bare name of a QML
// file there. That page receives the group as its channelId property.
components::DialogRouteOptions groupChatDialog(const QString& page, const std::string& channelId, int maxHeight) {
  const QVariantMap padding{{QStringLiteral("left"), 32}, {QStringLiteral("top"), 32},
                            {QStringLiteral("right"), 32}, {QStringLiteral("bottom"), 32}};
  components::DialogRouteOptions options;
  options.dialog = QVariantMap{
      {QStringLiteral("childSource"), QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Chat/GroupChat/") + page)},
      {QStringLiteral("childProperties"), QVariantMap{{QStringLiteral("channelId"), QString::fromStdString(channelId)}}},
      {QStringLiteral("width"), components::dialogWidth(components::DialogWidthType::larger)},
      {QStringLiteral("maxHeight"), maxHeight},
      {QStringLiteral("padding"), padding},
      {QStringLiteral("showDialogClose"), true}};
  return options;
}

QCoro::Task<> openGroupInvite(std::string channelId) {
  auto pending = components::showDialogRoute(groupChatDialog(QStringLiteral("GroupInviteFriendPage.qml"), channelId, 692));
  co_await std::move(pending);
}

void GroupChatLauncher::openGroupInvite(const QString& channelId) {
  [](std::string id) -> QCoro::Task<> {
    auto shown = chat::openGroupInvite(std::move(id));
    co_await std::move(shown);
  }(channelId.toStdString());
}

// The row list gets three live predicates: ticked, already a member, and already invited from its
// row. They read the picker's vectors when asked, so any change to those vectors must be followed
// by a refresh of the rows.
GroupInvitePicker::GroupInvitePicker(QObject* parent) : QObject(parent), expiryText_(inviteExpiryText(std::nullopt)) {
  friends_ = new FriendPickList(
      {[this](const std::string& id) { return isSelected(QString::fromStdString(id)); },
       [this](const std::string& id) { return isMember(id); },
       [this](const std::string& id) { return std::find(invited_.begin(), invited_.end(), id) != invited_.end(); }},
      this);
}

GroupInvitePicker::~GroupInvitePicker() { *alive_ = false; }

// QML may set the channel id before or after this point. Whichever comes second starts the picker,
// and started_ keeps that to one time.
void GroupInvitePicker::componentComplete() {
  complete_ = true;
  start();
}

void GroupInvitePicker::setChannelId(const QString& id) {
  // After the start the id is fixed, since the group, the member ids and the link subscription
  // were all looked up for it.
  if (id == channelId_ || started_) return;
  channelId_ = id;
  if (complete_) start();
}

// Also false when the group is unknown.
bool GroupInvitePicker::ownerConfirm() const {
  return group_ && group_->inviteMode == models::InviteMode::ownerConfirm;
}

QString GroupInvitePicker::groupName() const {
  if (group_ && group_->name && !group_->name->empty()) return QString::fromStdString(*group_->name);
  return l10n::tr().groupInviteGroupChat();
}

// Nobody counts as a member in owner-confirm mode, so each row can be ticked there. The member ids
// are not loaded in that mode either.
bool GroupInvitePicker::isMember(const std::string& id) const {
  return !ownerConfirm() && std::find(memberIds_.begin(), memberIds_.end(), id) != memberIds_.end();
}

void GroupInvitePicker::start() {
  auto* root = provider::Container::root();
  // Returning before started_ is set leaves the picker able to start later, when an id has been
  // given or a container exists.
  if (started_ || channelId_.isEmpty() || !root) return;
  started_ = true;
  const std::string id = channelId_.toStdString();
  group_ = root->read(bl::dmProvider(id));
  if (group_) {
    // Taken once: chats opened while the dialog shows add no one.
    for (auto& u : root->notifier(bl::dmsProvider).dmUserList()) {
      // A peer listed under more than one chat still gets one row.
      if (std::any_of(candidates_.begin(), candidates_.end(),
                      [&u](const InviteCandidate& c) { return c.user.userId == u.userId; }))
        continue;
      // The name has to be looked up before the user record is moved into the candidate on the
      // next line. A user without a display name gets an empty one.
      const bl::DisplayName name = root->read(bl::userDisplayNameProvider(bl::UserDisplayNameKey{.userId = u.userId}));
      candidates_.push_back({std::move(u), name.value_or(QString())});
    }
    memberLimit_ = groupMemberLimit(root->read(bl::commonSettingProvider));
    settings_ = root->listen(bl::commonSettingProvider,
                             [this](const models::CommonSettingsInfo*, const models::CommonSettingsInfo& next) {
                               memberLimit_ = groupMemberLimit(next);
                               emit memberLimitChanged();
                             });
    friendIds_ = root->read(bl::relationshipApplyProvider).friends;
    relations_ = root->listen(bl::relationshipApplyProvider,
                              [this](const bl::RelatioshipState*, const bl::RelatioshipState& next) {
                                // The relationship state also changes for reasons other than
                                // friends; comparing first avoids rebuilding the rows for those.
                                if (next.friends == friendIds_) return;
                                friendIds_ = next.friends;
                                reshow();
                              });
    // Rows appear at once from what is already known. The member marks follow when
    // loadGroupMemberIds has its answer.
    reshow();
    if (!ownerConfirm()) loadGroupMemberIds();
    watchLink();
  }
  // Sent whether or not the group was found; without one, no rows, limit or link have been set up.
  emit loadedChanged();
}

// Rows are rebuilt from the candidates, the friend ids and the search text. The selection is left
// alone, so a ticked person hidden by the search stays ticked and is still invited.
void GroupInvitePicker::reshow() {
  std::vector<bl::FriendInfo> rows;
  for (auto& u : shownInvitees(candidates_, friendIds_, searchText_)) rows.push_back({QString(), std::move(u)});
  friends_->setRows(std::move(rows));
}

void GroupInvitePicker::setSearchText(const QString& text) {
  if (text == searchText_) return;
  searchText_ = text;
  emit searchTextChanged();
  reshow();
}

QCoro::Task<> GroupInvitePicker::loadGroupMemberIds() {
  std::weak_ptr<bool> alive = alive_;
  try {
    const api::DmApi api(dal::dio());
    auto request = dal::maybeError(api.getGroupMemberIds(channelId_.toStdString()));
    auto ids = co_await std::move(request);
    // The dialog may have closed during the request, so no member may be touched before this
    // check. The error path below only logs and needs none.
    if (alive.expired()) co_return;
    memberIds_ = std::move(ids);
    friends_->refreshAll();
    emit selectionChanged();
  } catch (const std::exception& e) {
    log::error(std::string("getGroupMemberIds: ") + e.what());
  }
}

void GroupInvitePicker::watchLink() {
  auto* root = provider::Container::root();
  if (!root) return;
  const auto key = bl::inviteLinkProvider(channelId_.toStdString());
  // Subscribing comes before the first read, so a link arriving in between is not missed. Showing
  // the same link twice does no harm, since its code is announced once.
  link_ = root->listen(key, [this](const provider::AsyncValue<api::CreateInviteCodeResult>*,
                                   const provider::AsyncValue<api::CreateInviteCodeResult>& next) { showLink(next); });
  showLink(root->read(key));
}

void GroupInvitePicker::showLink(const provider::AsyncValue<api::CreateInviteCodeResult>& link) {
  if (link.isLoading()) return;
  // An error that still carries an earlier value falls through and shows that value. Only an error
  // with nothing to show sets the failed state, and loading leaves the current state as it is.
  if (link.hasError() && !link.hasValue()) {
    log::error("createInviteCode error: invite link failed");
    linkState_ = 1;
    emit linkChanged();
    return;
  }
  if (!link.hasValue()) return;
  const auto& result = link.value();
  // The link is shared for a while: a dialog opened again on the same code announces nothing new.
  static std::map<std::string, std::string> announced;
  // Looking up a new channel creates an empty entry, so its first real code counts as fresh. With
  // code A, then A again after reopening, then B, the event fires for the first A and for B. The
  // map lasts as long as the process and is shared by all pickers.
  std::string& last = announced[channelId_.toStdString()];
  const bool fresh = result.code != last;
  last = result.code;
  code_ = result.code;
  expiryText_ = inviteExpiryText(result.maxAge);
  linkState_ = 2;
  emit linkChanged();
  if (fresh && !code_.empty()) {
    GlobalEventInviteGenerated generated;
    generated.groupChannelId = channelId_.toStdString();
    GlobalEvents::instance().fire(std::move(generated));
  }
}

void GroupInvitePicker::openLinkSettings() {
  // State 2 means a link has been received; while it is loading or after it failed, nothing opens.
  if (linkState_ != 2) return;
  [](std::string id) -> QCoro::Task<> {
    auto shown = openInviteLinkSettings(std::move(id));
    co_await std::move(shown);
  }(channelId_.toStdString());
}

QString GroupInvitePicker::inviteLink() const {
  return code_.empty() ? QString() : bl::LinkUtils::getInvitationLink(QString::fromStdString(code_));
}

void GroupInvitePicker::toggle(const QString& userId) {
  const std::string id = userId.toStdString();
  if (isMember(id)) return;
  // In owner-confirm mode no figure is passed, as the member count is not known there. Otherwise
  // the room is worked out from the limit and the members loaded so far, which are none until the
  // request answers.
  const std::optional<int> room =
      ownerConfirm() ? std::nullopt : std::optional<int>(inviteRoom(memberLimit_, int(memberIds_.size())));
  if (pickMember(selection_, id, room) == PickOutcome::refused) {
    const QString text = memberLimitText(memberLimit_);
    design::Toast::instance()->warning(text);
    emit refused(text);
    return;
  }
  friends_->refresh(id);
  emit selectionChanged();
}

bool GroupInvitePicker::isSelected(const QString& userId) const {
  return std::find(selection_.begin(), selection_.end(), userId.toStdString()) != selection_.end();
}

void GroupInvitePicker::setInviting(bool on) {
  if (on == inviting_) return;
  inviting_ = on;
  emit invitingChanged();
}

void GroupInvitePicker::invite() {
  // Besides a second tap and an empty selection, this stops an invite for a group that was not
  // found, whose invite mode is unknown.
  if (inviting_ || selection_.empty() || !group_) return;
  setInviting(true);
  std::weak_ptr<bool> alive = alive_;
  // Everything the send needs is passed by value, fixed at the moment of the tap. Later ticks or a
  // new link do not affect it, and self is used only after the check at the end.
  [](GroupInvitePicker* self, std::weak_ptr<bool> alive, std::string channelId, bool confirm,
     std::vector<std::string> selection, std::string link) -> QCoro::Task<> {
    bool ok = true;
    try {
      if (confirm) {
        // All at once; the toast waits until every send has ended.
        std::vector<QCoro::Task<bool>> sends;
        // QCoro tasks begin running when they are called, so this loop starts every send before
        // the first one is awaited.
        for (const auto& id : selection) sends.push_back(sendLink(id, link));
        bool allSent = true;
        for (auto& s : sends) {
          // Each send has its own handler, so one failure does not end the loop. If the second of
          // three throws, the third is still awaited and a single failure toast follows. The outer
          // handler is not reached, so ok stays true and the dialog is asked to close.
          try {
            if (!co_await std::move(s)) allSent = false;
          } catch (const std::exception& e) {
            log::error(std::string("pullToGroup error: ") + e.what());
            allSent = false;
          }
        }
        toastSent(allSent);
        // The sends may have opened or moved chats, so the sorted order is marked to be worked out
        // again.
        if (auto* root = provider::Container::root()) root->invalidate(bl::sortedDmChannelIdsProvider);
      } else {
        const api::DmApi api(dal::dio());
        auto request = bl::toastErrorStatus(api.pullToGroup(channelId, pullBody(selection)));
        co_await std::move(request);
        const auto delay = groupInvitePorts().joinEventDelay;
        // The timer holds only a copy of the channel id, so the join event is delivered even if
        // the dialog has closed by then.
        QTimer::singleShot(delay, [channelId] {
          GlobalEventGroupChatOperate joined;
          joined.channelId = channelId;
          joined.operation = GroupChatOperateType::join;
          GlobalEvents::instance().fire(std::move(joined));
        });
      }
    } catch (const std::exception& e) {
      log::error(std::string("pullToGroup error: ") + e.what());
      ok = false;
    }
    if (alive.expired()) co_return;
    // Cleared on failure as well: the dialog then stays open with its selection, and the user can
    // invite again.
    self->setInviting(false);
    if (ok) emit self->closeRequested();
  }(this, alive, channelId_.toStdString(), ownerConfirm(), selection_, inviteLink().toStdString());
}

void GroupInvitePicker::inviteRow(const QString& userId) {
  const std::string id = userId.toStdString();
  if (std::find(invited_.begin(), invited_.end(), id) != invited_.end()) return;
  // Marked before the send and not unmarked if it fails, so further taps on the same row do
  // nothing while this dialog exists.
  invited_.push_back(id);
  friends_->refresh(id);
  if (code_.empty()) return;
  // This coroutine touches no member of the picker, only its own copies of the id and link, so it
  // needs no check that the picker still exists.
  [](std::string id, std::string link) -> QCoro::Task<> {
    try {
      auto sent = sendLink(std::move(id), std::move(link));
      toastSent(co_await std::move(sent));
    } catch (const std::exception& e) {  // the chat could not be opened: toasted by the request
      log::error(std::string("activeDirectMessage error: ") + e.what());
    }
  }(id, inviteLink().toStdString());
}

}  // namespace korvella::chat
