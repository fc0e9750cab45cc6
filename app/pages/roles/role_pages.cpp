/*
 * Drives the role pages: the role list of a community, the member picker and the steps that create
 * a role. Pages open one another through the router and learn the outcome from the value the upper
 * page closes with; the new role's id travels back this way from the last creation step to the
 * role list. RoleRows and RoleMemberList are the list models behind the views, and the page
 * objects fill or patch them. Asynchronous work holds a shared alive flag and stops when its owner
 * has gone, so nothing after a wait may touch the owner before that check.
 */
#include "app/pages/roles/role_pages.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>

#include "app/mixins/community_mixins.h"
#include "app/mixins/member_pages.h"
#include "app/pages/roles/role_decisions.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/role_settings.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/quest/community_guide_quests.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::app::roles {

// Reads one value from the query of the current location, with percent codes decoded: "a%20b"
// comes back as "a b". Without a router or without the key the result is empty.
QString topRouteQuery(const char* key) {
  router::Router* router = utils::rootRouter();
  if (!router) return {};
  return QUrlQuery(QUrl(router->currentLocation())).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

namespace {

// The route struct of the page on top, when it is of that kind.
template <class Route>
std::optional<Route> topRoute() {
  router::Router* router = utils::rootRouter();
  // back() on an empty configuration would be undefined, so that case counts as no route.
  if (!router || router->configuration().empty()) return std::nullopt;
  // The pointer form of any_cast gives null when another type is stored instead of throwing, so a
  // different page on top simply yields nothing.
  if (const auto* r = std::any_cast<Route>(&router->configuration().back().match.route)) return *r;
  return std::nullopt;
}

// Pushes and, when the page closes with a value, runs `then` while the asker lives.
template <class Route>
void pushThen(const Route& route, std::shared_ptr<bool> alive, std::function<void(const QVariant&)> then) {
  // The callback usually captures its page, so the alive flag is tested before it is called.
  // Closing without a value skips it, and an empty callback is allowed for pages whose result does
  // not matter.
  router::Router* router = utils::rootRouter();
  if (!router) return;
  [](router::Router* router, QString location, std::any extra, std::shared_ptr<bool> alive,
     std::function<void(const QVariant&)> then) -> QCoro::Task<> {
    const auto value = co_await router->push<QVariant>(location, std::move(extra));
    if (value && *alive && then) then(*value);
  }(router, route.location(), route.extraValue(), std::move(alive), std::move(then));
}

}  // namespace

// ---- RoleColors ----

namespace {
// Turns what QML hands over into an ARGB number: nothing for an unset or null value, the packed
// value of a QColor, or a plain number. Text that is not a number also gives nothing.
std::optional<int64_t> colorValue(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  // The type is compared as well because a string can convert to QColor too; strings go on to the
  // number branch below.
  if (value.canConvert<QColor>() && value.typeId() == QMetaType::QColor) return int64_t(value.value<QColor>().rgba());
  bool ok = false;
  // Read as a double because an opaque ARGB value does not fit a signed 32-bit int: 0xFF000000 is
  // 4278190080, above 2147483647. A double holds every 32-bit value exactly.
  const double d = value.toDouble(&ok);
  return ok ? std::optional<int64_t>(int64_t(d)) : std::nullopt;
}
}  // namespace

QColor RoleColors::opaque(const QVariant& value) const { return QColor::fromRgba(opaqueColor(colorValue(value))); }
QString RoleColors::label(const QVariant& value) const { return colorLabel(colorValue(value)); }
// Returned as a double for the same range reason as in colorValue.
double RoleColors::defaultColor() const { return double(kDefaultRoleColor); }
QVariantList RoleColors::presets() const {
  QVariantList out;
  for (uint32_t c : colorPresets()) out.push_back(QColor::fromRgba(c));
  return out;
}

// ---- RoleRows ----

QVariant RoleRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(roles_.size())) return {};
  const models::RoleStruct& r = *roles_[size_t(index.row())];
  switch (role) {
    case RoleIdRole:
      return QString::fromStdString(r.roleId);
    case NameRole:
      return QString::fromStdString(r.name);
    case ColorRole:
      // The alpha bits are forced on, so a colour stored without alpha still shows: 0x00336699
      // becomes 0xFF336699.
      return QColor::fromRgba(r.color.argb | 0xFF000000u);
    case SubtitleRole: {
      // Counts arrive separately from the roles, so a role with no entry yet shows 0 members.
      const auto it = counts_.find(r.roleId);
      return l10n::tr().numMembers(it == counts_.end() ? 0 : int(it->second));
    }
    case DeletableRole:
      // Deleting needs both a role of the normal type and permission to edit it. With no editable_
      // function set, the permission part passes for each role.
      return r.type == models::CommunityRoleType::normal && (!editable_ || editable_(r));
    case EditableRole:
      return !editable_ || editable_(r);
    default:
      return {};
  }
}

QHash<int, QByteArray> RoleRows::roleNames() const {
  return {{RoleIdRole, "roleId"},     {NameRole, "name"},           {ColorRole, "roleColor"},
          {SubtitleRole, "subtitle"}, {DeletableRole, "deletable"}, {EditableRole, "editable"}};
}

void RoleRows::setRoles(std::vector<models::RolePtr> roles) {
  beginResetModel();  // a handful of roles, read whole when the page opens or comes back
  roles_ = std::move(roles);
  endResetModel();
  emit countChanged();
}

void RoleRows::append(const models::RolePtr& role) {
  beginInsertRows({}, int(roles_.size()), int(roles_.size()));
  roles_.push_back(role);
  endInsertRows();
  emit countChanged();
}

// Swaps in the new record at the same position, so order and count stay as they are. The
// dataChanged signal names no roles, which makes views read the whole row again. An unknown id
// changes nothing.
void RoleRows::replace(const models::RolePtr& role) {
  for (size_t i = 0; i < roles_.size(); ++i) {
    if (roles_[i]->roleId != role->roleId) continue;
    roles_[i] = role;
    emit dataChanged(index(int(i)), index(int(i)));
    return;
  }
}

void RoleRows::remove(const std::string& roleId) {
  for (size_t i = 0; i < roles_.size(); ++i) {
    if (roles_[i]->roleId != roleId) continue;
    beginRemoveRows({}, int(i), int(i));
    roles_.erase(roles_.begin() + long(i));
    endRemoveRows();
    emit countChanged();
    return;
  }
}

// `to` is the index the role has after the move. Indexes outside the list are ignored, and so is
// from == to, which Qt does not accept as a move.
void RoleRows::move(int from, int to) {
  const int n = int(roles_.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  // Qt wants the row to insert before, counted while the moved row is still in place, hence one
  // more when moving down. Moving 1 to 3 in A B C D E passes 4; the erase leaves A C D E and the
  // insert at 3 gives A C D B E.
  beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
  const models::RolePtr moved = roles_[size_t(from)];
  roles_.erase(roles_.begin() + from);
  roles_.insert(roles_.begin() + to, moved);
  endMoveRows();
}

void RoleRows::setCounts(std::map<std::string, int64_t> counts) {
  counts_ = std::move(counts);
  // Only the subtitle depends on the counts. An empty list has no first or last index to report.
  if (!roles_.empty()) emit dataChanged(index(0), index(int(roles_.size()) - 1), {SubtitleRole});
}

// Keeps the subtitles in step with the member counts of a community. The listener holds a bare
// pointer to these rows, so the caller must keep the returned subscription no longer than the rows
// live.
provider::Subscription RoleRows::followCounts(const std::string& communityId) {
  provider::Container* c = provider::Container::root();
  if (!c) return {};
  auto show = [this](const provider::AsyncValue<bl::RoleMemberCounts>& v) {
    if (v.hasValue()) setCounts(v.value());  // the last loaded counts while reloading or after a failure
  };
  auto subscription = c->listen(bl::communityRolesSettingsProvider(communityId),
                                [show](const auto*, const provider::AsyncValue<bl::RoleMemberCounts>& v) { show(v); });
  // Shows counts that are already there without waiting for the next change. Listening starts
  // first, so no change falls between the two.
  show(c->read(bl::communityRolesSettingsProvider(communityId)));
  return subscription;
}

void RoleRows::setEditable(std::function<bool(const models::RoleStruct&)> editable) { editable_ = std::move(editable); }

// ---- CommunityRolesPage ----

CommunityRolesPage::CommunityRolesPage(QObject* parent) : QObject(parent) {}

CommunityRolesPage::~CommunityRolesPage() {
  *alive_ = false;
  // A page that never got a community has no visit to report. The id is copied into the timer's
  // lambda because the page's members no longer exist when it runs.
  if (communityId_.isEmpty()) return;
  // Told after the current frame, once the page is gone: role management of this community was visited.
  QTimer::singleShot(
      0, [id = communityId_.toStdString()] { bl::reportCommunityGuideStep(id, bl::CommunityGuideQuest::roleManage); });
}

QString CommunityRolesPage::routeCommunityId() const { return topRouteQuery("community-id"); }

void CommunityRolesPage::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // The old community's subscription is dropped before a new one is made, and also when the new id
  // is empty.
  counts_ = {};
  if (!id.isEmpty()) counts_ = rows_.followCounts(id.toStdString());
  readRoles();
  emit changed();
}

// Takes a snapshot of the roles in the `others` group. The store is read and not followed, so the
// open methods below patch the rows or call this again after a page closes.
void CommunityRolesPage::readRoles() {
  provider::Container* c = provider::Container::root();
  if (!c || communityId_.isEmpty()) return;
  rows_.setRoles(bl::RolesSelector::forCommunitySorted(c->read(bl::rolesProvider), id()).others);
}

// The value is the map that NewRoleStep::create pops, with the new role's id under "created". A
// close with any other value gives an empty id and adds no row. The role itself comes from the
// store and goes to the end of the list.
void CommunityRolesPage::openCreate() {
  pushThen(routes::NewRoleRoute{communityId_}, alive_, [this](const QVariant& v) {
    const std::string roleId = v.toMap().value(QStringLiteral("created")).toString().toStdString();
    provider::Container* c = provider::Container::root();
    if (!c || roleId.empty()) return;
    if (auto role = bl::RolesSelector::role(c->read(bl::rolesProvider), roleId)) rows_.append(role);
  });
}

// The id is captured by value, because the caller's string may be gone when the page closes. If
// the result has both keys, "deleted" wins over "updated".
void CommunityRolesPage::openRole(const QString& roleId) {
  pushThen(routes::ModifyRoleRoute{communityId_, roleId}, alive_, [this, roleId](const QVariant& v) {
    const QVariantMap m = v.toMap();
    provider::Container* c = provider::Container::root();
    if (m.contains(QStringLiteral("deleted"))) {
      rows_.remove(roleId.toStdString());
    } else if (m.contains(QStringLiteral("updated")) && c) {
      if (auto role = bl::RolesSelector::role(c->read(bl::rolesProvider), roleId.toStdString())) rows_.replace(role);
    }
  });
}

// The community's own id is passed as the role id as well; that is how this page is told which
// role to show.
void CommunityRolesPage::openEveryone() {
  pushThen(routes::RoleCommunityPermissionsRoute{communityId_, communityId_}, alive_, {});
}

void CommunityRolesPage::openOwner() {
  pushThen(routes::RoleCommunityPermissionsRoute{communityId_, QString::fromLatin1(kOwnerRoleId)}, alive_, {});
}

// Does not use pushThen, which would skip the callback when the page closes without a value; the
// new order has to be read in that case too.
void CommunityRolesPage::openReorder() {
  router::Router* router = utils::rootRouter();
  if (!router) return;
  // Read again however the reorder page closes.
  [](router::Router* router, QString location, std::shared_ptr<bool> alive, CommunityRolesPage* page) -> QCoro::Task<> {
    (void)co_await router->push<QVariant>(location);
    if (*alive) page->readRoles();
  }(router, routes::CommunityRolesReorderRoute{communityId_}.location(), alive_, this);
}

// ---- RoleMemberList ----

RoleMemberList::RoleMemberList(QObject* parent) : QAbstractListModel(parent) {}

int RoleMemberList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant RoleMemberList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const models::UserStruct& u = rows_[size_t(index.row())];
  switch (role) {
    case UserIdRole:
      return QString::fromStdString(u.userId);
    case NameRole:
      return members::memberRowName(u);
    case AvatarRole:
      return QString::fromStdString(u.avatar);
    case SelectedRole:
      // Ticks are kept by user id and not by row, so they survive a new keyword and show again
      // when the member comes back into the list.
      return selected_.count(u.userId) > 0;
    default:
      return {};
  }
}

QHash<int, QByteArray> RoleMemberList::roleNames() const {
  return {{UserIdRole, "userId"}, {NameRole, "name"}, {AvatarRole, "avatar"}, {SelectedRole, "selected"}};
}

void RoleMemberList::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit changed();
  refresh();
}

void RoleMemberList::setKeyword(const QString& keyword) {
  if (keyword == keyword_) return;
  keyword_ = keyword;
  emit changed();
  refresh();
}

void RoleMemberList::refresh() { load(true); }

void RoleMemberList::loadMore() {
  // The next page is asked for once a first one has arrived, while more remain and no request is
  // running; otherwise two calls could fetch and append the same page.
  if (!loaded_ || ended_ || loading_) return;
  load(false);
}

void RoleMemberList::setConversationId(const QString& id) {
  if (id == conversationId_) return;
  conversationId_ = id;
  emit changed();
  refresh();
}

// Rows already shown are taken out here without a new request, and pages loaded later get the list
// through their query.
void RoleMemberList::setExcludedUserIds(const QStringList& ids) {
  excludedUserIds_ = ids;
  // Goes from the end to the start so that erasing a row does not shift the ones still to be
  // checked.
  for (int i = int(rows_.size()) - 1; i >= 0; --i) {
    if (!ids.contains(QString::fromStdString(rows_[size_t(i)].userId))) continue;
    beginRemoveRows({}, i, i);
    rows_.erase(rows_.begin() + i);
    endRemoveRows();
  }
  emit changed();
}

void RoleMemberList::load(bool refresh) {
  // Either a community or a conversation is enough as the source of members.
  if (communityId_.isEmpty() && conversationId_.isEmpty()) return;
  // A refresh takes a new number, which makes answers still on their way outdated. Loading more
  // keeps the current one, so a refresh that follows it also discards its answer.
  const int generation = refresh ? ++generation_ : generation_;
  members::MemberQuery query;
  query.communityId = communityId_.toStdString();
  query.keyword = keyword_.toStdString();
  // page_ moves forward in takePage, not here. If page 3 fails, page_ is still 2 and the next
  // attempt asks for page 3 again.
  query.page = refresh ? 1 : page_ + 1;
  query.excludeRole = excludeRole_.toStdString();
  query.excludeBot = excludeBot_;
  // No list at all and an empty list stay different in the query: the first leaves the field
  // unset, the second sends an empty one.
  if (excludedUserIds_) {
    query.excluded.emplace();
    for (const QString& id : *excludedUserIds_) query.excluded->push_back(id.toStdString());
  }
  provider::Container* c = provider::Container::root();
  if (c && !conversationId_.isEmpty()) query.conversation = c->read(bl::dmProvider(conversationId_.toStdString()));
  loading_ = true;
  [](RoleMemberList* self, std::shared_ptr<bool> alive, members::MemberQuery query, int generation) -> QCoro::Task<> {
    // Saved first because the query is moved away by the call below.
    const int page = query.page;
    std::optional<members::MemberPage> loaded;
    try {
      loaded = co_await members::loadMemberPage(std::move(query));
    } catch (const std::exception& e) {
      log::warning(std::string("member search failed: ") + e.what());
    }
    if (!*alive || generation != self->generation_) co_return;  // a newer keyword took over
    // Reached by the current load alone; an outdated answer leaves the flag to the newer request.
    self->loading_ = false;
    if (!loaded) {
      emit self->changed();
      co_return;
    }
    self->takePage(page, std::move(*loaded));
  }(this, alive_, std::move(query), generation);
}

// The first page replaces the rows even when it is empty, so a keyword without matches clears the
// list. Until then the old rows stay visible, since load() does not empty them. Later pages are
// appended.
void RoleMemberList::takePage(int page, MemberPage cut) {
  if (page == 1) {
    beginResetModel();  // the new keyword's first page replaces the old rows at once
    rows_ = std::move(cut.rows);
    endResetModel();
  } else if (!cut.rows.empty()) {
    // The range includes its last row: 30 rows and 20 new ones give 30 to 49.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + cut.rows.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(cut.rows.begin()), std::make_move_iterator(cut.rows.end()));
    endInsertRows();
  }
  page_ = page;
  ended_ = cut.ended;
  loaded_ = true;
  loading_ = false;
  emit changed();
}

// The id set answers quickly whether a row is ticked, and the vector keeps the full records in the
// order picked; both must change together. The record is copied, so it outlives the row it came
// from.
void RoleMemberList::toggle(int row) {
  if (row < 0 || row >= int(rows_.size())) return;
  const models::UserStruct& u = rows_[size_t(row)];
  // erase returns how many ids it removed, so a nonzero result means the member was ticked and is
  // now being unticked.
  if (selected_.erase(u.userId)) {
    std::erase_if(selectedUsers_, [&](const models::UserStruct& s) { return s.userId == u.userId; });
  } else {
    selected_.insert(u.userId);
    selectedUsers_.push_back(u);
  }
  emit dataChanged(index(row), index(row), {SelectedRole});
  emit selectionChanged();
}

std::vector<models::UserStruct> RoleMemberList::selectedUsers() const { return selectedUsers_; }

// ---- NewRoleStep ----

NewRoleStep::NewRoleStep(QObject* parent) : QObject(parent) {}
NewRoleStep::~NewRoleStep() { *alive_ = false; }

QString NewRoleStep::initialName() const { return l10n::tr().rlNewRole().toLower(); }
double NewRoleStep::initialColor() const { return double(kDefaultRoleColor); }

// The number is stored before readRoute, which chooses the route type by it, and the templates
// come last because they need the community id found there.
void NewRoleStep::setStep(int step) {
  if (step == step_) return;
  step_ = step;
  readRoute();
  if (step_ == 2) loadTemplates();
  emit changed();
}

// Steps two and three take over the role body collected so far, which travels as the route's
// extra. Step one starts without one.
void NewRoleStep::readRoute() {
  if (step_ == 1) {
    if (auto r = topRoute<routes::NewRoleRoute>()) communityId_ = r->communityId;
  } else if (step_ == 2) {
    if (auto r = topRoute<routes::NewRoleStepTwoRoute>()) {
      communityId_ = r->communityId;
      body_ = r->extra;
    }
  } else if (step_ == 3) {
    if (auto r = topRoute<routes::NewRoleStepThreeRoute>()) {
      communityId_ = r->communityId;
      body_ = r->extra;
    }
  }
  // When the page on top is not of the expected type, the id is taken from the location's query
  // and body_ stays as it was.
  if (communityId_.isEmpty()) communityId_ = topRouteQuery("community-id");
}

void NewRoleStep::loadTemplates() {
  provider::Container* c = provider::Container::root();
  if (!c || communityId_.isEmpty()) return;
  [](NewRoleStep* self, std::shared_ptr<bool> alive, provider::Container* c, std::string id) -> QCoro::Task<> {
    std::vector<models::RoleTemplateStruct> list;
    try {
      list = co_await c->notifier(bl::communityProvider(bl::CommunityKey{id})).communityTemplates();
    } catch (const std::exception&) {
      // Toasted already; the step leads on without cards.
    }
    if (!*alive) co_return;
    self->templateRecords_ = std::move(list);
    // templates_ and templateRecords_ must keep the same order and length, because QML passes back
    // a card's index and it is used on the records.
    self->templates_.clear();
    for (const auto& t : self->templateRecords_) {
      const auto& content = t.content;
      // A template without content or name still gets a card, with an empty name; leaving it out
      // would shift the indexes after it.
      self->templates_.push_back(QVariantMap{
          {QStringLiteral("name"), QString::fromStdString(content && content->name ? *content->name : std::string())},
      });
    }
    emit self->changed();
  }(this, alive_, c, communityId_.toStdString());
}

void NewRoleStep::pushAndForward(const QString& location, api::CreateRoleBody body) {
  router::Router* router = utils::rootRouter();
  if (!router) return;
  // A value from the step above closes this step with it, down to the role list.
  [](router::Router* router, QString location, api::CreateRoleBody body, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    // The body goes along as the extra of the next route. Going back from there gives no value and
    // leaves this step open. A created role closes step three, whose value then closes step two,
    // then step one, and at last reaches openCreate.
    const auto value = co_await router->push<QVariant>(location, std::any(std::move(body)));
    if (value && *alive) router->pop(*value);
  }(router, location, std::move(body), alive_);
}

// An unset or null colour is passed on as no colour rather than as 0, which would be a colour
// value of its own.
void NewRoleStep::next(const QString& name, const QVariant& color) {
  const std::optional<int64_t> argb =
      color.isValid() && !color.isNull() ? std::optional<int64_t>(color.toLongLong()) : std::nullopt;
  const api::CreateRoleBody body = stepOneBody(name, argb);
  const routes::NewRoleStepTwoRoute route{communityId_, body};
  pushAndForward(route.location(), body);
}

// An index outside the records, such as -1, means no template, and stepTwoBody gets a null pointer
// for it.
void NewRoleStep::nextWithTemplate(int index) {
  const models::RoleTemplateStruct* chosen =
      index >= 0 && index < int(templateRecords_.size()) ? &templateRecords_[size_t(index)] : nullptr;
  const api::CreateRoleBody body = stepTwoBody(body_, chosen);
  pushAndForward(routes::NewRoleStepThreeRoute{communityId_, body}.location(), body);
}

// Passes the body on untouched, without going through stepTwoBody.
void NewRoleStep::skip() { pushAndForward(routes::NewRoleStepThreeRoute{communityId_, body_}.location(), body_); }

QString NewRoleStep::descriptionHtml(int index, const QString& checkColor) const {
  if (index < 0 || index >= int(templateRecords_.size())) return {};
  const auto& content = templateRecords_[size_t(index)].content;
  return templateDescriptionHtml(QString::fromStdString(content && content->description ? *content->description : ""),
                                 checkColor);
}

// Creates the role and then gives it to the picked members, as one action from the user's side. A
// null picker means no members. The selection and the body are copied before the first wait, so
// later edits on the page do not affect a running call.
void NewRoleStep::create(RoleMemberList* members) {
  provider::Container* c = provider::Container::root();
  if (!c || busy_ || communityId_.isEmpty()) return;
  busy_ = true;
  emit changed();
  std::vector<models::UserStruct> users = members ? members->selectedUsers() : std::vector<models::UserStruct>{};
  [](NewRoleStep* self, std::shared_ptr<bool> alive, provider::Container* c, std::string communityId,
     api::CreateRoleBody body, std::vector<models::UserStruct> users) -> QCoro::Task<> {
    models::RolePtr role = self->created_;
    bool done = false;
    try {
      // Once the role exists a retry only adds the members: never a second role.
      if (!role) role = co_await bl::createRole(communityId, body, *c);
      // Remembered before the members are added, so that a failure there leaves the role for the
      // next attempt. The flag is checked because the page may have closed during the wait; the
      // rest still runs on the local copies.
      if (*alive) self->created_ = role;
      if (!users.empty()) {
        co_await mixins::CommunityMixin::addRoleMembers(*c, communityId, role->roleId, users);
        // The shown count rises after the service has accepted the members, so a refused addition
        // does not alter it.
        co_await c->notifier(bl::communityRolesSettingsProvider(communityId))
            .addMemberCount(role->roleId, int64_t(users.size()));
      }
      done = true;
    } catch (const std::exception&) {
      // Toasted by the call; the step stays with its selection.
    }
    if (!*alive) co_return;
    self->busy_ = false;
    emit self->changed();
    // On failure the step stays open and is no longer busy, so the user can try again.
    if (!done) co_return;
    design::Toast::instance()->success(l10n::tr().rlRoleCreated());
    // The key "created" is what the role list looks for; the steps below pass the map on
    // unchanged.
    if (router::Router* router = utils::rootRouter())
      router->pop(QVariantMap{{QStringLiteral("created"), QString::fromStdString(role->roleId)}});
  }(this, alive_, c, communityId_.toStdString(), body_, std::move(users));
}

}  // namespace korvella::app::roles
