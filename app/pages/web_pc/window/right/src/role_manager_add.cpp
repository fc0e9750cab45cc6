/*
 * Feeds the add panel two lists built from different sources: roles are filtered locally from
 * provider state, members come from one asynchronous page request. Typing only stores the text and
 * restarts a timer; when it fires, the text becomes the shared search text and both lists follow
 * it. A change of channel or community goes through watch(), which subscribes anew and reloads at
 * once. Clicks write to the overwrites provider, and its notification redraws the ticks, so
 * nothing is ticked by hand.
 */
#include "app/pages/web_pc/window/right/src/role_manager_add.h"

#include <QtCore/QVariantMap>
#include <QtGui/QColor>

#include "app/mixins/member_pages.h"
#include "app/pages/web_pc/window/right/src/member_pane_rules.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"

namespace korvella::app::web_pc {

RoleManagerAdd::RoleManagerAdd(QObject* parent) : QObject(parent) {
  debounce_.setSingleShot(true);
  debounce_.setInterval(300);
  connect(&debounce_, &QTimer::timeout, this, [this] {
    // Must come before the two calls below, since both read searchText_ and not typed_.
    searchText_ = typed_;
    rebuildRoles();
    search();
  });
}

// Tells a member search still in flight that this object is going. A QPointer is cleared only in
// ~QObject, after this class's own members are gone.
RoleManagerAdd::~RoleManagerAdd() { *alive_ = false; }

void RoleManagerAdd::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit keysChanged();
  watch();
}

void RoleManagerAdd::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit keysChanged();
  watch();
}

void RoleManagerAdd::setDebounceMs(int ms) {
  debounce_.setInterval(ms);
  emit keysChanged();
}

void RoleManagerAdd::type(const QString& text) {
  typed_ = text;
  // Starting a running timer restarts it: with 300 ms, changes at 0, 100 and 200 ms give a single
  // search at 500 ms.
  debounce_.start();
}

void RoleManagerAdd::watch() {
  // Dropped before the early return, so a panel that lost one of its keys does not hold on to the
  // previous channel's overwrites.
  rolesWatch_ = {};
  overwritesWatch_ = {};
  provider::Container* c = provider::Container::root();
  if (!c || communityId_.isEmpty() || channelId_.isEmpty()) return;
  rolesWatch_ = c->listen(bl::rolesProvider, [this](const auto*, const auto&) { rebuildRoles(); });
  overwritesWatch_ = c->listen(bl::overwritesProvider(channelId_.toStdString()), [this](const auto*, const auto&) {
    rebuildRoles();
    rebuildMembers();
  });
  rebuildRoles();
  search();
}

bool RoleManagerAdd::added(const std::string& id) const {
  provider::Container* c = provider::Container::root();
  // Role ids and user ids are looked up in the same overwrites map, so one check serves both
  // lists.
  return c && c->read(bl::overwritesProvider(channelId_.toStdString())).contains(id);
}

void RoleManagerAdd::rebuildRoles() {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  roles_.clear();
  // Setting the top byte of the colour makes it opaque: 0x003BA55C would be invisible and becomes
  // 0xFF3BA55C.
  for (const AdderRole& r : adderRoles(c->read(bl::rolesProvider), communityId_.toStdString(), searchText_,
                                       [this](const std::string& id) { return added(id); }))
    roles_ << QVariantMap{{QStringLiteral("roleId"), QString::fromStdString(r.roleId)},
                          {QStringLiteral("name"), r.name},
                          {QStringLiteral("color"), QColor::fromRgba(r.color | 0xFF000000u)},
                          {QStringLiteral("added"), r.added}};
  emit listsChanged();
}

void RoleManagerAdd::rebuildMembers() {
  members_.clear();
  // Works from the rows of the last finished search, so a changed overwrite refreshes the ticks
  // without a new request.
  for (const auto& u : found_)
    members_ << QVariantMap{
        {QStringLiteral("userId"), QString::fromStdString(u.userId)},
        {QStringLiteral("name"),
         members::memberRowName(u)},
        {QStringLiteral("avatar"), QString::fromStdString(u.avatar)},
        {QStringLiteral("added"), added(u.userId)}};
  emit listsChanged();
}

void RoleManagerAdd::search() {
  // Numbers this search so that a slower, older answer can be told apart: if search 4 returns
  // after search 5 began, it is dropped and search 5 ends the loading state.
  const int generation = ++generation_;
  ++searches_;
  loading_ = true;
  emit listsChanged();
  members::MemberQuery query;
  query.communityId = communityId_.toStdString();
  query.keyword = searchText_.toStdString();  // members are searched with the text unchanged
  query.excludeBot = true;
  // The lambda captures nothing and takes everything as parameters, because these are kept in the
  // coroutine's frame while the closure itself is gone after the first suspension.
  [](QPointer<RoleManagerAdd> self, std::shared_ptr<bool> alive, members::MemberQuery query,
     int generation) -> QCoro::Task<> {
    std::vector<models::UserStruct> rows;
    try {
      rows = (co_await members::loadMemberPage(std::move(query))).rows;  // one page: no load-more here
    } catch (const std::exception& e) {
      log::warning(std::string("add panel member search failed: ") + e.what());
    }
    // The generation is compared last, as it reads through `self`. A failed search passes here
    // too, with no rows, so it empties the member list and still ends loading.
    if (!*alive || !self || generation != self->generation_) co_return;
    self->loading_ = false;
    self->found_ = std::move(rows);
    self->rebuildMembers();
  }(this, alive_, std::move(query), generation);
}

void RoleManagerAdd::addRole(const QString& roleId) { add(false, roleId.toStdString()); }
void RoleManagerAdd::addMember(const QString& userId) { add(true, userId.toStdString()); }

void RoleManagerAdd::add(bool isUser, const std::string& id) {
  if (id.empty() || channelId_.isEmpty() || added(id)) return;
  models::ChannelOverwrite overwrite{0, 0, isUser, id, channelId_.toStdString()};
  // Nothing of the panel is used inside, so the save runs on and can still toast after the panel
  // is closed.
  korvella::runDetached([](models::ChannelOverwrite overwrite) -> QCoro::Task<> {
    provider::Container* c = provider::Container::root();
    if (!c) co_return;
    try {
      auto saving = c->notifier(bl::overwritesProvider(overwrite.channelId)).userUpdateOverwrite(overwrite);
      co_await std::move(saving);
    } catch (const dal::HttpBusinessError& e) {
      // The state keeps no overwrite: the row stays without its tick and can be clicked again.
      if (auto& toast = bl::toastFunc()) toast(e.message);
    } catch (const std::exception& e) {
      if (auto& toast = bl::toastFunc()) toast(QString::fromUtf8(e.what()));
    }
  }(std::move(overwrite)));
}

}  // namespace korvella::app::web_pc
