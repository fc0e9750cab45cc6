/*
 * Checks the name, review and banner rules with plain values, without a container, a router or
 * QML. Error texts are localized, so the tests look at whether they are empty or differ, never at
 * their wording.
 */
#include "app/pages/community/overview/overview_rules.h"

#include <gtest/gtest.h>

namespace korvella::app::community_overview {
namespace {

TEST(OverviewRules, NameErrorCountsUtf16Units) {
  EXPECT_FALSE(nameError("").isEmpty());
  EXPECT_TRUE(nameError(QString(200, 'a')).isEmpty());
  EXPECT_FALSE(nameError(QString(201, 'a')).isEmpty());
  // 100 characters outside the basic plane are 200 units: still fine; one more is over.
  QString wide;
  for (int i = 0; i < 100; ++i) wide += QString::fromUcs4(U"\U0001F600", 1);
  EXPECT_TRUE(nameError(wide).isEmpty());
  EXPECT_FALSE(nameError(wide + "a").isEmpty());
  // The two errors must be told apart, not merely be present.
  EXPECT_NE(nameError(""), nameError(QString(201, 'a')));
}

TEST(OverviewRules, ReviewAskedOnlyForANewNameOfAVerifiedCommunity) {
  struct Case {
    bool verified;
    QVariantMap patch;
    std::optional<std::string> current;
    bool asks;
  };
  // Each row changes one condition of the first, which asks.
  const Case cases[] = {
      {true, {{"name", "New"}}, "Old", true},
      {true, {{"name", "Old"}}, "Old", false},  // typed back to the current name
      {true, {{"description", "x"}}, "Old", false},
      {false, {{"name", "New"}}, "Old", false},
      {true, {{"name", "New"}}, std::nullopt, true},
  };
  // The patch's keys are printed on failure to help find the row.
  for (const auto& c : cases) EXPECT_EQ(needsNameReview(c.verified, c.patch, c.current), c.asks) << c.patch.keys().join(",").toStdString();
}

TEST(OverviewRules, BannerMovesOnlyTheCustomBit) {
  EXPECT_EQ(bannerFlags(0x44, false), 0x40);
  EXPECT_EQ(bannerFlags(0x40, true), 0x44);
  // Starts with many other bits set, to show that they all survive.
  EXPECT_EQ(bannerFlags(0x1f3, true), 0x1f7);
  EXPECT_EQ(bannerPatch(0x44, 0x40, {}), (QVariantMap{{"flags", qint64(0x40)}}));
  EXPECT_EQ(bannerPatch(0x40, 0x40, "/tmp/b.png"), (QVariantMap{{"banner_image", "/tmp/b.png"}}));
  // Nothing moved and nothing picked must give an empty patch.
  EXPECT_TRUE(bannerPatch(0x40, 0x40, {}).isEmpty());
}

}  // namespace
}  // namespace korvella::app::community_overview
