// The token table and its rules, interpolation and the textual form.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <cstring>
#include <map>
#include <string>

#include "kvl_design/src/design_token/tokens_bundle.h"

namespace korvella::design {
namespace {

// Checks the light and dark colour tables by name and by index, then the objects built on them:
// interpolation, shadows, text output and pixel scaling. Most colour rules go through the two
// lookups here, which turn a name into an index and then into a packed ARGB value. A missing name
// fails the test in the light lookup, while the dark one quietly returns 0, so a name read from
// the dark table should also be read from the light one. That matters at opacity step 0, where the
// expected black is 0 as well.
QRgb light(const char* name) {
  const int i = AppColorsBase::indexOf(name);
  EXPECT_GE(i, 0) << name;
  return i < 0 ? 0 : AppColorsBase::lightSet().rgbaAt(i);
}
QRgb dark(const char* name) {
  const int i = AppColorsBase::indexOf(name);
  return i < 0 ? 0 : AppColorsBase::darkSet().rgbaAt(i);
}
// Comparing text makes a failure print as #AARRGGBB instead of a decimal number.
std::string hex(QRgb v) { return argbText(v).toStdString(); }
bool startsWith(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// A strictly negative strcmp between neighbours proves both order and uniqueness, since a
// duplicate would give 0.
TEST(TokenTable, names_are_unique_and_in_code_unit_order) {
  // Fatal, because the checks below read index 531 directly.
  ASSERT_EQ(AppColors::kCount, 532);
  ASSERT_EQ(AppColorsBase::count(), 532);
  for (int i = 1; i < AppColorsBase::count(); ++i)
    EXPECT_LT(std::strcmp(AppColorsBase::nameAt(i - 1), AppColorsBase::nameAt(i)), 0) << AppColorsBase::nameAt(i);
  EXPECT_STREQ(AppColorsBase::nameAt(0), "achromaticColorsBlack");
  EXPECT_STREQ(AppColorsBase::nameAt(531), "yellowTertiary");
  EXPECT_GE(AppColorsBase::indexOf("achromaticColorsWhtitePrimary"), 0);
  // The White steps include 1000 and leave out 70, unlike the Black ones.
  EXPECT_GE(AppColorsBase::indexOf("transparentOpacityOpacityWhite1000"), 0);
  EXPECT_LT(AppColorsBase::indexOf("transparentOpacityOpacityWhite70"), 0);
}

// The sizes follow from the naming patterns: 6 palettes of 18 tones make 108, 49 state-layer roles
// at 3 opacities make 147, and scrims have 11 steps in black and white, so 22. Adding a token to a
// family means changing its number here and the total of 532.
TEST(TokenTable, family_sizes) {
  const std::map<std::string, int> families = {{"achromaticColors", 7},
                                               {"extendedColorsCommonColorsCommon", 12},
                                               {"extendedColorsSecondaryColors", 20},
                                               {"palettes", 108},
                                               {"schemes", 62},
                                               {"scrimScrim", 22},
                                               {"stateLayers", 147},
                                               {"surfacesSurfaceTint", 6},
                                               {"transparentInverseOpacity", 24},
                                               {"transparentOpacityOpacity", 24},
                                               {"fill", 23},
                                               {"icon", 11},
                                               {"line", 7}};
  for (const auto& [prefix, expected] : families) {
    int n = 0;
    for (int i = 0; i < AppColorsBase::count(); ++i) n += startsWith(AppColorsBase::nameAt(i), prefix.c_str());
    EXPECT_EQ(n, expected) << prefix;
  }
}

// The alpha is the step as a percentage of 255, rounded half up: 10 gives 25.5, so 26 or 0x1A, and
// 70 gives 178.5, so 179 or 0xB3.
TEST(TokenRules, opacity_steps) {
  const std::map<int, unsigned> alpha = {{0, 0x00},  {5, 0x0D},  {10, 0x1A}, {20, 0x33}, {30, 0x4D}, {40, 0x66},
                                         {50, 0x80}, {60, 0x99}, {70, 0xB3}, {80, 0xCC}, {90, 0xE6}, {100, 0xFF}};
  for (const auto& [step, a] : alpha) {
    const std::string s = std::to_string(step);
    const QRgb black = a << 24, white = (a << 24) | 0xFFFFFFu;
    // The scrim families have no step 0, so looking one up would fail.
    if (step > 0) {
      EXPECT_EQ(hex(light(("scrimScrimBlack" + s).c_str())), hex(black)) << step;
      EXPECT_EQ(hex(dark(("scrimScrimBlack" + s).c_str())), hex(black)) << step;
      EXPECT_EQ(hex(light(("scrimScrimWhite" + s).c_str())), hex(white)) << step;
      EXPECT_EQ(hex(dark(("scrimScrimWhite" + s).c_str())), hex(white)) << step;
    }
    // The two inverse families trade places between themes: InverseOpacity is black in light and
    // white in dark, and Opacity the reverse. The plain Black family stays black in both.
    EXPECT_EQ(hex(light(("transparentInverseOpacityInverseOpacity" + s).c_str())), hex(black)) << step;
    EXPECT_EQ(hex(light(("transparentInverseOpacityOpacity" + s).c_str())), hex(white)) << step;
    EXPECT_EQ(hex(dark(("transparentInverseOpacityOpacity" + s).c_str())), hex(black)) << step;
    EXPECT_EQ(hex(light(("transparentOpacityOpacityBlack" + s).c_str())), hex(black)) << step;
    // At step 50 these two dark tokens carry 0x99, the alpha of step 60, and are checked by value
    // after the loop.
    if (step != 50) {
      EXPECT_EQ(hex(dark(("transparentInverseOpacityInverseOpacity" + s).c_str())), hex(white)) << step;
      EXPECT_EQ(hex(dark(("transparentOpacityOpacityBlack" + s).c_str())), hex(black)) << step;
    }
  }
  // The three exceptions.
  EXPECT_EQ(hex(dark("transparentInverseOpacityInverseOpacity50")), "#99FFFFFF");
  EXPECT_EQ(hex(dark("transparentOpacityOpacityBlack50")), "#99000000");
  EXPECT_EQ(hex(light("transparentOpacityOpacityBlack50")), "#80000000");
  EXPECT_EQ(hex(dark("transparentOpacityOpacityWhite50")), "#99000000");
}

// From 80 on, the names run ahead of the alpha: 80 holds 70 percent (0xB3), 90 holds 80, 100 holds
// 90, and 1000 is the opaque one. Up to 60 the step is the true percentage.
TEST(TokenRules, opacity_white_is_black_and_shared) {
  const std::map<std::string, std::string> white = {{"0", "#00000000"},  {"5", "#0D000000"},   {"10", "#1A000000"},
                                                    {"20", "#33000000"}, {"30", "#4D000000"},  {"40", "#66000000"},
                                                    {"50", "#80000000"}, {"60", "#99000000"},  {"80", "#B3000000"},
                                                    {"90", "#CC000000"}, {"100", "#E6000000"}, {"1000", "#FF000000"}};
  for (const auto& [step, value] : white) {
    const std::string name = "transparentOpacityOpacityWhite" + step;
    EXPECT_EQ(hex(light(name.c_str())), value) << name;
    // The dark value at 50 is 0x99 instead of 0x80.
    if (step != "50") {
      EXPECT_EQ(hex(dark(name.c_str())), value) << name;
    }
  }
}

// A role's three opacities must differ in alpha alone. The suffix is a percentage of 255: 08 gives
// 20.4, so 0x14, and 16 gives 40.8, so 0x29.
TEST(TokenRules, state_layers_share_one_base_per_role) {
  const QRegularExpression re(QStringLiteral("^stateLayers(\\w+)Opacity(08|10|16)$"));
  const std::map<QString, unsigned> alpha = {{"08", 0x14}, {"10", 0x1A}, {"16", 0x29}};
  std::map<QString, std::pair<QRgb, QRgb>> bases;
  int roles = 0;
  for (int i = 0; i < AppColorsBase::count(); ++i) {
    const auto m = re.match(QLatin1String(AppColorsBase::nameAt(i)));
    if (!m.hasMatch()) continue;
    const QRgb l = AppColorsBase::lightSet().rgbaAt(i), d = AppColorsBase::darkSet().rgbaAt(i);
    EXPECT_EQ(qAlpha(l), int(alpha.at(m.captured(2)))) << AppColorsBase::nameAt(i);
    EXPECT_EQ(qAlpha(d), int(alpha.at(m.captured(2)))) << AppColorsBase::nameAt(i);
    // The first token of a role stores its light and dark RGB. For later ones emplace leaves the
    // stored pair alone and returns it, so the comparison below is against the first.
    auto [it, fresh] = bases.emplace(m.captured(1), std::pair{l & 0xFFFFFFu, d & 0xFFFFFFu});
    roles += fresh;
    EXPECT_EQ(it->second, (std::pair{l & 0xFFFFFFu, d & 0xFFFFFFu})) << AppColorsBase::nameAt(i);
  }
  // 49 roles at 3 opacities account for the 147 stateLayers names, so a name the pattern misses
  // shows up here.
  EXPECT_EQ(roles, 49);
  const std::map<QString, std::pair<QRgb, QRgb>> fixed = {{"Error", {0xBA1A1A, 0xFFB4AB}},
                                                          {"OnPrimary", {0xFFFFFF, 0x003921}},
                                                          {"OnSecondaryContainer", {0x374B3E, 0xD0E8D6}},
                                                          {"OnSurface", {0x171D19, 0xDFE4DD}},
                                                          {"OnSurfaceVariant", {0x404942, 0xC0C9C0}},
                                                          {"Primary", {0x276A49, 0x91D5AC}},
                                                          {"Scrim", {0x000000, 0x000000}}};
  for (const auto& [role, base] : fixed) EXPECT_EQ(bases.at(role), base) << role.toStdString();
  // The light scheme's primary is not the base of the Primary state layers, which is 0x276A49, so
  // one can't be derived from the other.
  EXPECT_EQ(hex(light("schemesPrimary")), "#FF009C64");
}

// The base is the Primary state-layer pair. The steps up to 14 are percentages, as 11 gives 28.05,
// so 0x1C, but 33 carries 0x99, which is 60 percent.
TEST(TokenRules, surface_tint) {
  const std::map<std::string, unsigned> alpha = {{"5", 0x0D},  {"8", 0x14},  {"11", 0x1C},
                                                 {"12", 0x1F}, {"14", 0x24}, {"33", 0x99}};
  for (const auto& [step, a] : alpha) {
    const std::string name = "surfacesSurfaceTint" + step;
    EXPECT_EQ(light(name.c_str()), (a << 24) | 0x276A49u) << name;
    EXPECT_EQ(dark(name.c_str()), (a << 24) | 0x91D5ACu) << name;
  }
}

TEST(TokenRules, palettes_are_shared_tonal_ramps) {
  const std::map<std::string, std::string> tone40 = {{"Error", "#FFBA1A1A"},          {"Neutral", "#FF5C5F5C"},
                                                     {"NeutralVariant", "#FF58605A"}, {"Primary", "#FF006D44"},
                                                     {"Secondary", "#FF4A6453"},      {"Tertiary", "#FF2F6576"}};
  const int tones[] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 95, 98, 99, 100};
  for (const auto& [palette, value] : tone40) {
    // The init-capture is needed because C++17 does not let a lambda capture a structured binding
    // by its plain name.
    const auto name = [&palette = palette](int t) { return "palettes" + palette + std::to_string(t); };
    EXPECT_EQ(hex(light(name(0).c_str())), "#FF000000");
    EXPECT_EQ(hex(light(name(100).c_str())), "#FFFFFFFF");
    EXPECT_EQ(hex(light(name(40).c_str())), value);
    // Starts below the lowest lightness, so that tone 0, which is black, passes.
    int previous = -1;
    for (int t : tones) {
      EXPECT_EQ(light(name(t).c_str()), dark(name(t).c_str())) << name(t);
      const int lightness = QColor::fromRgba(light(name(t).c_str())).lightness();
      // Equal neighbours are allowed, because lightness() is a whole number from 0 to 255 and
      // close tones can round alike.
      EXPECT_GE(lightness, previous) << name(t);
      previous = lightness;
    }
  }
}

TEST(TokenRules, dark_tertiaries_and_container_swaps) {
  for (const char* hue : {"blue", "orange", "pink", "purple", "red", "yellow"}) {
    const std::string h = hue;
    // In dark, a tertiary is its own primary at 20 percent alpha (0x33); in light it is an opaque
    // colour.
    EXPECT_EQ(dark((h + "Tertiary").c_str()), (0x33u << 24) | (dark((h + "Primary").c_str()) & 0xFFFFFFu)) << hue;
    EXPECT_EQ(qAlpha(light((h + "Tertiary").c_str())), 0xFF) << hue;
    EXPECT_EQ(light((h + "Primary").c_str()), dark((h + "Primary").c_str())) << hue;
    EXPECT_EQ(light((h + "Secondary").c_str()), dark((h + "Secondary").c_str())) << hue;
  }
  for (const char* hue : {"Blue", "Orange", "Pink", "Purple", "Yellow"}) {
    const std::string c = std::string("extendedColorsSecondaryColors") + hue + "Container";
    const std::string oc = std::string("extendedColorsSecondaryColorsOn") + hue + "Container";
    // The container and its On colour swap between themes, so changing one light value means
    // changing the opposite dark one.
    EXPECT_EQ(light(c.c_str()), dark(oc.c_str())) << hue;
    EXPECT_EQ(light(oc.c_str()), dark(c.c_str())) << hue;
  }
}

// The three families named here account for 108 + 12 + 22 = 142 of the 252 equal tokens. The total
// catches an edit to one theme that makes or breaks a match elsewhere.
TEST(TokenRules, shared_families_and_count_of_equal_tokens) {
  int same = 0;
  for (int i = 0; i < AppColorsBase::count(); ++i) {
    const char* n = AppColorsBase::nameAt(i);
    const bool equal = AppColorsBase::lightSet().rgbaAt(i) == AppColorsBase::darkSet().rgbaAt(i);
    same += equal;
    if (startsWith(n, "palettes") || startsWith(n, "extendedColorsCommonColorsCommon") || startsWith(n, "scrimScrim")) {
      EXPECT_TRUE(equal) << n;
    }
  }
  EXPECT_EQ(same, 252);
}

// Every row of the named-value table, read from the table's own text beside this test.
TEST(TokenTable, named_values) {
  QFile file(QStringLiteral(KVL_DESIGN_NAMED_VALUES));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  int rows = 0;
  while (!file.atEnd()) {
    // Trimming also drops trailing tabs, so a row with an empty last column fails the field count
    // below.
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList f = line.split(QLatin1Char('\t'));
    // Fatal, because the fields are then read by index.
    ASSERT_EQ(f.size(), 3) << line.toStdString();
    const QByteArray name = f[0].toLatin1();
    EXPECT_EQ(hex(light(name.constData())), f[1].toStdString()) << name.constData();
    EXPECT_EQ(hex(dark(name.constData())), f[2].toStdString()) << name.constData();
    ++rows;
  }
  // Keeps a nearly empty table from passing with hardly anything compared.
  EXPECT_GT(rows, 100);
}

// Input of another type leaves the receiver as it is, whatever the fraction. Identity is checked,
// not just equality, and a bundle does not accept bare colours either.
TEST(Lerp, other_kind_or_nothing_returns_the_same_instance) {
  const AppColors colors(AppColorsBase::lightSet());
  EXPECT_TRUE(colors.lerp(QVariant(), 0.5).isSameInstance(colors));
  EXPECT_TRUE(colors.lerp(QVariant::fromValue(AppEffects()), 0.5).isSameInstance(colors));
  EXPECT_TRUE(colors.lerp(QVariant(42), 0.5).isSameInstance(colors));
  const AppEffects effects;
  EXPECT_TRUE(effects.lerp(QVariant::fromValue(colors), 0.5).isSameInstance(effects));
  const auto& bundle = KvlDesignTokensBundle::light();
  EXPECT_TRUE(bundle.lerp(QVariant::fromValue(colors), 0.3).isSameInstance(bundle));
  EXPECT_TRUE(bundle.lerp(QVariant(), 0.3).isSameInstance(bundle));
}

TEST(Lerp, ends_and_midpoint) {
  const AppColors l(AppColorsBase::lightSet()), d(AppColorsBase::darkSet());
  EXPECT_EQ(l.lerp(d, 0.0), l);
  EXPECT_EQ(l.lerp(d, 1.0), d);
  const AppColors mid = l.lerp(QVariant::fromValue(d), 0.5);
  EXPECT_EQ(hex(mid.text01().rgba()), "#FF868686");
  EXPECT_EQ(hex(mid.bluePrimary().rgba()), "#FF009DFF");
  // A token equal in both themes must not drift through rounding halfway between them.
  for (int i = 0; i < AppColors::kCount; ++i)
    if (l.rgbaAt(i) == d.rgbaAt(i)) {
      EXPECT_EQ(mid.rgbaAt(i), l.rgbaAt(i)) << AppColorsBase::nameAt(i);
    }
}

TEST(Lerp, bundle_interpolates_colours_and_keeps_shadows) {
  const auto& l = KvlDesignTokensBundle::light();
  const auto& d = KvlDesignTokensBundle::dark();
  // Both bundles share one effects object, so the shadows have nothing to interpolate.
  EXPECT_TRUE(l.effects().isSameInstance(d.effects()));
  const auto mid = l.lerp(QVariant::fromValue(d), 0.5);
  EXPECT_EQ(mid.effects(), l.effects());
  EXPECT_EQ(hex(mid.colors().text01().rgba()), "#FF868686");
  const BoxShadow card = mid.effects().shadowCard();
  EXPECT_EQ(hex(card.color().rgba()), "#0A000000");
  EXPECT_EQ(card.offset(), QPointF(0, 12));
  EXPECT_EQ(card.blurRadius(), 18);
  EXPECT_EQ(card.spreadRadius(), 0);
}

TEST(Effects, values) {
  const AppEffects e;
  EXPECT_EQ(hex(e.shadowDialog().color().rgba()), "#34000000");
  EXPECT_EQ(e.shadowDialog().offset(), QPointF(0, 8));
  EXPECT_EQ(e.shadowPopover().offset(), QPointF(0, 10));
  EXPECT_EQ(e.shadowPopover().blurRadius(), 40);
  EXPECT_EQ(hex(e.shadowHover().color().rgba()), "#66000000");
  EXPECT_EQ(e.shadowHover().offset(), QPointF(2, 2));
  EXPECT_EQ(e.shadowHover().blurRadius(), 10);
  EXPECT_EQ(e.shadowCard().blurStyle(), BoxShadow::BlurStyle::Normal);
}

TEST(ToString, lists_every_token_in_order) {
  const QString text = AppColors(AppColorsBase::lightSet()).toString();
  EXPECT_TRUE(text.startsWith(QStringLiteral("AppColors(achromaticColorsBlack: "))) << text.left(60).toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral("yellowTertiary: #FFFFFAE9)"))) << text.right(60).toStdString();
  // Each entry has one colon and space between name and value, so counting them counts the tokens.
  EXPECT_EQ(text.count(QStringLiteral(": ")), 532);
}

// Truncation goes toward zero: 3 at 1.25 is 3.75 and gives 3, and -3 at 1.5 is -4.5 and gives -4,
// where rounding down would give -5.
TEST(Pixels, pr_truncates_and_prReal_does_not) {
  struct Case {
    int logical;
    qreal ratio;
    int physical;
  };
  for (const Case c : {Case{100, 1.25, 125}, Case{3, 1.5, 4}, Case{3, 1.25, 3}, Case{7, 1.0, 7}, Case{-3, 1.5, -4}})
    EXPECT_EQ(pr(c.logical, c.ratio), c.physical) << c.logical << " at " << c.ratio;
  EXPECT_DOUBLE_EQ(prReal(3.0, 1.5), 4.5);
}

}  // namespace
}  // namespace korvella::design
