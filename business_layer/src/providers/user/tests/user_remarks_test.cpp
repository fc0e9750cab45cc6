// Remarks in the user's real boxes and on the loopback service.
#include <QtCore/QTemporaryDir>

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using Json = nlohmann::ordered_json;

class UserRemarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    // Both folders and the key store are set before openDatabase, which opens the boxes of user 42
    // with them.
    boxes::boxesSettings().documentsFolder = docs.path();
    boxes::boxesSettings().secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    run([] { return boxes::openDatabase("42"); });
    // Collects toast texts instead of showing them; a missing message is recorded as an empty
    // string.
    toastFunc() = [this](const std::optional<QString>& m) { toasts.push_back(m.value_or(QString())); };
  }
  void TearDown() override {
    // The lambda holds a pointer to this fixture and must not outlive it.
    toastFunc() = {};
    run([] { return boxes::Boxes::close(); });
    boxes::boxesSettings() = boxes::BoxesSettings{};
  }

  api::testing::ApiFixture fx;
  QTemporaryDir docs, keys;
  provider::Container c;
  std::vector<QString> toasts;
};

TEST_F(UserRemarksTest, FetchedRemarksReplaceTheBoxAndARefusedChangeKeepsThem) {
  // Written before the provider is first read, so its first state has to come from the box.
  run([] { return UserRemarkStorage::setUserRemark(models::UserRemarkStruct{"9", "old", std::nullopt}); });
  EXPECT_EQ(c.read(userRemarkProvider).at("9").remark, "old");

  // The answer leaves out "9", so a size of one proves replacement; a merge would give two.
  fx.answer("UserApi.getUserRemarks",
            fake::Answer::ok(Json::array({Json{{"user_id", "7"}, {"remark", "Ann"}, {"intro", "school"}}})));
  run([this] { return c.notifier(userRemarkProvider).fetchUserRemarks(); });
  const RemarkMap fetched = c.read(userRemarkProvider);
  EXPECT_EQ(fetched.size(), 1u);
  EXPECT_EQ(UserRemarkStorage::getAllRemark(), fetched);

  // The refusal reaches both the toast and the caller, while the provider keeps the fetched
  // remarks.
  fx.answer("UserApi.modifyUserRemark", fake::Answer::fail(1020, "too long"));
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>([this] {
    return c.notifier(userRemarkProvider).userUpdateUserRemark(models::UserRemarkStruct{"7", "x", std::nullopt});
  }));
  EXPECT_EQ(toasts, (std::vector<QString>{"too long"}));
  EXPECT_EQ(c.read(userRemarkProvider), fetched);
}

}  // namespace
}  // namespace korvella::bl
