// Every operation of the service's table is exercised by some client's case
// table: the sticker, template, log, data-card, bot, report, wallet,
// settings, relation, contact and form clients by name, then the whole table.
#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

QStringList socialAndExtrasOperations() {
  QStringList ids =
      fake::operationIds({"CommunityUserDataCardApi", "BotApi", "ReportApi", "SecurityApi", "WalletApi", "CommonApi",
                          "ConfigTagApi", "StickerApi", "UserRelationApi", "ContactApi", "FormApiApi"});
  for (const char* op : {"getStickers", "updateStickers", "createSticker", "getCommunityPreviewTemplate",
                         "communityTemplates", "getOperationLogOperators", "getOperationLogs"})
    ids << QStringLiteral("CommunityApi.") + op;
  return ids;
}

QStringList everyOperation() {
  QStringList ids;
  for (const auto& op : fake::operations()) ids << op.id();
  return ids;
}

TEST(Coverage, EveryOperationOfTheServiceIsExercised) {
  ApiFixture fx;
  ASSERT_TRUE(fx.started());
  const std::vector<fake::LoggedRequest> all = runCaseTables(fx);
  const QStringList mine = socialAndExtrasOperations();
  EXPECT_EQ(mine.size(), 62);
  const QStringList missingMine = fake::unexercised(all, mine);
  EXPECT_TRUE(missingMine.isEmpty()) << "never exercised: " << missingMine.join(", ").toStdString();

  const QStringList every = everyOperation();
  EXPECT_EQ(every.size(), 263);
  const QStringList missing = fake::unexercised(all, every);
  EXPECT_TRUE(missing.isEmpty()) << missing.size() << " never exercised: " << missing.join(", ").toStdString();
  EXPECT_TRUE(fake::unrouted(all).empty());
}

}  // namespace
}  // namespace korvella::api::testing
