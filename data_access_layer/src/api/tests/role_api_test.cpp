// Role operations against the fake, role bodies and positions.
#include "data_access_layer/src/api/role_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

std::vector<ApiCase> roleApiCases() {
  return {
      {"RoleApi.getRolesMembersCount", "map passed on", okWith(Json{{"r1", 3}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         RoleApi api(fx.main());
         auto r = co_await api.getRolesMembersCount("5");
         EXPECT_EQ((*r.data)["r1"], 3);
       },
       {"GET", "/v1/communities/5/roles/members_count"}},
      {"RoleApi.getRoleMembers", "first page without search: limit 50 alone",
       okWith(Json::array({Json{{"user_id", "9"}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         RoleApi api(fx.main());
         // after and keyword stay unset, and unset arguments add nothing to the query.
         RoleMembersArgs args{.limit = 50};
         auto r = co_await api.getRoleMembers("5", "r1", args);
         EXPECT_EQ(r.data->at(0).userId, "9");
       },
       {"GET", "/v1/communities/5/roles/r1/members", {{"limit", "50"}}}},
      {"RoleApi.getRoleMembers", "next page with a search", okWith(Json::array()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         RoleApi api(fx.main());
         // Designated initializers must follow the declaration order of the fields, so a new field
         // has to be placed accordingly.
         RoleMembersArgs args{.after = "9", .keyword = "bo", .limit = 50};
         co_await api.getRoleMembers("5", "r1", args);
       },
       {"GET", "/v1/communities/5/roles/r1/members", {{"limit", "50"}, {"after", "9"}, {"keyword", "bo"}}}},
      {"RoleApi.addRoleMembers", "ids in selection order", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         RoleApi api(fx.main());
         // 9 stands before 3 on purpose: a body that sorted its ids would not match the expected
         // one.
         AddRoleMembersBody body{{"9", "3"}};
         co_await api.addRoleMembers("5", "r1", body);
       },
       {"PATCH", "/v1/communities/5/roles/r1/members", {}, Json{{"member_ids", Json::array({"9", "3"})}}}},
      {"RoleApi.removeRoleMembers", "user in the path, no body", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         RoleApi api(fx.main());
         co_await api.removeRoleMembers("5", "r1", "9");
       },
       {"DELETE", "/v1/communities/5/roles/r1/members/9"}},
      {"RoleApi.createRole", "no icon: icon left out", okWith(Json{{"role_id", "r2"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         RoleApi api(fx.main());
         // The color is truncated, 255.9 to 255. The missing mentionable and visible become false
         // and permissions becomes "0", and these defaults are sent; the missing icon alone stays
         // out of the body.
         const auto body = CreateRoleBody::fromJson(Json{{"name", "A"}, {"color", 255.9}});
         auto r = co_await api.createRole("5", body);
         EXPECT_EQ(r.data->roleId, "r2");
       },
       {"POST", "/v1/communities/5/roles", {},
        Json{{"name", "A"}, {"color", 255}, {"mentionable", false}, {"visible", false}, {"permissions", "0"}}}},
      {"RoleApi.modifyRole", "permissions alone", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         RoleApi api(fx.main());
         // Permissions travel as text. 9223372036854775808 is 2 to the 63rd, one more than a
         // signed 64-bit integer holds, so a detour through int64_t would lose it. The body is
         // plain Json, so modifyRole sends just the key given here.
         const Json body{{"permissions", "9223372036854775808"}};
         co_await api.modifyRole("5", "r1", body);
       },
       {"PATCH", "/v1/communities/5/roles/r1", {}, Json{{"permissions", "9223372036854775808"}}}},
      {"RoleApi.deleteRole", "no body", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         RoleApi api(fx.main());
         co_await api.deleteRole("5", "r1");
       },
       {"DELETE", "/v1/communities/5/roles/r1"}},
      {"RoleApi.reorderRoles", "A, B, C from the top: 2, 1, 0", okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         RoleApi api(fx.main());
         // The first role shown gets the highest position: with three ids, index 0 gives 2, index
         // 1 gives 1 and index 2 gives 0.
         const auto body = ReorderRolesBody::fromShownOrder({"A", "B", "C"});
         co_await api.reorderRoles("5", body);
       },
       {"PATCH", "/v1/communities/5/roles/positions", {},
        Json{{"positions", Json::array({Json{{"role_id", "A"}, {"position", 2}}, Json{{"role_id", "B"}, {"position", 1}},
                                        Json{{"role_id", "C"}, {"position", 0}}})}}}},
  };
}

// Takes the table function itself, not a built table, so the test below builds its own copy by
// calling it again.
static RegisterCases kRoleApiCases("RoleApi", roleApiCases);

TEST_F(ApiTest, RoleApiCaseTable) {
  for (const auto& c : roleApiCases()) runCase(fx, c);
}

// Checks the records without a fixture or a request: which defaults fromJson fills in, and which
// wrong types it refuses.
TEST(RoleRecords, BodiesAndKinds) {
  const auto body = CreateRoleBody::fromJson(Json{{"name", "A"}, {"color", 255}});
  EXPECT_FALSE(body.icon.has_value());
  EXPECT_EQ(body.permissions, "0");
  // A color given as text is refused, although a fractional number is accepted and cut.
  EXPECT_THROW(CreateRoleBody::fromJson(Json{{"name", "A"}, {"color", "red"}}), RecordDecodeError);
  // Flags are not converted either: 1 does not pass for true, while a missing flag reads as false.
  EXPECT_THROW(CreateRoleBody::fromJson(Json{{"name", "A"}, {"color", 1}, {"visible", 1}}), RecordDecodeError);
  // An id sent as a number is refused, not turned into the text "5".
  EXPECT_THROW(CreateRoleResult::fromJson(Json{{"role_id", 5}}), RecordDecodeError);
  // Role types are read without throwing here: 7 gives normal, and 3 below gives superAdmin.
  EXPECT_EQ(models::communityRoleTypeFromValue(7), models::CommunityRoleType::normal);
  // The text form carries the type name in front of the enumerator, so code comparing it must
  // include that prefix.
  EXPECT_EQ(communityRoleTypeText(models::communityRoleTypeFromValue(3)), "CommunityRoleType.superAdmin");
}

}  // namespace
}  // namespace korvella::api::testing
