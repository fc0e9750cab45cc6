// Spinner geometry, shake frames, splash alpha and press timing.
#include <gtest/gtest.h>

#include <QtGui/QFont>
#include <QtGui/QGlyphRun>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>

#include <random>

#include "kvl_design/src/effects/motion.h"
#include "kvl_design/src/theme/theme.h"

namespace korvella::design {
namespace {

// Lengths are fixed shares of the size: a twelfth for the stroke, 3/16 for the padding, 7/12 for
// the square and 23/24 for the outer edge. At 32 that makes 2.67, 6, 18.67 and 30.67. The gap
// stays at 0.2 for these sizes.
TEST(Spinner, geometry_scales_with_size) {
  struct Case {
    qreal size, stroke, padding, square, outer, gap;
  };
  for (const Case c : {Case{24, 2, 4.5, 14, 23, 0.2}, Case{48, 4, 9, 28, 46, 0.2},
                       Case{32, 8.0 / 3, 6, 32 - 40.0 / 3, 32 * 23.0 / 24, 0.2}}) {
    const auto g = spinnerGeometry(c.size);
    EXPECT_DOUBLE_EQ(g.strokeWidth, c.stroke) << c.size;
    EXPECT_DOUBLE_EQ(g.padding, c.padding) << c.size;
    EXPECT_DOUBLE_EQ(g.square, c.square) << c.size;
    EXPECT_DOUBLE_EQ(g.outer, c.outer) << c.size;
    EXPECT_NEAR(g.gap, c.gap, 1e-12) << c.size;
  }
  // Exact equality also rejects NaN, which a division by the zero size could bring in.
  EXPECT_EQ(spinnerGeometry(0).gap, 0);
}

// The style's first three numbers scale the amplitudes passed in, and the fourth is the frame
// count. With 4 pixels and 0.02 radians the first case allows 0.4 * 4 = 1.6 and 0.3 * 0.02 =
// 0.006, the second 10.4 and 0.048.
TEST(Shake, frames_run_rest_to_rest_within_amplitudes) {
  struct Case {
    ShakeStyle style;
    qreal maxPixels, maxRadians;
  };
  // A fixed seed repeats the same draws on each run, so the lower bound on the peak cannot fail
  // now and then.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> uniform(0, 1);
  for (const Case c : {Case{{0.4, 0.4, 0.3, 24}, 1.6, 0.006}, Case{{2.6, 2.6, 2.4, 24}, 10.4, 0.048}}) {
    const auto frames = buildShakeFrames(c.style, 4, 0.02, 1, [&] { return uniform(rng); });
    ASSERT_EQ(frames.size(), 24u);
    // Rest at both ends lets the shaken item start and stop without a jump.
    EXPECT_EQ(frames.front(), ShakeFrame{});
    EXPECT_EQ(frames.back(), ShakeFrame{});
    qreal peak = 0;
    for (const auto& f : frames) {
      EXPECT_LE(std::abs(f.dx), c.maxPixels + 1e-9);
      EXPECT_LE(std::abs(f.dy), c.maxPixels + 1e-9);
      EXPECT_LE(std::abs(f.rotation), c.maxRadians + 1e-12);
      peak = std::max(peak, std::abs(f.dx));
    }
    EXPECT_GT(peak, c.maxPixels / 4);  // it does move
    EXPECT_EQ(sampleShakeFrame(frames, 0), ShakeFrame{});
    EXPECT_EQ(sampleShakeFrame(frames, 1), ShakeFrame{});
    // Positions past the end hold the last frame, so a late tick leaves the item at rest.
    EXPECT_EQ(sampleShakeFrame(frames, 1.5), ShakeFrame{});
  }
}

TEST(Shake, still_styles_and_sampling) {
  const auto never = [] { return 0.5; };
  // No motion still yields the full count of 24 rest frames, not an empty list; so does a zero
  // amplitude below.
  EXPECT_EQ(buildShakeFrames({1, 1, 1, 24}, 4, 0.02, 0, never), std::vector<ShakeFrame>(24));
  EXPECT_EQ(buildShakeFrames({1, 1, 1, 24}, 0, 0, 1, never), std::vector<ShakeFrame>(24));
  EXPECT_EQ(buildShakeFrames({1, 1, 1, 2}, 4, 0.02, 1, never).size(), 3u);  // rest, one frame, rest
  // An empty list samples as rest, so a caller needs no check of its own.
  EXPECT_EQ(sampleShakeFrame({}, 0.5), ShakeFrame{});
  // Three frames lie at positions 0, 0.5 and 1. Position 0.25 is halfway from the first to the
  // second, so each component is halved: 4 gives 2, -2 gives -1 and 0.01 gives 0.005.
  const std::vector<ShakeFrame> frames{{0, 0, 0}, {4, -2, 0.01}, {0, 0, 0}};
  const auto quarter = sampleShakeFrame(frames, 0.25);
  EXPECT_DOUBLE_EQ(quarter.dx, 2);
  EXPECT_DOUBLE_EQ(quarter.dy, -1);
  EXPECT_DOUBLE_EQ(quarter.rotation, 0.005);
  EXPECT_EQ(sampleShakeFrame(frames, 0.5), frames[1]);
  // Uniform draws map onto [-a, a).
  const auto low = buildShakeFrames({1, 1, 1, 3}, 4, 0.02, 1, [] { return 0.0; });
  EXPECT_DOUBLE_EQ(low[1].dx, -4);
  EXPECT_DOUBLE_EQ(low[1].rotation, -0.02);
}

// Opacity is limited to 0..1 and then scaled by 255 and rounded: 0.12 gives 30.6 and so 31, and
// 0.5 gives 127.5 and so 128.
TEST(Splash, start_alpha_is_the_rounded_opacity) {
  for (const auto& [opacity, alpha] :
       std::vector<std::pair<qreal, int>>{{0.12, 31}, {0, 0}, {1, 255}, {1.2, 255}, {-0.1, 0}, {0.5, 128}})
    EXPECT_EQ(splashStartAlpha(opacity), alpha) << opacity;
}

// Each way takes 250 ms. The release at 50 is only remembered: the value climbs to 1 at 250 and
// then falls, reaching 0.5 at 375 and 0 at 500.
TEST(PressTiming, short_tap_holds_the_pressed_look_then_reverses) {
  PressTiming t;
  t.press(0);
  EXPECT_DOUBLE_EQ(t.valueAt(0), 0);
  t.release(50);
  EXPECT_DOUBLE_EQ(t.valueAt(125), 0.5);
  EXPECT_DOUBLE_EQ(t.valueAt(250), 1);
  // Fully pressed but with the release still due, so a caller that stops ticking when this turns
  // false would freeze here.
  EXPECT_TRUE(t.animating(250));
  EXPECT_DOUBLE_EQ(t.valueAt(375), 0.5);
  EXPECT_DOUBLE_EQ(t.valueAt(500), 0);
  EXPECT_FALSE(t.animating(500));
}

TEST(PressTiming, long_press_reverses_at_once_and_release_without_press_does_nothing) {
  PressTiming t;
  // A stray release must leave nothing behind, since the same object is pressed next, with an
  // earlier time.
  t.release(10);
  EXPECT_DOUBLE_EQ(t.valueAt(20), 0);
  EXPECT_FALSE(t.animating(20));
  t.press(0);
  EXPECT_DOUBLE_EQ(t.valueAt(1000), 1);
  // A held press rests at 1 and needs no more ticks until it is released.
  EXPECT_FALSE(t.animating(1000));
  t.release(1000);
  EXPECT_DOUBLE_EQ(t.valueAt(1125), 0.5);
  EXPECT_DOUBLE_EQ(t.valueAt(1250), 0);
}

// The value follows from the press and release times, not from how often it is asked for. With no
// call between 10 and 400 it is still 1 - 150 / 250 = 0.4.
TEST(PressTiming, sparse_ticks_still_reverse_from_the_due_time) {
  PressTiming t;
  t.press(0);
  t.release(10);
  EXPECT_DOUBLE_EQ(t.valueAt(400), 0.4);  // reversed at 250 from 1.0
}

// An invalid QVariant means no overlay rule applies, which differs from a transparent colour.
// Disabled comes first: hover or press gives transparent, anything else gives no answer. Otherwise
// pressed beats hovered, and selected chooses the primary layer over the on-surface one. Selected
// alone, with no pointer, gives no answer.
TEST(ThemeControls, overlay_rule_table) {
  const ThemeControls c(KvlDesignTokensBundle::light(), true);
  const AppColors t = KvlDesignTokensBundle::light().colors();
  struct Case {
    bool disabled, hovered, pressed, selected;
    QVariant expected;
  };
  const QVariant clear = QColor(Qt::transparent);
  const Case cases[] = {
      {true, true, false, false, clear},
      {true, false, false, false, QVariant()},
      {true, false, true, true, clear},
      {false, true, true, true, t.stateLayersPrimaryOpacity16()},
      {false, false, true, false, t.stateLayersOnSurfaceOpacity16()},
      {false, true, false, true, t.stateLayersPrimaryOpacity08()},
      {false, true, false, false, t.stateLayersOnSurfaceOpacity08()},
      {false, false, false, true, QVariant()},
  };
  for (const auto& k : cases)
    EXPECT_EQ(c.overlayColor(k.disabled, k.hovered, k.pressed, k.selected), k.expected)
        << k.disabled << k.hovered << k.pressed << k.selected;
}

// The second constructor argument chooses desktop or mobile values, so both sets can be checked on
// one machine.
TEST(ThemeControls, desktop_and_mobile_values) {
  const ThemeControls desktop(KvlDesignTokensBundle::dark(), true), mobile(KvlDesignTokensBundle::dark(), false);
  EXPECT_EQ(desktop.dividerThickness(), 1.0);
  EXPECT_EQ(mobile.dividerThickness(), 0.5);
  EXPECT_EQ(desktop.radioSplashRadius(), 16);
  EXPECT_EQ(mobile.radioSplashRadius(), 20);
  EXPECT_FALSE(desktop.splash());
  EXPECT_TRUE(mobile.splash());
  EXPECT_EQ(argbText(desktop.schemePrimary().rgba()), "#FF009C64");
  EXPECT_EQ(argbText(ThemeControls(KvlDesignTokensBundle::light(), true).schemePrimary().rgba()), "#FF38C585");
  EXPECT_EQ(desktop.fontFamily(), "Microsoft YaHei");
  EXPECT_EQ(desktop.backGlyph(), QString(QChar(0xF132)));
  EXPECT_EQ(desktop.closeGlyph(), QString(QChar(0xF1F2)));
  // The tolerance is below one 8-bit alpha step, 1/255 or about 0.0039.
  EXPECT_NEAR(desktop.sliderInactiveTrack().alphaF(), 0.2, 0.003);
  EXPECT_EQ(desktop.scrollbarThumb(), KvlDesignTokensBundle::dark().colors().fill10());
  EXPECT_EQ(desktop.scrollbarThumbHovered(), KvlDesignTokensBundle::dark().colors().fill11());
  EXPECT_TRUE(isDesktop());
}

// The design's family draws Latin text in the system's sans face, which a bare window maps too; the CJK face is
// a fallback, loaded for the first text that needs it.
TEST(ThemeFonts, LatinTextInTheSansFaceAndCjkTextInTheCjkFallback) {
  // Has to run before the font is used: it sets up the substitutes that lead from the design's
  // family name to the faces expected below.
  ThemeSwitcher::instance();
  const QFont font(ThemeControls(KvlDesignTokensBundle::light(), true).fontFamily());
  // Names are put in lower case because a substituted family may be spelled differently, and
  // sorted so the order of runs does not matter. Duplicates stay, so the comparisons also require
  // a single run for each face.
  auto familiesOf = [&font](const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns()) families << run.rawFont().familyName().toLower();
    families.sort();
    return families;
  };
  EXPECT_EQ(familiesOf(QStringLiteral("Channels and calls")), QStringList{QStringLiteral("noto sans")});
  EXPECT_EQ(familiesOf(QString::fromUtf8("社区")), QStringList{QStringLiteral("noto sans cjk sc")});
  EXPECT_EQ(familiesOf(QString::fromUtf8("Korvella 社区")),
            (QStringList{QStringLiteral("noto sans"), QStringLiteral("noto sans cjk sc")}));
}

}  // namespace
}  // namespace korvella::design
