/*
 * Keeps the entries of a member's role menu in step with two provider states, the community's
 * roles and the member's own membership. Setting either id resubscribes through watch(), and each
 * notification leads to rebuild(), which recomputes the whole list and signals only a real
 * difference. A toggle does not touch the entries: it goes to the shared home helper, and the tick
 * moves when the membership state reports the change.
 */
#include "app/pages/web_pc/window/right/src/user_role_menu.h"

#include <QtCore/QVariantMap>
#include <QtGui/QColor>

#include "app/pages/home/windows/member_list/src/user_context_menu.h"
#include "app/pages/web_pc/window/right/src/member_pane_rules.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/roles.h"

namespace korvella::app::web_pc {

namespace {
constexpr int kRoleGlyph = 61849;

bl::CommunityUserKey memberKey(const QString& userId, const QString& communityId) {
  return bl::CommunityUserKey{userId.toStdString(), communityId.toStdString()};
}
}  // namespace

UserRoleMenu::UserRoleMenu(QObject* parent) : QObject(parent) {}
UserRoleMenu::~UserRoleMenu() { *alive_ = false; }

void UserRoleMenu::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit keysChanged();
  watch();
}

void UserRoleMenu::setUserId(const QString& id) {
  if (id == userId_) return;
  userId_ = id;
  emit keysChanged();
  watch();
}

void UserRoleMenu::watch() {
  roles_ = {};
  member_ = {};
  provider::Container* c = provider::Container::root();
  if (c && !communityId_.isEmpty()) {
    roles_ = c->listen(bl::rolesProvider, [this](const auto*, const auto&) { rebuild(); });
    // Without a user the menu still lists the community's roles, just with nothing ticked, so only
    // the roles need watching.
    if (!userId_.isEmpty())
      member_ = c->listen(bl::communityUserProvider(memberKey(userId_, communityId_)),
                          [this](const auto*, const auto&) { rebuild(); });
  }
  // Runs even when nothing was subscribed, so clearing the community id also empties the menu.
  rebuild();
}

void UserRoleMenu::rebuild() {
  QVariantList out;
  provider::Container* c = provider::Container::root();
  if (c && !communityId_.isEmpty()) {
    std::optional<std::vector<std::string>> held;
    if (!userId_.isEmpty()) {
      const auto& member = c->read(bl::communityUserProvider(memberKey(userId_, communityId_)));
      // A loaded member without a role list counts as holding none, while `held` stays unset if
      // the member is not loaded. Both leave all boxes unticked.
      if (member) held = member->roles.value_or(std::vector<std::string>{});
    }
    for (const RoleMenuEntry& e : roleMenuEntries(c->read(bl::rolesProvider), communityId_.toStdString(), held)) {
      QVariantMap m{{QStringLiteral("key"), QString::fromStdString(e.roleId)},
                    {QStringLiteral("roleId"), QString::fromStdString(e.roleId)},
                    {QStringLiteral("label"), e.name},
                    {QStringLiteral("icon"), kRoleGlyph},
                    {QStringLiteral("iconColor"), QColor::fromRgba(e.color | 0xFF000000u)},
                    {QStringLiteral("closeOnTap"), false}};
      if (editable_)
        m.insert(QStringLiteral("trailing"), QVariantMap{{QStringLiteral("kind"), QStringLiteral("checkbox")},
                                                         {QStringLiteral("value"), e.ticked}});
      out << m;
    }
  }
  // Providers may notify about changes that do not concern this member; without this check the
  // menu would be told to redraw its entries each time.
  if (out == entries_) return;
  entries_ = out;
  emit entriesChanged();
}

void UserRoleMenu::toggle(const QString& roleId) {
  // Entries remain clickable in a read-only menu, which merely lacks the checkbox, so the refusal
  // has to happen here.
  if (!editable_) return;
  home::toggleMemberRole(communityId_.toStdString(), userId_.toStdString(), roleId.toStdString());
}

}  // namespace korvella::app::web_pc
