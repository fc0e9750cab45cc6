/*
 * Checks the notice decisions as plain function calls, mostly through tables of inputs and
 * expected results that one loop walks. Messages come from notice(), and ids() reduces rows to
 * something easy to compare. A small lambda stands in for the route table in the link test. The
 * expected titles and labels are English, so the settings test relies on l10n::tr() giving English
 * texts.
 */
#include <gtest/gtest.h>

#include "app/pages/notification/src/notice_decisions.h"

namespace korvella::notification {
namespace {

using models::ButtonBgStyleEnum;
using models::ChannelType;

// Only the id and the type vary, as the row and dot rules look at nothing else. Passing the start
// type makes a channel's start message.
models::MessageStruct notice(int64_t id, models::MessageType type = models::MessageType::text) {
  models::MessageStruct m(id, "n1", "body", {});
  m.type = type;
  return m;
}

// A vector keeps order and duplicates, so a comparison also fails on rows in the wrong order.
std::vector<int64_t> ids(const std::vector<models::MessageStruct>& rows) {
  std::vector<int64_t> out;
  for (const auto& r : rows) out.push_back(r.messageId);
  return out;
}

TEST(NoticeRows, NewestFirstAndOnlyTheOldestStartMessageHidden) {
  using T = models::MessageType;
  // The start message has the lowest id, ends up last after the reversal and is dropped.
  EXPECT_EQ(ids(noticeRows({notice(1, T::start), notice(2), notice(3)})), (std::vector<int64_t>{3, 2}));
  // Here id 1 is the oldest, so the start message at id 2 stays in the list.
  EXPECT_EQ(ids(noticeRows({notice(1), notice(2, T::start), notice(3)})), (std::vector<int64_t>{3, 2, 1}));
  // A channel holding nothing but its start message shows as empty.
  EXPECT_TRUE(noticeRows({notice(1, T::start)}).empty());
  EXPECT_TRUE(noticeRows({}).empty());
}

TEST(NoticeDots, AboveTheReadPositionAtOpeningAndTheReadPositionAdvances) {
  // Ascending, as the functions expect; the read positions below fall on an id, under all of them
  // and on the last one.
  const std::vector<models::MessageStruct> loaded{notice(10), notice(20), notice(30)};
  EXPECT_EQ(newNoticeIds(loaded, 20), (std::set<int64_t>{30}));
  EXPECT_EQ(newNoticeIds(loaded, 0), (std::set<int64_t>{10, 20, 30}));
  EXPECT_TRUE(newNoticeIds(loaded, 30).empty());
  // clearReadState may already have moved the position to the last message.
  EXPECT_EQ(readPositionAfterLoad({20, 30}, 10), std::optional<int64_t>(30));
  // The largest new id equals the current position, so there is nothing to advance to.
  EXPECT_EQ(readPositionAfterLoad({20, 30}, 30), std::nullopt);
  EXPECT_EQ(readPositionAfterLoad({}, 0), std::nullopt);
}

// Each row isolates one reason to load: where the position should decide, the last visible row is
// 2 of 20, far from the limit of 17; where the row should decide, the position is 1000 pixels from
// the end.
TEST(NoticePaging, WithinAPixelOfTheEndOrTheLastThreeRows) {
  struct Case {
    double position, max;
    int lastVisible, count;
    bool load;
  } cases[] = {
      {999.5, 1000, 2, 20, true},                         // fractional position short of the end by half a pixel
      {1000, 1000, 2, 20, true},                          // exactly at the end
      {998.9, 1000, 2, 20, false},                        // more than a pixel short
      {0, 1000, 17, 20, true},                            // one of the last three notices shows
      {0, 1000, 16, 20, false},    {0, 0, -1, 0, false},  // nothing loaded yet
  };
  // The inputs are streamed into the message, because the failing line number is the same for each
  // case.
  for (const auto& c : cases)
    EXPECT_EQ(shouldLoadOlder(c.position, c.max, c.lastVisible, c.count), c.load)
        << c.position << " " << c.max << " " << c.lastVisible << " " << c.count;
}

TEST(NoticeFold, FiftyPixelsFitAndInteractionNoticesNeverFold) {
  // 50 and 51 sit on both sides of the limit, which fixes the comparison as strictly greater.
  EXPECT_FALSE(noticeExpandable(ChannelType::systemMessage, 50));
  EXPECT_TRUE(noticeExpandable(ChannelType::systemMessage, 51));
  EXPECT_TRUE(noticeExpandable(ChannelType::communityNotice, 51));
  // Ten times the limit still does not fold, so the type decides before the height.
  EXPECT_FALSE(noticeExpandable(ChannelType::circleNotice, 500));
  EXPECT_EQ(noticeBodyLines(std::nullopt, false), 0);  // not measured yet
  EXPECT_EQ(noticeBodyLines(true, false), 2);
  EXPECT_EQ(noticeBodyLines(true, true), 0);
  EXPECT_EQ(noticeBodyLines(false, false), 2);  // an interaction notice stays cut to two lines
}

// Covers the unknown style too, whose expected look is the default one with four empty strings.
// QString treats null and empty as equal, so "" here matches the default-constructed icon in the
// code.
TEST(NoticeButtons, EachStyleItsButton) {
  struct Case {
    ButtonBgStyleEnum style;
    NoticeButtonLook look;
  } cases[] = {
      {ButtonBgStyleEnum::primary, {"filled", "primary", "medium", ""}},
      {ButtonBgStyleEnum::secondary, {"outlined", "primary", "medium", ""}},
      {ButtonBgStyleEnum::success, {"outlined", "primary", "small", ""}},
      {ButtonBgStyleEnum::danger, {"filled", "dangerous", "medium", ""}},
      {ButtonBgStyleEnum::link, {"outlined", "primary", "medium", "link"}},
      {ButtonBgStyleEnum::premium, {"outlined", "primary", "medium", "premium"}},
      {ButtonBgStyleEnum::unknown, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(noticeButtonLook(c.style), c.look) << int(c.style);
}

// The url, the new flag and the disabled flag go in; action and location are compared apart. The
// first two rows differ only in the new flag, which shows that it alone decides whether badge_name
// and icon stay, while z=1 is kept in both.
TEST(NoticeLinks, HomeBadgeRuleInAppPushWebAndRefused) {
  // Accepts only paths starting with /friend. So /nowhere/known is refused although it is a
  // well-formed in-app path, and the /channels rows show that home locations pass without this
  // answer.
  const auto known = [](const QString& location) { return location.startsWith("/friend"); };
  using A = NoticeLink::Action;
  struct Case {
    const char* url;
    bool isNew, disable;
    NoticeLink link;
  } cases[] = {
      {"/channel/1/2?badge_name=b&icon=i&z=1", false, false, {A::goHome, "/channels/1/2?z=1"}},
      {"/channel/1/2?badge_name=b&icon=i&z=1", true, false, {A::goHome, "/channels/1/2?badge_name=b&icon=i&z=1"}},
      {"/channels/1?icon=i", false, false, {A::goHome, "/channels/1?icon=i"}},  // no badge: the query stays
      {"/", false, false, {A::goHome, "/"}},
      {"/friend", false, false, {A::push, "/friend"}},
      {"https://example.org/a?b=1", false, false, {A::web, "https://example.org/a?b=1"}},
      {"/nowhere/known", false, false, {}},
      {"javascript:alert(1)", false, false, {}},
      {"file:///etc/passwd", false, false, {}},
      {"//evil.example/x", false, false, {}},
      {"https://", false, false, {}},
      {"/channels/1/2", false, true, {}},  // disabled: nothing, and the dot stays
  };
  // A fresh component is built for each case, so no url or disabled flag carries over from the row
  // before.
  for (const auto& c : cases) {
    models::Components component;
    component.url = c.url;
    component.disable = c.disable;
    const auto got = noticeLinkFor(component, c.isNew, known);
    // As ints, the two actions are printed as readable numbers when they differ.
    EXPECT_EQ(int(got.action), int(c.link.action)) << c.url;
    EXPECT_EQ(got.location, c.link.location) << c.url;
  }
  EXPECT_EQ(noticeLinkFor(models::Components{}, false, known).action, A::none);  // no url
}

// The text type stands for the types without a switch: it takes the system category, an empty
// label, and a title of " Settings", where the empty channel title leaves its leading space.
TEST(NoticeSettings, BitsTitlesAndLabelsPerChannel) {
  struct Case {
    ChannelType type;
    bl::AppNotification category;
    const char *title, *label;
  } cases[] = {
      {ChannelType::systemMessage, bl::AppNotification::system, "System Message Settings",
       "Receive System Message Notification"},
      {ChannelType::communityNotice, bl::AppNotification::community, "Community Notice Settings",
       "Receive Community Message Notification"},
      {ChannelType::circleNotice, bl::AppNotification::circle, "Interaction Notification Settings",
       "Receive Interaction Message Notification"},
      {ChannelType::text, bl::AppNotification::system, " Settings", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(noticeCategory(c.type), c.category);
    EXPECT_EQ(noticeSettingsTitle(c.type), QString::fromUtf8(c.title));
    EXPECT_EQ(noticeSwitchLabel(c.type), QString::fromUtf8(c.label));
  }
  // The value 4 contains the community bit.
  EXPECT_TRUE(noticeChannelEnabled(4, ChannelType::communityNotice));
  // 2 | 8 is 10, which has other bits set but not 4, so bits of other categories do not switch
  // this channel on.
  EXPECT_FALSE(noticeChannelEnabled(2 | 8, ChannelType::communityNotice));
  EXPECT_TRUE(noticeChannelEnabled(0, ChannelType::text));  // an unknown channel type reads as on
  EXPECT_EQ(noticeChannelTitle(ChannelType::directMessage), QString());
}

// The rows cover inline styles, links, block breaks, headings, both list kinds and escaping. In
// the link row the & of the address becomes &amp; inside the href, and the empty source yields an
// empty string with no break.
TEST(NoticeStyledBody, MarkdownBecomesEscapedStyledText) {
  const struct {
    const char* markdown;
    const char* styled;
  } cases[] = {
      {"plain words", "plain words"},
      {"**bold** and *it*", "<b>bold</b> and <i>it</i>"},
      {"~~gone~~", "<s>gone</s>"},
      {"see [notes](https://example.org/a?b=1&c=2)", "see <a href=\"https://example.org/a?b=1&amp;c=2\">notes</a>"},
      {"first\n\nsecond", "first<br>second"},
      {"## Heading\ntext", "<b>Heading</b><br>text"},
      {"- one\n- two", "\u2022 one<br>\u2022 two"},
      {"1. one\n2. two", "1. one<br>2. two"},
      // Markup in the source is text, never markup of the result.
      {"1 < 2 & \"q\"", "1 &lt; 2 &amp; &quot;q&quot;"},
      {"a `<b>` tag", "a &lt;b&gt; tag"},
      {"", ""},
  };
  // Both sides are decoded from UTF-8, which the bullet in the expected list text needs.
  for (const auto& c : cases)
    EXPECT_EQ(noticeStyledBody(QString::fromUtf8(c.markdown)), QString::fromUtf8(c.styled)) << c.markdown;
}

}  // namespace
}  // namespace korvella::notification
