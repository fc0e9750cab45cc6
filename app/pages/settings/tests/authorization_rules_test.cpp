// The detail view's rules: which policy addresses open, the permission lines and the date.
#include <gtest/gtest.h>

#include "app/pages/settings/src/authorization_models.h"

namespace korvella::settings {
namespace {

// Feeds fixed inputs to the authorization and owned-app helpers and compares the verdict or exact
// text they return, with no window or service involved. The address table covers both usable and
// refused forms, and the last test separates a missing value from an empty or zero one. The tests
// share no state, so they can run in any order.
TEST(AuthorizationRules, OnlyWebAddressesWithAHostOpen) {
  const struct {
    const char* address;
    bool usable;
  } cases[] = {{"https://example.org/terms", true},
               {"http://example.org", true},
               {"ftp://example.org/terms", false},
               {"https://", false},
               {"https:///path", false},
               {"", false},
               {"example.org/terms", false},
               {"javascript:alert(1)", false}};
  for (const auto& c : cases) EXPECT_EQ(policyAddressUsable(QString::fromUtf8(c.address)), c.usable) << c.address;
}

TEST(AuthorizationRules, PermissionLinesFollowTheScopesOrder) {
  EXPECT_EQ(
      permissionLabels({"communities", "user.info", "commands"}),
      (QStringList{"Check the location of your server", "Access your username, avatar, and banner", "Create Command"}));
  // A scope without a label is dropped and leaves no blank line behind.
  EXPECT_EQ(permissionLabels({"unknown", "commands"}), QStringList{"Create Command"});
  EXPECT_TRUE(permissionLabels({}).isEmpty());
}

TEST(AuthorizationRules, TheDateIsTheLocalesShortMonthForm) {
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(1700000000000).toUTC();
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(1700000000000);
  // The instant is 22:13:20 UTC on 14 November 2023, so a zone two hours ahead already shows the
  // 15th; comparing the two dates picks the text for the machine's zone.
  EXPECT_EQ(authorizedOnText(local, QStringLiteral("en_US")),
            QStringLiteral("Authorized on ") +
                (local.date() == at.date() ? QStringLiteral("Nov 14, 2023") : QStringLiteral("Nov 15, 2023")));
}

TEST(OwnedAppRules, TheCommunityLineAndTheDescriptionFallback) {
  EXPECT_TRUE(ownedAppCommunities(std::nullopt).isEmpty());
  EXPECT_TRUE(ownedAppCommunities(0).isEmpty());
  EXPECT_EQ(ownedAppCommunities(1), "In 1 communities");
  EXPECT_EQ(ownedAppCommunities(3), "In 3 communities");
  // An empty description stays empty; only a missing one gets the fallback sentence.
  EXPECT_EQ(ownedAppDescription(std::string()), "");
  EXPECT_EQ(ownedAppDescription(std::nullopt), "At present, there is no relevant introduction for this application");
  EXPECT_EQ(ownedAppDescription(std::string("Answers")), "Answers");
}

}  // namespace
}  // namespace korvella::settings
