/*
 * Checks the identity rules by feeding fixed inputs to plain functions and comparing what comes
 * back, and checks two objects that change over time, TimeDriver and VoiceLevel. Those two take a
 * ManualFeedbackClock before they start, so their time moves when a test calls advance() and every
 * expected value can be worked out by hand. Each test builds its own objects, so the tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "app/components/identity/src/blurred_backgrounds.h"
#include "app/components/identity/src/identity_rules.h"
#include "app/components/identity/src/time_driver.h"

namespace korvella::components {
namespace {

using models::ChannelType;
namespace id = identity;

// A notice wins over privacy: text that is both gets 0xF124, the same as a private announcement
// notice. Circles ignore privacy, and event and unknown fall back to the plain text glyph 0xF1CA.
TEST(ChannelGlyph, ByTypeNoticeAndPrivacy) {
  struct Case {
    ChannelType type;
    bool notice, isPrivate;
    char32_t glyph;
  };
  const Case cases[] = {
      {ChannelType::text, true, true, 0xF124},          {ChannelType::text, true, false, 0xF164},
      {ChannelType::text, false, true, 0xF15D},         {ChannelType::text, false, false, 0xF1CA},
      {ChannelType::voice, false, true, 0xF1F3},        {ChannelType::voice, true, false, 0xF10A},
      {ChannelType::circle, false, true, 0xF2A6},       {ChannelType::circle, false, false, 0xF2A6},
      {ChannelType::forum, false, true, 0xF245},        {ChannelType::forum, false, false, 0xF174},
      {ChannelType::announcement, true, true, 0xF124},  {ChannelType::announcement, true, false, 0xF16A},
      {ChannelType::announcement, false, true, 0xF14D}, {ChannelType::announcement, false, false, 0xF14D},
      {ChannelType::link, false, true, 0xF1B6},         {ChannelType::link, false, false, 0xF167},
      {ChannelType::event, false, true, 0xF1CA},        {ChannelType::unknown, false, false, 0xF1CA},
  };
  for (const Case& c : cases)
    EXPECT_EQ(id::channelGlyph(c.type, c.notice, c.isPrivate), c.glyph)
        << int(c.type) << " notice " << c.notice << " private " << c.isPrivate;
  EXPECT_TRUE(id::isNotice(ChannelType::announcement, 3));
  EXPECT_FALSE(id::isNotice(ChannelType::voice, 1));
  EXPECT_FALSE(id::isNotice(ChannelType::text, 2));
}

// A match is a run of ASCII word characters or one other character that is not a space, and gives
// its first character. "my-guild 2" matches my, -, guild and 2, hence "m-g2". An emoji joined from
// several code points counts as one character.
TEST(Initials, OneCharacterPerMatchAtMostSix) {
  const std::pair<QString, QString> cases[] = {
      {"Hello World", "HW"},
      {"my-guild 2", "m-g2"},
      {QString::fromUtf8("一二三四五六七八"), QString::fromUtf8("一二三四五六")},
      {QString::fromUtf8("😀 fans"), QString::fromUtf8("😀f")},
      {QString::fromUtf8("👍🏽👨‍👩‍👧"), QString::fromUtf8("👍🏽👨‍👩‍👧")},
      {QString::fromUtf8("Élan vital"), QString::fromUtf8("Élv")},  // \w is ASCII: É is a match of its own
      {"", ""},
      {"   ", ""},
  };
  for (const auto& [name, want] : cases) EXPECT_EQ(id::initials(name), want) << name.toStdString();
}

TEST(Banner, OwnOnlyWithFlagAndAddress) {
  const QString base = "https://cdn.test/";
  const QString fallback = base + "images/banners/20241213-175952.jpg";
  EXPECT_EQ(id::bannerAddress(4, "https://cdn.test/b.png", base), "https://cdn.test/b.png");
  // The flag is tested as a bit, not by equality: 5 contains 4, while 3 below does not. The user's
  // own address comes back untouched, without the base in front.
  EXPECT_EQ(id::bannerAddress(4 | 1, "x.png", base), "x.png");
  EXPECT_EQ(id::bannerAddress(4, "", base), fallback);
  EXPECT_EQ(id::bannerAddress(3, "https://cdn.test/b.png", base), fallback);
}

TEST(AvatarGeometry, BordersAndStacks) {
  // An outer border takes its width off both sides, 40 - 2 * 2 = 36; an inner one is drawn over
  // the full picture.
  const auto outer = id::avatarGeometry(40, 2, false);
  EXPECT_EQ(outer.imageEdge, 36);
  EXPECT_EQ(outer.inset, 2);
  const auto inner = id::avatarGeometry(40, 2, true);
  EXPECT_EQ(inner.imageEdge, 40);
  EXPECT_EQ(inner.inset, 0);
  EXPECT_EQ(id::avatarAddress("a,b", true), "a");
  EXPECT_EQ(id::avatarAddress("a,b", false), "a,b");

  // Up to eight avatars are all shown. From nine on, the "more" mark takes the eighth place, which
  // leaves seven avatars.
  const auto eight = id::stackSlots(8), nine = id::stackSlots(9), one = id::stackSlots(1);
  EXPECT_EQ(eight.avatars, 8);
  EXPECT_FALSE(eight.more);
  EXPECT_EQ(nine.avatars, 7);
  EXPECT_TRUE(nine.more);
  EXPECT_EQ(one.avatars, 1);
  EXPECT_FALSE(one.ring);
  EXPECT_TRUE(nine.ring);
}

TEST(TickStrokes, AtZeroHalfAndOne) {
  const auto zero = id::tickStrokes(0, 100, 100);
  EXPECT_EQ(zero.firstEnd, zero.a);
  EXPECT_FALSE(zero.second);
  EXPECT_EQ(zero.sweep, 0);
  // Half is where the strokes meet: the first is complete and the second already exists, but with
  // no length, as it still ends at its start b.
  const auto half = id::tickStrokes(0.5, 100, 100);
  EXPECT_EQ(half.firstEnd, QPointF(45, 70));
  EXPECT_TRUE(half.second);
  EXPECT_EQ(half.secondEnd, half.b);
  EXPECT_DOUBLE_EQ(half.sweep, M_PI);
  const auto full = id::tickStrokes(1, 100, 100);
  EXPECT_EQ(full.secondEnd, QPointF(75, 34));
  EXPECT_DOUBLE_EQ(full.sweep, 2 * M_PI);
}

TEST(PulseScale, RisesToOnePointTwoAndReturns) {
  EXPECT_DOUBLE_EQ(id::pulseScale(0), 1.0);
  // Just below half must already be close to 1.2, so the rising and falling parts join without a
  // jump.
  EXPECT_NEAR(id::pulseScale(0.4999), 1.2, 0.001);
  EXPECT_DOUBLE_EQ(id::pulseScale(0.5), 1.2);
  EXPECT_DOUBLE_EQ(id::pulseScale(1), 1.0);
  EXPECT_GT(id::pulseScale(0.25), 1.1);  // eased out: more than half-way at half the time
}

TEST(TimeDriver, PassesOnAnInjectedClock) {
  // Declared before the driver, so it outlives the object that keeps its address.
  design::ManualFeedbackClock clock;
  TimeDriver driver;
  driver.setClock(&clock);
  driver.setDuration(500);
  int completed = 0;
  QObject::connect(&driver, &TimeDriver::completed, [&] { ++completed; });
  driver.repeat(true, 4);
  clock.advance(250);
  EXPECT_DOUBLE_EQ(driver.value(), 0.5);
  clock.advance(500);
  EXPECT_DOUBLE_EQ(driver.value(), 0.5);  // on the way back
  // 250 + 500 + 1250 = 2000 ms, which is four passes of 500 ms. The count is of single passes,
  // there or back, so an even number ends at 0.
  clock.advance(1250);
  EXPECT_DOUBLE_EQ(driver.value(), 0);
  EXPECT_FALSE(driver.running());
  EXPECT_EQ(completed, 1);

  // Hidden, time stands still.
  driver.forward();
  clock.advance(100);
  driver.setActive(false);
  clock.advance(5000);
  // 100 of 500 ms gives 0.2, and the 5000 ms spent inactive add nothing; the next 100 ms lead to
  // 0.4.
  EXPECT_DOUBLE_EQ(driver.value(), 0.2);
  driver.setActive(true);
  clock.advance(100);
  EXPECT_DOUBLE_EQ(driver.value(), 0.4);
}

TEST(VoiceLevel, NeverBelowTheFloorAfterTheFirstMove) {
  design::ManualFeedbackClock clock;
  VoiceLevel voice;
  voice.setClock(&clock);
  // A fixed seed makes the random moves the same on each run, so the bounds below can't fail by
  // chance.
  voice.setSeed(7);
  voice.setActive(true);
  EXPECT_DOUBLE_EQ(voice.level(), 0.2);
  clock.advance(600);  // the first move is over
  EXPECT_DOUBLE_EQ(voice.level(), 0.6);
  // Start values at the opposite ends let the first sample replace both.
  qreal lowest = 1, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    clock.advance(16);
    lowest = std::min(lowest, voice.level());
    highest = std::max(highest, voice.level());
  }
  EXPECT_GE(lowest, 0.15);
  EXPECT_LT(highest, 1.0);
  EXPECT_GT(highest - lowest, 0.3);
}

TEST(Blur, SpreadsADot) {
  QImage dot(21, 21, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so it must be cleared before the dot is set.
  dot.fill(Qt::transparent);
  dot.setPixelColor(10, 10, Qt::white);
  const QImage out = id::blurred(dot, 2);
  // Two pixels from the dot some alpha arrives, the centre has lost some, and the corner ten
  // pixels away is out of reach.
  EXPECT_GT(qAlpha(out.pixel(12, 10)), 0);
  EXPECT_LT(qAlpha(out.pixel(10, 10)), 255);
  EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0);
}

}  // namespace
}  // namespace korvella::components
