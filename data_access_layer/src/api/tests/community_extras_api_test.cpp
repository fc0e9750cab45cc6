// Community stickers, templates and the operation log against the fake, and
// the sticker normalisers and log filter codes as case tables.
#include "data_access_layer/src/api/community_extras_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_community_extras.h"

namespace korvella::api::testing {
namespace {

// Tests the sticker, template and operation log calls of CommunityExtrasApi: first as table rows,
// then with replies that lack required lists, then on the records without a client, and last as a
// scenario in which the fake keeps state. Much of it concerns loosely typed sticker data, which is
// normalised on reading, with group id "0" standing for the ungrouped stickers. The log filters
// travel as a pair of numbers, a target type and an operation code. In the scenario each step
// depends on the one before it.
std::vector<ApiCase> communityExtrasCases() {
  return {
      {"CommunityApi.getStickers",
       "groups read through the normalisers, ungrouped group first",
       okWith(
           Json{{"groups", Json::array({Json{{"name", "Ungrouped"},
                                             {"stickers", Json::array({Json{{"sticker_id", 123}, {"position", "7"}}})}},
                                        Json{{"group_id", 42}, {"position", 2.9}, {"stickers", nullptr}}})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityExtrasApi api(fx.main());
         auto r = co_await api.getStickers("300");
         // Refers into r, which stays in the coroutine frame for the rest of the body.
         const auto& groups = r.data->groups;
         EXPECT_EQ(groups.size(), 2u);
         // The first group has no group_id in the reply and gets "0".
         EXPECT_EQ(groups.at(0).groupId, "0");
         // The reply has the number 123; ids are held as text.
         EXPECT_EQ(groups.at(0).stickers.at(0).stickerId, "123");
         // The reverse conversion: the text "7" becomes the number 7.
         EXPECT_EQ(groups.at(0).stickers.at(0).position, 7);
         EXPECT_EQ(groups.at(1).groupId, "42");
         // 2.9 is cut to 2, not rounded to 3.
         EXPECT_EQ(groups.at(1).position, 2);
         // A null stickers value reads as an empty list, not as an error.
         EXPECT_TRUE(groups.at(1).stickers.empty());
       },
       {"GET", "/v1/communities/300/stickers"}},
      {"CommunityApi.updateStickers",
       "group 0 keeps its id, a device-made group is sent without one",
       okWith(Json{{"groups", Json::array()}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityExtrasApi api(fx.main());
         models::GetCommunityStickersResult body;
         // The values are positional: group id, community, name, position, then stickers, each
         // with id, name, image, user and position. Reordering the fields of either record would
         // silently change what this body says.
         body.groups.push_back({"0", "300", "Ungrouped Emojis", 0, {{"5", "emoji_1", "a.png", "9", 0}}});
         // This id contains letters and hyphens, so it is not a whole integer and the writer drops
         // group_id. The expected body therefore has the key in the first group only.
         body.groups.push_back({"3f2b8c1e-0d7a-4c55-9a1e-7b1f0e2d9c44", "300", "New", 0, {}});
         auto r = co_await api.updateStickers("300", body);
         EXPECT_TRUE(r.data->groups.empty());
       },
       {"PUT",
        "/v1/communities/300/stickers",
        {},
        Json{{"groups",
              Json::array(
                  {Json{{"group_id", "0"},
                        {"community_id", "300"},
                        {"name", "Ungrouped Emojis"},
                        {"position", 0},
                        {"stickers", Json::array({Json{{"sticker_id", "5"},
                                                       {"name", "emoji_1"},
                                                       {"image", "a.png"},
                                                       {"user_id", "9"},
                                                       {"position", 0}}})}},
                   Json{{"community_id", "300"}, {"name", "New"}, {"position", 0}, {"stickers", Json::array()}}})}}}},
      {"CommunityApi.createSticker",
       "no group: exactly image, position and name (version 2 path)",
       okWith(Json{{"stickers", Json::array({Json{{"sticker_id", "77"}}})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityExtrasApi api(fx.main());
         // With both group arguments left out, neither group_id nor group_name may appear in the
         // body, not even as null.
         auto r = co_await api.createSticker("300", "u/a.png", 4, "emoji_5");
         // The reply names no group, so the result falls back to "0".
         EXPECT_EQ(r.data->groupId, "0");
         EXPECT_EQ(r.data->stickers.at(0).stickerId, "77");
       },
       {"POST", "/v2/communities/300/stickers", {}, Json{{"image", "u/a.png"}, {"position", 4}, {"name", "emoji_5"}}}},
      {"CommunityApi.createSticker",
       "into a new group by name",
       okWith(Json{{"group_id", "8"}, {"name", "Cats"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityExtrasApi api(fx.main());
         // The group id comes before the group name in the parameters, so std::nullopt fills its
         // place. Only group_name is sent, and the new group's id comes back in the reply.
         auto r = co_await api.createSticker("300", "u/b.png", 0, "cat", std::nullopt, std::string("Cats"));
         EXPECT_EQ(r.data->groupId, "8");
       },
       {"POST",
        "/v2/communities/300/stickers",
        {},
        Json{{"image", "u/b.png"}, {"position", 0}, {"name", "cat"}, {"group_name", "Cats"}}}},
      {"CommunityApi.getCommunityPreviewTemplate",
       "caller's map sent as is, channels kept in order",
       okWith(Json{{"channels", Json::array({Json{{"id", "1"}, {"name", "Info"}, {"type", 127}},
                                             Json{{"id", "2"}, {"parent_id", "1"}, {"type", 5.0}}})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityExtrasApi api(fx.main());
         // The null entry must arrive unchanged: the client does not strip null values from a map
         // the caller supplies.
         Json body{{"template_id", "0"}, {"extra", nullptr}};
         auto r = co_await api.getCommunityPreviewTemplate(body);
         // The channel list is optional here, unlike the sticker groups, and is dereferenced on
         // the strength of the reply above.
         const auto& channels = *r.data->channels;
         EXPECT_EQ(channels.size(), 2u);
         EXPECT_EQ(channels.at(1).parentId, std::optional<std::string>("1"));
         EXPECT_EQ(channels.at(1).type, std::optional<int64_t>(5));
       },
       {"POST", "/v1/communities/preview", {}, Json{{"template_id", "0"}, {"extra", nullptr}}}},
      {"CommunityApi.communityTemplates",
       "always type 2",
       okWith(Json::array({Json{
           {"name", "Moderator"}, {"template_id", "t1"}, {"content", Json{{"mentionable", 2}, {"visible", 1}}}}})),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityExtrasApi api(fx.main());
         auto r = co_await api.communityTemplates();
         // The two switches are numbers: visible 1 counts as true, while mentionable 2 counts as
         // false, so any non-zero value is not enough.
         const auto& content = *r.data->at(0).content;
         EXPECT_FALSE(content.isMentionable());
         EXPECT_TRUE(content.isVisible());
         // The content has no permissions, and the accessor supplies "0" for that case.
         EXPECT_EQ(content.permissionsOrZero(), "0");
       },
       {"GET", "/v1/communities/templates", {{"type", "2"}}}},
      {"CommunityApi.getOperationLogOperators",
       "missing groups and members read as empty",
       okWith(Json{{"groups", Json::array({Json{{"name", "Admins"}}})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityExtrasApi api(fx.main());
         auto r = co_await api.getOperationLogOperators("300");
         EXPECT_EQ(r.data->groups.at(0).name, std::optional<std::string>("Admins"));
         // A group without members reads as an empty list, so callers can loop over it without a
         // check.
         EXPECT_TRUE(r.data->groups.at(0).members.empty());
       },
       {"GET", "/v1/communities/300/operate-logs/operators"}},
      {"CommunityApi.getOperationLogs",
       "first page, all operations: only limit 20",
       okWith(Json{{"list", Json::array({Json{{"id", "1"},
                                              {"community_id", "300"},
                                              {"user_id", "5"},
                                              {"nickname", "n"},
                                              {"avatar", "a"},
                                              {"title", "t"},
                                              {"icon_type", "BanUser"},
                                              {"created_at", 0}}})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityExtrasApi api(fx.main());
         auto r = co_await api.getOperationLogs("300");
         // No after in the reply leaves the cursor empty.
         EXPECT_FALSE(r.data->after.has_value());
         // A created_at of 0 is read as no time, and the writer then omits the key instead of
         // restoring the 0.
         EXPECT_FALSE(r.data->list.at(0).createdAt.has_value());
         EXPECT_FALSE(r.data->list.at(0).toJson().contains("created_at"));
       },
       {"GET", "/v2/communities/300/operate-logs", {{"limit", "20"}}}},
      {"CommunityApi.getOperationLogs",
       "banUser by one operator, next page",
       okWith(Json{{"list", Json::array()}, {"after", "c2"}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityExtrasApi api(fx.main());
         // The one enum value expands into two query values, target_type 5 and operate 3. The user
         // id is also "5" but is unrelated to the target type.
         auto r = co_await api.getOperationLogs("300", models::OperationLogOperate::banUser, std::string("5"),
                                                std::string("c1"));
         EXPECT_EQ(r.data->after, std::optional<std::string>("c2"));
       },
       {"GET",
        "/v2/communities/300/operate-logs",
        {{"target_type", "5"}, {"operate", "3"}, {"user_id", "5"}, {"after", "c1"}, {"limit", "20"}}}},
  };
}

// Stores the function under the name the community client's cases use as well; the rows are told
// apart by method name and description.
const RegisterCases kCommunityExtrasCases("CommunityApi", communityExtrasCases);

TEST_F(ApiTest, CommunityExtrasApiCases) {
  for (const auto& c : communityExtrasCases()) runCase(fx, c);
}

// Leniency stops at the group list itself: a reply with no groups, or with a number in its place,
// fails for both reading and updating. Stickers inside a group may be missing or malformed as a
// whole.
TEST_F(ApiTest, CommunityStickersWithoutGroupsFail) {
  fx.answer("CommunityApi.getStickers", okWith(Json::object()));
  fx.answer("CommunityApi.updateStickers", okWith(Json{{"groups", 3}}));
  CommunityExtrasApi api(fx.main());
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getStickers("300"); }));
  models::GetCommunityStickersResult body;
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.updateStickers("300", body); }));
}

// The cursor alone does not make a page, so a missing list is an error here, while missing members
// in the operator reply are not.
TEST_F(ApiTest, OperationLogPageWithoutListFails) {
  fx.answer("CommunityApi.getOperationLogs", okWith(Json{{"after", "x"}}));
  CommunityExtrasApi api(fx.main());
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getOperationLogs("300"); }));
}

TEST(CommunityStickerRecords, PositionsAreNormalised) {
  // Fractions are cut towards zero, so 2.9 gives 2 and -3.7 gives -3, where rounding down would
  // give -4. Text is parsed first: "2.5" gives 2 and the spaces around 7 are ignored. Anything
  // else falls back to 0: plain words, null, true, and "1e400", which exceeds the range of a
  // double.
  const std::vector<std::pair<Json, int64_t>> cases = {{2.9, 2},   {"abc", 0}, {nullptr, 0}, {"2.5", 2},
                                                       {" 7 ", 7}, {-3.7, -3}, {true, 0},    {"1e400", 0}};
  for (const auto& [value, expected] : cases) {
    Json sticker{{"position", value}};
    EXPECT_EQ(models::CommunitySticker::fromJson(sticker).position, expected) << value.dump();
  }
  // A missing key behaves like null and gives 0.
  EXPECT_EQ(models::CommunitySticker::fromJson(Json::object()).position, 0);
}

TEST(CommunityStickerRecords, GroupIdsAndStickerListsAreNormalised) {
  // Null becomes "0", a number becomes its decimal text, and other text is kept as it is, even
  // when it could not be written back.
  const std::vector<std::pair<Json, std::string>> ids = {{nullptr, "0"}, {42, "42"}, {"abc", "abc"}};
  for (const auto& [value, expected] : ids)
    EXPECT_EQ(models::CommunityStickerGroup::fromJson(Json{{"group_id", value}}).groupId, expected);
  EXPECT_EQ(models::CommunityStickerGroup::fromJson(Json::object()).groupId, "0");
  // None of these values is an array, and each reads as no stickers.
  for (const Json& stickers : {Json(nullptr), Json(5), Json::object()})
    EXPECT_TRUE(models::CommunityStickerGroup::fromJson(Json{{"stickers", stickers}}).stickers.empty());
  // A sticker that is not an object still fails.
  EXPECT_THROW(models::CommunityStickerGroup::fromJson(Json{{"stickers", Json::array({1})}}), RecordDecodeError);
}

TEST(CommunityStickerRecords, GroupIdWriterSendsOnlyWholeIntegers) {
  // The whole text has to be an integer, with a leading minus allowed. Starting with digits is not
  // enough ("3f2b8c1e-0d7a"), nor is a lone sign, an empty string, or digits split by a space.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"0", true}, {"42", true}, {"-1", true}, {"", false}, {"3f2b8c1e-0d7a", false}, {"+", false}, {"4 2", false}};
  for (const auto& [id, written] : cases) {
    // The other fields keep their defaults, so the presence of group_id depends on the id alone.
    models::CommunityStickerGroup g;
    g.groupId = id;
    EXPECT_EQ(g.toJson().contains("group_id"), written) << id;
  }
}

TEST(OperationLogRecords, FilterCodes) {
  using models::OperationLogOperate;
  // Each entry gives the operation, its target type code and its own code. Operation codes repeat
  // between targets: createCommunity and createChannel are both 1 and differ only in target 1 or
  // 2. The log query therefore needs both numbers.
  const std::vector<std::tuple<OperationLogOperate, int, int>> cases = {
      {OperationLogOperate::createCommunity, 1, 1},
      {OperationLogOperate::createChannel, 2, 1},
      {OperationLogOperate::updateChannelPermissions, 2, 3},
      {OperationLogOperate::updateCategorySettings, 3, 2},
      {OperationLogOperate::banUser, 5, 3},
      {OperationLogOperate::updateMemberRoles, 5, 5},
      {OperationLogOperate::updateInviteLink, 6, 3},
      {OperationLogOperate::updateCircleChannelPermissions, 7, 2},
      {OperationLogOperate::updatePostSettings, 8, 1},
      {OperationLogOperate::manageApp, 9, 1},
      {OperationLogOperate::manageEmoji, 10, 1}};
  for (const auto& [op, target, code] : cases) {
    // The target type is derived from the operation in two steps, so a caller chooses the
    // operation alone.
    EXPECT_EQ(models::operationLogTargetTypeCode(models::operationLogOperateTarget(op)), target);
    EXPECT_EQ(models::operationLogOperateCode(op), code);
  }
}

TEST(CommunityTemplateRecords, ChannelWithOnlyAnIdRoundTrips) {
  const auto c = models::ChannelTemplateResult::fromJson(Json{{"id", "9"}});
  // The extra parentheses keep the comma inside the braces from splitting the macro arguments.
  // Equality also shows that absent fields are left out, not written as null.
  EXPECT_EQ(c.toJson(), (Json{{"id", "9"}}));
  // Missing channels stay absent, which is distinct from an empty list.
  EXPECT_FALSE(models::CommunityTemplateResult::fromJson(Json::object()).channels.has_value());
  EXPECT_THROW(models::ChannelTemplateResult::fromJson(Json{{"name", "x"}}), RecordDecodeError);
  EXPECT_THROW(models::RoleTemplateStruct::fromJson(Json{{"type", "2"}}), RecordDecodeError);
}

}  // namespace
}  // namespace korvella::api::testing

namespace korvella::api::testing {
namespace {

// Stickers kept by the fake: a new group made by name, then the whole set
// replaced with the group renamed and the ungrouped group first.
TEST_F(ApiTest, CommunityStickerScenario) {
  // The answers share fx.state, so what one call stores, the next one reads. They must be
  // installed before the first request.
  fake::installCommunityExtrasAnswers(fx.opsOf(Host::main), fx.opsOf(Host::openPlatform), fx.state);
  CommunityExtrasApi api(fx.main());
  run([&] { return api.createSticker("300", "u/a.png", 0, "emoji_1"); });
  auto cats = run([&] { return api.createSticker("300", "u/c.png", 0, "cat", std::nullopt, std::string("Cats")); });
  // Copied now so that the id can be compared after the rename.
  const std::string catsId = cats.data->groupId;
  EXPECT_NE(catsId, "0");
  auto set = run([&] { return api.getStickers("300"); });
  // ASSERT rather than EXPECT, because the groups are indexed without a bounds check from here on.
  ASSERT_EQ(set.data->groups.size(), 2u);
  EXPECT_EQ(set.data->groups[0].stickers.size(), 1u);
  // An update sends the complete set, so the change is made on a copy of everything that was read.
  // Sending just the renamed group would leave the others out of the body.
  models::GetCommunityStickersResult changed = *set.data;
  changed.groups[1].name = "Kittens";
  run([&] { return api.updateStickers("300", changed); });
  auto again = run([&] { return api.getStickers("300"); });
  // The id survives because it is a whole integer and is therefore written with the group; a new
  // id here would mean that the group had been recreated.
  EXPECT_EQ(again.data->groups[1].groupId, catsId);
  EXPECT_EQ(again.data->groups[1].name, "Kittens");
  // A sticker added to the existing group by id lands in it.
  auto more = run([&] { return api.createSticker("300", "u/d.png", 1, "cat2", std::stoll(catsId)); });
  // The id went in as a number and comes back as text. std::stoll throws on text that does not
  // start with a number, so this step also relies on the fake handing out numeric ids.
  EXPECT_EQ(more.data->groupId, catsId);
}

}  // namespace
}  // namespace korvella::api::testing
