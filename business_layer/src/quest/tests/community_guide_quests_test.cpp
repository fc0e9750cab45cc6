// The owner's guide trees in the real quest engine: the step bits going in and out, the reload write-back and the
// debounced save against the loopback service, over user 42's community store.
#include "business_layer/src/quest/community_guide_quests.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/quest/community_guide_export_visitor.h"
#include "business_layer/src/quest/quest_utils.h"
#include "quest_system/src/quest_system.h"

namespace korvella::bl {
namespace {

using Values = QuestUtils::Values;

// User 42 is the signed-in user of these tests, so the default owner makes the guide apply and any
// other id does not.
models::CommunityStruct owned(const std::string& id, int64_t steps, const std::string& owner = "42") {
  auto c = testing::community(id, owner);
  c.onboardingSteps = steps;
  return c;
}

// Uses a fresh visitor on the live engine, giving the same values a save would compare.
Values exported() {
  CommunityGuideExportVisitor visitor;
  quest::QuestSystem::acceptVisitor(visitor);
  return visitor.values();
}

// The quest engine is shared by the whole process, so its trees are cleared both before and after
// each test. The helpers set up held communities and collect the PATCH requests that a save sends.
class CommunityGuideQuestsTest : public testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    quest::QuestSystem::clear();
    initQuestData();
  }
  void TearDown() override {
    quest::QuestSystem::clear();
    CommunityStateTest::TearDown();
  }
  // Holds the communities as the start-up loader would, on the service too.
  void hold(const std::vector<models::CommunityStruct>& communities) {
    // The service records get no "onboarding_steps", so a value found there later must have come
    // from a PATCH.
    for (const auto& community : communities)
      fx.state.communities[community.communityId] = {
          {"community_id", community.communityId}, {"name", community.name}, {"owner_id", community.ownerId}};
    db::Preloader::communities = communities;
    keep.push_back(c.listen(communitiesProvider, [](const CommunitiesMap*, const CommunitiesMap&) {}));
    // Start-up requests are finished and then dropped from the log, so later checks see just what
    // the test itself causes.
    settle();
    fx.clearLog();
  }
  // The "onboarding_steps" of every PATCH of a community, in order, as "id=value".
  std::vector<std::string> patches() {
    // The prefix "/v1/communities/" is 16 characters long, so mid(16) leaves the id. A PATCH
    // without the steps field shows up as -99 and fails the comparison.
    std::vector<std::string> out;
    for (const auto& r : fx.log())
      if (r.request.method == "PATCH" && r.request.path.startsWith("/v1/communities/"))
        out.push_back(r.request.path.mid(16).toStdString() + "=" +
                      std::to_string(r.request.json().value("onboarding_steps", int64_t(-99))));
    return out;
  }
  // Waits past the save's debounce and for the requests it started.
  std::vector<std::string> patchesAfterSave(std::size_t expected) {
    // 150 ms outlasts the 100 ms debounce. With 0 expected the next wait ends at once, so this
    // pause is what gives an unwanted save time to appear.
    QTest::qWait(150);
    (void)QTest::qWaitFor([&] { return patches().size() >= expected; }, 10000);
    settle();
    return patches();
  }
  int64_t heldSteps(const std::string& id) { return c.read(communityProvider({id}))->onboardingSteps; }
  std::vector<provider::Subscription> keep;
};

// Each row imports one value into an empty engine, then compares the snapshot and the exported
// value with it.
TEST_F(CommunityGuideQuestsTest, StepsGoInAndComeOutOfTheTree) {
  struct Case {
    const char* label;
    int64_t steps;
    std::string owner;
    bool tree;
    bool quests[3];
    bool activated, completed;
    int64_t exportedSteps;
  };
  // 3 is bits 1 and 2, and 5 is bits 1 and 4. At 0 the group stays inactive because the import
  // activates it for positive values only. The last three rows fail guideApplies and have no tree
  // yet, so none is created.
  const Case cases[] = {
      {"0: quests active, group waits", 0, "42", true, {false, false, false}, false, false, 0},
      {"3: two done, group active", 3, "42", true, {true, true, false}, true, false, 3},
      {"5: first and third", 5, "42", true, {true, false, true}, true, false, 5},
      {"8 without a tree", 8, "42", false, {}, false, false, 0},
      {"another owner", 0, "7", false, {}, false, false, 0},
      {"negative: no guide", -1, "42", false, {}, false, false, 0},
  };
  for (const auto& k : cases) {
    // A tree left from an earlier row would count as an existing guide and give the last rows a
    // tree they must not have.
    quest::QuestSystem::clear();
    QuestUtils::initCommunityGuideQuests({owned("5", k.steps, k.owner)}, std::nullopt);
    const auto guide = QuestUtils::guideOf("5");
    ASSERT_EQ(guide.has_value(), k.tree) << k.label;
    // Rows without a tree end here, after the presence check above.
    if (!guide) continue;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(guide->quests[i], k.quests[i]) << k.label << " quest " << i;
    EXPECT_EQ(guide->activated, k.activated) << k.label;
    EXPECT_EQ(guide->completed, k.completed) << k.label;
    EXPECT_EQ(exported(), (Values{{"5", k.exportedSteps}})) << k.label;
  }
}

// Covers trees that exist before the value arrives: adding twice, completion by bit, refusal to go
// back, and a change of owner.
TEST_F(CommunityGuideQuestsTest, ExistingTreesTakeCompletionBitsAndOwnershipChanges) {
  QuestUtils::addCommunityGuide("5");
  QuestUtils::addCommunityGuide("5");
  QuestUtils::addCommunityGuide("6");
  EXPECT_EQ(quest::QuestSystem::root().containers().size(), 2u) << "one tree per community";

  QuestUtils::updateCommunityGuideQuest("5", -1);
  EXPECT_TRUE(QuestUtils::guideOf("5")->completed) << "-1 has every bit, 8 included";
  // 15 is 1 + 2 + 4 + 8. The group completes on the 8 and the walk stops there, before the quests
  // see their own bits.
  QuestUtils::updateCommunityGuideQuest("6", 15);
  EXPECT_TRUE(QuestUtils::guideOf("6")->completed);
  EXPECT_FALSE(QuestUtils::guideOf("6")->quests[0]) << "a completed group's quests are left as they were";
  // Both groups export plain 8, although -1 and 15 were imported.
  EXPECT_EQ(exported(), (Values{{"5", 8}, {"6", 8}}));

  QuestUtils::updateCommunityGuideQuest("6", 0);
  EXPECT_TRUE(QuestUtils::guideOf("6")->completed) << "never set back";
  QuestUtils::updateCommunityGuideQuest("404", 3);
  EXPECT_FALSE(QuestUtils::guideOf("404")) << "an update creates nothing";

  // Owned by someone else now, but the tree is there: its value is still imported.
  QuestUtils::addCommunityGuide("9");
  // guideApplies refuses owner 7, so the value gets in through hasGuide alone. The 2 is the bit of
  // the second quest, index 1.
  QuestUtils::initCommunityGuideQuests({owned("9", 2, "7")}, std::nullopt);
  EXPECT_TRUE(QuestUtils::guideOf("9")->quests[1]);

  const auto before = exported();
  // An empty list returns before the engine is visited.
  QuestUtils::restoreCommunityGuideQuests({});
  EXPECT_EQ(exported(), before);
}

// Follows a guide from restored progress through its three steps to the confirmation, counting the
// requests on the way.
TEST_F(CommunityGuideQuestsTest, ABurstOfStepsIsSavedOnceAndNothingWhenTheServiceAlreadyHasIt) {
  hold({owned("5", 3), owned("6", 0)});
  // The trees export 3 and 0, equal to the held records, so even a save that runs has nothing to
  // send.
  QuestUtils::initCommunityGuideQuests({owned("5", 3), owned("6", 0)}, std::nullopt);
  EXPECT_TRUE(patchesAfterSave(0).empty()) << "restored progress equals the held one";

  // The three reports fall within one debounce period, so a single save sees bits 1, 2 and 4
  // together and sends 7.
  reportCommunityGuideStep("6", CommunityGuideQuest::understandChannelManage);
  reportCommunityGuideStep("6", CommunityGuideQuest::roleManage);
  reportCommunityGuideStep("6", CommunityGuideQuest::inviteFriend);
  EXPECT_EQ(patchesAfterSave(1), std::vector<std::string>{"6=7"});
  EXPECT_EQ(heldSteps("6"), 7);
  EXPECT_EQ(fx.state.communities["6"].value("onboarding_steps", 0), 7);

  fx.clearLog();
  // No task means the confirmation: the completed group replaces the 7 with 8 and does not add to
  // it.
  reportCommunityGuideStep("6", std::nullopt);
  EXPECT_EQ(patchesAfterSave(1), std::vector<std::string>{"6=8"});
}

// The held 15 and the exported 8 both mean completed but differ as numbers, so the save sends the
// 8.
TEST_F(CommunityGuideQuestsTest, AStoredCompletionIsSavedBackAsEight) {
  hold({owned("5", 15)});
  QuestUtils::addCommunityGuide("5");
  QuestUtils::updateCommunityGuideQuest("5", 15);
  EXPECT_EQ(patchesAfterSave(1), std::vector<std::string>{"5=8"});
}

// A refusal and a connection lost before any answer both leave the held value, so the next change retries.
class FailedGuideSaveTest : public CommunityGuideQuestsTest, public ::testing::WithParamInterface<bool> {};

// The parameter picks the failure: false for an error answer, true for a dropped connection.
TEST_P(FailedGuideSaveTest, IsSentAgainWithTheNextChange) {
  fake::Answer failure = fake::Answer::fail(1012, "no");
  if (GetParam()) {
    failure = {};
    failure.dropConnection = true;
  }
  hold({owned("5", 0)});
  QuestUtils::initCommunityGuideQuests({owned("5", 0)}, std::nullopt);
  fx.answer("CommunityApi.updateCommunity", failure);
  reportCommunityGuideStep("5", CommunityGuideQuest::roleManage);
  // Just the first PATCH is compared, so further attempts at the same save do not fail the test.
  const auto failed = patchesAfterSave(1);
  ASSERT_FALSE(failed.empty());
  EXPECT_EQ(failed.front(), "5=2");
  // Polls, because the held record may reach its final value after the request has ended.
  EXPECT_TRUE(QTest::qWaitFor([&] { return heldSteps("5") == 0; }, 10000)) << "the held record keeps the old value";

  // The scripted failure has to go before the next report, and the log with it, or the old "5=2"
  // would be counted again.
  fx.clearScriptedAnswers();
  fx.clearLog();
  reportCommunityGuideStep("5", CommunityGuideQuest::inviteFriend);
  // The tree kept the unsaved step, and a save sends the whole value: 2 + 4 = 6.
  EXPECT_EQ(patchesAfterSave(1), std::vector<std::string>{"5=6"});
}

INSTANTIATE_TEST_SUITE_P(RefusedOrDropped, FailedGuideSaveTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ConnectionLost" : "Refused"; });

// Plays a reload over local progress and checks both the write-back and the tree.
TEST_F(CommunityGuideQuestsTest, AReloadNeverLosesAStepHeldHere) {
  struct Case {
    int64_t held, remote;
    std::vector<std::string> sent;
    int64_t tree;
  };
  // The sent value is the union when the reload lacks a held step: 3 | 1 = 3 and 3 | 4 = 7. In the
  // last two rows the reload already has all the steps, so no request is expected.
  const Case cases[] = {{3, 1, {"5=3"}, 3}, {3, 4, {"5=7"}, 7}, {1, 3, {}, 3}, {3, 3, {}, 3}};
  hold({owned("5", 0)});
  // Copies the held record and changes its steps alone, then waits until the update has gone
  // through.
  auto setHeld = [&](int64_t steps) {
    c.notifier(communityProvider({"5"})).updateCommunity([steps](const models::CommunityStruct& old) {
      auto next = old;
      next.onboardingSteps = steps;
      return next;
    });
    settle();
  };
  for (const auto& k : cases) {
    // Finished quests are not undone, so the 7 of the second row would otherwise still show in the
    // third.
    quest::QuestSystem::clear();
    setHeld(k.held);
    QuestUtils::initCommunityGuideQuests({owned("5", k.held)}, std::nullopt);
    // Lets any save started by building the tree finish first, so it cannot be mistaken for the
    // write-back.
    patchesAfterSave(0);
    setHeld(k.remote);  // what the reload stored
    fx.clearLog();
    // The second argument is the list from before the reload; without it the lost steps would not
    // be noticed.
    QuestUtils::initCommunityGuideQuests({owned("5", k.remote)}, QuestUtils::Communities{owned("5", k.held)});
    EXPECT_EQ(patchesAfterSave(k.sent.size()), k.sent) << k.held << " held, " << k.remote << " remote";
    EXPECT_EQ(exported(), (Values{{"5", k.tree}})) << k.held << " held, " << k.remote << " remote";
  }
}

}  // namespace
}  // namespace korvella::bl
