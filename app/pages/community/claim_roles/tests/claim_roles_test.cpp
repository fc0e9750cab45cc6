// Claiming roles: the decisions in tables, then the settings page, editor, ordering, answer form and role picker
// against the loopback service, user 42's real database and the real community and role state.
#include "app/pages/community/claim_roles/claim_roles.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::app::claim_roles {
namespace {

using fake::Json;
using models::QuestionModel;
using models::QuestionType;

// Builds a role in community c1. The shared helper takes no name, so the name is written through
// the const cast before the role is handed out. Passing the type everyone with the community's own
// id gives the @everyone role, as the fixture does.
models::RolePtr namedRole(const std::string& id, const std::string& name, int64_t position,
                          models::CommunityRoleType type = models::CommunityRoleType::normal) {
  auto r = std::const_pointer_cast<models::RoleStruct>(bl::testing::role("c1", id, 0, position, type));
  r->name = name;
  return r;
}

// Builds a question of c1 with the three answers "<id> answer 0" to "<id> answer 2", each granting
// role r1 and repeating the question's type. The output depends only on the arguments, so tests
// also call it again to work out the JSON they expect: changing the texts or the role here changes
// both sides at once.
QuestionModel question(const std::string& id, QuestionType type, int64_t sort) {
  QuestionModel q;
  q.id = id;
  q.title = "title " + id;
  q.type = type;
  q.sort = sort;
  q.communityId = "c1";
  for (int i = 0; i < 3; ++i) {
    models::QuestionItemModel a;
    a.content = id + " answer " + std::to_string(i);
    a.type = type;
    a.sort = i;
    a.ext = models::QuestionItemModel::extForRoles({"r1"});
    q.answers.push_back(a);
  }
  return q;
}

// ---- decisions ----

TEST(ClaimRoleRules, SavingAQuestion) {
  // Stands in for the role lookup: r1 and r2 exist, and any other id counts as a deleted role.
  const auto resolves = [](const std::string& id) { return id == "r1" || id == "r2"; };
  // The type and sort are set here because the checked question must take both from the base,
  // while the title and options come from the edit.
  QuestionModel base;
  base.type = QuestionType::radio;
  base.sort = 4;
  struct Case {
    const char* what;
    std::string title;
    std::vector<EditedOption> options;
    SaveProblem problem;
  };
  // Each row breaks one thing and keeps the rest valid, so the reported problem can have one
  // cause. In the row with the deleted role, the first option is complete and the question is
  // still refused: one bad option is enough.
  const Case cases[] = {
      {"a blank title", "   ", {{"yes", {"r1"}}}, SaveProblem::emptyTitle},
      {"no options", "Q", {}, SaveProblem::unrefined},
      {"a new question's empty option", "Q", {{}}, SaveProblem::unrefined},
      {"an option of blanks", "Q", {{"  ", {"r1"}}}, SaveProblem::unrefined},
      {"an option whose roles are all gone", "Q", {{"yes", {"r1"}}, {"no", {"gone"}}}, SaveProblem::unrefined},
      {"every option with text and a role", "Q", {{"yes", {"r1"}}}, SaveProblem::none},
  };
  for (const auto& c : cases) EXPECT_EQ(checkQuestion(base, c.title, c.options, resolves).problem, c.problem) << c.what;

  const SaveCheck ok = checkQuestion(base, "  Who are you? ", {{" I draw ", {"gone", "r2", "r1"}}, {"I help", {"r1"}}}, resolves);
  ASSERT_EQ(ok.problem, SaveProblem::none);
  EXPECT_EQ(ok.question.title, "Who are you?");
  EXPECT_EQ(ok.question.sort, 4);
  ASSERT_EQ(ok.question.answers.size(), 2u);
  EXPECT_EQ(ok.question.answers[0].content, " I draw ") << "options go as typed";
  EXPECT_EQ(ok.question.answers[0].roleIds(), (std::vector<std::string>{"r2", "r1"})) << "only roles that resolve";
  // An answer's sort is its position in the option list, so the second one gets 1.
  EXPECT_EQ(ok.question.answers[1].sort, 1);
  EXPECT_EQ(ok.question.answers[1].type, QuestionType::radio);
}

// Follows one vector through a series of toggles with a limit of 2. The return value tells whether
// the tick changed: {2}, then {0, 2}, then a refused 1 that leaves the vector as it was, then {0}
// after unticking 2, and finally room for 1.
TEST(ClaimRoleRules, TicksOfAMultipleChoiceAnswer) {
  std::vector<int> ticked;
  EXPECT_TRUE(toggleTick(ticked, 2, 2));
  EXPECT_TRUE(toggleTick(ticked, 0, 2));
  EXPECT_EQ(ticked, (std::vector<int>{0, 2})) << "ascending whatever the tick order";
  EXPECT_FALSE(toggleTick(ticked, 1, 2)) << "a third past the limit of 2";
  EXPECT_EQ(ticked, (std::vector<int>{0, 2}));
  EXPECT_TRUE(toggleTick(ticked, 2, 2));
  EXPECT_TRUE(toggleTick(ticked, 1, 2)) << "unticking one allows another";
  std::vector<int> any;
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(toggleTick(any, i, 0)) << "0 is no limit";
  // A maximum above the option count is cut down to it, so 5 with 3 options becomes 3. Zero passes
  // through unchanged, because it means no limit rather than a small number.
  EXPECT_EQ(clampedMaxSelectable(5, 3), 3);
  EXPECT_EQ(clampedMaxSelectable(0, 3), 0);
}

TEST(ClaimRoleRules, FieldNamesOrderingAndTheSwitch) {
  // The index is zero-based and may have several digits. A name with the wrong prefix or without a
  // number gives nullopt, which keeps it distinct from the valid index 0.
  EXPECT_EQ(questionIndex(QStringLiteral("question_11")), std::optional<size_t>(11));
  EXPECT_EQ(questionIndex(QStringLiteral("question_0")), std::optional<size_t>(0));
  EXPECT_EQ(questionIndex(QStringLiteral("question_x")), std::nullopt);
  EXPECT_EQ(questionIndex(QStringLiteral("maxSelectable")), std::nullopt);

  std::vector<QuestionModel> list{question("q1", QuestionType::radio, 0), question("q2", QuestionType::radio, 1),
                                  question("q3", QuestionType::radio, 2)};
  EXPECT_FALSE(moveQuestion(list, 1, 1)) << "dropped back at its own place";
  // The target is the place the item has after the move: q1 goes from 0 to 2, and q2 and q3 each
  // shift up by one.
  EXPECT_TRUE(moveQuestion(list, 0, 2));
  EXPECT_EQ(orderedIds(list), (std::vector<std::string>{"q2", "q3", "q1"}));
  // A question without an id cannot be named in an order request, so it is left out of the ids
  // instead of being sent as an empty string.
  list[0].id.reset();
  EXPECT_EQ(orderedIds(list), (std::vector<std::string>{"q3", "q1"}));

  // Takes milliseconds and gives whole seconds, cutting the fraction off: the trailing 999 ms do
  // not round up. Switching off is sent as 0, whatever the time.
  EXPECT_EQ(claimRoleValue(true, 1'767'225'600'999), 1'767'225'600);
  EXPECT_EQ(claimRoleValue(false, 1'767'225'600'999), 0);

  auto unknown = question("u", QuestionType::unknown, 0);
  // The input is deliberately out of order: b has sort 5 and a has sort 1, so a must come first.
  // The question of unknown type is dropped.
  const auto listed = listedQuestions({question("b", QuestionType::checkbox, 5), unknown, question("a", QuestionType::radio, 1)});
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].id, "a");

  // The last argument is optional because the claimed state may not be known yet. An absent value
  // counts as not claimed, so the banner shows for nullopt just as for false.
  EXPECT_TRUE(bannerShown(false, true, std::nullopt));
  EXPECT_TRUE(bannerShown(false, true, false));
  EXPECT_FALSE(bannerShown(false, true, true)) << "claimed";
  EXPECT_FALSE(bannerShown(true, true, std::nullopt)) << "a visitor";
  EXPECT_FALSE(bannerShown(false, false, std::nullopt));
}

// The bot has the highest position, 4, so it would lead the list if bots were not filtered out.
// What remains is m at 3, then h at 2.
TEST(ClaimRoleRules, OfferedAndSearchedRoles) {
  bl::RolesMap roles;
  roles.put(namedRole("c1", "@everyone", 0, models::CommunityRoleType::everyone));
  roles.put(namedRole("m", "moderators", 3));
  roles.put(namedRole("b", "Dice bot", 4, models::CommunityRoleType::bot));
  roles.put(namedRole("h", "helpers", 2));
  const auto offered = offeredRoles(roles, "c1");
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0]->roleId, "m") << "highest first, no bot, no everyone";
  // The search ignores outer blanks and letter case, so " MOD " finds "moderators". An empty
  // search leaves the list whole.
  EXPECT_EQ(filterRoles(offered, QStringLiteral(" MOD ")).size(), 1u);
  EXPECT_TRUE(filterRoles(offered, QStringLiteral("zzz")).empty());
  EXPECT_EQ(filterRoles(offered, QString()).size(), 2u);
}

// ---- against the service ----

class ClaimRolesTest : public bl::testing::CommunityStateTest {
 protected:
  // Prepares a community owned by user 42 with two offerable roles, r1 above r2. The toast hook is
  // global, so it is replaced with one that records "style:text" in shown for the tests to
  // compare. Service state and preloaded data are filled in before the providers are listened to,
  // so that they start from this data.
  void SetUp() override {
    CommunityStateTest::SetUp();
    claimRoleToast() = [this](const QString& style, const QString& text) { shown.push_back(style + ":" + text); };
    fx.state.communities["c1"] = Json{{"community_id", "c1"}, {"name", "C1"}, {"owner_id", "42"}};
    db::Preloader::communities = {bl::testing::community("c1", "42")};
    db::Preloader::roles = {namedRole("c1", "@everyone", 0, models::CommunityRoleType::everyone),
                            namedRole("r1", "moderators", 2), namedRole("r2", "helpers", 1)};
    watching.push_back(c.listen(bl::communitiesProvider, [](auto*, auto&) {}));
    watching.push_back(c.listen(bl::rolesProvider, [](auto*, auto&) {}));
    settle();
  }
  // The recording hook captures this fixture, so it must be cleared before the fixture goes away;
  // otherwise a later toast would write into a destroyed object.
  void TearDown() override {
    claimRoleToast() = {};
    CommunityStateTest::TearDown();
  }
  template <class Done>
  static void until(Done done) {
    // Keeps the event loop running while it waits, so signals and replies can arrive, for at most
    // 10 seconds. A timeout is recorded as a failure but does not stop the test, so the checks
    // after it still run.
    EXPECT_TRUE(QTest::qWaitFor(done, 10000));
  }
  // Stores count known questions followed by the unknown ones, with ids from q1 and sorts from 0.
  // Types alternate: even indexes are radio and odd ones checkbox, so q1 is single choice and q2
  // multiple. For example, (10, 1) gives q1 to q10 plus q11 of unknown type. Tests rely on this
  // parity to pick between choose and toggle.
  void seedQuestions(int count, int unknown = 0) {
    Json list = Json::array();
    for (int i = 0; i < count + unknown; ++i) {
      Json q = question("q" + std::to_string(i + 1), i < count ? (i % 2 ? QuestionType::checkbox : QuestionType::radio)
                                                               : QuestionType::unknown, i).toJson();
      list.push_back(q);
    }
    fx.state.tables["formItems"]["c1"] = list;
  }
  // Returns the JSON bodies of requests matching both method and exact path, in the order they
  // were logged. Index 0 is thus the earliest since the log was last cleared, and back() the
  // latest.
  std::vector<Json> bodies(const QString& method, const QString& path) const {
    std::vector<Json> out;
    for (const auto& l : fx.log())
      if (l.request.method == method && l.request.path == path) out.push_back(l.request.json());
    return out;
  }
  std::vector<QString> shown;
};

TEST_F(ClaimRolesTest, TheSettingsListCountsKnownQuestionsAndTheSwitchSendsTheServiceTime) {
  seedQuestions(0);
  ClaimRolesSettingModel m;
  m.setCommunityId(QStringLiteral("c1"));
  until([&] { return m.status() == "noMore"; });
  EXPECT_TRUE(m.canAdd());
  EXPECT_FALSE(m.canSort());
  // With no questions stored, the switch must warn and stay local: the empty PATCH list below
  // shows that nothing was sent.
  m.toggleSwitch();
  EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("warning:Please set the question first")}));
  EXPECT_TRUE(bodies("PATCH", "/v1/communities/c1").empty());

  // Eleven are stored, but one has an unknown type, so the count lands exactly on the limit of
  // ten. Counting the unknown one would show 11.
  seedQuestions(10, 1);
  m.reload();
  until([&] { return m.status() == "hasMore"; });
  EXPECT_EQ(m.count(), 10) << "the unknown question is neither listed nor counted";
  EXPECT_FALSE(m.canAdd()) << "10 of 10";
  EXPECT_TRUE(m.canSort());
  EXPECT_EQ(m.questions()[1].toMap()["heading"].toString(), QStringLiteral("question-2（Multiple choice）"));

  // A device clock a day behind the service's: the service's time is sent.
  models::SystemTime::instance().updateServerTime(1'900'000'000);
  m.toggleSwitch();
  until([&] { return m.switchOn(); });
  ASSERT_EQ(bodies("PATCH", "/v1/communities/c1").size(), 1u);
  const int64_t sent = bodies("PATCH", "/v1/communities/c1")[0]["claim_role"].get<int64_t>();
  // The range of 60 seconds leaves room for the time that passes between setting the clock and
  // sending the value.
  EXPECT_GE(sent, 1'900'000'000);
  EXPECT_LT(sent, 1'900'000'060);
  m.toggleSwitch();
  until([&] { return !m.switchOn(); });
  EXPECT_EQ(bodies("PATCH", "/v1/communities/c1")[1], (Json{{"claim_role", 0}}));
}

TEST_F(ClaimRolesTest, AFailedLoadDisablesAddingAndEventsUpdateInPlaceOrReload) {
  // Makes the service refuse the first load. The list is then empty, yet adding stays disabled,
  // because the number of stored questions is not known after a failure.
  fx.state.tables["formSwitches"]["refuseGet"] = true;
  ClaimRolesSettingModel m;
  m.setCommunityId(QStringLiteral("c1"));
  until([&] { return m.status() == "fail"; });
  EXPECT_FALSE(m.canAdd());

  fx.state.tables["formSwitches"]["refuseGet"] = false;
  seedQuestions(3);
  fx.clearLog();
  auto edited = question("q2", QuestionType::checkbox, 1);
  edited.title = "changed in place";
  GlobalEventClaimRoleQuestion e;
  e.communityId = "c1";
  GlobalEvents::instance().fire(e);  // a creation or a new order: reloaded
  until([&] { return m.count() == 3; });
  // The same event now carries a question, which makes it an edit: the entry with the matching id
  // is replaced in the list.
  e.question = std::make_shared<const QuestionModel>(edited);
  // Clears the GET of the reload just before, so that the check for no further GET covers the edit
  // alone.
  fx.clearLog();
  GlobalEvents::instance().fire(e);
  until([&] { return m.questions()[1].toMap()["title"].toString() == QStringLiteral("changed in place"); });
  EXPECT_TRUE(bodies("GET", "/v2/form-items/role").empty()) << "no reload for an edit";
}

TEST_F(ClaimRolesTest, ADeletedQuestionLeavesTheListAndARefusalKeepsIt) {
  seedQuestions(2);
  ClaimRolesSettingModel m;
  m.setCommunityId(QStringLiteral("c1"));
  until([&] { return m.count() == 2; });
  fx.state.tables["formSwitches"]["refuseDelete"] = true;
  // Unlike the save calls in the editor and the sorter, a refused deletion surfaces as an
  // exception here. The row must still be there afterwards, so it may leave the list only once the
  // service has agreed.
  EXPECT_ANY_THROW(korvella::testing::await(m.deleteNow("q1")));
  EXPECT_EQ(m.count(), 2);
  fx.state.tables["formSwitches"]["refuseDelete"] = false;
  korvella::testing::await(m.deleteNow("q1"));
  EXPECT_EQ(m.count(), 1);
  EXPECT_EQ(bodies("DELETE", "/v1/form-items/role").back(), (Json{{"ids", {"q1"}}, {"community_id", "c1"}}));
}

TEST_F(ClaimRolesTest, TheEditorSendsANewQuestionOrAnEditAndRefusesIncompleteOnes) {
  int reloads = 0;
  [[maybe_unused]] auto sub = GlobalEvents::instance().listen<GlobalEventClaimRoleQuestion>(
      [&](const GlobalEventClaimRoleQuestion& e) { reloads += e.question ? 0 : 1; });
  ClaimRoleQuestionEditor editor;
  // Without a stored question the editor starts a new one with a single blank option. The 3 is the
  // sort it will be saved with, as the POST body below confirms.
  editor.open(QStringLiteral("c1"), std::nullopt, QuestionType::radio, 3);
  EXPECT_EQ(editor.optionCount(), 1);
  // Both the title and the option are still blank, yet the title's warning comes first. The second
  // attempt has a title, so the option is what stops it.
  EXPECT_FALSE(korvella::testing::await(editor.saveNow()));
  editor.setTitle(QStringLiteral("  Who are you?  "));
  EXPECT_FALSE(korvella::testing::await(editor.saveNow()));
  EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("warning:The title cannot be empty"),
                                         QStringLiteral("warning:Please refine the setting of the question")}));
  EXPECT_TRUE(bodies("POST", "/v1/form-items/role").empty());

  editor.setOptionContent(0, QStringLiteral("An artist"));
  editor.setOptionRoles(0, {QStringLiteral("r1")});
  QSignalSpy closed(&editor, &ClaimRoleQuestionEditor::closeRequested);
  EXPECT_TRUE(korvella::testing::await(editor.saveNow()));
  EXPECT_EQ(closed.count(), 1);
  until([&] { return reloads == 1; });
  EXPECT_EQ(shown.back(), QStringLiteral("success:Successfully saved"));
  ASSERT_EQ(bodies("POST", "/v1/form-items/role").size(), 1u);
  // Compares the whole body, so an extra field such as an id would fail too. The title arrives
  // trimmed, and ext is a string that itself contains JSON, not a nested object.
  EXPECT_EQ(bodies("POST", "/v1/form-items/role")[0],
            (Json{{"items",
                   {{{"title", "Who are you?"},
                     {"type", "radio"},
                     {"sort", 3},
                     {"max_selectable", 0},
                     {"answers", {{{"content", "An artist"}, {"type", "radio"}, {"sort", 0}, {"ext", "{\"role_ids\":[\"r1\"]}"}}}},
                     {"community_id", "c1"}}}}}));

  // Editing a stored question whose second option's role was deleted: the warning, then a PUT with its id.
  auto stored = question("q7", QuestionType::checkbox, 0);
  stored.maxSelectable = 3;
  // The fixture has no role "gone", so the second option resolves to no role at all and blocks the
  // save until it is deleted.
  stored.answers[1].ext = models::QuestionItemModel::extForRoles({"gone"});
  fx.state.tables["formItems"]["c1"] = Json::array({stored.toJson()});
  ClaimRoleQuestionEditor edit;
  edit.open(QStringLiteral("c1"), stored, QuestionType::unknown, 0);
  EXPECT_TRUE(edit.options()[1].toMap()["warning"].toBool());
  EXPECT_FALSE(korvella::testing::await(edit.saveNow()));
  edit.setMaxSelectable(2);
  EXPECT_FALSE(edit.unsaved()) << "the maximum alone is no unsaved change";
  // Deleting index 1 twice removes the second and then the former third option, since the list
  // closes up after the first call. The maximum of 2 still fits two options and falls to 1 when
  // one is left.
  edit.deleteOption(1);
  edit.deleteOption(1);
  EXPECT_EQ(edit.maxSelectable(), 1) << "never above the options left";
  EXPECT_TRUE(korvella::testing::await(edit.saveNow()));
  ASSERT_EQ(bodies("PUT", "/v1/form-items/role").size(), 1u);
  EXPECT_EQ(bodies("PUT", "/v1/form-items/role")[0]["items"][0]["id"], "q7");
  EXPECT_EQ(bodies("PUT", "/v1/form-items/role")[0]["items"][0]["max_selectable"], 1);
}

TEST_F(ClaimRolesTest, MovingTheFirstOfThreeToTheEndSavesTheNewOrder) {
  ClaimRolesSortModel sorter;
  sorter.open(QStringLiteral("c1"), {question("q1", QuestionType::radio, 0), question("q2", QuestionType::checkbox, 1),
                                     question("q3", QuestionType::radio, 2)});
  EXPECT_FALSE(korvella::testing::await(sorter.saveNow())) << "nothing moved";
  sorter.move(0, 2);
  EXPECT_TRUE(sorter.moved());
  // The heading's number comes from the position, not from the question: q1 stood first and now
  // reads question-3.
  EXPECT_EQ(sorter.questions()[2].toMap()["heading"].toString(), QStringLiteral("question-3（Single choice）"));
  fx.state.tables["formSwitches"]["refuseSort"] = true;
  EXPECT_FALSE(korvella::testing::await(sorter.saveNow()));
  EXPECT_TRUE(sorter.moved()) << "a refusal keeps the order";
  fx.state.tables["formSwitches"]["refuseSort"] = false;
  EXPECT_TRUE(korvella::testing::await(sorter.saveNow()));
  EXPECT_EQ(bodies("POST", "/v1/form-items/role/sort").back(),
            (Json{{"ids", {"q2", "q3", "q1"}}, {"community_id", "c1"}}));
}

TEST_F(ClaimRolesTest, TheAnswerFormSubmitsOnlyTheChosenAnswersAndARefusalKeepsThem) {
  seedQuestions(12);
  // Gives user 42 a membership without any roles, so the form starts from a member who has claimed
  // nothing.
  fx.state.members[fake::FakeState::memberKey("c1", "42")] = Json{{"user_id", "42"}, {"roles", Json::array()}};
  ClaimRoleAnswerForm form;
  form.setCommunityId(QStringLiteral("c1"));
  until([&] { return form.status() == "hasMore"; });
  ASSERT_EQ(form.list().size(), 12u);
  EXPECT_FALSE(form.canSubmitNow());
  // The ticks are made in the order 2, 0 to show that the selection is stored in option order.
  // Index 11 is odd, hence a multiple-choice question, which takes toggle.
  form.toggle(QStringLiteral("question_11"), 2);
  form.toggle(QStringLiteral("question_11"), 0);
  ASSERT_EQ(form.list()[11].selectAnswers.size(), 2u) << "question_11 is the twelfth";
  EXPECT_EQ(form.list()[11].selectAnswers[0].content, "q12 answer 0") << "in option order";
  // Answers the other eleven questions with option 1, using choose for single choice and toggle
  // for multiple choice. Only then is the form expected to be ready.
  for (int i = 0; i < 11; ++i) {
    const QString field = QStringLiteral("question_%1").arg(i);
    if (i % 2) form.toggle(field, 1); else form.choose(field, 1);
  }
  ASSERT_TRUE(form.canSubmitNow());

  fx.state.tables["formSwitches"]["refuseSubmit"] = true;
  EXPECT_FALSE(korvella::testing::await(form.submitNow()));
  EXPECT_EQ(form.list()[11].selectAnswers.size(), 2u) << "the answers stay";
  // A refused submission must not mark the role as claimed; comparing against true accepts both an
  // absent value and false.
  EXPECT_NE(c.read(bl::userCommunityPrefsProvider("c1")).claimedRole, std::optional<bool>(true));

  fx.state.tables["formSwitches"]["refuseSubmit"] = false;
  QSignalSpy submitted(&form, &ClaimRoleAnswerForm::submitted);
  EXPECT_TRUE(korvella::testing::await(form.submitNow()));
  EXPECT_EQ(submitted.count(), 1);
  EXPECT_EQ(c.read(bl::userCommunityPrefsProvider("c1")).claimedRole, std::optional<bool>(true));
  const Json body = bodies("POST", "/v1/form-items/role/submit").back();
  ASSERT_EQ(body["items"].size(), 12u);
  // The chosen answers are sent as complete answer objects, not as indexes. Option 1 was chosen
  // for q1, so its answers[1] is expected and the other two are absent.
  EXPECT_EQ(body["items"][0]["answers"], Json::array({question("q1", QuestionType::radio, 0).answers[1].toJson()}));
  EXPECT_EQ(body["items"][11]["answers"].size(), 2u);
  EXPECT_EQ(body["items"][11]["id"], "q12");
}

TEST_F(ClaimRolesTest, TheRolePickerKeepsATickThroughASearch) {
  RolePickerModel picker;
  QSignalSpy replaced(&picker, &RolePickerModel::selectionChanged);
  picker.setCommunityId(QStringLiteral("c1"));
  // Three roles are loaded, but @everyone is not offered, which leaves r1 in row 0 and r2 in row 1
  // by position.
  EXPECT_EQ(picker.count(), 2);
  picker.toggle(QStringLiteral("r2"));
  // The search hides the ticked r2. The selection must therefore be kept by role id and not by
  // row, or the tick would be lost or move to another role.
  picker.setSearch(QStringLiteral("MOD"));
  ASSERT_EQ(picker.count(), 1);
  picker.setSearch(QStringLiteral("nothing"));
  EXPECT_EQ(picker.emptyText(), QStringLiteral("No roles were found"));
  picker.setSearch(QString());
  EXPECT_TRUE(picker.data(picker.index(1), RolePickerModel::TickedRole).toBool());
  picker.toggle(QStringLiteral("r1"));
  picker.toggle(QStringLiteral("r1"));
  EXPECT_EQ(picker.selection(), QStringList{QStringLiteral("r2")});
  // The three toggles account for the count: r2 on, r1 on, r1 off. The four searches in between
  // must not signal a selection change.
  EXPECT_EQ(replaced.count(), 3) << "every tick replaces the selection";

  // A community with just @everyone and a bot has roles but none to offer, so the result is empty.
  db::Preloader::roles = {namedRole("c1", "@everyone", 0, models::CommunityRoleType::everyone),
                          namedRole("b", "bot", 3, models::CommunityRoleType::bot)};
  bl::RolesMap only;
  for (const auto& r : db::Preloader::roles) only.put(r);
  EXPECT_TRUE(offeredRoles(only, "c1").empty());
}

}  // namespace
}  // namespace korvella::app::claim_roles
