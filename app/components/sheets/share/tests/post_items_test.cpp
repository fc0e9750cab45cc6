/*
 * Checks the rules that turn a post's state into menu entries, share targets and hints. postFacts
 * reduces a model, permission bits, the viewer's id and a clock value to plain facts, postItems
 * turns those into an ordered list, and webPostMenu wraps that list for the desktop menu.
 * Everything under test takes its input as arguments, the time included, so no service, container
 * or event loop is needed. Lists are compared whole or by index, so the order of entries is part
 * of what is fixed here.
 */
#include "app/components/sheets/share/src/post_items.h"

#include <gtest/gtest.h>

#include "business_layer/src/permission/permission.h"

namespace korvella::share {
namespace {

using A = PostAction;

// Sets just the four deciding fields and leaves the rest at their defaults. The tests lean on
// those: unpinned, not hot, shown to all and on a desktop system, which is where "Favorite",
// "Visibility" and the dangerous marks come from.
PostFacts facts(bool question, bool own, bool manage, bool post) {
  PostFacts f;
  f.isQuestion = question;
  f.own = own;
  f.mayManage = manage;
  f.mayPost = post;
  return f;
}

TEST(PostItems, ByAuthorPermissionsAndKind) {
  struct Case {
    const char* name;
    PostFacts facts;
    std::vector<PostItem> expected;
  };
  const PostItem edit{A::edit, "Edit again", 0xF126, false}, remove{A::remove, "Delete", 0xF194, true},
      report{A::report, "Report", 0xF27B, true}, pin{A::pinToggle, "Favorite", 0xF116, false};
  // Editing needs both authorship and the right to post, while deleting needs authorship or
  // management. Report appears only on someone else's post, so a managing author gets pin, edit,
  // heat, visibility and delete, but no report.
  const std::vector<Case> cases = {
      {"author of a circle post who may post", facts(false, true, false, true), {edit, remove}},
      {"author of a question who may post", facts(true, true, false, true), {edit, remove}},
      {"author who may not post", facts(false, true, false, false), {remove}},
      {"manager of a circle post", facts(false, false, true, false),
       {pin, {A::heat, "Increase heat", 0xF17A, false}, {A::showHide, "Visibility", 0xF23A, false}, remove, report}},
      {"manager of a question", facts(true, false, true, false),
       {pin, {A::questionVisibility, "Visibility", 0xF23A, false}, {A::featureToggle, "Set as Featured", 0xF226, false},
        remove, report}},
      {"managing author of a circle post who may post", facts(false, true, true, true),
       {pin, edit, {A::heat, "Increase heat", 0xF17A, false}, {A::showHide, "Visibility", 0xF23A, false}, remove}},
      {"nobody in particular", facts(false, false, false, true), {report}},
      {"nobody, question", facts(true, false, false, false), {report}},
  };
  for (const auto& c : cases) EXPECT_EQ(postItems(c.facts), c.expected) << c.name;
}

TEST(PostItems, TogglesStartFromTheStateAtBuildTimeAndDangerFollowsThePlatform) {
  PostFacts f = facts(false, false, true, false);
  f.pinned = true;
  f.hot = true;
  f.shown = false;
  const auto items = postItems(f);
  EXPECT_EQ(items[0], (PostItem{A::pinToggle, "Unfavorite", 0xF1C1, false}));
  // The fifth value, left out in the table above, is true for the cancel form of the heat entry.
  EXPECT_EQ(items[1], (PostItem{A::heat, "Cancel heat", 0xF24A, false, true}));
  EXPECT_EQ(items[2], (PostItem{A::showHide, "Invisible", 0xF1BE, false}));
  // For a manager who is not the author, indexes 3 and 4 are delete and report.
  EXPECT_TRUE(items[3].dangerous);
  EXPECT_TRUE(items[4].dangerous);
  f.desktopOs = false;
  EXPECT_FALSE(postItems(f)[3].dangerous);

  PostFacts q = facts(true, false, true, false);
  // Questions take their visibility entry from displayAll, where the circle post above used shown.
  q.displayAll = false;
  q.featured = true;
  EXPECT_EQ(postItems(q)[1].glyph, 0xF1BE);
  EXPECT_EQ(postItems(q)[2].label, "Unfeature");
}

TEST(PostItems, RecordsWithoutFlagsCountAsShownAndNotPinned) {
  models::PostModel p;
  p.author.userId = "7";
  const uint64_t manager = bl::PermissionX::manageCircle | bl::PermissionX::postCircle;
  const PostFacts f = postFacts(p, false, false, manager, "42", 1'000'000, true, false);
  EXPECT_TRUE(f.shown);
  EXPECT_FALSE(f.pinned);
  EXPECT_FALSE(f.own);
  EXPECT_TRUE(f.mayManage);
  // Only all bits count: postCircle alone is not manageCircle.
  EXPECT_FALSE(postFacts(p, false, false, bl::PermissionX::postCircle, "42", 0, true, false).mayManage);
  // The model holds seconds and the clock argument is milliseconds: 2000 becomes 2,000,000. The
  // post is hot at 1,999,999 and no longer hot at exactly 2,000,000.
  p.recommendAt = 2000;  // seconds
  EXPECT_TRUE(postFacts(p, false, false, manager, "42", 1'999'999, true, false).hot);
  EXPECT_FALSE(postFacts(p, false, false, manager, "42", 2'000'000, true, false).hot);
}

TEST(PostItems, AQuestionHiddenFromSomeIsNotPinnedOrFeaturedButCanBeUndone) {
  PostFacts q = facts(true, false, true, false);
  q.displayAll = false;
  EXPECT_TRUE(refusedBeforeRequest(q, A::pinToggle));
  EXPECT_TRUE(refusedBeforeRequest(q, A::featureToggle));
  // With both already on, the toggles would switch them off, and undoing is allowed even while the
  // question is hidden from some.
  q.pinned = q.featured = true;
  EXPECT_FALSE(refusedBeforeRequest(q, A::pinToggle));
  EXPECT_FALSE(refusedBeforeRequest(q, A::featureToggle));
  PostFacts circle = facts(false, false, true, false);
  circle.displayAll = false;
  EXPECT_FALSE(refusedBeforeRequest(circle, A::pinToggle));

  // Code 1001 has its own text and ignores the service's message. Code 1012 shows the message as
  // it came, and an empty one gives no toast.
  EXPECT_EQ(pinFailureToast(1001, "x"), std::optional<QString>("The maximum number of toppings has been reached"));
  EXPECT_EQ(pinFailureToast(1012, "Not allowed"), std::optional<QString>("Not allowed"));
  EXPECT_EQ(pinFailureToast(1012, ""), std::nullopt);
}

TEST(WebPostMenu, HeatIsASubmenuOnlyWhenThePostIsNotHot) {
  PostFacts f = facts(false, false, true, false);
  auto menu = webPostMenu(postItems(f));
  // Three share entries, a divider and the manager's five items make nine, so the item at index 1
  // of postItems, heat, lands at index 5.
  ASSERT_EQ(menu.size(), 9u);
  EXPECT_EQ(menu[0].kind, WebEntryKind::copyLink);
  EXPECT_EQ(menu[1].kind, WebEntryKind::shareToFriend);
  EXPECT_EQ(menu[2].kind, WebEntryKind::shareToChannel);
  EXPECT_EQ(menu[3].kind, WebEntryKind::divider);
  EXPECT_EQ(menu[5].kind, WebEntryKind::heatSubmenu);
  f.hot = true;
  menu = webPostMenu(postItems(f));
  EXPECT_EQ(menu[5].kind, WebEntryKind::item);
  EXPECT_EQ(menu[5].item->label, "Cancel heat");

  std::vector<int64_t> seconds;
  for (const auto& d : heatDurations()) seconds.push_back(d.seconds);
  EXPECT_EQ(seconds, (std::vector<int64_t>{7200, 21600, 43200, 86400, 172800}));
  EXPECT_EQ(heatDurations()[3].label, "1 day");
  EXPECT_EQ(heatChoice(false, 86400), 86400);
  // On a post that is already hot the chosen duration is ignored and 0 is returned.
  EXPECT_EQ(heatChoice(true, 86400), 0);
}

TEST(CommonShareItems, TheDesktopRowEndsAfterTelegram) {
  std::vector<std::string> titles;
  for (const auto& i : commonShareItems(true)) titles.push_back(i.title.toStdString());
  EXPECT_EQ(titles, (std::vector<std::string>{"Copy Link", "Channel", "Friend", "Telegram"}));
  EXPECT_EQ(commonShareItems(false).size(), 6u);
  EXPECT_EQ(repostWord(ShareTarget::twitter), "x");
  EXPECT_FALSE(sendsRepostEvent(std::nullopt, true));
  EXPECT_FALSE(sendsRepostEvent(std::string("p1"), false));
  EXPECT_TRUE(sendsRepostEvent(std::string("p1"), true));
}

TEST(CommonShareItems, OutsideAppsGetThePercentEncodedLink) {
  // The space, ampersand, question mark and hash are there on purpose: left raw, "&y=2" would
  // become a parameter of the outer address and "#f" its fragment.
  const QString link = "https://k.example/c/1?x=a b&y=2#f";
  // FullyEncoded keeps the escapes visible in the string. Comparing the whole address also rules
  // out double encoding, such as %253A for a colon.
  EXPECT_EQ(telegramShareUrl(link).toString(QUrl::FullyEncoded),
            "https://t.me/share/url?url=https%3A%2F%2Fk.example%2Fc%2F1%3Fx%3Da%20b%26y%3D2%23f");
  EXPECT_TRUE(facebookShareUrl(link).toString(QUrl::FullyEncoded).contains("u=https%3A%2F%2Fk.example"));
  EXPECT_TRUE(twitterShareUrl(link).toString(QUrl::FullyEncoded).contains("url=https%3A%2F%2F"));
}

TEST(CommonShareItems, TheChannelPickerOffersViewableTextAndAnnouncementChannels) {
  using T = models::ChannelType;
  // Both type and viewability must fit: "b" is viewable but voice, "d" is text but not viewable.
  // The survivors keep their input order.
  EXPECT_EQ(shareableChannels({{"a", T::text, true},
                               {"b", T::voice, true},
                               {"c", T::announcement, true},
                               {"d", T::text, false},
                               {"e", T::circle, true},
                               {"f", T::category, true}}),
            (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(shareableChannels({}).empty());
}

TEST(ShareHint, PublicWithoutTitleIsAGapAndNonPublicAlwaysWarns) {
  // The values are gapOnly, showTitle and showWarning. The gap needs both an empty title and the
  // public flag; unknown flags, as in the last case, warn just like non-public ones.
  EXPECT_EQ(shareHint("", kPublicCommunityFlag), (ShareHint{true, false, false}));
  EXPECT_EQ(shareHint("Share Circle", kPublicCommunityFlag), (ShareHint{false, true, false}));
  EXPECT_EQ(shareHint("", 0), (ShareHint{false, false, true}));
  EXPECT_EQ(shareHint("Share Circle", std::nullopt), (ShareHint{false, true, true}));
}

}  // namespace
}  // namespace korvella::share
