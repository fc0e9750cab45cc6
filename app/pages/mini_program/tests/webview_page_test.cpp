// The in-app mini-program page: the sheet's visible height, the environment it gives the runtime, the events it
// holds back until the page has loaded, and its title.
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include "app/pages/mini_program/mini_program_webview_page.h"

namespace korvella::mini_program {
namespace {

// Collects what a page emits, so a test can check both the names and their order. The emitter
// keeps a pointer to this object, so a Recorder has to be declared before the page that uses it
// and outlive it.
struct Recorder {
  std::vector<std::pair<QString, Json>> events;
  MiniProgramEmit emitter() {
    return [this](QString name, std::optional<Json> payload) -> QCoro::Task<> {
      // An event without a payload is stored with a null Json, which keeps one entry per emitted
      // event.
      events.emplace_back(name, payload.value_or(Json()));
      co_return;
    };
  }
  std::vector<QString> names() const {
    std::vector<QString> out;
    for (const auto& e : events) out.push_back(e.first);
    return out;
  }
};

// The laid-out height differs from the screen's, and the two inset sets differ in their last three
// values, so a test that reads the wrong source gets a wrong number.
MiniProgramScreenMetrics phone() {
  MiniProgramScreenMetrics m;
  m.screenHeight = 800;
  m.laidOutHeight = 480;
  m.viewInsets = {47, 0, 34, 0};
  m.paddingInsets = {47, 1, 20, 2};
  return m;
}

const QString kCompact = "https://mp.example/app?mode=compact";
const QString kFullsize = "https://mp.example/app?mode=fullsize";
const QString kFullscreen = "https://mp.example/app";

TEST(MiniProgramWebviewPage, SheetHeights) {
  // 720 and 480 are 90% and 60% of the 800 screen. 60% of 50 would be 30, so the expected 44 shows
  // the lower bound at work.
  EXPECT_DOUBLE_EQ(resolveMiniProgramInitialFrameHeight(MiniProgramDisplayMode::fullsize, 800), 720);
  EXPECT_DOUBLE_EQ(resolveMiniProgramInitialFrameHeight(MiniProgramDisplayMode::compact, 800), 480);
  EXPECT_DOUBLE_EQ(resolveMiniProgramInitialFrameHeight(MiniProgramDisplayMode::compact, 50), 44);
  EXPECT_EQ(miniProgramVisibleSheetHeight(std::nullopt), std::nullopt);
  // Both rectangles end at 800, which leaves 300 and 30 visible; the second is raised to the
  // minimum of 44.
  EXPECT_EQ(miniProgramVisibleSheetHeight(QRectF(0, 500, 390, 300)), 300);
  EXPECT_EQ(miniProgramVisibleSheetHeight(QRectF(0, 770, 390, 30)), 44);
  EXPECT_EQ(buildMiniProgramCompactViewportPadding(47), (MiniProgramInset{47, 0, 0, 0}));
}

TEST(MiniProgramWebviewPage, DraggedSheetReportsFrameAndViewport) {
  // The rebuild flag stands for two expectations: the value that the call returns, and whether a
  // viewport_changed event goes out.
  struct Case {
    QString url;
    double visible;
    std::optional<double> frame, viewport;
    bool rebuild;
  };
  // The viewport is the frame less the 44 header: 300 gives 256 and 720 gives 676. A visible
  // height of 30 is first raised to a frame of 44, which leaves 0.
  const std::vector<Case> cases = {
      {kCompact, 30, 44, 0, true},
      {kCompact, 300, 300, 256, true},
      {kFullsize, 720, 720, 676, true},
      // A surrounding sheet does not size a full-screen page.
      {kFullscreen, 300, std::nullopt, std::nullopt, false},
  };
  for (const auto& c : cases) {
    // A new recorder and page for each case, so that no measured height carries over.
    Recorder rec;
    MiniProgramWebviewPageState page(c.url, rec.emitter());
    // Without this the heights would still be measured but no event would be recorded.
    page.pageLoaded();
    EXPECT_EQ(QCoro::waitFor(page.visibleHeightChanged(c.visible, phone())), c.rebuild) << c.url.toStdString();
    EXPECT_EQ(page.measuredFrameHeight(), c.frame) << c.url.toStdString();
    EXPECT_EQ(page.measuredViewportHeight(), c.viewport) << c.url.toStdString();
    EXPECT_EQ(rec.names(), c.rebuild ? std::vector<QString>{"viewport_changed"} : std::vector<QString>{});
    // The same height again changes nothing.
    EXPECT_FALSE(QCoro::waitFor(page.visibleHeightChanged(c.visible, phone())));
    EXPECT_EQ(rec.events.size(), c.rebuild ? 1u : 0u);
  }
  Recorder rec;
  MiniProgramWebviewPageState page(kCompact, rec.emitter());
  page.pageLoaded();
  QCoro::waitFor(page.visibleHeightChanged(30, phone()));
  EXPECT_EQ(rec.events.at(0).second, Json({{"height", 0.0}, {"stableHeight", 0.0}}));
  // Losing the measurement asks for no rebuild, even after a height was known.
  EXPECT_FALSE(QCoro::waitFor(page.visibleHeightChanged(std::nullopt, phone())));
}

TEST(MiniProgramWebviewPage, EnvironmentByMode) {
  Recorder rec;
  auto m = phone();
  m.dark = true;
  // The full-screen page takes the laid-out 480 and not the screen's 800, and passes both inset
  // sets on unchanged.
  const auto full = MiniProgramWebviewPageState(kFullscreen, rec.emitter()).environment(m);
  EXPECT_EQ(full.colorScheme, "dark");
  EXPECT_TRUE(full.isFullscreen);
  EXPECT_DOUBLE_EQ(full.viewportHeight, 480);
  EXPECT_DOUBLE_EQ(full.viewportStableHeight, 480);
  EXPECT_EQ(full.safeAreaInset, (MiniProgramInset{47, 0, 34, 0}));
  EXPECT_EQ(full.contentSafeAreaInset, (MiniProgramInset{47, 1, 20, 2}));

  MiniProgramWebviewPageState sheet(kCompact, rec.emitter());
  // With no laid-out height and no measured sheet, the viewport has to come from the screen's
  // height.
  m.laidOutHeight.reset();
  m.dark = false;
  const auto before = sheet.environment(m);
  EXPECT_EQ(before.colorScheme, "light");
  EXPECT_FALSE(before.isFullscreen);
  EXPECT_DOUBLE_EQ(before.viewportHeight, 800 - 44);  // the screen's height before layout, less the header
  // In a sheet the first content inset drops from 47 to 0, while the other three stay.
  EXPECT_EQ(before.contentSafeAreaInset, (MiniProgramInset{0, 1, 20, 2}));
  // From here the measured height wins over the screen: 300 - 44 = 256, and the frame is 300
  // instead of the initial 480.
  QCoro::waitFor(sheet.visibleHeightChanged(300, m));
  EXPECT_DOUBLE_EQ(sheet.environment(m).viewportHeight, 256);
  EXPECT_DOUBLE_EQ(sheet.environment(m).viewportStableHeight, 256);
  EXPECT_DOUBLE_EQ(sheet.frameHeight(800), 300);
  // This page was never measured, so its frame is the initial 90% of 800.
  EXPECT_DOUBLE_EQ(MiniProgramWebviewPageState(kFullsize, rec.emitter()).frameHeight(800), 720);
}

TEST(MiniProgramWebviewPage, EventsWaitForTheLoadedPage) {
  Recorder rec;
  MiniProgramWebviewPageState page(kCompact, rec.emitter());
  QCoro::waitFor(page.brightnessChanged(phone()));
  QCoro::waitFor(page.screenMetricsChanged(phone()));
  EXPECT_TRUE(QCoro::waitFor(page.visibleHeightChanged(300, phone())));  // measured, but not told
  EXPECT_TRUE(rec.events.empty());

  page.pageLoaded();
  QCoro::waitFor(page.brightnessChanged(phone()));
  QCoro::waitFor(page.screenMetricsChanged(phone()));
  // The list must match exactly: one brightness change gives the first name and one metrics change
  // the other three, in this order. The same calls made before the load add nothing to it.
  EXPECT_EQ(rec.names(), (std::vector<QString>{"theme_changed", "viewport_changed", "safe_area_changed",
                                               "content_safe_area_changed"}));
  rec.events.clear();
  page.unmount();
  QCoro::waitFor(page.brightnessChanged(phone()));
  // 200 differs from the last height of 300, so the silence comes from the unmount and not from an
  // unchanged value.
  QCoro::waitFor(page.visibleHeightChanged(200, phone()));
  EXPECT_TRUE(rec.events.empty());
}

// The order of choice is the trimmed title, then the bot's nickname, then its username. A title of
// blanks counts as none, and an unknown or empty bot id gives an empty title.
TEST(MiniProgramWebviewPage, Title) {
  models::UserStruct weather;
  weather.nickname = "Weather Bot";
  weather.username = "weather";
  models::UserStruct unnamed;
  unnamed.username = "radar";
  // The lookup holds references to the two users above, so it must not outlive this test.
  const MiniProgramUserLookup lookup = [&](const QString& id) -> std::optional<models::UserStruct> {
    if (id == "7") return weather;
    if (id == "8") return unnamed;
    return std::nullopt;
  };
  struct Case {
    QString title, botId, shown;
  };
  const std::vector<Case> cases = {
      {"  Forecast ", "7", "Forecast"}, {"  ", "7", "Weather Bot"}, {"", "8", "radar"}, {"", "9", ""}, {"", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(resolveMiniProgramPageTitle(c.title, c.botId, lookup), c.shown) << c.title.toStdString();
}

}  // namespace
}  // namespace korvella::mini_program
