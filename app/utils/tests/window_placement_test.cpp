// Where a remembered window opens, from what is stored and which displays are connected, and what start-up
// writes back.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "app/utils/src/window_state_persistence.h"
#include "data_access_layer/src/http/preferences.h"

using korvella::app::utils::DisplayInfo;
using korvella::app::utils::DisplayList;
using korvella::app::utils::WindowRect;
using korvella::app::utils::WindowsWindowStatePersistence;
using korvella::dal::Preferences;
namespace placement = korvella::app::utils::placement;

namespace {

// Each table case seeds a preferences store with bounds texts, runs resolveStartupBounds against a
// display list, and compares the rectangle it returns and the two texts it leaves behind. The
// rectangles of the table are physical, and the returned one is logical, so the case's ratio links
// them. The last two tests call the placement functions directly and compare with literals,
// because the table builds its expected texts with boundsText itself.
WindowRect rect(double left, double top, double width, double height) {
  return WindowRect::fromSize(left, top, width, height);
}

// `logical` is in logical pixels and `scale` turns it into physical ones: 800 x 500 at 1.25 covers
// 1000 x 625. At the default scale of 1 the two are equal.
DisplayInfo display(const char* id, WindowRect logical, double scale = 1) { return {id, logical, scale}; }

std::string boundsText(double left, double top, double width, double height) {
  return placement::boundsText(rect(left, top, width, height)).toStdString();
}

struct PlacementCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // nullopt leaves the key unset, which is a different case from a text that is there but cannot
  // be parsed.
  std::optional<std::string> physical;  // stored texts
  std::optional<std::string> logical;
  DisplayList displays;
  // Passed to resolveStartupBounds beside the displays; keep it equal to the scale of the display
  // the case opens on.
  double ratio;
  // nullopt means that nothing is restored and the stored texts stay untouched. Otherwise the
  // logical key is checked against this rectangle converted by `ratio`.
  std::optional<WindowRect> expected;  // physical; both keys then hold it
};

class StartupPlacement : public ::testing::TestWithParam<PlacementCase> {
 protected:
  // The preferences are one shared instance, so each case loads them from its own new folder,
  // where no file exists yet; keys of an earlier case must not reach this one.
  void SetUp() override { Preferences::loadFrom(dir_.filePath("preferences.json")); }
  QTemporaryDir dir_;
};

TEST_P(StartupPlacement, OpensOnAConnectedDisplayAndStoresWhatItOpensAt) {
  const auto& c = GetParam();
  auto& prefs = Preferences::instance();
  if (c.physical)
    prefs.setString(WindowsWindowStatePersistence::kPhysicalBoundsKey, QString::fromStdString(*c.physical));
  if (c.logical) prefs.setString(WindowsWindowStatePersistence::kBoundsKey, QString::fromStdString(*c.logical));

  const auto logical = WindowsWindowStatePersistence::resolveStartupBounds(c.ratio, c.displays);

  // Read only after the call above, which rewrites the keys as part of resolving.
  const auto physicalText = prefs.getString(WindowsWindowStatePersistence::kPhysicalBoundsKey);
  const auto logicalText = prefs.getString(WindowsWindowStatePersistence::kBoundsKey);
  if (!c.expected) {
    EXPECT_FALSE(logical.has_value());
    // Nothing written: what was there stays as it was.
    EXPECT_EQ(physicalText ? std::optional(physicalText->toStdString()) : std::nullopt, c.physical);
    EXPECT_EQ(logicalText ? std::optional(logicalText->toStdString()) : std::nullopt, c.logical);
    // Leaves before the code below dereferences the empty `expected`.
    return;
  }
  // For the 1.5 display, 150, 150, 1500 x 1050 physical becomes 100, 100, 1000 x 700 logical. The
  // minimum size is applied after the conversion, in logical pixels.
  const WindowRect expectedLogical =
      placement::applyMinimumWindowSize(placement::logicalRectFromPhysical(*c.expected, c.ratio));
  // A fatal check, since the next line dereferences the optional.
  ASSERT_TRUE(logical.has_value());
  EXPECT_EQ(*logical, expectedLogical);
  ASSERT_TRUE(physicalText && logicalText);
  EXPECT_EQ(physicalText->toStdString(), placement::boundsText(*c.expected).toStdString());
  EXPECT_EQ(logicalText->toStdString(), placement::boundsText(expectedLogical).toStdString());
}

const DisplayInfo kWide = display("wide", rect(0, 0, 1920, 1040));
const DisplayInfo kSmall = display("small", rect(0, 0, 1280, 760));

// Each display list gives the connected displays, then the primary one. A window keeps its size
// where it fits and is shifted inside: on the 1920 wide display a left edge of 3000 with width
// 1000 becomes 1920 - 1000 = 920. In the equal-overlap case the window spans 500 to 1500 and
// covers 500 x 600 of both displays; "a" wins although "b" is primary, and the left edge becomes
// 1000 - 1000 = 0.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupPlacement,
    ::testing::Values(
        PlacementCase{"NothingStored", std::nullopt, std::nullopt, {{kWide}, kWide}, 1, std::nullopt},
        PlacementCase{"DisplayGoneMovesToPrimaryKeepingTheSize",
                      boundsText(3000, 100, 1000, 700),
                      std::nullopt,
                      {{kWide}, kWide},
                      1,
                      rect(920, 100, 1000, 700)},
        PlacementCase{"LargerThanTheDisplayFillsItsVisibleArea",
                      boundsText(100, 50, 2000, 1200),
                      std::nullopt,
                      {{kSmall}, kSmall},
                      1,
                      rect(0, 0, 1280, 760)},
        // 800 x 500 at 1.25 is 1000 x 625 physical, below 910 x 600 scaled: exactly the display.
        PlacementCase{"DisplayBelowTheMinimumGetsExactlyItsSize",
                      boundsText(10, 10, 1200, 800),
                      std::nullopt,
                      {{display("tiny", rect(0, 0, 800, 500), 1.25)}, display("tiny", rect(0, 0, 800, 500), 1.25)},
                      1.25,
                      rect(0, 0, 1000, 625)},
        PlacementCase{"LegacyLogicalFormIsScaledByItsDisplay",
                      std::nullopt,
                      boundsText(100, 100, 1000, 700),
                      {{display("hidpi", rect(0, 0, 1920, 1080), 1.5)}, display("hidpi", rect(0, 0, 1920, 1080), 1.5)},
                      1.5,
                      rect(150, 150, 1500, 1050)},
        PlacementCase{"DiagonallyOffEveryDisplayFallsBackToPrimary",
                      boundsText(-1500, -1000, 1000, 700),
                      std::nullopt,
                      {{display("a", rect(0, 0, 1000, 800)), display("b", rect(1000, 800, 1000, 800))},
                       display("b", rect(1000, 800, 1000, 800))},
                      1,
                      rect(1000, 800, 1000, 700)},
        PlacementCase{"EqualOverlapsTakeTheFirstListed",
                      boundsText(500, 100, 1000, 600),
                      std::nullopt,
                      {{display("a", rect(0, 0, 1000, 1000)), display("b", rect(1000, 0, 1000, 1000))},
                       display("b", rect(1000, 0, 1000, 1000))},
                      1,
                      rect(0, 100, 1000, 600)},
        PlacementCase{"NoDisplayInformationKeepsTheRectangle",
                      boundsText(-50, 20, 1000, 700),
                      std::nullopt,
                      {},
                      1,
                      rect(-50, 20, 1000, 700)},
        PlacementCase{
            "MalformedJsonIsAbsent", std::string("{\"left\": 1,"), std::nullopt, {{kWide}, kWide}, 1, std::nullopt},
        PlacementCase{"StringMemberIsAbsent",
                      std::string(R"({"left":"10","top":10.0,"width":1000.0,"height":700.0})"),
                      std::nullopt,
                      {{kWide}, kWide},
                      1,
                      std::nullopt},
        // An unreadable physical form counts as absent, so the legacy form is read.
        PlacementCase{"MissingMemberFallsBackToTheLegacyForm",
                      std::string(R"({"left":10.0,"top":10.0,"width":1000.0})"),
                      boundsText(40, 30, 1000, 700),
                      {{kWide}, kWide},
                      1,
                      rect(40, 30, 1000, 700)}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the text itself: whole numbers keep their ".0" and the members come in this order.
TEST(WindowBoundsJson, WritesDoublesInTheStoredOrder) {
  EXPECT_EQ(placement::boundsText(rect(100, 20, 910, 600)).toStdString(),
            R"({"left":100.0,"top":20.0,"width":910.0,"height":600.0})");
}

TEST(ClampRectToDisplayBounds, MinimumSizeIsScaledWithTheDisplay) {
  // 910 x 600 at scale 2 is 1820 x 1200 physical: a smaller window grows to it, inside the display.
  const auto out =
      placement::clampRectToDisplayBounds(rect(3000, 1900, 1000, 700), display("retina", rect(0, 0, 1440, 1000), 2));
  // The display is 2880 x 2000 physical, so the far corner is at 2880 - 1820 = 1060 and 2000 -
  // 1200 = 800. The size has to grow before the position is clamped: placed by its old width, the
  // window would start at 1880 and reach 820 pixels past the right edge.
  EXPECT_EQ(out, rect(1060, 800, 1820, 1200));
}

}  // namespace
