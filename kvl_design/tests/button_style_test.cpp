// The buttons' geometry table and colour rules, state by state.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <stdexcept>

#include "kvl_design/src/components/button/button_core.h"
#include "kvl_design/src/components/button/button_style.h"
#include "kvl_design/src/components/button/pending.h"

#include <QCoro/QCoroTimer>

namespace korvella::design {
namespace {

// Pins the button rules as tables: a case names the interaction states, asks a geometry or look
// function for its answer and compares the token and opacity that come back. The palette tests go
// one step further and resolve tokens to colours through the light and dark bundles, where the
// resting colours must agree with the rules. The last tests run Pending results on the event loop,
// which has to spin for their timers to fire and their coroutines to resume.
TokenPaint p(const char* token, double opacity = 1.0) { return {token, opacity}; }
// A default paint stands for "paints nothing" and is what the looks return for a missing overlay
// or background.
const TokenPaint kNone{};

// Turns state names into flags, so a case reads as the states it combines. A name outside these
// six sets no flag, so the spelling matters: the case would then test the resting state.
ButtonStates st(std::initializer_list<const char*> on) {
  ButtonStates s;
  for (const char* name : on) {
    const std::string n = name;
    if (n == "disabled") s.disabled = true;
    if (n == "hovered") s.hovered = true;
    if (n == "focused") s.focused = true;
    if (n == "pressed") s.pressed = true;
    if (n == "selected") s.selected = true;
    if (n == "loading") s.loading = true;
  }
  return s;
}

// One row: the size, type and platform asked for, then the geometry expected. A radius of -1 means
// the geometry has no shape of its own, which hasShape() must report as false.
struct GeometryCase {
  ButtonSize size;
  ButtonType type;
  bool desktop;
  qreal padding, radius, minWidth, minHeight, iconSize, iconSpacing;
  int labelSize, labelWeight;
};

// Adaptive follows the platform flag: Small has padding 12 and radius 6 on desktop, but padding 16
// and no radius elsewhere. Platform changes padding and radius in these rows, while minimum size,
// icon and label stay the same.
TEST(ButtonGeometry, table) {
  using S = ButtonSize;
  using T = ButtonType;
  const GeometryCase cases[] = {
      {S::Mini, T::Adaptive, true, 8, 4, 32, 28, 16, 2, 12, 400},
      {S::Small, T::Adaptive, true, 12, 6, 74, 32, 16, 2, 12, 500},
      {S::Small, T::Adaptive, false, 16, -1, 74, 32, 16, 2, 12, 500},
      {S::Medium, T::Adaptive, true, 16, 8, 84, 40, 20, 4, 14, 500},
      {S::Medium, T::Adaptive, false, 24, -1, 84, 40, 20, 4, 14, 500},
      {S::Large, T::Adaptive, true, 24, 8, 92, 48, 20, 4, 14, 500},
      {S::ExtraLarge, T::Adaptive, true, 32, 12, 92, 56, 24, 4, 16, 600},
      {S::ExtraLarge, T::Adaptive, false, 40, -1, 92, 56, 24, 4, 16, 600},
      // The fixed types ignore the platform.
      {S::Mini, T::Standard, false, 8, 4, 32, 28, 16, 2, 12, 400},
      {S::Mini, T::Touch, true, 12, -1, 32, 28, 16, 2, 12, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.size) << "/" << int(c.type) << "/" << c.desktop);
    const ButtonGeometry g = resolveGeometry(c.size, c.type, c.desktop);
    EXPECT_EQ(g.padding, c.padding);
    EXPECT_EQ(g.radius, c.radius);
    EXPECT_EQ(g.hasShape(), c.radius >= 0);
    EXPECT_EQ(g.minWidth, c.minWidth);
    EXPECT_EQ(g.minHeight, c.minHeight);
    EXPECT_EQ(g.iconSize, c.iconSize);
    EXPECT_EQ(g.iconSpacing, c.iconSpacing);
    EXPECT_EQ(g.labelSize, c.labelSize);
    EXPECT_EQ(g.labelWeight, c.labelWeight);
  }
  // The padding by itself must agree with the Small rows of the table, 12 and 16.
  EXPECT_EQ(sizePadding(S::Small, true), 12);
  EXPECT_EQ(sizePadding(S::Small, false), 16);
}

// Pressed is looked at before hovered: both together give the 10 layer, hovered alone the 08 one.
TEST(ButtonGeometry, app_overlay) {
  EXPECT_EQ(appOverlay(st({"hovered", "pressed"})), p("stateLayersOnSurfaceOpacity10"));
  EXPECT_EQ(appOverlay(st({"focused"})), p("stateLayersOnSurfaceOpacity10"));
  EXPECT_EQ(appOverlay(st({"hovered"})), p("stateLayersOnSurfaceOpacity08"));
  EXPECT_EQ(appOverlay(st({"disabled"})), kNone);
}

// Disabled backgrounds are the same for the three variants, but the labels are not: Primary fades
// its label to 0.38, while Tonal and Dangerous keep the token at full opacity.
TEST(FilledLook, disabled_labels_and_overlays) {
  using V = FilledVariant;
  const ButtonStates off = st({"disabled"});
  EXPECT_EQ(filledLook(V::Primary, off).foreground, p("schemesOnSurface", 0.38));
  EXPECT_EQ(filledLook(V::Tonal, off).foreground, p("schemesOnSurface"));
  EXPECT_EQ(filledLook(V::Dangerous, off).foreground, p("schemesOnSurface"));
  for (V v : {V::Primary, V::Tonal, V::Dangerous})
    EXPECT_EQ(filledLook(v, off).background, p("stateLayersOnSurfaceOpacity10"));
  EXPECT_EQ(filledLook(V::Primary, {}).background, p("schemesPrimary"));
  EXPECT_EQ(filledLook(V::Tonal, {}).foreground, p("schemesOnSecondaryContainer"));
  EXPECT_EQ(filledLook(V::Dangerous, {}).background, p("schemesError"));
  // The spinner keeps the enabled label colour.
  EXPECT_EQ(filledLook(V::Primary, st({"loading"})).spinner, p("schemesOnPrimary"));

  // Hover is the weakest state here. With focus it gives way to the 10 layer and with a press to
  // the 16 layer. The outlined look orders its states the other way round.
  EXPECT_EQ(filledLook(V::Primary, st({"hovered", "focused"})).overlay, p("stateLayersOnPrimaryOpacity10"));
  EXPECT_EQ(filledLook(V::Primary, st({"hovered", "pressed"})).overlay, p("stateLayersOnPrimaryOpacity16"));
  EXPECT_EQ(filledLook(V::Tonal, st({"hovered"})).overlay, p("stateLayersOnPrimaryOpacity08"));
  EXPECT_EQ(filledLook(V::Primary, {}).overlay, kNone);
}

// The theme's resting sets are what the rules give at rest, in both themes, and a bundle works them out once.
TEST(RestingPalette, matches_the_rules_at_rest) {
  // Compares resolved colours field by field, so a resting set that misses one of them, such as
  // the spinner or border, fails.
  const auto same = [](const ButtonColors& a, const ButtonColors& b) {
    return a.foreground == b.foreground && a.background == b.background && a.overlay == b.overlay && a.fill == b.fill &&
           a.spinner == b.spinner && a.border == b.border && a.borderWidth == b.borderWidth;
  };
  const ButtonStyle style;
  for (const KvlDesignTokensBundle* bundle : {&KvlDesignTokensBundle::light(), &KvlDesignTokensBundle::dark()}) {
    const ButtonPalette& rest = bundle->buttons();
    EXPECT_TRUE(
        same(rest.filledPrimary, style.filled(*bundle, int(FilledVariant::Primary), false, false, false, false)));
    EXPECT_TRUE(same(rest.filledTonal, style.filled(*bundle, int(FilledVariant::Tonal), false, false, false, false)));
    EXPECT_TRUE(
        same(rest.filledDangerous, style.filled(*bundle, int(FilledVariant::Dangerous), false, false, false, false)));
    EXPECT_TRUE(same(rest.outlined, style.outlined(*bundle, false, false, false, false, false, false, {})));
    // Compares addresses, not values: a second call has to hand back the same stored palette.
    EXPECT_EQ(&bundle->buttons(), &rest);
  }
  // Without this, two bundles that resolved to the same theme would pass the loop above.
  EXPECT_NE(KvlDesignTokensBundle::light().buttons().filledTonal.fill,
            KvlDesignTokensBundle::dark().buttons().filledTonal.fill);
}

// A filled button's colours: the resting set at rest, the rule in every other state.
TEST(FilledColors, resting_set_then_the_rule) {
  const ButtonStyle style;
  const auto& light = KvlDesignTokensBundle::light();
  for (int v : {int(FilledVariant::Primary), int(FilledVariant::Tonal), int(FilledVariant::Dangerous)}) {
    // The bits of the counter are the four flags: 1 disabled, 2 hovered, 4 focused, 8 pressed.
    // State 6, for example, is hovered and focused, and state 0 is the resting set.
    for (int state = 0; state < 16; ++state) {
      const bool d = state & 1, h = state & 2, f = state & 4, pr = state & 8;
      EXPECT_EQ(filledColors(light, v, d, h, f, pr), style.filled(light, v, d, h, f, pr)) << v << " " << state;
    }
  }
  // Hover must change the fill, or the loop would also pass if state made no difference at all.
  EXPECT_NE(filledColors(light, 0, false, true, false, false).fill,
            filledColors(light, 0, false, false, false, false).fill);
}

// What the label shows and the room it keeps for the icon or spinner beside it.
TEST(ButtonLabelLayout, text_room_and_alignment) {
  const ButtonGeometry medium = resolveGeometry(ButtonSize::Medium, ButtonType::Standard, true);  // icon 20, gap 4
  // The label's inputs first, then the text, the padding on both sides and the alignment expected
  // from them.
  struct Case {
    const char* label;
    int glyph;
    bool busy, showWhenLoading, atEnd;
    int alignment;
    const char* text;
    qreal left, right;
    int shownAlignment;
  };
  // The room beside the text is icon plus gap, 20 + 4 = 24, on the left, or on the right when the
  // icon sits at the end. With no text shown the gap goes too, leaving 20. A label with neither
  // icon nor spinner keeps no room.
  const Case cases[] = {
      {"Save", 0, false, false, false, Qt::AlignCenter, "Save", 0, 0, Qt::AlignHCenter},
      {"Add", 0xF18B, false, false, false, Qt::AlignCenter, "Add", 24, 0, Qt::AlignHCenter},
      {"Next", 0xF135, false, false, true, Qt::AlignCenter, "Next", 0, 24, Qt::AlignHCenter},
      // Loading hides the label unless asked; the spinner alone keeps no gap.
      {"Saving", 0, true, false, false, Qt::AlignCenter, "", 20, 0, Qt::AlignHCenter},
      {"Sending", 0, true, true, false, Qt::AlignCenter, "Sending", 24, 0, Qt::AlignHCenter},
      {"", 0xF18B, false, false, false, Qt::AlignCenter, "", 20, 0, Qt::AlignHCenter},
      {"Left", 0, false, false, false, Qt::AlignLeft | Qt::AlignVCenter, "Left", 0, 0, Qt::AlignLeft},
      {"Right", 0, false, false, false, Qt::AlignRight | Qt::AlignVCenter, "Right", 0, 0, Qt::AlignRight},
  };
  for (const Case& c : cases) {
    const auto out = ButtonCore::labelLayout(QString::fromUtf8(c.label), c.glyph, c.busy, c.showWhenLoading, c.atEnd,
                                             c.alignment, medium);
    EXPECT_EQ(out.text, QString::fromUtf8(c.text)) << c.label;
    EXPECT_EQ(out.leftPadding, c.left) << c.label;
    EXPECT_EQ(out.rightPadding, c.right) << c.label;
    // Just the horizontal part of the alignment comes back: AlignCenter becomes AlignHCenter, and
    // AlignLeft | AlignVCenter becomes AlignLeft.
    EXPECT_EQ(out.horizontalAlignment, c.shownAlignment) << c.label;
    // True for an icon at the end as well: "Next" has its room on the right and still reports
    // hasLeading.
    EXPECT_EQ(out.hasLeading, c.busy || c.glyph > 0) << c.label;
  }
}

// The order is hovered, focused, pressed, and the first one set wins. Hovered with focused
// therefore gives 08, focused with pressed gives 10, and 16 needs pressed without the other two.
// Reordering the checks as in the filled look would break these cases.
TEST(OutlinedLook, states_in_order) {
  EXPECT_EQ(outlinedLook(st({"hovered", "focused"}), true).overlay, p("stateLayersOnSurfaceVariantOpacity08"));
  EXPECT_EQ(outlinedLook(st({"focused", "pressed"}), true).overlay, p("stateLayersOnSurfaceVariantOpacity10"));
  EXPECT_EQ(outlinedLook(st({"pressed"}), true).overlay, p("stateLayersOnSurfaceVariantOpacity16"));
  EXPECT_EQ(outlinedLook({}, true).overlay, kNone);

  // Selection swaps to the inverse colours and drops the border. Disabled wins over it: the
  // selected button keeps a background, but in the disabled colours.
  const ButtonLook selected = outlinedLook(st({"selected"}), true);
  EXPECT_EQ(selected.borderWidth, 0);
  EXPECT_EQ(selected.background, p("schemesInverseSurface"));
  EXPECT_EQ(selected.foreground, p("schemesInverseOnSurface"));
  const ButtonLook selectedOff = outlinedLook(st({"selected", "disabled"}), true);
  EXPECT_EQ(selectedOff.background, p("stateLayersOnSurfaceOpacity10"));
  EXPECT_EQ(selectedOff.foreground, p("schemesOnSurface", 0.38));

  // The second argument picks the border's width, 1 or 0.5.
  EXPECT_EQ(outlinedLook({}, true).borderWidth, 1.0);
  EXPECT_EQ(outlinedLook({}, false).borderWidth, 0.5);
  EXPECT_EQ(outlinedLook({}, true).border, p("schemesOutlineVariantSubtle"));

  // Loading suppresses the overlay even while the button is hovered and pressed.
  const ButtonLook loading = outlinedLook(st({"loading", "hovered", "pressed"}), true);
  EXPECT_EQ(loading.spinner, p("icon01"));
  EXPECT_EQ(loading.overlay, kNone);
}

// States rank as in the filled look, with hover last, but the layers take the variant's own
// colour: primary or error. Disabled drops that colour, so a dangerous button looks like any other
// disabled one.
TEST(TextLook, variants) {
  using V = TextVariant;
  EXPECT_EQ(textLook(V::Primary, {}).foreground, p("schemesPrimary"));
  EXPECT_EQ(textLook(V::Dangerous, {}).foreground, p("schemesError"));
  EXPECT_EQ(textLook(V::Dangerous, st({"disabled"})).foreground, p("schemesOnSurface", 0.38));
  EXPECT_EQ(textLook(V::Primary, st({"pressed", "hovered"})).overlay, p("stateLayersPrimaryOpacity16"));
  EXPECT_EQ(textLook(V::Dangerous, st({"focused", "hovered"})).overlay, p("stateLayersErrorOpacity10"));
  EXPECT_EQ(textLook(V::Dangerous, st({"hovered"})).overlay, p("stateLayersErrorOpacity08"));
  EXPECT_EQ(textLook(V::Primary, {}).background, kNone);
}

TEST(LinkLook, fades_with_states) {
  EXPECT_EQ(linkLook(false, st({"hovered", "pressed"})).foreground, p("schemesPrimary", 0.4));
  EXPECT_EQ(linkLook(false, st({"focused", "pressed"})).foreground, p("schemesPrimary", 0.5));
  EXPECT_EQ(linkLook(true, st({"pressed"})).foreground, p("schemesError", 0.6));
  EXPECT_EQ(linkLook(true, {}).foreground, p("schemesError"));
  EXPECT_EQ(linkLook(false, st({"disabled", "hovered"})).foreground, p("schemesOnSurface", 0.38));
  EXPECT_EQ(linkLook(false, st({"loading"})).spinner, p("schemesPrimary"));
  EXPECT_EQ(linkLook(false, st({"hovered"})).overlay, kNone);
}

TEST(IconButtonLook, seven_variants) {
  using V = IconButtonVariant;
  struct Case {
    V variant;
    ButtonStates states;
    TokenPaint icon, background;
  };
  // The rows that matter most combine states. Disabled wins over selected for the icon colour, and
  // Outlined fills its background when selected, where Standard recolours the icon and stays
  // clear.
  const Case cases[] = {
      {V::Primary, {}, p("schemesOnPrimary"), p("schemesPrimary")},
      {V::Primary, st({"disabled"}), p("schemesOnSurface", 0.38), p("stateLayersOnSurfaceOpacity10")},
      {V::Tonal, st({"disabled"}), p("schemesOnSurface"), p("stateLayersOnSurfaceOpacity10")},
      {V::Dangerous, {}, p("schemesOnError"), p("schemesError")},
      {V::Standard, st({"selected"}), p("schemesPrimary"), kNone},
      {V::Standard, {}, p("schemesOnSurfaceVariant"), kNone},
      {V::Standard, st({"disabled", "selected"}), p("schemesOnSurface", 0.38), kNone},
      {V::Secondary, {}, p("schemesOnSurface"), p("schemesSurfaceContainerLowest")},
      {V::Tertiary, st({"disabled"}), p("extendedColorsCommonColorsCommonWhite", 0.38), p("scrimScrimBlack60")},
      {V::Outlined, {}, p("schemesOnSurfaceVariant"), kNone},
      {V::Outlined, st({"selected"}), p("schemesInverseOnSurface"), p("schemesInverseSurface")},
      {V::Outlined, st({"selected", "disabled"}), p("schemesOnSurface", 0.38), p("stateLayersOnSurfaceOpacity10")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.variant));
    const ButtonLook look = iconButtonLook(c.variant, c.states, true);
    EXPECT_EQ(look.foreground, c.icon);
    EXPECT_EQ(look.background, c.background);
  }
  // Outlined has a border at rest and Standard has none, although both take the same overlays on
  // hover.
  EXPECT_EQ(iconButtonLook(V::Outlined, {}, true).borderWidth, 1.0);
  EXPECT_EQ(iconButtonLook(V::Standard, {}, true).borderWidth, 0);
  // Filled variants take the filled overlay, the others the outlined one.
  EXPECT_EQ(iconButtonLook(V::Primary, st({"hovered"}), true).overlay, p("stateLayersOnPrimaryOpacity08"));
  EXPECT_EQ(iconButtonLook(V::Standard, st({"hovered"}), true).overlay, p("stateLayersOnSurfaceVariantOpacity08"));
  // The spinner is the icon colour at rest, whatever the pointer does.
  EXPECT_EQ(iconButtonLook(V::Standard, st({"loading", "hovered"}), true).spinner, p("schemesOnSurfaceVariant"));
}

// The tables are indexed by the enum's value, so reordering ButtonSize breaks them even when no
// size changes.
TEST(IconButtonSizes, tables) {
  const qreal edges[] = {28, 32, 40, 48, 56};
  const qreal icons[] = {16, 20, 24, 24, 28};
  // The second icon button differs at both ends of the range: 24 for 28 at the smallest size and
  // 48 for 56 at the largest.
  const qreal edges2[] = {24, 32, 40, 48, 48};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(iconButtonEdge(ButtonSize(i)), edges[i]);
    EXPECT_EQ(iconButtonIconSize(ButtonSize(i)), icons[i]);
    EXPECT_EQ(appIconButton2Edge(ButtonSize(i)), edges2[i]);
  }
  // In enum order too: a new variant in the middle shifts every token after it.
  const char* expected[] = {"primary02", "primary03", "icon01", "icon02", "icon05", "icon04", "redPrimary"};
  for (int i = 0; i < 7; ++i) EXPECT_STREQ(appIconVariantToken(AppIconVariant(i)), expected[i]);
}

TEST(TranslucentLook, blends_layer_over_base) {
  const AppColors colors = KvlDesignTokensBundle::light().colors();
  const QColor base = translucentBackground(colors, {});
  EXPECT_EQ(base, paintColor(colors, p("transparentInverseOpacityInverseOpacity30")));
  // Disabled wins over pressed: the base colour is faded and no state layer is blended in. An
  // alpha of 0.30 becomes 0.30 * 0.38 = 0.114.
  const QColor disabled = translucentBackground(colors, st({"disabled", "pressed"}));
  EXPECT_NEAR(disabled.alphaF(), base.alphaF() * 0.38, 0.01);
  // Black 30 % with black 16 % over it: 1 - 0.7 * 0.84 = 41.2 %.
  const QColor pressed = translucentBackground(colors, st({"pressed", "hovered"}));
  EXPECT_NEAR(pressed.alphaF(), 0.412, 0.01);
  const QColor hovered = translucentBackground(colors, st({"hovered"}));
  EXPECT_GT(pressed.alphaF(), hovered.alphaF());
  EXPECT_GT(hovered.alphaF(), base.alphaF());
}

// The width is the text plus the Small padding on both sides, 100 + 2 * 12 = 124 on desktop and
// 100 + 2 * 16 = 132 elsewhere, and at least 74: a text of 7 would need 31 and gets 74.
TEST(CalculateWidth, minimum_and_padding) {
  EXPECT_EQ(widthForText(100, true), 124);
  EXPECT_EQ(widthForText(100, false), 132);
  EXPECT_EQ(widthForText(7, true), 74);
  EXPECT_EQ(calculateWidth(QStringLiteral("a"), QStringLiteral("Microsoft YaHei"), true), 74);
  // Measured text depends on the fonts installed, so the long label has a lower bound and no exact
  // width.
  const qreal wide = calculateWidth(QString(40, QLatin1Char('W')), QStringLiteral("Microsoft YaHei"), true);
  EXPECT_GT(wide, 124);
}

// Counts up to 99 are shown as they are and 100 becomes dots. The halo is 12 for the first flag
// without a count and 22 for a count of 5 without the flag. It is 0 with neither, or when the last
// argument is false.
TEST(Badge, counts_and_halo) {
  EXPECT_EQ(max99(99), QStringLiteral("99"));
  EXPECT_EQ(max99(100), QStringLiteral("..."));
  EXPECT_EQ(max99(0), QStringLiteral("0"));
  EXPECT_EQ(badgeHalo(true, 0, true), 12);
  EXPECT_EQ(badgeHalo(false, 5, true), 22);
  EXPECT_EQ(badgeHalo(true, 5, false), 0);
  EXPECT_EQ(badgeHalo(false, 0, true), 0);
}

// Suspends for 5 ms before it returns or throws, so the caller gets its Pending while the task is
// still running. The timer lives in the coroutine's frame and so lasts across the wait.
QCoro::Task<> waitThen(bool fail) {
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(5);
  co_await timer;
  if (fail) throw std::runtime_error("no network");
}

TEST(PendingResult, settles_once_from_a_task) {
  QObject owner;
  for (bool fail : {false, true}) {
    Pending* pending = Pending::fromTask(waitThen(fail), &owner);
    int settled = 0;
    // Connected before the event loop runs, so the one signal cannot be missed.
    QObject::connect(pending, &Pending::settled, [&] { ++settled; });
    EXPECT_FALSE(pending->done());
    while (!pending->done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(pending->succeeded(), !fail);
    EXPECT_EQ(pending->error(), fail ? QStringLiteral("no network") : QString());
    // Resolving a second time must neither emit again nor turn a failure into a success; the count
    // stays at 1.
    pending->resolve();
    EXPECT_EQ(settled, 1);
  }
  // The task outliving its result is harmless.
  Pending* gone = Pending::fromTask(waitThen(false));
  // The task is still waiting on its timer here. The 20 ms of events below let the 5 ms timer fire
  // and the coroutine finish with its result already gone.
  delete gone;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 20) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The script engine collects only objects without a parent, and a button waiting on `settled` holds no
// reference: an unsettled result keeps an owner, a settled one is the script's again.
TEST(PendingResult, an_unsettled_result_keeps_an_owner_until_it_settles) {
  // No owner is passed, so fromTask has to supply a parent itself until the result settles.
  QPointer<Pending> pending = Pending::fromTask(waitThen(false));
  EXPECT_NE(pending->parent(), nullptr);
  while (!pending->done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_EQ(pending->parent(), nullptr);
  // Settling has cleared the parent and no script engine is here to collect the object, so the
  // test deletes it.
  delete pending;
  QObject owner;
  Pending* owned = Pending::fromTask(waitThen(false), &owner);
  while (!owned->done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // An owner the caller gave is kept after settling, and here it deletes the result when it goes
  // out of scope.
  EXPECT_EQ(owned->parent(), &owner);
}

}  // namespace
}  // namespace korvella::design
