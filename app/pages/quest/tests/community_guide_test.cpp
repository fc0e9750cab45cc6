/*
 * Checks the guide's static rules against tables of cases, the animation against a clock moved by
 * hand, and the quest watcher against a live quest tree. The animation tests need no event loop
 * and no waiting: each advance() delivers one frame synchronously, so the value can be read
 * straight after it. The watcher test works on the process-wide quest system and clears it before
 * and after.
 */
#include <gtest/gtest.h>

#include <QtCore/QVariantMap>

#include "app/pages/quest/src/community_guide.h"
#include "app/pages/quest/src/guide_animation.h"
#include "business_layer/src/quest/community_guide_quests.h"
#include "kvl_design/src/components/image/app_image.h"

namespace korvella::quest_page {
namespace {

TEST(CommunityGuideRules, PanelShowsForAMemberOutsideAMobileBrowserWhileTheGuideIsOpen) {
  struct Case {
    bool visitor, mobileBrowser, exists, completed, shown;
  };
  // The first case is the only one shown; each of the others changes one of its four inputs, so
  // each condition alone must hide the panel.
  for (const Case& c : {Case{false, false, true, false, true}, Case{true, false, true, false, false},
                        Case{false, true, true, false, false}, Case{false, false, false, false, false},
                        Case{false, false, true, true, false}})
    EXPECT_EQ(CommunityGuide::panelVisible(c.visitor, c.mobileBrowser, c.exists, c.completed), c.shown)
        << c.visitor << c.mobileBrowser << c.exists << c.completed;
}

TEST(CommunityGuideRules, SheetStateFollowsTheFraction) {
  struct Case {
    double percent;
    int progress;
    bool complete;
    const char* illustration;
    const char* title;
    const char* subtitle;
  };
  for (const Case& c :
       {Case{2.0 / 3.0, 2, false, "Celebrate_Light.svg", "Come and complete the community setup!",
             "You have completed 2/3 steps"},
        Case{0.0, 0, false, "Celebrate_Light.svg", "Come and complete the community setup!",
             "You have completed 0/3 steps"},
        // Four of five steps still reads "/3": the line is written for the three tasks.
        Case{0.8, 4, false, "Celebrate_Light.svg", "Come and complete the community setup!",
             "You have completed 4/3 steps"},
        Case{1.0, 3, true, "Acknowledge_Light.svg", "You have completed the preliminary understanding of the community",
             "Confirm completion to experience more community features"}}) {
    // Completion and the subtitle come from different arguments: 0.8 with a progress of 4 is not
    // complete, yet the line counts 4.
    const QVariantMap s = CommunityGuide::sheetState(c.percent, c.progress);
    EXPECT_EQ(s.value("complete").toBool(), c.complete);
    // Only the file name is compared, so the folder in front of it may change.
    EXPECT_TRUE(s.value("illustration").toString().endsWith(QLatin1String(c.illustration)));
    EXPECT_EQ(s.value("title").toString(), QString::fromUtf8(c.title));
    EXPECT_EQ(s.value("subtitle").toString(), QString::fromUtf8(c.subtitle));
  }
}

TEST(CommunityGuideRules, TasksAndWhereTheyLead) {
  const QVariantList tasks = CommunityGuide::tasks();
  ASSERT_EQ(tasks.size(), 3);
  EXPECT_EQ(tasks[0].toMap().value("title").toString(), "Understand channel management");
  EXPECT_EQ(tasks[1].toMap().value("icon").toInt(), 61849);
  EXPECT_EQ(tasks[2].toMap().value("node").toString(), "inviteFriend");
  EXPECT_EQ(CommunityGuide::taskLocation(0, "7"), "/channels-manager-page?community-id=7");
  EXPECT_EQ(CommunityGuide::taskLocation(1, "7"), "/community-settings/roles?community-id=7");
  // Only the invitation opens a sheet, and no route.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tasks[i].toMap().value("invite").toBool(), i == 2) << i;
  // No location comes back as an empty string, both for the task without a route and for a missing
  // community id.
  EXPECT_EQ(CommunityGuide::taskLocation(2, "7"), "");
  EXPECT_EQ(CommunityGuide::taskLocation(0, ""), "");
}

TEST(CommunityGuideRules, BadgeIconOnlyFromTheFileHosts) {
  design::AppImage::setCdnUrl("https://files.example.test/");
  design::AppImage::setSecondCdnUrl("https://cdn2.example.test/");
  struct Case {
    const char* icon;
    const char* shown;
  };
  // The host is matched as a whole and regardless of letter case, and the scheme counts too: plain
  // http to the same host gives nothing. A relative path comes back unchanged, while one starting
  // with a slash gives an empty string.
  for (const Case& c :
       {Case{"https://files.example.test/badge/1.png", "https://files.example.test/badge/1.png"},
        Case{"https://CDN2.example.test/b.png", "https://CDN2.example.test/b.png"}, Case{"badge/1.png", "badge/1.png"},
        Case{"https://evil.example/b.png", ""}, Case{"https://files.example.test.evil.example/b.png", ""},
        Case{"http://files.example.test/b.png", ""}, Case{"file:///etc/passwd", ""}, Case{"/etc/passwd", ""},
        Case{"", ""}})
    EXPECT_EQ(CommunityGuide::badgeIcon(c.icon), QString::fromUtf8(c.shown)) << c.icon;
}

TEST(CommunityGuideRules, NameCutAtTwoLines) {
  QFont font;
  font.setPixelSize(14);
  const QString shortName = "Gold";
  EXPECT_EQ(CommunityGuide::elideToLines(shortName, font, 300, 2), shortName);
  const QString longName = QString("word ").repeated(60).trimmed();
  const QString cut = CommunityGuide::elideToLines(longName, font, 200, 2);
  // Two lines mean a single break; 299 characters cannot fit in two lines of 200 px at this size,
  // so an ellipsis must end the text.
  EXPECT_EQ(cut.count('\n'), 1);
  EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
  EXPECT_LT(cut.size(), longName.size());
}

// The ring's and the tick's timing against a clock stepped by hand.
class Sweep {
 public:
  explicit Sweep(double progress, int durationAtFull = 700) {
    // componentComplete() has to come last: it reads the start time from the clock and fixes the
    // duration, after which setDuration() is ignored.
    animation.setClock(&clock);
    animation.setDuration(1000);
    animation.setProperty("durationAtFull", durationAtFull);
    animation.setTarget(progress);
    animation.componentComplete();
  }
  double after(double ms) {
    clock.advance(ms);
    return animation.value();
  }
  AnimationClock clock;
  GuideAnimation animation;
};

TEST(GuideAnimationTiming, RingSpeedIsFixedAtCreation) {
  Sweep full(1.0);
  // A first target of exactly 1 takes the 700 ms sweep, so 350 ms covers half.
  EXPECT_NEAR(full.after(350), 0.5, 1e-9);
  EXPECT_NEAR(full.after(350), 1.0, 1e-9);
  EXPECT_FALSE(full.animation.running());

  Sweep half(0.5);
  // The 700 ms do not apply to a first target of 0.5: the way takes 0.5 x 1000 = 500 ms, and 250
  // ms cover half of it, 0.25.
  EXPECT_NEAR(half.after(250), 0.25, 1e-9);
  EXPECT_NEAR(half.after(250), 0.5, 1e-9);
  EXPECT_FALSE(half.animation.running());
  half.animation.setTarget(1.0);  // rebuilt at 1.0: the rest at the first speed
  EXPECT_NEAR(half.after(250), 0.75, 1e-9);
  EXPECT_NEAR(half.after(250), 1.0, 1e-9);

  // The same progress again does not move it.
  half.animation.setTarget(1.0);
  EXPECT_FALSE(half.animation.running());
  EXPECT_NEAR(half.after(100), 1.0, 1e-9);

  // With no distance to cover the run never starts, and later frames return at once.
  Sweep none(0.0);
  EXPECT_FALSE(none.animation.running());
  EXPECT_EQ(none.after(1000), 0.0);
}

TEST(GuideAnimationTiming, TickPlaysOnceIn400Ms) {
  AnimationClock clock;
  GuideAnimation tick;
  tick.setClock(&clock);
  // durationAtFull is left at its default of -1, so the 400 ms hold even though the target is 1.
  tick.setDuration(400);
  tick.setTarget(1);
  tick.componentComplete();
  clock.advance(200);
  EXPECT_NEAR(tick.value(), 0.5, 1e-9);
  clock.advance(200);
  EXPECT_EQ(tick.value(), 1.0);
  EXPECT_FALSE(tick.running());
}

TEST(QuestBuilderWatch, FollowsTheGuideGroupOnceItExists) {
  quest::QuestSystem::clear();
  bl::registerQuestTriggers();
  QuestBuilder builder;
  builder.setCommunityId("55");
  builder.componentComplete();
  int changes = 0;
  // Connected after componentComplete(), so signals sent during the set-up are not counted.
  QObject::connect(&builder, &QuestBuilder::changed, [&] { ++changes; });
  EXPECT_FALSE(builder.exists());
  quest::QuestSystem::addQuestContainers({bl::buildCommunityGuideSequence("55")});
  EXPECT_TRUE(builder.exists());
  EXPECT_EQ(builder.total(), 3);
  EXPECT_EQ(builder.status(), "inactive");
  bl::reportCommunityGuideStep("55", bl::CommunityGuideQuest::roleManage);
  EXPECT_EQ(builder.status(), "activated");
  EXPECT_EQ(builder.progress(), 1);
  EXPECT_NEAR(builder.progressInPercent(), 1.0 / 3.0, 1e-9);
  for (auto task : {bl::CommunityGuideQuest::understandChannelManage, bl::CommunityGuideQuest::inviteFriend})
    bl::reportCommunityGuideStep("55", task);
  EXPECT_EQ(builder.progress(), 3);
  // All three steps done is not yet completed: that takes confirm().
  EXPECT_FALSE(builder.completed());
  CommunityGuide::confirm("55");
  EXPECT_TRUE(builder.completed());
  EXPECT_EQ(builder.progressInPercent(), 1.0);
  // One change for each of adding the guide, the three reports and the confirmation makes five;
  // further signals are allowed.
  EXPECT_GE(changes, 5);
  quest::QuestSystem::clear();
}

}  // namespace
}  // namespace korvella::quest_page
