// Claim-role forms against the fake.
#include "data_access_layer/src/api/form_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

models::QuestionModel sampleQuestion() {
  models::QuestionModel q;
  q.id = "q1";
  q.title = "Role?";
  q.type = models::QuestionType::radio;
  q.maxSelectable = 1;
  q.answers = {{"Dev", models::QuestionType::radio, 0, models::QuestionItemModel::extForRoles({"r1"})},
               {"Ops", models::QuestionType::radio, 1, models::QuestionItemModel::extForRoles({"r2"})}};
  q.communityId = "300";
  return q;
}

Json sampleQuestionJson(bool onlyChosen) {
  Json answers =
      Json::array({Json{{"content", "Dev"}, {"type", "radio"}, {"sort", 0}, {"ext", "{\"role_ids\":[\"r1\"]}"}}});
  if (!onlyChosen)
    answers.push_back(Json{{"content", "Ops"}, {"type", "radio"}, {"sort", 1}, {"ext", "{\"role_ids\":[\"r2\"]}"}});
  return Json{{"id", "q1"},          {"title", "Role?"},   {"type", "radio"},      {"sort", 0},
              {"max_selectable", 1}, {"answers", answers}, {"community_id", "300"}};
}

std::vector<ApiCase> formCases() {
  return {
      {"FormApiApi.getFormItems",
       "questions with their answers' roles",
       okWith(Json{{"list", Json::array({sampleQuestionJson(false)})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         FormApiApi api(fx.main());
         auto r = co_await api.getFormItems("role", std::string("300"));
         const auto& q = r.data->list.at(0);
         EXPECT_EQ(q, sampleQuestion());
         EXPECT_EQ(q.answers.at(1).roleIds(), std::vector<std::string>{"r2"});
       },
       {"GET", "/v2/form-items/role", {{"community_id", "300"}}}},
      {"FormApiApi.getFormItems",
       "no community: no query; no list: no questions",
       okWith(Json::object()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         FormApiApi api(fx.main());
         auto r = co_await api.getFormItems("role", std::nullopt);
         EXPECT_TRUE(r.data->list.empty());
       },
       {"GET", "/v2/form-items/role"}},
      {"FormApiApi.createFormItem",
       "one new question",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         FormApiApi api(fx.main());
         models::FormItemsCreateBody body{{sampleQuestion()}};
         co_await api.createFormItem("role", body);
       },
       {"POST", "/v1/form-items/role", {}, Json{{"items", Json::array({sampleQuestionJson(false)})}}}},
      {"FormApiApi.editFormItem",
       "an edited question",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         FormApiApi api(fx.main());
         models::FormItemsCreateBody body{{sampleQuestion()}};
         co_await api.editFormItem("role", body);
       },
       {"PUT", "/v1/form-items/role", {}, Json{{"items", Json::array({sampleQuestionJson(false)})}}}},
      {"FormApiApi.deleteFormItem",
       "a DELETE carrying its JSON body",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         FormApiApi api(fx.main());
         models::OperateFormItemBody body{{"q1"}, "300"};
         co_await api.deleteFormItem("role", body);
       },
       {"DELETE", "/v1/form-items/role", {}, Json{{"ids", Json::array({"q1"})}, {"community_id", "300"}}}},
      {"FormApiApi.sortFormItems",
       "ids in their new order",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         FormApiApi api(fx.main());
         models::OperateFormItemBody body{{"q2", "q1"}, "300"};
         co_await api.sortFormItems("role", body);
       },
       {"POST", "/v1/form-items/role/sort", {}, Json{{"ids", Json::array({"q2", "q1"})}, {"community_id", "300"}}}},
      {"FormApiApi.submitFormItems",
       "only the chosen answers go out",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         FormApiApi api(fx.main());
         models::QuestionModel answered = sampleQuestion();
         answered.answers = {answered.answers.at(0)};
         models::FormItemsCreateBody body{{answered}};
         co_await api.submitFormItems("role", body);
       },
       {"POST", "/v1/form-items/role/submit", {}, Json{{"items", Json::array({sampleQuestionJson(true)})}}}},
  };
}

const RegisterCases kFormCases("FormApiApi", formCases);

TEST_F(ApiTest, FormApiApiCases) {
  for (const auto& c : formCases()) runCase(fx, c);
}

TEST_F(ApiTest, FormListOfWrongShapeFails) {
  fx.answer("FormApiApi.getFormItems", okWith(Json{{"list", Json::array({1})}}));
  FormApiApi api(fx.main());
  EXPECT_TRUE(failure<RecordDecodeError>([&] { return api.getFormItems("role", std::nullopt); }));
}

TEST(FormRecords, QuestionDefaults) {
  const auto q = models::QuestionModel::fromJson(Json::object());
  EXPECT_EQ(q.type, models::QuestionType::unknown);
  EXPECT_EQ(q.toJson(),
            (Json{{"title", ""}, {"type", "unknown"}, {"sort", 0}, {"max_selectable", 0}, {"answers", Json::array()}}));
  EXPECT_TRUE(models::QuestionItemModel{}.roleIds().empty());
}

TEST(FormRecords, AnswerExtensionIsTheTextOfAnObject) {
  using models::QuestionItemModel;
  EXPECT_FALSE(QuestionItemModel::fromJson(Json{{"ext", ""}}).ext);
  EXPECT_FALSE(QuestionItemModel::fromJson(Json{{"ext", ""}}).toJson().contains("ext"));
  const auto granted = QuestionItemModel::fromJson(Json{{"ext", R"({"role_ids":["r1","r2"]})"}});
  EXPECT_EQ(granted.roleIds(), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(granted.toJson()["ext"], R"({"role_ids":["r1","r2"]})");
  for (const char* bad : {"not json", "[1]", "\"text\""})
    EXPECT_THROW(QuestionItemModel::fromJson(Json{{"ext", bad}}), RecordDecodeError) << bad;
}

TEST(FormRecords, CopyOtherTakesTheStoredFieldsAndDropsEmptyGrants) {
  models::QuestionModel mine;
  mine.title = "Mine";
  mine.selectAnswers = {{"Chosen", models::QuestionType::radio, 0, std::nullopt}};
  const auto other = models::QuestionModel::fromJson(Json{
      {"id", "q1"},
      {"title", "Theirs"},
      {"type", "checkbox"},
      {"sort", 2},
      {"max_selectable", 2},
      {"community_id", "c1"},
      {"answers", Json::array({{{"content", "A"}, {"type", "checkbox"}, {"ext", R"({"role_ids":[]})"}},
                               {{"content", "B"}, {"type", "checkbox"}, {"sort", 1}, {"ext", R"({"role_ids":["r"]})"}},
                               {{"content", "C"}, {"ext", "{}"}}})}});
  const auto copy = mine.copyOther(other);
  EXPECT_EQ(copy.id, "q1");
  EXPECT_EQ(copy.title, "Theirs");
  EXPECT_EQ(copy.maxSelectable, 2);
  EXPECT_EQ(copy.communityId, "c1");
  ASSERT_EQ(copy.selectAnswers.size(), 1u);
  EXPECT_EQ(copy.selectAnswers[0].content, "Chosen");
  ASSERT_EQ(copy.answers.size(), 3u);
  EXPECT_FALSE(copy.answers[0].ext);
  EXPECT_FALSE(copy.answers[0].toJson().contains("ext"));
  EXPECT_EQ(copy.answers[1].roleIds(), std::vector<std::string>{"r"});
  EXPECT_EQ(copy.answers[1].sort, 1);
  EXPECT_FALSE(copy.answers[2].ext);
}

}  // namespace
}  // namespace korvella::api::testing
