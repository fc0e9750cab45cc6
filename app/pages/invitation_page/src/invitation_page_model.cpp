/*
 * Resolves an invitation into a card and carries out the card's buttons. start takes the record
 * from the route or looks it up by community id or code; setInfo or the error branch of show then
 * fixes the state the page displays. Buttons go through run, which allows one action at a time and
 * gives it an InviteContext, so that the free functions can close or replace the page without
 * knowing the model. After each wait an action may find the page gone, which is why they ask
 * whether it is still shown before touching it. The kind of invitation decides both what is
 * displayed and how joining works.
 */
#include "app/pages/invitation_page/src/invitation_page_model.h"

#include "app/pages/invitation_page/src/route_of_page.h"

#include <qcoro/qcorotimer.h>

#include <any>

#include "app/mixins/invitation_rules.h"
#include "app/pages/chat/components/src/chat_views.h"
#include "app/pages/chat/group/src/group_quit.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/invite_links.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::pages {

namespace {

// A context without `mounted` belongs to a caller with no page to lose, so it counts as shown.
bool stillShown(const InviteContext& context) { return !context.mounted || context.mounted(); }

// The inviter is merged, so a fuller record already held keeps what this one lacks.
QCoro::Task<> requestFriend(const models::UserStruct& inviter) {
  provider::Container* root = provider::Container::root();
  router::Router* router = utils::rootRouter();
  if (!root || !router || inviter.userId.empty()) co_return;
  // Awaited before the push, so the verification page finds the inviter in the store.
  co_await root->notifier(bl::userProvider(inviter.userId)).setUserPartial(inviter);
  routes::AddFriendVerificationRoute route;
  route.userId = QString::fromStdString(inviter.userId);
  route.from = models::AddFriendFrom::scanQrCode;
  co_await route.push(*router);
}

}  // namespace

// Returned by reference so that the delay can be changed from outside.
int& groupOpenDelayMs() {
  static int ms = 200;
  return ms;
}

// Sends each kind to its own flow. A group joins with the code in the record, a community with the
// `code` passed in; the two can differ. A community record without a channel passes an empty id,
// and then no channel is opened after the join.
QCoro::Task<> inviteFunc(QString code, api::CodeInfoResult info, InviteContext context) {
  switch (mixins::invitationKind(info)) {
    case mixins::InvitationKind::groupChat:
      co_await inviteGroupChat(info.group->channelId, QString::fromStdString(info.code), std::move(context));
      co_return;
    case mixins::InvitationKind::user:
      co_await requestFriend(info.inviter);
      co_return;
    case mixins::InvitationKind::community:
      co_await inviteCommunity(info.channel ? info.channel->channelId : std::string(), code, std::move(context));
      co_return;
  }
}

// Joins, leaves the page, then opens the channel, in that order, so the channel ends up on top of
// home. Only a refusal by the service is handled here; other exceptions go on to the caller, and
// run logs them.
QCoro::Task<> inviteCommunity(std::string channelId, QString code, InviteContext context) {
  provider::Container* root = provider::Container::root();
  if (!root) co_return;
  try {
    co_await root->notifier(bl::communitiesProvider).userJoin(code.toStdString());
  } catch (const dal::HttpBusinessError&) {
    // The join has toasted the service's message; the page stays for another try.
    co_return;
  }
  // Someone who left during the join stays a member but is not taken anywhere.
  if (!stillShown(context)) co_return;
  if (router::Router* router = utils::rootRouter()) routes::backHomeOrRoute(*router);
  if (!channelId.empty()) co_await opening::openChannel(channelId, *root, {.showNoPermissionTip = false});
}

// A refused join ends in a dialog, in the apply page or in nothing further, depending on the
// refusal's code. A successful one closes the page and opens the group.
QCoro::Task<> inviteGroupChat(std::string groupChannelId, QString code, InviteContext context) {
  provider::Container* root = provider::Container::root();
  if (!root) co_return;
  try {
    // A true answer ends the flow before anything is joined.
    if (co_await chat::showBlockUsersDialog(groupChannelId)) co_return;
    co_await root->notifier(bl::dmsProvider).joinGroupChat(groupChannelId, code.toStdString());
  } catch (const dal::HttpBusinessError& refused) {
    if (!stillShown(context)) co_return;
    const mixins::GroupJoinRefusal ending = mixins::groupJoinRefusal(refused.code);
    switch (ending) {
      case mixins::GroupJoinRefusal::noLongerExists:
      case mixins::GroupJoinRefusal::limitReached:
        chat::showGroupChatInfoDialog(ending == mixins::GroupJoinRefusal::noLongerExists
                                          ? l10n::tr().invitationGroupGone()
                                          : l10n::tr().invitationGroupLimit(),
                                      l10n::tr().invitationUnableToJoin());
        break;
      case mixins::GroupJoinRefusal::applyPage:
      // Both refusals lead to the same page; hasApply tells it whether an application has already
      // been made.
      case mixins::GroupJoinRefusal::appliedPage: {
        routes::GroupChatApplyJoinPageRoute route;
        route.code = code;
        route.hasApply = ending == mixins::GroupJoinRefusal::appliedPage;
        if (context.replacePage) context.replacePage(route.location(), route.extraValue());
        break;
      }
      case mixins::GroupJoinRefusal::toasted:
        break;
    }
    co_return;
  }
  // Unlike a community join, this opens the group even when the page has been left meanwhile; only
  // the closing and the delay are skipped.
  if (stillShown(context)) {
    if (context.closePage) context.closePage();
    // Lets the page finish closing before the channel opens; 200 ms unless changed.
    co_await QCoro::sleepFor(std::chrono::milliseconds(groupOpenDelayMs()));
  }
  co_await opening::openChannel(groupChannelId, *root);
}

InvitationPageModel::InvitationPageModel(QObject* parent) : QObject(parent) {}

InvitationPageModel::~InvitationPageModel() { *alive_ = false; }

void InvitationPageModel::componentComplete() {
  // From here on a setter may start the model itself; before, the properties are still arriving.
  complete_ = true;
  start();
}

void InvitationPageModel::setPageKey(const QString& key) {
  // A started page keeps its invitation, so later values are ignored.
  if (key == pageKey_ || started_) return;
  pageKey_ = key;
  if (complete_) start();
}

void InvitationPageModel::setCode(const QString& code) {
  if (code == code_ || started_) return;
  code_ = code;
  if (complete_) start();
}

void InvitationPageModel::setWidgetCommunityId(const QString& id) {
  if (id == widgetCommunityId_ || started_) return;
  widgetCommunityId_ = id;
  if (complete_) start();
}

// Takes the record by value, so start can pass *info_ itself and have it moved back in. State 2
// means there is a card to show. The name and the relation are worked out after info_ is set,
// because kind() reads it.
void InvitationPageModel::setInfo(api::CodeInfoResult info) {
  info_ = std::move(info);
  state_ = 2;
  // Cleared first, so a record that needs no name does not keep the one before it.
  inviterName_.clear();
  // The group card's inviter line is read once, as it stands when the card is made. No other card shows it, and
  // reading it looks the inviter up on the service.
  if (provider::Container* root = provider::Container::root();
      root && !info_->inviter.userId.empty() && kind() == QLatin1String("group")) {
    bl::UserDisplayNameKey key;
    key.userId = info_->inviter.userId;
    key.user = info_->inviter;
    inviterName_ = root->read(bl::userDisplayNameProvider(key)).value_or(QString());
  }
  watchRelation();
  emit changed();
}

void InvitationPageModel::start() {
  if (started_) return;
  // The route's values replace those set as properties, and it may bring the record along, which
  // saves the lookup.
  if (const auto* r = routeOfPage<routes::InvitationPageRoute>(pageKey_)) {
    code_ = r->code;
    widgetCommunityId_ = r->widgetCommunityId.value_or(QString());
    if (r->extra) info_ = *r->extra;
  }
  // With nothing to look up, started_ stays false and a later setter tries again.
  if (code_.isEmpty() && widgetCommunityId_.isEmpty() && !info_) return;
  started_ = true;
  if (info_) {
    setInfo(*info_);
    return;
  }
  provider::Container* root = provider::Container::root();
  if (!root) return;
  // A community id wins over the code. One made of blanks counts as absent: "  " trims to nothing,
  // and the code is used.
  const auto key = widgetCommunityId_.trimmed().isEmpty()
                       ? bl::fetchInviteCodeInfoProvider(code_.toStdString())
                       : bl::fetchCommunityInfoProvider(widgetCommunityId_.toStdString());
  // Listens before reading, so no answer can fall between the two. The read below covers an answer
  // that is already there.
  lookup_ = root->listen(key, [this](const provider::AsyncValue<api::CodeInfoResult>*,
                                     const provider::AsyncValue<api::CodeInfoResult>& next) { show(next); });
  show(root->read(key));
}

void InvitationPageModel::show(const provider::AsyncValue<api::CodeInfoResult>& value) {
  // A lookup still running leaves the page as it is; the listener calls again with the outcome.
  if (value.isLoading()) return;
  if (value.hasValue() && !value.hasError()) {
    setInfo(value.value());
    return;
  }
  std::optional<int> businessCode;
  // The error is held as an exception_ptr, and only rethrowing it reveals its type. Anything but a
  // refusal by the service leaves the code unset, and the error text is chosen without one.
  try {
    if (value.error()) std::rethrow_exception(value.error());
  } catch (const dal::HttpBusinessError& refused) {
    businessCode = refused.code;
  } catch (...) {
  }
  errorText_ = mixins::invitationErrorText(businessCode);
  // State 1 is the error view. info_ is not touched, and without it accept does nothing.
  state_ = 1;
  emit changed();
}

void InvitationPageModel::watchRelation() {
  // Drops the previous subscription first, so an earlier inviter's relation can no longer reach
  // this card.
  relationWatch_ = {};
  relation_ = 0;
  provider::Container* root = provider::Container::root();
  // Only a user card has a button that depends on the relation, so no other kind asks for it.
  if (!root || !info_ || kind() != QLatin1String("user") || info_->inviter.userId.empty()) return;
  const auto key = bl::relationshipWithUserProvider(info_->inviter.userId);
  relationWatch_ = root->listen(key, [this](const models::RelationType*, const models::RelationType& next) {
    relation_ = int(next);
    emit changed();
  });
  // The listener reports changes only from now on, so the present value is read once here.
  relation_ = int(root->read(key));
}

QString InvitationPageModel::kind() const {
  // Empty until a record is there, which callers comparing with "user" or "group" take as no
  // match.
  if (!info_) return {};
  switch (mixins::invitationKind(*info_)) {
    case mixins::InvitationKind::groupChat:
      return QStringLiteral("group");
    case mixins::InvitationKind::community:
      return QStringLiteral("community");
    case mixins::InvitationKind::user:
      break;
  }
  return QStringLiteral("user");
}

QString InvitationPageModel::inviterId() const {
  return info_ ? QString::fromStdString(info_->inviter.userId) : QString();
}

QString InvitationPageModel::inviterUserName() const {
  return info_ ? QString::fromStdString(info_->inviter.username) : QString();
}

QString InvitationPageModel::inviterAvatar() const {
  return info_ ? QString::fromStdString(info_->inviter.avatar) : QString();
}

bool InvitationPageModel::inviterIsSelf() const {
  // An empty id is ruled out first, so a record without an inviter never passes for one's own
  // invitation.
  return info_ && !info_->inviter.userId.empty() && info_->inviter.userId == bl::loggedInUserId();
}

QString InvitationPageModel::communityName() const {
  return info_ && info_->community ? QString::fromStdString(info_->community->name) : QString();
}

QString InvitationPageModel::communityIcon() const {
  return info_ && info_->community ? QString::fromStdString(info_->community->icon) : QString();
}

QString InvitationPageModel::memberCountText() const {
  return mixins::communityMemberCountText(info_ && info_->community ? info_->community->memberCount : std::nullopt);
}

QString InvitationPageModel::groupName() const {
  return info_ && info_->group ? QString::fromStdString(info_->group->name.value_or(std::string())) : QString();
}

QString InvitationPageModel::groupIcon() const {
  if (!info_) return {};
  // The channel's icon comes before the group's, even when it is set but empty; the group's is
  // used only when the channel has none.
  if (info_->groupChannel && info_->groupChannel->icon) return QString::fromStdString(*info_->groupChannel->icon);
  return info_->group ? QString::fromStdString(info_->group->icon.value_or(std::string())) : QString();
}

QStringList InvitationPageModel::groupAvatarMembers() const {
  QStringList out;
  if (info_ && info_->groupChannel && info_->groupChannel->avatarMembers)
    for (const auto& m : *info_->groupChannel->avatarMembers) out << QString::fromStdString(m);
  return out;
}

QString InvitationPageModel::userButton() const {
  // One's own card gives an empty string, meaning no button. The others become the words that
  // mainAction compares with.
  switch (mixins::userCardButton(inviterIsSelf(), models::RelationType(relation_))) {
    case mixins::UserCardButton::none:
      return {};
    case mixins::UserCardButton::sendMessage:
      return QStringLiteral("sendMessage");
    case mixins::UserCardButton::requestSent:
      return QStringLiteral("requestSent");
    case mixins::UserCardButton::addFriend:
      break;
  }
  return QStringLiteral("addFriend");
}

// True as long as the page is anywhere in the router's stack, so one covered by another page still
// counts. Without a page key there is no route to look for, and the page counts as shown.
bool InvitationPageModel::shown() const {
  if (pageKey_.isEmpty()) return true;
  router::Router* router = utils::rootRouter();
  if (!router) return false;
  for (const auto& entry : router->configuration())
    if (entry.pageKey == pageKey_) return true;
  return false;
}

// The callbacks hold the model weakly and can be called after it is gone: `mounted` then answers
// false and the other two do nothing.
InviteContext InvitationPageModel::context() {
  std::weak_ptr<bool> alive = alive_;
  InviteContext out;
  out.mounted = [this, alive] { return !alive.expired() && shown(); };
  out.closePage = [this, alive] {
    if (!alive.expired()) close();
  };
  out.replacePage = [this, alive](const QString& location, std::any extra) {
    router::Router* router = utils::rootRouter();
    if (alive.expired() || !router) return;
    // Closes before pushing, so going back from the new page does not return to the invitation.
    close();
    router->pushLocation(location, std::move(extra));
  };
  return out;
}

void InvitationPageModel::run(std::function<QCoro::Task<>(InviteContext)> action) {
  // A second tap while an action runs is ignored rather than queued.
  if (busy_) return;
  busy_ = true;
  emit busyChanged();
  // The action is a parameter, so it stays in this coroutine's frame until it is done. Actions
  // that are coroutine lambdas read their captures from it after each wait.
  [](InvitationPageModel* self, std::weak_ptr<bool> alive, std::function<QCoro::Task<>(InviteContext)> action,
     InviteContext context) -> QCoro::Task<> {
    try {
      co_await action(std::move(context));
    } catch (const std::exception& e) {
      log::error(std::string("invitation action error: ") + e.what());
    }
    if (alive.expired()) co_return;
    self->busy_ = false;
    emit self->busyChanged();
  }(this, alive_, std::move(action), context());
}

void InvitationPageModel::accept() {
  if (!info_) return;
  // Tests the id as start does, so the join goes the same way as the lookup that made the card.
  if (!widgetCommunityId_.trimmed().isEmpty()) {
    run([id = widgetCommunityId_.toStdString()](InviteContext context) -> QCoro::Task<> {
      provider::Container* root = provider::Container::root();
      if (!root) co_return;
      api::JoinCommunityResult joined;
      try {
        joined = co_await root->notifier(bl::communitiesProvider).userJoinByWidget(id);
      } catch (const dal::HttpBusinessError&) {
        co_return;  // toasted by the join
      }
      // The community is joined by now; only the navigation is left out when the page is gone.
      if (!stillShown(context)) co_return;
      if (router::Router* router = utils::rootRouter()) {
        routes::HomeFollowByCommunityIdRoute route;
        route.communityId = QString::fromStdString(id);
        router->go(route.location());
      }
      // Opened after the move to the community's home, so that the channel lies on top of it.
      if (joined.channel) co_await opening::openChannel(joined.channel->channelId, *root);
    });
    return;
  }
  // A group's card joins with the code its record names; the others with the page's code.
  const QString code = info_->group && !info_->code.empty() ? QString::fromStdString(info_->code) : code_;
  // The record is copied into the action, which no longer depends on info_ while it waits.
  run([code, info = *info_](InviteContext context) { return inviteFunc(code, info, std::move(context)); });
}

void InvitationPageModel::mainAction() {
  // Only a user card has this button; groups and communities join through accept.
  if (!info_ || kind() != QLatin1String("user")) return;
  const QString button = userButton();
  // No button and a request already sent both leave nothing to do.
  if (button.isEmpty() || button == QLatin1String("requestSent")) return;
  if (!opening::checkCommunityOperate(nullptr)) return;
  if (button == QLatin1String("addFriend")) {
    run([inviter = info_->inviter](InviteContext) { return requestFriend(inviter); });
    return;
  }
  run([id = info_->inviter.userId](InviteContext) -> QCoro::Task<> {
    provider::Container* root = provider::Container::root();
    if (!root) co_return;
    const std::string channelId = co_await root->notifier(bl::dmsProvider).activeDirectMessage(id);
    // Fetched after the wait, so the router in use is the one that exists now.
    router::Router* router = utils::rootRouter();
    if (!router || channelId.empty()) co_return;
    // Goes home first, so the conversation opens above home and not above the invitation.
    router->go(routes::HomeRoute{}.location());
    routes::DirectMessageRoute route;
    route.channelId = QString::fromStdString(channelId);
    routes::pushSingleTask(*router, route);
  });
}

void InvitationPageModel::close() {
  router::Router* router = utils::rootRouter();
  if (router && !pageKey_.isEmpty()) {
    const auto& stack = router->configuration();
    // Pops only when this page is on top, since pop would otherwise remove another one. In the
    // other cases, a page without a key among them, the signal leaves the closing to whoever shows
    // it.
    if (!stack.empty() && stack.back().pageKey == pageKey_) {
      router->pop();
      return;
    }
  }
  emit closeRequested();
}

}  // namespace korvella::pages
