/*
 * Holds a paged, searchable list of community users for QML, whose mode string selects the ban
 * list, the transfer candidates or, for other values, the plain member search. load() starts a
 * request and take() puts its page into the rows, while generation_ makes replies to an overtaken
 * search drop out. Keyword changes wait for a typing pause; a new community, mode or role filter
 * loads directly. openMember() hands the member page callbacks through which it later renames or
 * removes the row here.
 */
#include "app/pages/community/members/member_search_list.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtCore/QVariantMap>

#include "app/pages/community/members/moderation_rules.h"
#include "app/pages/web_pc/window/right/src/member_pane_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "provider/src/provider.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"

namespace korvella::app::community_members {

namespace {

// An empty community nickname falls back to the account nickname, so setNickname() with "" brings
// that one back into view.
QString displayName(const models::UserStruct& u) {
  if (u.communityNickname && !u.communityNickname->empty()) return QString::fromStdString(*u.communityNickname);
  return QString::fromStdString(u.nickname);
}

}  // namespace

MemberSearchList::MemberSearchList(QObject* parent) : QAbstractListModel(parent) {
  // Single shot, and started again at each keyword change: with the 800 ms interval, changes at 0,
  // 300 and 600 ms lead to one search at 1400 ms.
  typing_.setSingleShot(true);
  typing_.setInterval(800);
  connect(&typing_, &QTimer::timeout, this, [this] { load(true); });
}

MemberSearchList::~MemberSearchList() { *alive_ = false; }

// A flat list: a valid parent is a row, and rows have no children.
int MemberSearchList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant MemberSearchList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const models::UserStruct& u = rows_[size_t(index.row())];
  switch (role) {
    case UserIdRole: return QString::fromStdString(u.userId);
    case NameRole: return displayName(u);
    case UsernameRole: return QString::fromStdString(u.username);
    case AvatarRole: return QString::fromStdString(u.avatar);
    case BotRole: return u.bot;
    // Looked up by user id and not stored in the row, so the mark survives when a reload replaces
    // rows_ during an unban.
    case BusyRole: return std::find(busy_.begin(), busy_.end(), u.userId) != busy_.end();
    default: return {};
  }
}

QHash<int, QByteArray> MemberSearchList::roleNames() const {
  return {{UserIdRole, "userId"}, {NameRole, "name"},  {UsernameRole, "username"},
          {AvatarRole, "avatar"}, {BotRole, "bot"},    {BusyRole, "busy"}};
}

void MemberSearchList::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  load(true);
}

void MemberSearchList::setMode(const QString& mode) {
  if (mode == mode_) return;
  mode_ = mode;
  // QML may assign the mode before the community. It is then just stored, and the load started by
  // setCommunityId() uses it.
  if (!communityId_.isEmpty()) load(true);
}

void MemberSearchList::setKeyword(const QString& keyword) {
  if (keyword == keyword_) return;
  keyword_ = keyword;
  // Announces the typed keyword at once; the rows and shownKeyword_ still belong to the previous
  // search until its reply reaches take().
  emit stateChanged();
  typing_.start();
}

void MemberSearchList::setTypingDelayMs(int ms) {
  typing_.setInterval(ms);
  emit stateChanged();
}

void MemberSearchList::setSelected(const QString& id) {
  if (id == selected_) return;
  selected_ = id;
  emit stateChanged();
}

bool MemberSearchList::canUnban() const {
  if (communityId_.isEmpty()) return false;
  return (bl::PermissionCalculator::computeCommunityPermission(communityId_.toStdString()) & bl::PermissionX::banMembers) != 0;
}

bool MemberSearchList::landscape() { return router::platform().isLandscape(); }

// Reads the id from the query of the current location, percent-decoded: "community-id=a%2Fb" gives
// "a/b". Without a router or without that item the result is empty.
QString MemberSearchList::routeCommunityId() const {
  router::Router* router = utils::rootRouter();
  if (!router) return {};
  return QUrlQuery(QUrl(router->currentLocation())).queryItemValue(QStringLiteral("community-id"), QUrl::FullyDecoded);
}

void MemberSearchList::refresh() {
  // keyword_ already holds the latest text, so a pending timer would only repeat the search
  // started here.
  typing_.stop();
  load(true);
}

void MemberSearchList::loadMore() {
  // Follow-up pages share one generation, so two of them in flight would both be accepted and
  // append the same page twice; loading_ prevents that. After a failure scrolling does not retry,
  // and a first-page load such as refresh() is needed to clear failed_.
  if (!loaded_ || ended_ || loading_ || failed_) return;
  load(false);
}

bool MemberSearchList::chooseRole(const QString& roleId) {
  const auto next = nextRoleFilter(roleFilter_, roleId.toStdString(), communityId_.toStdString());
  // No value means the choice leaves the filter as it is; the rows stay and the caller gets false.
  if (!next) return false;
  roleFilter_ = *next;
  load(true);
  return true;
}

QVariantList MemberSearchList::filterChoices() const {
  QVariantList out;
  provider::Container* c = provider::Container::root();
  if (!c) return out;
  for (const auto& r : bl::RolesSelector::forCommunity(c->read(bl::rolesProvider), communityId_.toStdString()))
    out << QVariantMap{{QStringLiteral("title"), QString::fromStdString(r->name)},
                       {QStringLiteral("value"), QString::fromStdString(r->roleId)}};
  return out;
}

int MemberSearchList::indexOf(const std::string& userId) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].userId == userId) return int(i);
  return -1;
}

// Serves both a finished unban and the member page's kick or ban callback. The row may be gone by
// then after a reload, in which case nothing happens.
void MemberSearchList::removeUser(const QString& userId) {
  const int i = indexOf(userId.toStdString());
  if (i < 0) return;
  beginRemoveRows({}, i, i);
  rows_.erase(rows_.begin() + i);
  endRemoveRows();
  emit stateChanged();
}

void MemberSearchList::setNickname(const QString& userId, const QString& nickname) {
  const int i = indexOf(userId.toStdString());
  if (i < 0) return;
  rows_[size_t(i)].communityNickname = nickname.toStdString();
  // NameRole is the only role computed from the community nickname, so the others need no refresh.
  emit dataChanged(index(i), index(i), {NameRole});
}

QString MemberSearchList::avatarOf(const QString& userId) const {
  const int i = indexOf(userId.toStdString());
  return i < 0 ? QString() : QString::fromStdString(rows_[size_t(i)].avatar);
}

void MemberSearchList::openMember(int i) {
  router::Router* router = utils::rootRouter();
  if (!router || i < 0 || i >= int(rows_.size())) return;
  const QString userId = QString::fromStdString(rows_[size_t(i)].userId);
  // The page reads the member's roles from the state: the search's record of them while it has none.
  if (provider::Container* c = provider::Container::root()) {
    const auto family = bl::communityUserProvider(bl::CommunityUserKey{userId.toStdString(), communityId_.toStdString()});
    const auto& held = c->read(family);
    // A record that already has roles is left alone, because the search row may be older than what
    // the state holds.
    if (!held || !held->roles) c->notifier(family).takeRemote(web_pc::membershipOf(rows_[size_t(i)]));
  }
  QPointer<MemberSearchList> self(this);
  routes::CommunityMembersUserPageRoute route;
  route.communityId = communityId_;
  route.userId = userId;
  route.isVoiceChannel = false;
  // The callbacks can run after this list is destroyed, hence the QPointer. They keep the user id
  // and not the row number, which may have shifted by then. The action value is ignored, as a
  // kicked and a banned member both leave the list.
  route.extra = routes::CommunityMembersUserCallbacks{
      [self, userId](const QString& nickname) {
        if (self) self->setNickname(userId, nickname);
      },
      [self, userId](routes::CommunityMembersUserPermissionAction) {
        if (self) self->removeUser(userId);
      }};
  router->pushLocation(route.location(), route.extraValue());
}

void MemberSearchList::unban(const QString& userId) {
  const std::string id = userId.toStdString();
  if (mode_ != QLatin1String("bans") || id.empty() || indexOf(id) < 0 || !canUnban()) return;
  if (std::find(busy_.begin(), busy_.end(), id) != busy_.end()) return;
  // Marked before the request starts, so a second tap on the same row ends at the check above and
  // sends nothing.
  busy_.push_back(id);
  const int row = indexOf(id);
  emit dataChanged(index(row), index(row), {BusyRole});
  korvella::runDetached([](QPointer<MemberSearchList> self, std::shared_ptr<bool> alive, std::string community,
                           std::string userId) -> QCoro::Task<> {
    bool ok = true;
    try {
      const api::CommunityApi api(dal::dio());
      co_await bl::toastErrorStatus(api.communityUnlock(community, userId));
    } catch (const std::exception&) {
      ok = false;  // toasted; the row stays
    }
    if (!*alive || !self) co_return;
    // Cleared on success and failure alike; an id left behind would block later attempts for that
    // user.
    std::erase(self->busy_, userId);
    if (ok) {
      self->removeUser(QString::fromStdString(userId));
    } else if (const int i = self->indexOf(userId); i >= 0) {
      // The row is searched again because the list may have changed during the wait.
      emit self->dataChanged(self->index(i), self->index(i), {BusyRole});
    }
  }(this, alive_, communityId_.toStdString(), id));
}

void MemberSearchList::load(bool first) {
  if (communityId_.isEmpty()) return;
  // Only a first page opens a new generation. If search 4 is still running when search 5 starts,
  // the reply to 4 no longer matches and is dropped, as are follow-up pages of 4.
  const int generation = first ? ++generation_ : generation_;
  // page_ moves on only in take(), so a page that failed is not skipped over.
  const int page = first ? 1 : page_ + 1;
  std::optional<std::string> after;
  // Bans continue from a position that bansAfter() derives from the rows held, and their first
  // page sends none. The other modes send the page number as text, "1" and then "2".
  if (mode_ == QLatin1String("bans")) {
    if (!first) after = bansAfter(rows_);
  } else {
    after = std::to_string(page);
  }
  loading_ = true;
  failed_ = false;
  emit stateChanged();
  korvella::runDetached([](QPointer<MemberSearchList> self, std::shared_ptr<bool> alive, int generation,
                           QString mode, std::string community, QString keyword, std::optional<std::string> role,
                           std::optional<std::string> after, bool first, int page) -> QCoro::Task<> {
    std::optional<std::vector<models::UserStruct>> users;
    try {
      const api::CommunityApi api(dal::dio());
      dal::HttpResult<std::vector<models::UserStruct>> result;
      if (mode == QLatin1String("bans")) {
        result = co_await api.communityBlacklists(community, keyword.toStdString(), after);
      } else {
        api::SearchMembersArgs args;
        args.after = after;
        args.limit = kMemberPageSize;
        // The role filter applies only to the plain search; choosing a new owner leaves bots out
        // instead.
        if (mode == QLatin1String("transfer")) args.excludeBot = true;
        else args.includeRole = role;
        result = co_await api.searchCommunityMembers(community, keyword.toStdString(), args);
      }
      // users is set only on this path, so a refusal and an exception both end as an empty
      // optional. A successful page with no users is an empty vector, which is not a failure.
      if (result.status && result.data) users = std::move(*result.data);
      else log::warning("member list page failed: " + std::to_string(result.code) + " " + result.message.toStdString());
    } catch (const std::exception& e) {
      log::warning(std::string("member list page failed: ") + e.what());
    }
    if (!*alive || !self || generation != self->generation_) co_return;  // a newer search took over
    // Touched only after the generation check: for an overtaken reply, loading_ already belongs to
    // the newer request.
    self->loading_ = false;
    if (users) {
      self->take(first, page, keyword, std::move(*users));
    } else {
      // The rows already shown are kept when a page fails.
      self->failed_ = true;
      emit self->stateChanged();
    }
  }(this, alive_, generation, mode_, communityId_.toStdString(), keyword_, roleFilter_, after, first, page));
}

void MemberSearchList::take(bool first, int page, const QString& keyword, std::vector<models::UserStruct> users) {
  if (mode_ == QLatin1String("transfer")) {
    CandidatePage candidates = transferCandidates(std::move(users), bl::loggedInUserId(), kMemberPageSize);
    // The end flag is taken from transferCandidates(), which received the page as it was fetched;
    // the number of rows it returns is not what decides here.
    ended_ = candidates.ended;
    users = std::move(candidates.rows);
  } else {
    // A short page is the last one. If the final page is exactly full, one more request follows
    // and brings no rows.
    ended_ = users.size() < size_t(kMemberPageSize);
  }
  if (first) {
    beginResetModel();  // a new search's first page replaces the rows at once
    rows_ = std::move(users);
    // With 20 rows held, 5 new ones are announced as 20 to 24. An empty page would give 20 to 19,
    // a range beginInsertRows() does not accept, so it is skipped.
    endResetModel();
  } else if (!users.empty()) {
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + users.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(users.begin()), std::make_move_iterator(users.end()));
    endInsertRows();
  }
  page_ = page;
  // Records the keyword the rows were fetched for, which can differ from keyword_ while the user
  // is typing.
  shownKeyword_ = keyword;
  loaded_ = true;
  emit stateChanged();
}

}  // namespace korvella::app::community_members
