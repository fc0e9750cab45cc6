// The wizard's steps as a table of moves, and creating a community over the loopback service with user 42's store:
// the body sent, the list and the guide afterwards, a refusal and a second press.
#include <QtTest/QSignalSpy>

#include "app/pages/create_community/src/community_template_model.h"
#include "app/pages/create_community/src/create_community_model.h"
#include "app/pages/create_community/src/create_community_wizard.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/quest/quest_utils.h"
#include "quest_system/src/quest_system.h"

namespace korvella::pages {
namespace {

using W = CreateCommunityWizardModel;

// Each row runs its moves on a fresh wizard and checks the whole result: step, list of opened
// pages, chosen template id, height and page index. The Game rows show how a row's pair of ids is
// used: size 0 takes the first id ("2"), while size 1 and the skip (2) both take the second ("7").
TEST(CreateCommunityWizard, MovesHandOnTheChosenIdsAndSetTheHeight) {
  struct Case {
    const char* label;
    // Takes the wizard by reference, so the calls change the instance that is checked afterwards.
    // The commas in the table's lambdas run the moves from left to right.
    std::function<void(W&)> moves;
    int step;
    // The pages opened so far, in order. After going back this list can be longer than the current
    // step needs.
    QStringList pages;
    // Stays empty until a size is chosen; selecting a row alone sets no template id.
    QString templateId;
    int height;
  };
  // Two rows carry the less obvious rules. "join after the size step" expects the join page to
  // replace "size" in the list instead of following it. "back and another row" expects the
  // "create" page and the id "2" from the first pass to stay until a new size is chosen, although
  // the step is the size selection again.
  const Case cases[] = {
      {"start", [](W&) {}, W::templateSelection, {"template"}, "", 590},
      {"Game", [](W& w) { w.selectTemplate(1); }, W::communitySizeSelection, {"template", "size"}, "", 404},
      {"Game + Club",
       [](W& w) { w.selectTemplate(1), w.chooseSize(0); },
       W::createYourOwnCommunity,
       {"template", "size", "create"},
       "2",
       492},
      {"Game + Friend",
       [](W& w) { w.selectTemplate(1), w.chooseSize(1); },
       W::createYourOwnCommunity,
       {"template", "size", "create"},
       "7",
       492},
      {"Game + skip",
       [](W& w) { w.selectTemplate(1), w.chooseSize(2); },
       W::createYourOwnCommunity,
       {"template", "size", "create"},
       "7",
       492},
      {"Create My Own + Club",
       [](W& w) { w.selectTemplate(0), w.chooseSize(0); },
       W::createYourOwnCommunity,
       {"template", "size", "create"},
       "1",
       492},
      {"join after the size step",
       [](W& w) { w.selectTemplate(2), w.back(), w.joinCommunityStep(); },
       W::joinCommunity,
       {"template", "join"},
       "",
       386},
      {"back and another row",
       [](W& w) { w.selectTemplate(1), w.chooseSize(0), w.back(), w.back(), w.selectTemplate(4); },
       W::communitySizeSelection,
       {"template", "size", "create"},
       "2",
       404},
      {"created",
       [](W& w) { w.selectTemplate(3), w.chooseSize(1), w.created("77", "78"); },
       W::invite,
       {"template", "size", "create", "invite"},
       "9",
       700},
      {"no way back from the invitation",
       [](W& w) { w.selectTemplate(3), w.chooseSize(1), w.created("77", "78"), w.back(); },
       W::invite,
       {"template", "size", "create", "invite"},
       "9",
       700},
  };
  for (const auto& k : cases) {
    W w;
    k.moves(w);
    EXPECT_EQ(w.step(), k.step) << k.label;
    EXPECT_EQ(w.pages(), k.pages) << k.label;
    EXPECT_EQ(w.templateId(), k.templateId) << k.label;
    EXPECT_EQ(w.stepHeight(), k.height) << k.label;
    // The index follows the step, not the length of the list: after "back and another row" there
    // are three pages but the index is 1. Size and join share place 1 because one takes the
    // other's place in the list.
    const int place = k.step == W::invite                   ? 3
                      : k.step == W::createYourOwnCommunity ? 2
                      : k.step == W::templateSelection      ? 0
                                                            : 1;
    EXPECT_EQ(w.pageIndex(), place) << k.label;
  }
  // A second selection has to replace both ids of the first one, or the size step would create the
  // community from the row left behind. Row 1 must give "2" and "7" here, the same ids the Game
  // rows above end with.
  W again;
  again.selectTemplate(4);
  again.back();
  again.selectTemplate(1);
  EXPECT_EQ(again.firstId(), "2");
  EXPECT_EQ(again.secondId(), "7") << "the new row's pair";
}

// Checks order, category flag and icon together on six channels. Both entries of type 5 move to
// the front, each placed before the earlier one, so 3 and then 5 come out as c5, c3; the others
// keep their input order behind them.
TEST(CommunityTemplate, CirclesGoFirstAndCategoriesHaveNoParent) {
  // The name is "c" plus the id, so the expected order below can be read back to the input.
  auto channel = [](std::string id, std::optional<std::string> parent, std::optional<int64_t> type) {
    models::ChannelTemplateResult c;
    c.id = id;
    c.parentId = std::move(parent);
    c.name = "c" + id;
    c.type = type;
    return c;
  };
  const auto entries =
      templateEntries({channel("1", std::nullopt, 127), channel("2", "1", std::nullopt), channel("3", "", 5),
                       channel("4", "1", 1), channel("5", "", 5), channel("6", "1", 13)});
  std::vector<QString> names;
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<QString>{"c5", "c3", "c1", "c2", "c4", "c6"})) << "circles in reverse at the front";
  // A category is recognised by its parent, absent or empty alike: entry 0 is c5 with an empty
  // parent, entry 2 is c1 with none, and entry 3 is c2, which sits under "1".
  EXPECT_TRUE(entries[0].category) << "an empty parent is a category header";
  EXPECT_TRUE(entries[2].category);
  EXPECT_FALSE(entries[3].category);
  EXPECT_EQ(entries[3].icon, templateChannelIcon(0)) << "no type draws as text";
  EXPECT_NE(entries[4].icon, entries[3].icon) << "voice";
  EXPECT_NE(entries[5].icon, entries[3].icon) << "link";
}

// Adds to the community state fixture what creation touches besides the service: the list provider
// is kept listened to, the quest tree starts empty, and success toasts are collected instead of
// shown.
class CreateCommunityTest : public bl::testing::CommunityStateTest {
 protected:
  // The base runs first because the container and the service used below come from it.
  void SetUp() override {
    CommunityStateTest::SetUp();
    quest::QuestSystem::clear();
    // The callback is empty on purpose: only the live subscription matters, and the tests read the
    // state themselves.
    keep = c.listen(bl::communitiesProvider, [](const bl::CommunitiesMap*, const bl::CommunitiesMap&) {});
    settle();
    // The port is shared by the whole process and this lambda holds the fixture's address, so
    // TearDown has to empty it before the fixture goes.
    utils::signInPorts().toast = [this](utils::SignInToast, const QString& text) { shown.push_back(text); };
  }
  // Undoes SetUp in reverse: the toast port and the subscription are released while the base's
  // container still exists.
  void TearDown() override {
    utils::signInPorts().toast = {};
    keep = {};
    quest::QuestSystem::clear();
    CommunityStateTest::TearDown();
  }
  // The bodies of the creation requests in the order they were sent. Its size tells how many
  // presses reached the service.
  std::vector<fake::Json> creates() {
    std::vector<fake::Json> out;
    for (const auto& r : fx.log())
      if (r.request.method == "POST" && r.request.path == "/v1/communities") out.push_back(r.request.json());
    return out;
  }
  // Ends the listening when it is assigned an empty value or destroyed, so it must last as long as
  // the test.
  provider::Subscription keep;
  std::vector<QString> shown;
};

TEST_F(CreateCommunityTest, AnUntouchedFormCreatesTheUsersCommunityAndStartsItsGuide) {
  CreateCommunityModel model;
  model.setProperty("templateId", "2");
  QSignalSpy created(&model, &CreateCommunityModel::created);
  model.create(model.defaultName(), QVariant());
  // Both calls run before the event loop gets a turn, so the first creation cannot have finished
  // when the second arrives.
  model.create(model.defaultName(), QVariant());  // a second press while it runs
  ASSERT_TRUE(created.wait(10000));
  settle();
  const auto sent = creates();
  ASSERT_EQ(sent.size(), 1u) << "the second press did nothing";
  // The invalid QVariant given as the icon is sent as an empty string, not as null or a missing
  // key.
  EXPECT_EQ(sent[0], (fake::Json{{"name", model.defaultName().toStdString()}, {"icon", ""}, {"template_id", "2"}}));
  EXPECT_TRUE(model.defaultName().endsWith("'s Community")) << model.defaultName().toStdString();
  // The first argument of the signal is the new community's id, which the list and the guide are
  // looked up by.
  const std::string id = created[0][0].toString().toStdString();
  EXPECT_TRUE(c.read(bl::communitiesProvider).find(id)) << "the list holds it";
  EXPECT_TRUE(bl::QuestUtils::guideOf(id)) << "its guide was added";
  EXPECT_EQ(shown, std::vector<QString>{"Community creation successful"});
  EXPECT_FALSE(model.busy());
}

TEST_F(CreateCommunityTest, NoTemplateIsSentAsNullAndARefusalKeepsTheFormWithoutAGuide) {
  CreateCommunityModel model;
  QSignalSpy created(&model, &CreateCommunityModel::created);
  QSignalSpy busy(&model, &CreateCommunityModel::busyChanged);
  model.create("", QVariant());  // the fake refuses an empty name
  // A refusal never emits created, so the end is recognised by the second busyChanged: one when
  // the request starts and one when it ends.
  ASSERT_TRUE(QTest::qWaitFor([&] { return busy.count() == 2; }, 10000));
  const auto sent = creates();
  ASSERT_EQ(sent.size(), 1u);
  // With no templateId property set, the key is still sent, with null as its value.
  EXPECT_TRUE(sent[0].at("template_id").is_null());
  EXPECT_EQ(sent[0].at("name"), "");
  EXPECT_EQ(created.count(), 0);
  EXPECT_TRUE(quest::QuestSystem::root().containers().empty()) << "no guide for a refused creation";
  EXPECT_EQ(shown.size(), 0u) << "the service's message is the list's toast, not a success";
}

}  // namespace
}  // namespace korvella::pages
