// Which icon and colour each toast kind shows, and the custom kind's caller rules.
#include <gtest/gtest.h>

#include "kvl_design/src/components/toast/toast_style.h"

namespace korvella::design {
namespace {

// Checks how a toast's kind and the caller's optional icon and colour resolve to one look, and how
// opacity follows the time shown. Fixed kinds bring their own glyph and colour, while the custom
// kind depends on the caller's. The table drives the first part and a list of times the second.
struct ToastCase {
  const char* name;
  ToastKind kind;
  std::optional<int> icon;
  std::optional<QColor> color;
  bool valid;
  int glyph;
  QRgb rgba;
};

// The custom kind needs a nonzero icon to be valid, but an absent or invalid colour falls back to
// 0xFF060707.
TEST(ToastStyle, Table) {
  const QColor blue = QColor::fromRgba(0xFF0000FF);
  const ToastCase cases[] = {
      {"success", ToastKind::success, {}, {}, true, 0xF16B, 0xFF279E68},
      {"info", ToastKind::info, {}, {}, true, 0xF1FD, 0xFFAB8DFF},
      {"warning", ToastKind::warning, {}, {}, true, 0xF224, 0xFFFFC400},
      {"error ignores the caller's icon and colour", ToastKind::error, 0xF000, blue, true, 0xF2A2, 0xFFDA1414},
      {"friend", ToastKind::friendly, {}, {}, true, 0xF2CC, 0xFF38C585},
      {"custom with colour", ToastKind::custom, 0xF1EC, blue, true, 0xF1EC, 0xFF0000FF},
      {"custom without colour", ToastKind::custom, 0xF1EC, {}, true, 0xF1EC, 0xFF060707},
      {"custom with an invalid colour", ToastKind::custom, 0xF1EC, QColor(), true, 0xF1EC, 0xFF060707},
      {"custom without icon", ToastKind::custom, {}, blue, false, 0, 0},
      {"custom with icon 0", ToastKind::custom, 0, {}, false, 0, 0},
  };
  for (const ToastCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ToastLook look = toastLook(c.kind, c.icon, c.color);
    EXPECT_EQ(look.valid, c.valid);
    // An invalid look has no promised glyph or colour; the zeros in those rows are fillers.
    if (!c.valid) continue;
    EXPECT_EQ(look.glyph, c.glyph);
    EXPECT_EQ(look.iconColor.rgba(), c.rgba);
  }
}

// Opacity rises over 200 ms, holds until 2100 and falls to 0 at 2300, so 2299 gives 1 / 200 =
// 0.005. Times outside that life give 0.
TEST(ToastStyle, OpacityOverItsLife) {
  const struct {
    long long ms;
    double opacity;
  } cases[] = {{0, 0}, {100, 0.5}, {200, 1}, {1000, 1}, {2099, 1}, {2100, 1}, {2200, 0.5}, {2299, 0.005}, {2300, 0},
               {5000, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_NEAR(toastOpacityAt(c.ms), c.opacity, 1e-9);
  }
}

}  // namespace
}  // namespace korvella::design
