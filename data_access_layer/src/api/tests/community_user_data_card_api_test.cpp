// Member data cards against the fake.
#include "data_access_layer/src/api/community_user_data_card_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

std::vector<ApiCase> dataCardCases() {
  return {
      {"CommunityUserDataCardApi.getCommunityUserDataCards",
       "both entries; cards read with their rank",
       okWith(Json{{"cards", Json::array({Json{{"app_id", "11"}, {"data", Json::object()}, {"rank", 2.7}}})}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityUserDataCardApi api(fx.main());
         auto r = co_await api.getCommunityUserDataCards(std::string("300"), std::string("5"));
         EXPECT_EQ(r.data->dataCards.at(0).providerAppId, "11");
         EXPECT_EQ(r.data->dataCards.at(0).displayOrder, 2);
       },
       {"GET", "/v1/users/cards", {{"community_id", "300"}, {"user_id", "5"}}}},
      {"CommunityUserDataCardApi.getCommunityUserDataCards",
       "a null entry is dropped",
       okWith(Json::object()),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityUserDataCardApi api(fx.main());
         auto r = co_await api.getCommunityUserDataCards(std::nullopt, std::string("5"));
         EXPECT_TRUE(r.data->dataCards.empty());
       },
       {"GET", "/v1/users/cards", {{"user_id", "5"}}}},
      {"CommunityUserDataCardApi.deleteCommunityUserDataCard",
       "DELETE with both query entries and no body",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityUserDataCardApi api(fx.main());
         co_await api.deleteCommunityUserDataCard("300", "11");
       },
       {"DELETE", "/v1/users/cards", {{"community_id", "300"}, {"app_id", "11"}}}},
      {"CommunityUserDataCardApi.reorderCommunityUserDataCards",
       "three cards ranked 1, 2, 3",
       okWith(nullptr),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommunityUserDataCardApi api(fx.main());
         models::ReorderCommunityUserDataCardsBody body{"300", {{"13", 1}, {"11", 2}, {"12", 3}}};
         co_await api.reorderCommunityUserDataCards(body);
       },
       {"PUT",
        "/v1/users/cards/rank",
        {},
        Json{{"community_id", "300"},
             {"sets", Json::array({Json{{"app_id", "13"}, {"rank", 1}}, Json{{"app_id", "11"}, {"rank", 2}},
                                   Json{{"app_id", "12"}, {"rank", 3}}})}}}},
  };
}

const RegisterCases kDataCardCases("CommunityUserDataCardApi", dataCardCases);

TEST_F(ApiTest, CommunityUserDataCardApiCases) {
  for (const auto& c : dataCardCases()) runCase(fx, c);
}

TEST_F(ApiTest, CommunityUserDataCardRefusalFails) {
  fx.answer("CommunityUserDataCardApi.deleteCommunityUserDataCard", fake::Answer::fail(1004, "no such card"));
  CommunityUserDataCardApi api(fx.main());
  auto error = failure<ServiceBusinessError>([&] { return api.deleteCommunityUserDataCard("300", "11"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "no such card");
}

}  // namespace
}  // namespace korvella::api::testing
