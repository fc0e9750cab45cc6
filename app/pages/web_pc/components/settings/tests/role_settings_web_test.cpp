#include <gtest/gtest.h>

#include "app/pages/web_pc/components/settings/src/role_settings_web.h"
#include "business_layer/src/permission/permission.h"

namespace korvella::webpc::settings {
namespace {

using bl::PermissionX;

models::RolePtr role(const char* id, int64_t position) {
  auto r = std::make_shared<models::RoleStruct>();
  r->roleId = id;
  r->position = position;
  return r;
}

std::vector<std::string> idsOf(const std::vector<models::RolePtr>& roles) {
  std::vector<std::string> out;
  for (const auto& r : roles) out.push_back(r->roleId);
  return out;
}

TEST(RoleMemberCountText, PluralsAndGrouping) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "no members"}, {1, "1 member"}, {2, "2 Members"}, {1234, "1,234 Members"}, {-3, "no members"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(roleMemberCountText(n), text) << n;
}

TEST(EditableRolesFor, OwnerAndAdministratorAllManagerBelowOwnOthersNone) {
  const std::vector<models::RolePtr> sorted{role("top", 4), role("mid", 3), role("low", 2), role("bot", 1)};
  const models::RolePtr mid = sorted[1];
  struct Case {
    const char* name;
    bool owner;
    uint64_t bits;
    models::RolePtr highest;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"owner", true, 0, nullptr, {"top", "mid", "low", "bot"}},
      {"administrator", false, PermissionX::admin, mid, {"top", "mid", "low", "bot"}},
      {"manager in the middle: strictly below", false, PermissionX::manageRoles, mid, {"low", "bot"}},
      {"manager without a role", false, PermissionX::manageRoles, nullptr, {}},
      // Holding no role was once enough to edit every role.
      {"member without a role or right", false, 0, nullptr, {}},
      {"member with a role, no right", false, PermissionX::kickMembers, mid, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(idsOf(editableRolesFor(sorted, c.owner, c.bits, c.highest)), c.ids) << c.name;
}

TEST(MoveRoleBefore, DropsOnItselfOrTheNextRowChangeNothing) {
  const std::vector<std::string> ids{"a", "b", "c", "d"};
  struct Case {
    const char* dragged;
    const char* target;
    std::vector<std::string> out;
  };
  const Case cases[] = {
      {"a", "a", ids},                   // on itself
      {"a", "b", ids},                   // on the next row: it is already just before it
      {"d", "a", {"d", "a", "b", "c"}},  // the lowest to the top
      {"a", "", {"b", "c", "d", "a"}},   // the trailing target
      {"d", "", ids},                    // the last one to the end
      {"b", "d", {"a", "c", "b", "d"}},
      {"x", "a", ids},  // not listed
      {"a", "x", ids},
  };
  for (const auto& c : cases) EXPECT_EQ(moveRoleBefore(ids, c.dragged, c.target), c.out) << c.dragged << "→" << c.target;
}

// A reordering that moves one row is reported as that move (in beginMoveRows' terms); anything else resets.
TEST(SingleMove, OneRowMovedUpOrDownOtherwiseNothing) {
  using V = std::vector<char>;
  using M = std::optional<std::pair<int, int>>;
  const V abcde = {'a', 'b', 'c', 'd', 'e'};
  const std::vector<std::pair<V, M>> cases = {
      {abcde, std::pair{-1, -1}},
      {{'b', 'c', 'd', 'a', 'e'}, std::pair{0, 4}},  // a down before e
      {{'a', 'b', 'c', 'e', 'd'}, std::pair{3, 5}},  // d to the end
      {{'e', 'a', 'b', 'c', 'd'}, std::pair{4, 0}},  // e to the top
      {{'a', 'd', 'b', 'c', 'e'}, std::pair{3, 1}},
      {{'b', 'a', 'd', 'c', 'e'}, std::nullopt},  // two swaps
      {{'e', 'd', 'c', 'b', 'a'}, std::nullopt},
      {{'a', 'b', 'c', 'd'}, std::nullopt},
      {{'a', 'b', 'x', 'd', 'e'}, std::nullopt},
  };
  for (const auto& [next, want] : cases) EXPECT_EQ(singleMove(abcde, next), want) << std::string(next.begin(), next.end());
}

TEST(RoleEditorTabs, SystemEntriesAndBotsLoseTabs) {
  auto indexes = [](const QVariantList& tabs) {
    std::vector<int> out;
    for (const auto& t : tabs) out.push_back(t.toMap().value("index").toInt());
    return out;
  };
  EXPECT_EQ(indexes(roleEditorTabs(false, false)), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(indexes(roleEditorTabs(false, true)), (std::vector<int>{0, 1}));
  EXPECT_EQ(indexes(roleEditorTabs(true, false)), (std::vector<int>{1}));
  // A bot role asked for its members, and a system entry asked for any tab, show Permission Settings.
  EXPECT_EQ(roleEditorTab(2, false, true), 1);
  EXPECT_EQ(roleEditorTab(0, true, false), 1);
  EXPECT_EQ(roleEditorTab(2, false, false), 2);
}

}  // namespace
}  // namespace korvella::webpc::settings
