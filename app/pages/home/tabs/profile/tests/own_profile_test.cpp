// The own profile header's and avatar page's rules.
#include <gtest/gtest.h>

#include "app/pages/home/tabs/profile/src/own_profile.h"

namespace korvella::home::profile {
namespace {

// The fallback order is picture, colour, token. The bot flag matters only in the last step, as the
// first row shows with a bot that has a picture.
TEST(OwnProfileRules, BannerFillFallsBackFromPictureToColourToToken) {
  const Color teal{0xFF008080u};
  const struct {
    std::optional<std::string> image;
    std::optional<Color> color;
    bool bot;
    QVariantMap fill;
  } cases[] = {{"https://cdn/b.png", teal, true, {{"image", "https://cdn/b.png"}}},
               // An empty picture text counts as none.
               {"", teal, false, {{"color", "#ff008080"}}},
               {std::nullopt, std::nullopt, true, {{"token", "blueQuaternary"}}},
               {"", std::nullopt, false, {{"token", "primary03"}}}};
  for (const auto& c : cases) EXPECT_EQ(mineBannerFill(c.image, c.color, c.bot), c.fill) << c.image.value_or("-");
}

TEST(OwnProfileRules, OnlyTheOwnerGetsTheEditButton) {
  EXPECT_TRUE(showsEditButton("42", "42"));
  EXPECT_FALSE(showsEditButton("7", "42"));
  // Two empty ids are equal, yet an unknown user must not count as the owner.
  EXPECT_FALSE(showsEditButton("", ""));
}

// The shorter side, clamped: 1200x900 gives 900, cut to 480, and 60x900 gives 60, raised to 120.
TEST(OwnProfileRules, PreviewSideStaysWithin120And480) {
  const struct {
    double w, h, side;
  } cases[] = {{300, 500, 300}, {60, 900, 120}, {1200, 900, 480}, {0, 0, 120}};
  for (const auto& c : cases) EXPECT_EQ(avatarPreviewSide(c.w, c.h), c.side) << c.w << "x" << c.h;
}

TEST(OwnProfileRules, TheNftPictureIsTheFirstPart) {
  EXPECT_EQ(nftAvatarImage("https://nft/a.png,0xabc,17"), "https://nft/a.png");
  // The text before the first comma is taken even when empty; the next part does not move up.
  EXPECT_EQ(nftAvatarImage(",0xabc,17"), "");
  EXPECT_EQ(nftAvatarImage(""), "");
}

}  // namespace
}  // namespace korvella::home::profile
