/*
 * Lists one group's invitation codes for QML and runs the actions on them. A new channel id
 * replaces the event subscription and, if the group is in the conversation store, loads the first
 * page. Both refresh and loadMore end in loadPage, which alone changes the rows and the page
 * number; a refresh asked for during a load is remembered in refreshAgain_ and run when that load
 * ends. Revoking goes through the service and then through refresh, so the rows shown come from
 * the service's answers.
 */
#include "app/pages/chat/group_admin/src/group_invites.h"

#include "app/components/format/src/format_widgets.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "app/pages/chat/group_admin/src/group_admin_links.h"
#include "app/pages/chat/group_admin/src/group_admin_rules.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::chat {

struct GroupInviteCodesLink {
  GlobalEventSubscription generated;
};

GroupInviteCodes::GroupInviteCodes(QObject* parent)
    : QAbstractListModel(parent), link_(std::make_unique<GroupInviteCodesLink>()) {}

GroupInviteCodes::~GroupInviteCodes() {
  *alive_ = false;
  link_->generated.cancel();
}

int GroupInviteCodes::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant GroupInviteCodes::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& e = items_[std::size_t(index.row())];
  const auto texts = inviteCodeTexts(e.expiredAt, e.maxAge, e.maxCount, e.remainingCount);
  const auto& tr = l10n::tr();
  switch (role) {
    case CodeRole: return QString::fromStdString(e.code);
    case LinkRole: return bl::LinkUtils::getInvitationLink(QString::fromStdString(e.code));
    case ChannelNameRole: return QString::fromStdString(e.channelName);
    case ExpiryRole: return tr.groupInviteExpires(texts.expiry);
    case UsesLeftRole: return tr.groupInviteUsesLeft(texts.usesLeft);
    case UsedRole: return QString::number(e.usedCount);
    case InviterRole: return tr.groupInviteInviter(QString::fromStdString(e.inviter.nickname));
    case ChannelTypeRole: return int(e.channelType);
    case DeadlineRole: return texts.expiry;
    case RemainingRole: return texts.usesLeft;
    case InviterIdRole: return QString::fromStdString(e.inviter.userId);
    default: return {};
  }
}

QHash<int, QByteArray> GroupInviteCodes::roleNames() const {
  return {{CodeRole, "code"},         {LinkRole, "link"},         {ChannelNameRole, "channelName"},
          {ExpiryRole, "expiry"},     {UsesLeftRole, "usesLeft"}, {UsedRole, "used"},
          {InviterRole, "inviter"},   {ChannelTypeRole, "channelType"}, {DeadlineRole, "deadlineValue"},
          {RemainingRole, "remaining"}, {InviterIdRole, "inviterId"}};
}

bool GroupInviteCodes::present() const {
  auto* root = provider::Container::root();
  return root && !channelId_.isEmpty() && root->read(bl::dmProvider(channelId_.toStdString())).has_value();
}

void GroupInviteCodes::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  link_->generated.cancel();
  std::weak_ptr<bool> alive = alive_;
  // An event without a group id never matches: an empty optional is unequal to one that holds a
  // value, even an empty string.
  const std::string channel = id.toStdString();
  link_->generated = GlobalEvents::instance().listen<GlobalEventInviteGenerated>(
      [this, alive, channel](const GlobalEventInviteGenerated& e) {
        // Only a page showing nothing reloads: a new code then shows at once.
        if (alive.expired() || e.groupChannelId != std::optional<std::string>(channel) || !items_.empty()) return;
        refresh();
      });
  if (present()) refresh();
}

// False covers both a failed load and a call folded into a running one. Several calls during one
// load set the same flag and so cause one further load, not several.
QCoro::Task<bool> GroupInviteCodes::refresh() {
  if (loading_) {
    refreshAgain_ = true;  // joins the one running: it starts again once that ends
    co_return false;
  }
  co_return co_await loadPage(true);
}

void GroupInviteCodes::loadMore() {
  // firstLoadPending_ falls only when a page has arrived, so after a failed first load this does
  // nothing until a refresh succeeds.
  if (noMore_ || loading_ || firstLoadPending_) return;
  loadPage(false);
}

// Does not test loading_ itself; refresh and loadMore do so first. Started without that test, two
// loads could change the rows and page_ in turn.
QCoro::Task<bool> GroupInviteCodes::loadPage(bool isRefresh) {
  loading_ = true;
  ++refreshes_;
  emit stateChanged();
  std::weak_ptr<bool> alive = alive_;
  const int page = isRefresh ? 1 : page_;
  bool ok = true;
  try {
    const api::InviteApi api(dal::dio());
    api::ManagerInviteCodeResult result =
        co_await dal::maybeError(api.groupInviteList(channelId_.toStdString(), kGroupMemberPageSize, page));
    if (alive.expired()) co_return false;
    auto* root = provider::Container::root();
    for (const auto& e : result.list)
      if (root && !e.inviter.userId.empty())
        (void)root->notifier(bl::userProvider(e.inviter.userId)).setUserPartial(e.inviter);
    beginResetModel();  // invitations of one group: a few dozen at most
    // The old rows go only now that the new ones are here, so a failed refresh leaves the list as
    // it was.
    if (isRefresh) items_.clear();
    items_.insert(items_.end(), result.list.begin(), result.list.end());
    endResetModel();
    page_ = page + 1;
    // A page that is not full is the last. With 50 a page, an answer of 50 leaves the end open,
    // and an empty one after it closes it.
    noMore_ = result.list.size() < std::size_t(kGroupMemberPageSize);
    firstLoadPending_ = false;
  } catch (const std::exception& e) {
    if (alive.expired()) co_return false;
    log::error(std::string("d-aze groupInviteList error: ") + e.what());
    ok = false;
  }
  loading_ = false;
  emit stateChanged();
  // Lowered before the restart; otherwise the restarted load would find it still set and start yet
  // again. A failed load restarts as well, and the restart's result is the one returned.
  if (refreshAgain_) {
    refreshAgain_ = false;
    co_return co_await loadPage(true);
  }
  co_return ok;
}

void GroupInviteCodes::invite() const { openGroupInviteFriends(channelId_.toStdString()); }

void GroupInviteCodes::copy(const QString& code) const {
  if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(bl::LinkUtils::getInvitationLink(code));
  design::Toast::instance()->success(l10n::tr().groupInviteCopied());
}

void GroupInviteCodes::share(const QString& code) const {
  components::ShareUtils::share(bl::LinkUtils::getInvitationLink(code));
}

design::Pending* GroupInviteCodes::revoke(const QString& code) {
  std::weak_ptr<bool> alive = alive_;
  // Everything is passed as parameters because a coroutine keeps its parameters in its own frame,
  // but not the lambda object, which is gone once revoke returns.
  auto run = [](GroupInviteCodes* self, std::weak_ptr<bool> alive, std::string code) -> QCoro::Task<> {
    const api::InviteApi api(dal::dio());
    // A refusal leaves the coroutine by exception here, so no reload follows it.
    co_await bl::toastErrorStatus(api.deleteInviteCode(code));
    if (!alive.expired()) co_await self->refresh();
  };
  return design::Pending::fromTask(run(this, alive, code.toStdString()), this);
}

}  // namespace korvella::chat
