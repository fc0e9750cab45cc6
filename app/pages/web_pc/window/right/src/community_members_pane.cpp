/*
 * Feeds the member list from a paged search and keeps each row's roles and menu up to date. In the
 * pane, refresh() and loadMore() both lead to load(), which keeps one request in flight and passes
 * its answer to takePage(); that fills the model and puts the memberships into shared state. A row
 * object listens to that state for its own member and rebuilds what it shows when the membership
 * or the role set changes. Both classes hand a shared life flag to work that may finish after they
 * are gone.
 */
#include "app/pages/web_pc/window/right/src/community_members_pane.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariantMap>

#include "app/mixins/member_pages.h"
#include "app/pages/home/windows/member_list/src/member_list_pane.h"
#include "app/pages/home/windows/member_list/src/user_profile.h"
#include "app/pages/web_pc/window/right/src/member_pane_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::app::web_pc {

namespace {
constexpr int kMemberRoleGlyph = 61849;

}  // namespace

// ---- CommunityMembersPane ----

CommunityMembersPane::CommunityMembersPane(QObject* parent) : QAbstractListModel(parent) {
  // Starting a running timer restarts it, so a burst of keystrokes ends in a single refresh after
  // the last one.
  typing_.setSingleShot(true);
  typing_.setInterval(800);
  connect(&typing_, &QTimer::timeout, this, &CommunityMembersPane::refresh);
}

CommunityMembersPane::~CommunityMembersPane() { *alive_ = false; }

// The list is flat: a valid parent is a row, and rows have no children.
int CommunityMembersPane::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant CommunityMembersPane::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const models::UserStruct& u = rows_[size_t(index.row())];
  switch (role) {
    case UserIdRole:
      return QString::fromStdString(u.userId);
    case NameRole:
      return members::memberRowName(u);
    case UsernameRole:
      return QString::fromStdString(u.username);
    case AvatarRole:
      // A non-empty NFT picture goes before the ordinary avatar; an empty one counts as none.
      return QString::fromStdString(u.avatarNft && !u.avatarNft->empty() ? *u.avatarNft : u.avatar);
    case BotRole:
      return u.bot;
    case MuteEndRole: {
      // The conditional makes a temporary optional, which the const reference keeps alive to the
      // end of the block. A result of 0 means that no end of a mute is known.
      const auto& end = u.communityMember ? u.communityMember->communicationDisableExpire : std::nullopt;
      return end ? double(end->toMSecsSinceEpoch()) : 0.0;
    }
    default:
      return {};
  }
}

QHash<int, QByteArray> CommunityMembersPane::roleNames() const {
  return {{UserIdRole, "userId"}, {NameRole, "name"}, {UsernameRole, "username"},
          {AvatarRole, "avatar"}, {BotRole, "bot"},   {MuteEndRole, "muteEnd"}};
}

void CommunityMembersPane::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit stateChanged();
  // Another community is searched at once; only typing waits for the pause.
  refresh();
}

void CommunityMembersPane::setKeyword(const QString& keyword) {
  if (keyword == keyword_) return;
  keyword_ = keyword;
  emit keywordChanged();
  typing_.start();
}

void CommunityMembersPane::setTypingDelayMs(int ms) {
  typing_.setInterval(ms);
  emit stateChanged();
}

QString CommunityMembersPane::routeCommunityId() const {
  router::Router* router = utils::rootRouter();
  if (!router || router->configuration().empty()) return {};
  // The pointer form of any_cast gives null for another kind of route, where the reference form
  // would throw.
  const auto* r = std::any_cast<routes::CommunityMembersPageRoute>(&router->configuration().back().match.route);
  return r ? r->communityId : QString();
}

void CommunityMembersPane::refresh() {
  // A pause still being waited for is covered by this refresh and would only repeat it.
  typing_.stop();
  if (loading_) {
    refreshWanted_ = true;  // run once the page in flight is in, for the text typed meanwhile
    return;
  }
  load(1);
}

void CommunityMembersPane::loadMore() {
  // Nothing is added before a first page is in, after a short page, during a request or after a
  // failure. Scrolling therefore doesn't repeat a failed request; refresh() starts over from page
  // 1 and clears the failure.
  if (!loaded_ || ended_ || loading_ || failed_) return;
  load(page_ + 1);
}

void CommunityMembersPane::removeUser(const QString& userId) {
  const std::string id = userId.toStdString();
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].userId != id) continue;
    // The erase has to stand between the begin and end calls, or attached views lose track of
    // their rows. The signal afterwards is for count, which is read from the rows.
    beginRemoveRows({}, int(i), int(i));
    rows_.erase(rows_.begin() + long(i));
    endRemoveRows();
    emit stateChanged();
    return;
  }
}

void CommunityMembersPane::load(int page) {
  // Without a community nothing is requested, and the rows shown stay.
  if (communityId_.isEmpty()) return;
  // Set before the coroutine starts, so that a refresh arriving during the request is noted
  // instead of sent beside it.
  loading_ = true;
  failed_ = false;
  emit stateChanged();
  // The keyword travels as a copy, so the answer is filed under the text it was asked for even if
  // the box has changed since.
  [](QPointer<CommunityMembersPane> self, std::shared_ptr<bool> alive, std::string communityId, QString keyword,
     int page) -> QCoro::Task<> {
    std::optional<api::SearchUsersResultModel> answer;
    try {
      const api::CommunityApi api(dal::dio());
      auto result =
          co_await api.searchCommunityMembersV3(communityId, keyword.toStdString(), std::to_string(page), kPageSize);
      // An answer with a false status or without data leaves this empty and counts as a failure,
      // just as an exception does.
      if (result.status && result.data) answer = std::move(*result.data);
    } catch (const std::exception& e) {
      log::warning(std::string("community member page failed: ") + e.what());
    }
    // Both are checked before the first access to the pane, which may have been destroyed during
    // the wait.
    if (!*alive || !self) co_return;
    self->loading_ = false;
    if (answer) {
      self->takePage(page, keyword, std::move(answer->list), answer->total);
    } else {
      self->failed_ = true;  // the rows and the count stay; the footer offers a retry
      emit self->stateChanged();
    }
    if (self->refreshWanted_) {
      // Cleared before loading: any number of refreshes asked for during one request end in a
      // single new one.
      self->refreshWanted_ = false;
      self->load(1);
    }
  }(this, alive_, communityId_.toStdString(), keyword_, page);
}

void CommunityMembersPane::takePage(int page, const QString& keyword, std::vector<models::UserStruct> users,
                                    int64_t total) {
  // The membership of each member as the search gave it, unless the state already holds one; held while the
  // pane lives, so the rows and their role menus read the same record.
  if (page == 1) memberships_.clear();
  if (provider::Container* c = provider::Container::root()) {
    for (const auto& u : users) {
      const auto family = bl::communityUserProvider(bl::CommunityUserKey{u.userId, communityId_.toStdString()});
      // The callback is empty because the row objects listen for themselves; only the subscription
      // matters here, as it holds the membership.
      memberships_.push_back(c->listen(family, [](const auto*, const auto&) {}));
      if (!c->read(family)) c->notifier(family).takeRemote(membershipOf(u));
    }
  }
  // Read before the users are moved away below. 7 users end the list, while a full 20 leave it
  // open, so a total of exactly 40 takes a third request that comes back empty.
  ended_ = int(users.size()) < kPageSize;
  if (page == 1) {
    beginResetModel();  // a new search's first page replaces the shown rows at once
    rows_ = std::move(users);
    // An empty later page must not get here: its last index would lie before its first. With 20
    // rows shown and 20 new ones the range is 20 to 39.
    endResetModel();
  } else if (!users.empty()) {
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + users.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(users.begin()), std::make_move_iterator(users.end()));
    endInsertRows();
  }
  page_ = page;
  total_ = int(total);
  // Differs from keyword_ from the moment new text is typed until its answer is in.
  shownKeyword_ = keyword;
  loaded_ = true;
  emit stateChanged();
}

// ---- CommunityMemberRow ----

CommunityMemberRow::CommunityMemberRow(QObject* parent) : QObject(parent) {}

void CommunityMemberRow::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit identityChanged();
  watch();
}

void CommunityMemberRow::setUserId(const QString& id) {
  if (id == userId_) return;
  userId_ = id;
  emit identityChanged();
  watch();
}

void CommunityMemberRow::watch() {
  // The former member's subscription goes first, so no change of theirs can rebuild this row under
  // its new identity.
  memberWatch_ = {};
  provider::Container* c = provider::Container::root();
  // The two ids arrive by separate setters, so the row passes through here while only one is set.
  if (!c || communityId_.isEmpty() || userId_.isEmpty()) {
    rolesWatch_ = {};
    return;
  }
  // Before any rebuild, because the menu is made from these flags.
  readChecks();
  // The role set is every community's: a row reused for another member keeps its watch.
  if (!rolesWatch_.active())
    rolesWatch_ = c->listen(bl::rolesProvider, [this](const auto*, const auto&) { rebuild(); });
  memberWatch_ =
      c->listen(bl::communityUserProvider(bl::CommunityUserKey{userId_.toStdString(), communityId_.toStdString()}),
                [this](const auto*, const auto&) { rebuild(); });
  // Shows the new member now; the listeners take care of later changes.
  rebuild();
}

// Needs a container, which watch() has checked. The flags are a snapshot for the current pair of
// ids: rebuild() uses them as they are, and they are read again when either id changes.
void CommunityMemberRow::readChecks() {
  provider::Container* c = provider::Container::root();
  const std::string community = communityId_.toStdString();
  const std::string user = userId_.toStdString();
  isSelf_ = user == bl::loggedInUserId();
  const uint64_t bits = bl::PermissionCalculator::computeCommunityPermission(community);
  const bool higher = c->read(bl::communityUserRoleComparisionProvider(bl::RoleComparisonKey{community, user}));
  // The permission bit alone isn't enough; the role comparison with this member must hold too.
  canKick_ = (bits & bl::PermissionX::kickMembers) && higher;
  canBan_ = (bits & bl::PermissionX::banMembers) && higher;
  const auto& record = c->read(bl::communityProvider(bl::CommunityKey{community}));
  // A community whose record isn't there yet counts as not owned.
  owner_ = record && record->ownerId == bl::loggedInUserId();
}

// Works out everything the row shows in local values first, then stores and signals it only if
// something differs. It reads the ids afresh on each run, which is why the role listener can
// outlive a change of member.
void CommunityMemberRow::rebuild() {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  const std::string community = communityId_.toStdString();
  const auto& member = c->read(bl::communityUserProvider(bl::CommunityUserKey{userId_.toStdString(), community}));
  const std::vector<std::string> ids =
      member ? member->roles.value_or(std::vector<std::string>{}) : std::vector<std::string>{};
  const auto& all = c->read(bl::rolesProvider);
  std::vector<models::RolePtr> held = bl::RolesSelector::roles(all, ids);
  // Empty pointers have to go before the sort, which reads each role's position.
  std::erase(held, nullptr);
  // Highest position first, so front() below is the highest role: 1, 5, 3 become 5, 3, 1. Roles of
  // equal position keep their order.
  std::stable_sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a->position > b->position; });
  QVariantList roles;
  for (const auto& r : held)
    roles << QVariantMap{{QStringLiteral("label"), QString::fromStdString(r->name)},
                         {QStringLiteral("icon"), kMemberRoleGlyph},
                         {QStringLiteral("iconColor"), QColor::fromRgba(r->color.argb | 0xFF000000u)}};
  const QString highestName = held.empty() ? QString() : QString::fromStdString(held.front()->name);
  // The alpha byte is forced to full, so a stored 0x00FF8800 shows as opaque 0xFFFF8800.
  const QColor highestColor = held.empty() ? QColor() : QColor::fromRgba(held.front()->color.argb | 0xFF000000u);
  const QString extraChip = extraRolesChip(ids.size());
  const bool communityHasRoles = web_pc::communityHasRoles(all, community);
  QVariantList menu;
  const auto& t = l10n::tr();
  // memberMenuActions() decides which entries appear and in what order; the loop only gives each
  // its key and label. runMenuAction() compares the same keys, so a key has to change in both
  // places.
  for (MemberAction a : memberMenuActions({isSelf_, canKick_, canBan_, owner_})) {
    switch (a) {
      case MemberAction::message:
        menu << QVariantMap{{QStringLiteral("key"), QStringLiteral("message")}, {QStringLiteral("label"), t.message()}};
        break;
      case MemberAction::kick:
        menu << QVariantMap{{QStringLiteral("key"), QStringLiteral("kick")},
                            {QStringLiteral("label"), t.memberMenuKick()},
                            {QStringLiteral("dangerous"), true}};
        break;
      case MemberAction::ban:
        menu << QVariantMap{{QStringLiteral("key"), QStringLiteral("ban")},
                            {QStringLiteral("label"), t.memberMenuBan()},
                            {QStringLiteral("dangerous"), true}};
        break;
      case MemberAction::transferOwnership:
        menu << QVariantMap{{QStringLiteral("key"), QStringLiteral("transfer")},
                            {QStringLiteral("label"), t.webPcTransferOwnership()},
                            {QStringLiteral("dangerous"), true}};
        break;
    }
  }
  // A reused row whose new member looks the same (most have no role) re-evaluates none of its bindings.
  if (roles == roles_ && menu == menu_ && highestName == highestName_ && highestColor == highestColor_ &&
      extraChip == extraChip_ && communityHasRoles == communityHasRoles_)
    return;
  roles_ = std::move(roles);
  menu_ = std::move(menu);
  highestName_ = highestName;
  highestColor_ = highestColor;
  extraChip_ = extraChip;
  communityHasRoles_ = communityHasRoles;
  emit changed();
}

QString CommunityMemberRow::muteText(double muteEndMs) const {
  const qint64 now = models::SystemTime::instance().nowMs();  // the clock the mute's end was set by
  const qint64 left = qint64(muteEndMs) - now;
  // Rounded up to whole seconds: 1 ms left counts as 1 second and 1001 ms as 2, so the text goes
  // only when the mute is over. An end of 0 gives an empty text.
  return left > 0 ? muteRemaining((left + 999) / 1000) : QString();
}

// Checks the menu's conditions once more for the key it is given; an unknown key or one not
// allowed does nothing.
void CommunityMemberRow::runMenuAction(const QString& key, const QJSValue& removed) {
  const std::string community = communityId_.toStdString();
  const std::string user = userId_.toStdString();
  auto alive = alive_;
  QJSValue callback = removed;
  // Holds copies of the flag and the callback, not the row, because a kick or ban can finish after
  // the row was destroyed or scrolled away.
  auto onRemoved = [alive, callback]() mutable {
    if (*alive && callback.isCallable()) callback.call();
  };
  if (key == QLatin1String("message") && !isSelf_) {
    korvella::runDetached(home::openDirectMessageWith(user));
  } else if (key == QLatin1String("kick") && canKick_) {
    home::kickOutMember(community, user, false, onRemoved);
  } else if (key == QLatin1String("ban") && canBan_) {
    home::banMember(community, user, onRemoved);
  } else if (key == QLatin1String("transfer") && owner_ && !isSelf_) {
    router::Router* r = utils::rootRouter();
    if (!r) return;
    // The closing step looks the router up again when it runs instead of keeping the pointer found
    // here.
    routes::CommunityTransferConfirmationPageRoute route{communityId_, userId_, avatar_, [] {
                                                           if (router::Router* r = utils::rootRouter())
                                                             routes::HomeRoute{}.go(*r);
                                                         }};
    r->pushLocation(route.location(), route.extraValue());
  }
}

void CommunityMemberRow::openMemberPage(const QJSValue& removed) {
  router::Router* r = utils::rootRouter();
  if (!r || communityId_.isEmpty() || userId_.isEmpty()) return;
  auto alive = alive_;
  QJSValue callback = removed;
  routes::CommunityMembersUserPageRoute route;
  route.communityId = communityId_;
  route.userId = userId_;
  // The kind of action is ignored: whichever one the page reports runs the callback, provided this
  // row still exists.
  route.extra.second = [alive, callback](routes::CommunityMembersUserPermissionAction) mutable {
    if (*alive && callback.isCallable()) callback.call();
  };
  r->pushLocation(route.location(), route.extraValue());
}

// Turns the callbacks handed out above into no-ops; they keep the flag itself alive.
CommunityMemberRow::~CommunityMemberRow() { *alive_ = false; }

}  // namespace korvella::app::web_pc
