/*
 * Checks two pieces of dialog text building: splitting a message into plain and emphasised runs,
 * and choosing the logout alert's title, message and buttons from the unauthorized reason. For a
 * ban, the end time picks between a permanent text and a dated one. The boolean argument picks the
 * button layout.
 */
#include <gtest/gtest.h>

#include "app/routes/src/dialog_content.h"

namespace {

using namespace korvella::routes;
using korvella::GlobalEventUnauthorizedReason;

// Runs come back in text order without the asterisks, and no empty run is emitted: "**x**" gives
// one run and "" gives none. Pairs with nothing between them, as in "a****b", stay literal. Tags
// inside a pair are kept as ordinary text.
TEST(DialogContent, EmphasisRuns) {
  EXPECT_EQ(emphasisRuns("Delete **all** messages?"),
            (QList<TextRun>{{"Delete ", false}, {"all", true}, {" messages?", false}}));
  EXPECT_EQ(emphasisRuns("a****b"), (QList<TextRun>{{"a****b", false}}));
  EXPECT_EQ(emphasisRuns("**x**"), (QList<TextRun>{{"x", true}}));
  EXPECT_EQ(emphasisRuns(""), QList<TextRun>{});
  // A word character against either pair of asterisks leaves them as they are.
  EXPECT_EQ(emphasisRuns("a **b** c"), (QList<TextRun>{{"a ", false}, {"b", true}, {" c", false}}));
  EXPECT_EQ(emphasisRuns("**x"), (QList<TextRun>{{"**x", false}}));
  EXPECT_EQ(emphasisRuns("a**b** c"), (QList<TextRun>{{"a**b** c", false}}));
  EXPECT_EQ(emphasisRuns("**b**c"), (QList<TextRun>{{"**b**c", false}}));
  EXPECT_EQ(emphasisRuns("**a** and **b**"), (QList<TextRun>{{"a", true}, {" and ", false}, {"b", true}}));
  EXPECT_EQ(emphasisRuns("**<b>x</b>**"), (QList<TextRun>{{"<b>x</b>", true}}));
}

TEST(DialogContent, LogoutAlertPerReason) {
  const auto expired = logoutAlertContent(GlobalEventUnauthorizedReason::deviceDeleted, std::nullopt, false, "en");
  EXPECT_EQ(expired.title, QString("Logout Alert"));
  EXPECT_EQ(expired.message, "The current login has expired, please log in again");
  EXPECT_EQ(expired.buttonLabels, QStringList{"I Got It"});

  // A negative end, here -1000, selects the permanent wording, and this alert carries no title at
  // all.
  const auto permanent = logoutAlertContent(GlobalEventUnauthorizedReason::banned, -1000, false, "en");
  EXPECT_EQ(permanent.title, std::nullopt);
  EXPECT_TRUE(permanent.message.startsWith("Your account has been suspended due to"));
  EXPECT_EQ(permanent.buttons, DialogButtons::twoH);
  EXPECT_EQ(permanent.buttonLabels, (QStringList{"Appeal", "OK"}));
  // No ban end held: the permanent text, never a made-up date.
  EXPECT_EQ(logoutAlertContent(GlobalEventUnauthorizedReason::banned, std::nullopt, true, "en").message,
            permanent.message);
  EXPECT_EQ(logoutAlertContent(GlobalEventUnauthorizedReason::banned, std::nullopt, true, "en").buttons,
            DialogButtons::twoV);

  // The end time is in milliseconds and is printed as local time, so the zone must be fixed before
  // the call. In UTC, 1767225600000 is exactly midnight on January 1, 2026.
  qputenv("TZ", "UTC");
  const auto until = logoutAlertContent(GlobalEventUnauthorizedReason::banned, 1767225600000, false, "en");
  EXPECT_TRUE(until.message.startsWith("Your account has been suspended until January 1, 2026 00:00:00 due to"))
      << until.message.toStdString();
}

}  // namespace
