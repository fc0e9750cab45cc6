// Reordering against the loopback service as the owner of community "c": the batch body lists every member
// of the renumbered group in order, the store takes the changed records at once, a refusal puts them back.
#include "app/utils/channel_settings/channel_reorder_utils.h"
#include "app/utils/channel_settings/list_extension.h"

#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"

namespace korvella::app::channel_settings {
namespace {

using bl::testing::CommunityStateTest;
using korvella::testing::run;
using models::ChannelType;

constexpr auto T = ChannelType::text;
constexpr auto V = ChannelType::voice;
constexpr auto K = ChannelType::category;

struct Row {
  const char* id;
  ChannelType type;
  int64_t position;
  const char* parent;
};
// Display order: loose channels first, then each category with its channels.
const std::vector<Row> kRows = {{"k1", K, 0, "0"},  {"t2", T, 0, "k1"}, {"v1", V, 0, "k1"}, {"k2", K, 1, "0"},
                                {"t3", T, 1, "k2"}, {"k3", K, 2, "0"},  {"k4", K, 3, "0"},  {"t4", T, 2, "k4"}};

Json entry(const char* id, int64_t position, const char* parent) {
  return Json{{"channel_id", id}, {"position", position}, {"parent_id", parent}};
}

class ChannelReorderTest : public CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    db::Preloader::communities = {bl::testing::community("c", "42")};
    fx.state.communities["c"] = fake::Json{{"community_id", "c"}, {"name", "C"}, {"owner_id", "42"}};
    for (const auto& r : kRows) {
      auto ch = std::const_pointer_cast<models::ChannelStruct>(bl::testing::channel("c", r.id, r.type));
      ch->position = r.position;
      ch->parentId = r.parent;
      db::Preloader::channels.push_back(ch);
      list.push_back(ch);
      fx.state.channels[r.id] = ch->toJson();
    }
    keepJoined = c.listen(bl::communitiesProvider, [](const bl::CommunitiesMap*, const bl::CommunitiesMap&) {});
    keepChannels = c.listen(bl::channelsProvider, [](const bl::ChannelsMap*, const bl::ChannelsMap&) {});
    fx.clearLog();
  }
  std::vector<Json> bodies() const {
    std::vector<Json> out;
    for (const auto& l : fx.log())
      if (l.request.method == "PATCH" && l.request.path == "/v1/communities/batch/position/c")
        out.push_back(l.request.json());
    return out;
  }
  Json lastBody() const {
    auto all = bodies();
    return all.empty() ? Json() : all.back();
  }
  models::ChannelPtr stored(const char* id) { return *c.read(bl::channelsProvider).find(id); }
  ChannelList categories() const {
    ChannelList out;
    for (const auto& ch : list)
      if (ch->type == K) out.push_back(ch);
    return out;
  }

  ChannelList list;
  provider::Subscription keepJoined, keepChannels;
};

TEST_F(ChannelReorderTest, DraggingByIndexSendsTheWholeGroupAndMovesTheParent) {
  struct Case {
    const char* what;
    ChannelType editing;
    int oldIndex, newIndex;
    Json channels;
  };
  const std::vector<Case> cases = {
      {"to the very top: no parent", T, 4, 0,
       Json::array({entry("t3", 0, "0"), entry("t2", 1, "k1"), entry("t4", 2, "k4")})},
      {"right below a category: into it", T, 7, 6,
       Json::array({entry("t2", 0, "k1"), entry("t3", 1, "k2"), entry("t4", 2, "k3")})},
      {"below a channel: into its category", T, 1, 4,
       Json::array({entry("t3", 0, "k2"), entry("t2", 1, "k2"), entry("t4", 2, "k4")})},
      {"a voice move renumbers only voice channels", V, 2, 0, Json::array({entry("v1", 0, "0")})},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    fx.clearLog();
    run([&] { return ChannelReorderUtils::reorder(c, list, "c", k.editing, k.newIndex, k.oldIndex); });
    ASSERT_EQ(bodies().size(), 1u);
    EXPECT_EQ(lastBody(), (Json{{"channels", k.channels}}));
    for (const auto& e : k.channels) {
      const auto held = stored(e["channel_id"].get<std::string>().c_str());
      EXPECT_EQ(held->position, e["position"].get<int64_t>());
      EXPECT_EQ(held->parentId, e["parent_id"].get<std::string>());
    }
    // Back to the fixture's records for the next case.
    run([&] { return c.notifier(bl::channelsProvider).updateChannels(list); });
  }
}

TEST_F(ChannelReorderTest, MovingAcrossCategoriesFollowsTheFirstInsertionRuleThatApplies) {
  struct Case {
    const char* what;
    std::optional<std::string> before;
    const char* moved;
    const char* target;
    Json channels;
  };
  const std::vector<Case> cases = {
      {"before a given channel", "t2", "t3", "k1",
       Json::array({entry("t3", 0, "k1"), entry("t2", 1, "k1"), entry("t4", 2, "k4")})},
      {"after the target's last channel", std::nullopt, "t3", "k1",
       Json::array({entry("t2", 0, "k1"), entry("t3", 1, "k1"), entry("t4", 2, "k4")})},
      {"loose, none loose yet: above the first category", std::nullopt, "t3", "0",
       Json::array({entry("t3", 0, "0"), entry("t2", 1, "k1"), entry("t4", 2, "k4")})},
      {"an empty category: right below it", std::nullopt, "t2", "k3",
       Json::array({entry("t3", 0, "k2"), entry("t2", 1, "k3"), entry("t4", 2, "k4")})},
      {"an unknown target: the end", std::nullopt, "t2", "zz",
       Json::array({entry("t3", 0, "k2"), entry("t4", 1, "k4"), entry("t2", 2, "zz")})},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    fx.clearLog();
    run([&] { return ChannelReorderUtils::moveChannelAcrossParents(c, k.before, k.moved, list, "c", k.target); });
    EXPECT_EQ(lastBody(), (Json{{"channels", k.channels}}));
    run([&] { return c.notifier(bl::channelsProvider).updateChannels(list); });
  }
}

TEST_F(ChannelReorderTest, CategoryMovesSendPositionsOnlyAndANoOpSendsNothing) {
  run([&] { return ChannelReorderUtils::moveCategoryGroup(c, "k4", categories(), "k3", "c"); });  // already there
  run([&] { return ChannelReorderUtils::moveCategoryGroup(c, "k3", categories(), "k3", "c"); });  // same keys
  run([&] { return ChannelReorderUtils::moveChannelAcrossParents(c, std::nullopt, "k1", list, "c", "0"); });
  run([&] { return ChannelReorderUtils::moveChannelAcrossParents(c, std::nullopt, "nope", list, "c", "0"); });
  run([&] { return ChannelReorderUtils::reorder(c, list, "c", T, 0, 99); });
  EXPECT_TRUE(bodies().empty());

  run([&] { return ChannelReorderUtils::moveCategoryGroup(c, std::nullopt, categories(), "k1", "c"); });
  const Json expected =
      Json::array({Json{{"channel_id", "k2"}, {"position", 0}}, Json{{"channel_id", "k3"}, {"position", 1}},
                   Json{{"channel_id", "k4"}, {"position", 2}}, Json{{"channel_id", "k1"}, {"position", 3}}});
  EXPECT_EQ(lastBody(), (Json{{"channels", expected}}));
  EXPECT_EQ(stored("k1")->position, 3);
  EXPECT_EQ(fx.state.channels["k1"]["position"], 3);

  // The mobile manager's category path: an index move over the categories.
  run([&] { return ChannelReorderUtils::reorder(c, categories(), "c", K, 0, 3); });
  EXPECT_EQ(lastBody()["channels"][0], (Json{{"channel_id", "k4"}, {"position", 0}}));
}

TEST_F(ChannelReorderTest, ARefusedBatchPutsTheMovedChannelsBack) {
  fx.answer("ChannelApi.communitiesBatchPosition", fake::Answer::fail(1012, "no right"));
  bool failed = false;
  run([&]() -> QCoro::Task<> {
    try {
      co_await ChannelReorderUtils::reorder(c, list, "c", T, 0, 4);
    } catch (const std::exception&) {
      failed = true;
    }
  });
  EXPECT_TRUE(failed);
  EXPECT_EQ(toasts, std::vector<QString>{"no right"});
  EXPECT_EQ(stored("t3")->parentId, "k2");
  EXPECT_EQ(stored("t3")->position, 1);
  EXPECT_EQ(stored("t2")->position, 0);
}

TEST_F(ChannelReorderTest, TheManageListKeepsTheEditedGroupUnderItsCategories) {
  std::vector<std::string> ids;
  for (const auto& row : ChannelReorderUtils::buildManageList(c, list, T)) ids.push_back(row->channelId);
  EXPECT_EQ(ids, (std::vector<std::string>{"k1", "t2", "k2", "t3", "k3", "k4", "t4"}));
  ids.clear();
  for (const auto& row : ChannelReorderUtils::buildManageList(c, list, K)) ids.push_back(row->channelId);
  EXPECT_EQ(ids, (std::vector<std::string>{"k1", "k2", "k3", "k4"}));
}

TEST(ListExtension, MoveBeforeTable) {
  const std::vector<std::string> abc = {"a", "b", "c"};
  const auto key = [](const std::string& s) -> const std::string& { return s; };
  struct Case {
    const char* item;
    std::optional<std::string> before;
    std::optional<std::vector<std::string>> out;
  };
  const std::vector<Case> cases = {
      {"c", "a", std::vector<std::string>{"c", "a", "b"}},
      {"a", "c", std::vector<std::string>{"b", "a", "c"}},
      {"a", std::nullopt, std::vector<std::string>{"b", "c", "a"}},
      {"a", "b", std::nullopt},           // already in front of it
      {"c", std::nullopt, std::nullopt},  // already last
      {"b", "b", std::nullopt},
      {"x", "a", std::nullopt},
      {"a", "x", std::nullopt},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.item) + " before " + k.before.value_or("end"));
    EXPECT_EQ(ListExtension::moveBefore(abc, std::string(k.item), k.before, key), k.out);
  }
  EXPECT_EQ(ListExtension::move(abc, 0, 2), (std::vector<std::string>{"b", "c", "a"}));
}

}  // namespace
}  // namespace korvella::app::channel_settings
