/*
 * Pins the limits of the input rules with values on and just beside each boundary. The functions
 * are called directly, without widgets; only the label test touches shared state, the language,
 * which it sets itself.
 */
#include <gtest/gtest.h>

#include "app/utils/format/input_rules.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::utils {
namespace {

TEST(InputRules, DatePanelSide) {
  EXPECT_TRUE(datePanelOpensBelow(std::nullopt, 100));
  EXPECT_TRUE(datePanelOpensBelow(QRectF(0, 130, 200, 40), 600));   // 430 below
  EXPECT_FALSE(datePanelOpensBelow(QRectF(0, 131, 200, 40), 600));  // 429 below
}

TEST(InputRules, EditedTime) {
  EXPECT_EQ(parseEditedTime("7", "5"), QTime(7, 5));
  EXPECT_EQ(parseEditedTime("07", "05"), QTime(7, 5));
  EXPECT_EQ(parseEditedTime("23", "59"), QTime(23, 59));
  // Each pair breaks one rule: value too large, empty part, letter, three characters, or a sign.
  for (const auto& [h, m] : std::vector<std::pair<QString, QString>>{
           {"24", "0"}, {"0", "60"}, {"", "5"}, {"7", ""}, {"a", "5"}, {"123", "5"}, {"-1", "5"}})
    EXPECT_FALSE(parseEditedTime(h, m)) << h.toStdString() << ":" << m.toStdString();
}

TEST(InputRules, KeyboardArea) {
  EXPECT_EQ(keyboardAreaHeight(true, 250, 0, 0), 250);
  // A remembered height of 120 is lifted to the floor of 150; in the next case the inset of 310
  // wins.
  EXPECT_EQ(keyboardAreaHeight(true, 120, 0, 0), 150);
  EXPECT_EQ(keyboardAreaHeight(true, 250, 310, 0), 310);
  EXPECT_EQ(keyboardAreaHeight(false, 250, 310, 34), 34);
  EXPECT_EQ(keyboardHeightToRemember(310, 250), 310);
  EXPECT_FALSE(keyboardHeightToRemember(0, 250));
  EXPECT_FALSE(keyboardHeightToRemember(250, 250));
}

TEST(InputRules, CountdownLabel) {
  l10n::setLanguage(l10n::Language::en);
  EXPECT_EQ(countdownLabel(false, 60, 0), "Send Code");
  EXPECT_EQ(countdownLabel(true, 60, 1), "60s");
  // While counting, zero seconds still show as "0s"; the flag, not the number, ends the countdown.
  EXPECT_EQ(countdownLabel(true, 0, 1), "0s");
  EXPECT_EQ(countdownLabel(false, 60, 1), "Resend");
}

TEST(InputRules, CopyGlyphIsOneLineHigh) {
  // 14 * 1.43 is not exact in binary, hence the tolerance.
  EXPECT_NEAR(copyGlyphSize(std::nullopt, 14, 1.43), 20.02, 1e-9);
  EXPECT_EQ(copyGlyphSize(std::nullopt, std::nullopt, std::nullopt), 16);
  EXPECT_EQ(copyGlyphSize(12, 14, 1.43), 12);
}

}  // namespace
}  // namespace korvella::utils
