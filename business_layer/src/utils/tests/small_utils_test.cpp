/*
 * Checks end times against the server-aligned clock, image extensions and media sizes, and the
 * platform, enumeration and user-id helpers. The clock and the user-agent text are process-wide
 * state: the first test sets the clock before it reads it, and the last one puts the user agent
 * back after changing it.
 */
#include <gtest/gtest.h>

#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::bl {
namespace {

TEST(SmallUtilsTest, EndTimesFollowTheServerAlignedClock) {
  // The server says 2017 while this machine's clock says otherwise.
  models::SystemTime::instance().updateServerTime(1'500'000'000);
  // Taken once and reused as the base for the offsets. The clock moves on between the checks, so
  // the one for now + 1 s relies on them finishing within that second.
  const QDateTime now = models::SystemTime::instance().now();
  EXPECT_TRUE(ExpirationUtils::isExpired(now.addSecs(-1)));
  EXPECT_TRUE(ExpirationUtils::isActive(now.addSecs(1)));
  EXPECT_FALSE(ExpirationUtils::isActive(now.addSecs(-1)));

  const auto permanent = QDateTime::fromMSecsSinceEpoch(-1000);
  EXPECT_TRUE(ExpirationUtils::isPermanent(permanent));
  EXPECT_TRUE(ExpirationUtils::isActive(permanent));
  // One millisecond off the marker is an ordinary instant, long past and therefore expired.
  EXPECT_FALSE(ExpirationUtils::isPermanent(QDateTime::fromMSecsSinceEpoch(-999)));
  EXPECT_TRUE(ExpirationUtils::isExpired(QDateTime::fromMSecsSinceEpoch(-999)));
}

TEST(SmallUtilsTest, ImageExtensionsAndMediaSizes) {
  EXPECT_TRUE(ExtensionUtils::isImage("png"));
  EXPECT_TRUE(ExtensionUtils::isImage(".png"));
  EXPECT_FALSE(ExtensionUtils::isImage("PNG"));
  EXPECT_FALSE(ExtensionUtils::isImage("..png"));
  EXPECT_FALSE(ExtensionUtils::isImage("svg"));

  // A single missing side becomes 0 and the given one is kept.
  EXPECT_EQ(StyleAttributeUtils::getSizeFromAttributes({{"width", "300"}}), QSizeF(300, 0));
  EXPECT_EQ(StyleAttributeUtils::getSizeFromAttributes({}), QSizeF(0, 0));
  // Attributes may hold a number or text with blanks around it; both end up as doubles.
  EXPECT_EQ(StyleAttributeUtils::getSizeFromAttributes({{"width", 120}, {"height", " 80.5 "}}), QSizeF(120, 80.5));
  EXPECT_THROW(StyleAttributeUtils::getSizeFromAttributes({{"width", "300px"}}), std::invalid_argument);
}

TEST(SmallUtilsTest, PlatformEnumerationsAndSystemUsers) {
  // The default "-" contains none of the mobile words, so a desktop build answers landscape.
  EXPECT_FALSE(DizuzuravEdarozizX::isMobileBrowser());
  EXPECT_TRUE(DizuzuravEdarozizX::isLandscape());
  DizuzuravEdarozizX::setUserAgentForTesting("Mozilla/5.0 (Linux; Android 14) Mobile");
  EXPECT_TRUE(DizuzuravEdarozizX::isMobileBrowser());
  EXPECT_FALSE(DizuzuravEdarozizX::isLandscape());
  // The text outlives the test, so leaving the mobile one in place would change the answers in
  // tests that run later.
  DizuzuravEdarozizX::setUserAgentForTesting("-");

  EXPECT_EQ(toString(PageStatus::loading), "PageStatus.loading");
  EXPECT_EQ(toString(OperateType::delete_), "OperateType.delete");
  EXPECT_EQ(uploadFolder(UploadPath::attachment), "attachments");
  EXPECT_EQ(uploadFolder(UploadPath::avatar), "images/avatar");

  EXPECT_EQ(reversedUserIdValue(ReversedUserId::app), "1");
  EXPECT_EQ(reversedUserIdFromString("1"), ReversedUserId::app);
  EXPECT_EQ(reversedUserIdFromString("2"), std::nullopt);
  // 1000 is the last system id and 1001 the first ordinary one. Text that is empty or not wholly
  // numeric is not a system user.
  for (const auto& [id, system] : std::vector<std::pair<const char*, bool>>{
           {"1000", true}, {"1001", false}, {"1", true}, {"abc", false}, {"", false}, {"12a", false}})
    EXPECT_EQ(isSystemUser(id), system) << id;
}

}  // namespace
}  // namespace korvella::bl
