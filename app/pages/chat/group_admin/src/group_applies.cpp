/*
 * Loads a group's pending applications page by page and answers them, keeping the stored
 * application count and the badge in step. A cursor from each answer leads to the next page, and
 * firstLoadPending_ tells a list not yet loaded from one that has reached its end. Rows either
 * come from the model itself or, when paged_ is set, are handed to a table through loadPage.
 * Accepting or ignoring a user first waits for the service, then removes the row, lowers the count
 * and refreshes the badge.
 */
#include "app/pages/chat/group_admin/src/group_applies.h"

#include <algorithm>

#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>

#include "app/pages/chat/group_admin/src/group_admin_rules.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::chat {

// `settled` runs when the application needs no further answer: after an acceptance, or on code
// 2416. Other failures return without it, so the row stays and can be tried again.
QCoro::Task<> agreeGroupApply(std::string channelId, std::string userId, std::function<void()> settled) {
  try {
    const api::DmApi api(dal::dio());
    co_await bl::toastErrorStatus(api.agreeGroupApply(channelId, userId, true));
  } catch (const dal::HttpBusinessError& e) {
    // Handled elsewhere already: the row goes, the service's message has been shown.
    if (e.code == 2416 && settled) settled();
    co_return;
  } catch (const std::exception&) {
    co_return;
  }
  design::Toast::instance()->success(l10n::tr().groupApplyJoined());
  if (settled) settled();
}

void refreshDmBadge(const std::string& channelId) {
  auto* root = provider::Container::root();
  if (!root) return;
  // Invalidated before the read, so that the read does not return the state held from before the
  // count changed.
  root->invalidate(bl::channelBadgeStateProvider(channelId));
  (void)root->read(bl::channelBadgeStateProvider(channelId));
}

GroupApplyList::GroupApplyList(QObject* parent) : QAbstractListModel(parent) {}

GroupApplyList::~GroupApplyList() { *alive_ = false; }

int GroupApplyList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant GroupApplyList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& u = items_[std::size_t(index.row())];
  switch (role) {
    case UserIdRole: return QString::fromStdString(u.userId);
    case NicknameRole: return QString::fromStdString(u.nickname);
    case UsernameRole: return QString::fromStdString(u.username);
    default: return {};
  }
}

QHash<int, QByteArray> GroupApplyList::roleNames() const {
  return {{UserIdRole, "userId"}, {NicknameRole, "nickname"}, {UsernameRole, "username"}};
}

// True once the group's record is stored; a list without paging does not start its first load
// before that.
bool GroupApplyList::present() const {
  auto* root = provider::Container::root();
  return root && !channelId_.isEmpty() && root->read(bl::dmProvider(channelId_.toStdString())).has_value();
}

void GroupApplyList::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  beginResetModel();
  items_.clear();
  endResetModel();
  // The cursor and the total belong to the previous group and must not reach the next request or
  // count.
  cursor_.reset();
  total_ = 0;
  firstLoadPending_ = true;
  noMore_ = false;
  emit stateChanged();
  // The table asks for its pages itself, and again for a new group; `paged` may be set after the id.
  QMetaObject::invokeMethod(
      this, [this] {
        // Queued with `this` as context, so Qt drops the call if the list is destroyed first.
        if (paged_)
          emit reloadWanted();
        else if (firstLoadPending_ && !loading_ && present())
          load();
      },
      Qt::QueuedConnection);
}

void GroupApplyList::loadMore() {
  // Until a first page has succeeded there is nothing to continue from, so scrolling does not
  // start a load.
  if (noMore_ || loading_ || firstLoadPending_) return;
  load();
}

void GroupApplyList::reload() {
  if (paged_) {
    // Only asks: the table then calls loadPage with page 1, which clears the rows.
    emit reloadWanted();
    return;
  }
  if (loading_) return;
  clear();
  load();
}

void GroupApplyList::clear() {
  beginResetModel();
  items_.clear();
  endResetModel();
  cursor_.reset();
  // With the cursor gone this flag is what makes load() send a request; without it load() would
  // take the missing cursor for the end of the list.
  firstLoadPending_ = true;
  noMore_ = false;
  emit stateChanged();
}

void GroupApplyList::loadPage(int pageNumber, const QJSValue& resolve, const QJSValue& reject) {
  if (channelId_.isEmpty()) {  // the table came before its group: nothing yet, the group's id asks again
    QJSEngine* engine = qjsEngine(this);
    resolve.call({engine ? engine->newArray() : QJSValue()});
    return;
  }
  // The number serves just to spot a restart. Later pages follow the cursor, not the number.
  if (pageNumber <= 1 && !loading_) clear();
  [](GroupApplyList* self, std::weak_ptr<bool> alive, QJSValue resolve, QJSValue reject) -> QCoro::Task<> {
    // load() appends, so the rows from this index on are the new page: with 50 rows before and 20
    // loaded, rows 50 to 69 are handed over.
    const int before = self->count();
    const bool ok = co_await self->load();
    if (alive.expired()) co_return;
    // load() also answers false when another load is running, so the table's request is rejected
    // then too.
    if (!ok) {
      reject.call();
      co_return;
    }
    QVariantList rows;
    for (int i = before; i < self->count(); ++i) {
      const auto& u = self->items_[std::size_t(i)];
      rows << QVariantMap{{"userId", QString::fromStdString(u.userId)},
                          {"nickname", QString::fromStdString(u.nickname)},
                          {"username", QString::fromStdString(u.username)}};
    }
    QJSEngine* engine = qjsEngine(self);
    resolve.call({engine ? engine->toScriptValue(rows) : QJSValue()});
  }(this, alive_, resolve, reject);
}

QCoro::Task<bool> GroupApplyList::load() {
  if (loading_) co_return false;
  const bool first = !cursor_ || cursor_->empty();
  if (!firstLoadPending_ && first) {
    // The service sent no cursor with the last page: the end, without a request.
    noMore_ = true;
    emit stateChanged();
    co_return true;
  }
  loading_ = true;
  emit stateChanged();
  std::weak_ptr<bool> alive = alive_;
  // Copied before the wait, so the answer's count is stored under the id that was requested.
  const std::string channelId = channelId_.toStdString();
  bool ok = true;
  try {
    const api::DmApi api(dal::dio());
    api::GroupApplyListResult page =
        co_await dal::maybeError(api.getGroupApplyList(channelId, kGroupMemberPageSize, cursor_));
    if (alive.expired()) co_return false;
    auto* root = provider::Container::root();
    // The total is taken from the first page alone; a missing total counts as 0.
    if (first && root) {
      total_ = page.total.value_or(0);
      const auto stored = root->read(bl::dmProvider(channelId));
      // The group is changed only when its stored count is absent or different, which spares a
      // change and a badge refresh on an ordinary reopening.
      if (!stored || stored->applyCount != total_) {
        bl::Dms::GroupChatChanges changes;
        changes.applyCount = total_;
        co_await root->notifier(bl::dmsProvider).modifyGroupChat(channelId, std::move(changes));
        refreshDmBadge(channelId);
      }
    }
    // Checked a second time because modifyGroupChat above is another wait during which the list
    // can go away.
    if (alive.expired()) co_return false;
    cursor_ = page.after ? std::optional<std::string>(std::to_string(*page.after)) : std::nullopt;
    if (!page.list.empty()) {
      // Qt takes an inclusive last row: 20 items after 50 rows announce 50 to 69. An empty page
      // would give a last row below the first, hence the check around it.
      beginInsertRows({}, count(), count() + int(page.list.size()) - 1);
      for (const auto& item : page.list) {
        if (root) (void)root->notifier(bl::userProvider(item.user.userId)).setUserPartial(item.user);
        items_.push_back(item.user);
      }
      endInsertRows();
    }
    // Either sign is enough: no cursor for a next page, or fewer items than the 50 asked for.
    noMore_ = !cursor_ || page.list.size() < std::size_t(kGroupMemberPageSize);
    // Reached by success alone. After a failure the flag and the cursor keep their values, so the
    // next load asks for the same page.
    firstLoadPending_ = false;
  } catch (const std::exception& e) {
    if (alive.expired()) co_return false;
    // A failed first page keeps the loading view; leaving and reopening loads again.
    log::error(std::string("d-aze getGroupApplyList error: ") + e.what());
    ok = false;
  }
  loading_ = false;
  emit stateChanged();
  co_return ok;
}

void GroupApplyList::removeUser(const std::string& userId) {
  const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& u) { return u.userId == userId; });
  // A user no longer in the list is ignored, so the count is not lowered twice for one
  // application.
  if (it == items_.end()) return;
  const int row = int(it - items_.begin());
  beginRemoveRows({}, row, row);
  items_.erase(it);
  endRemoveRows();
  const std::string channelId = channelId_.toStdString();
  bl::Dms::GroupChatChanges changes;
  // With a known total the new value is sent, so 3 becomes applyCount 2. At zero there is no total
  // to lower, so the stored count gets a relative change of -1.
  if (total_ < 1) {
    changes.applyCountChange = -1;
  } else {
    --total_;
    changes.applyCount = total_;
  }
  // The coroutine holds its own copies of the id and the changes and does not use the list, so it
  // can finish after the list is gone. The badge is refreshed after the count has been stored.
  if (auto* root = provider::Container::root())
    [](provider::Container* root, std::string id, bl::Dms::GroupChatChanges c) -> QCoro::Task<> {
      co_await root->notifier(bl::dmsProvider).modifyGroupChat(id, std::move(c));
      refreshDmBadge(id);
    }(root, channelId, std::move(changes));
  emit stateChanged();
  // The table works on copies of the rows, so removing one from the model is not enough; it has to
  // ask again.
  if (paged_) reload();
}

design::Pending* GroupApplyList::confirm(const QString& userId) {
  std::weak_ptr<bool> alive = alive_;
  const std::string user = userId.toStdString();
  auto settled = [this, alive, user] {
    // The answer may come after the page was closed; the row is then left alone.
    if (!alive.expired()) removeUser(user);
  };
  return design::Pending::fromTask(agreeGroupApply(channelId_.toStdString(), user, settled), this);
}

design::Pending* GroupApplyList::ignore(const QString& userId) {
  std::weak_ptr<bool> alive = alive_;
  auto run = [](GroupApplyList* self, std::weak_ptr<bool> alive, std::string channelId,
                std::string user) -> QCoro::Task<> {
    try {
      const api::DmApi api(dal::dio());
      // The same call as for accepting, with false as the answer. Success shows no toast; the row
      // just goes.
      co_await bl::toastErrorStatus(api.agreeGroupApply(channelId, user, false));
    } catch (const std::exception&) {
      co_return;  // toasted; the row stays
    }
    if (!alive.expired()) self->removeUser(user);
  };
  return design::Pending::fromTask(run(this, alive, channelId_.toStdString(), userId.toStdString()), this);
}

}  // namespace korvella::chat
