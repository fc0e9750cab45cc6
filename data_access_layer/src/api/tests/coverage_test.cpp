// Every operation of the covered clients must be exercised by its table.
#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

// Clients whose tables are complete; each new client is added here.
const QStringList kCoveredClients = {
    "AccountApi", "AuthApi", "OauthApi", "UserApi", "MessageApi", "DmApi", "CommunityApi", "InviteApi", "ChannelApi", "RoleApi",
    "CircleApi", "EventApi", "QuestionAnswerApi"};

TEST(OperationTable, HoldsEveryOperationOnce) {
  const auto& ops = fake::operations();
  EXPECT_EQ(ops.size(), 263u);
  QStringList ids;
  for (const auto& op : ops) ids << op.id();
  ids.removeDuplicates();
  EXPECT_EQ(ids.size(), qsizetype(ops.size()));
  EXPECT_EQ(fake::resolve(Host::main, "GET", "/v1/users/get_info_list")->id(), "AccountApi.getUserInfoList");
  EXPECT_EQ(fake::resolve(Host::main, "GET", "/v1/users/42")->id(), "AccountApi.getUserInfo");
  EXPECT_EQ(fake::resolve(Host::main, "GET", "/v1/oauth/authorize"), nullptr);  // open platform only
}

TEST(OperationTable, UnexercisedListsWhatNoRequestReached) {
  fake::Request r;
  r.method = "GET";
  r.path = "/v1/users/get_info_list";
  const std::vector<fake::LoggedRequest> log{{Host::main, r}, {Host::wallet, r}};
  const auto missing = fake::unexercised(log, {"AccountApi.getUserInfoList", "AccountApi.getUserInfoListWithAutoRetry",
                                               "AccountApi.getSelfInfo"});
  EXPECT_EQ(missing, QStringList{"AccountApi.getSelfInfo"});
  EXPECT_EQ(fake::unrouted(log).size(), 1u);  // the wallet host has no such route
}

TEST(Coverage, EveryOperationOfTheCoveredClientsIsExercised) {
  ApiFixture fx;
  ASSERT_TRUE(fx.started());
  const std::vector<fake::LoggedRequest> all = runCaseTables(fx);
  const QStringList missing = fake::unexercised(all, fake::operationIds(kCoveredClients));
  EXPECT_TRUE(missing.isEmpty()) << "never exercised: " << missing.join(", ").toStdString();
  EXPECT_TRUE(fake::unrouted(all).empty());
}

}  // namespace
}  // namespace korvella::api::testing
