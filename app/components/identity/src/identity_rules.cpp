/*
 * Turns channel, avatar, name and progress values into what the identity views show. The free
 * functions hold the rules and work from their arguments alone, while the Identity methods convert
 * QML's numbers, call them and pack struct results into maps. A few methods also consult the
 * stored collapse state, the root container or the design package. The curves, the word pattern
 * and the default font family are built on first use and then kept.
 */
#include "app/components/identity/src/identity_rules.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextBoundaryFinder>

#include <cmath>

#include "app/components/identity/src/live_views.h"
#include "boxes/src/boxes.h"
#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/painted/painted_row_text.h"
#include "kvl_design/src/theme/theme.h"

namespace korvella::components::identity {

using models::ChannelType;

bool isNotice(ChannelType type, int64_t flags) {
  return (type == ChannelType::text || type == ChannelType::announcement) && (flags & 1) != 0;
}

// A private notice looks the same in text and announcement channels. Circles and plain
// announcements ignore isPrivate, the types without a notice branch ignore notice, and any type
// not listed gets the public text glyph.
char32_t channelGlyph(ChannelType type, bool notice, bool isPrivate) {
  switch (type) {
    case ChannelType::text:
      if (notice) return isPrivate ? 0xF124 : 0xF164;
      return isPrivate ? 0xF15D : 0xF1CA;
    case ChannelType::voice: return isPrivate ? 0xF1F3 : 0xF10A;
    case ChannelType::circle: return 0xF2A6;
    case ChannelType::forum: return isPrivate ? 0xF245 : 0xF174;
    case ChannelType::announcement:
      if (notice) return isPrivate ? 0xF124 : 0xF16A;
      return 0xF14D;
    case ChannelType::link: return isPrivate ? 0xF1B6 : 0xF167;
    default: return 0xF1CA;
  }
}

namespace {

// The first user-perceived character of a text (a whole emoji, a letter with its marks).
QString firstGrapheme(const QString& s) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
  const qsizetype end = finder.toNextBoundary();
  return end > 0 ? s.left(end) : s;
}

}  // namespace

// "Red Panda-Club 7" gives "RP-C7": the hyphen counts as a piece and takes one of the six places.
QString initials(const QString& name) {
  // A word is ASCII letters, digits and underscores; every other character that is not white space (a
  // Chinese character, a hyphen, an emoji) is a match of its own.
  static const QRegularExpression pattern(QStringLiteral("[A-Za-z0-9_]+|[^A-Za-z0-9_\\s]"),
                                          QRegularExpression::UseUnicodePropertiesOption);
  QString joined;
  int count = 0;
  qsizetype covered = 0;
  for (auto it = pattern.globalMatch(name); it.hasNext() && count < 6;) {
    const QRegularExpressionMatch m = it.next();
    if (m.capturedStart() < covered) continue;  // inside the character taken before (an emoji's parts)
    const QString piece = firstGrapheme(name.mid(m.capturedStart()));
    // A grapheme can outrun its match: in "e" plus a combining accent the word is one unit and the
    // piece two, so the accent's own match must be skipped.
    covered = std::max(m.capturedEnd(), m.capturedStart() + piece.size());
    joined += piece;
    ++count;
  }
  return joined;
}

QString bannerAddress(int64_t flags, const QString& bannerImage, const QString& cdnBase) {
  if ((flags & 4) != 0 && !bannerImage.isEmpty()) return bannerImage;
  // Joined without a separator, so cdnBase has to end in a slash.
  return cdnBase + QStringLiteral("images/banners/20241213-175952.jpg");
}

// An outer border of 2 on a size of 40 leaves an image of 36 set in by 2; an inner one leaves it
// at 40.
AvatarGeometry avatarGeometry(double size, double borderWidth, bool innerBorder) {
  if (innerBorder) return {size, 0};
  return {size - 2 * borderWidth, borderWidth};
}

QString avatarAddress(const QString& url, bool isNft) { return isNft ? url.section(u',', 0, 0) : url; }

// Never fills more than eight places: 8 ids give 8 avatars, 9 give 7 and the sign. A negative
// count gives none, and the ring starts at two ids.
StackSlots stackSlots(int ids) {
  StackSlots s;
  s.more = ids > 8;
  s.avatars = s.more ? 7 : std::max(0, ids);
  s.ring = ids > 1;
  return s;
}

// Slow at both ends. Progress outside 0 to 1 is held at the nearer end.
double easeInOut(double t) {
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment({0.42, 0}, {0.58, 1}, {1, 1});
    return c;
  }();
  return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

// Starts at full speed and slows toward the end.
double easeOut(double t) {
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment({0, 0}, {0.58, 1}, {1, 1});
    return c;
  }();
  return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

double pulseScale(double t) {
  t = std::clamp(t, 0.0, 1.0);
  if (t < 0.5) return 1.0 + 0.2 * easeOut(t / 0.5);
  // At 0.5 this branch starts from 1.2, where the first one ends, so the scale doesn't jump.
  return 1.2 - 0.2 * easeOut((t - 0.5) / 0.5);
}

// The tick runs from a through b to c, half the progress for each stroke, while the ring turns
// over the whole of it. In a 100 by 100 area, 0.25 puts firstEnd at (36, 62.5) and 0.75 puts
// secondEnd at (60, 52). secondEnd has meaning only when second is set.
TickStrokes tickStrokes(double progress, double w, double h) {
  progress = std::clamp(progress, 0.0, 1.0);
  TickStrokes s;
  s.a = {0.27 * w, 0.55 * h};
  s.b = {0.45 * w, 0.70 * h};
  const QPointF c{0.75 * w, 0.34 * h};
  if (progress < 0.5) {
    s.firstEnd = s.a + (s.b - s.a) * (2 * progress);
  } else {
    s.firstEnd = s.b;
    s.second = true;
    s.secondEnd = s.b + (c - s.b) * ((progress - 0.5) * 2);
  }
  s.sweep = progress * 2 * M_PI;
  return s;
}

}  // namespace korvella::components::identity

namespace korvella::components {

int Identity::channelGlyph(int type, bool notice, bool isPrivate) const {
  return int(identity::channelGlyph(models::ChannelType(type), notice, isPrivate));
}

bool Identity::isNotice(int type, double flags) const {
  return identity::isNotice(models::ChannelType(type), int64_t(flags));
}

// Open is the fallback: a box that isn't available, a channel without an entry and a read that
// throws a standard exception all give false.
bool Identity::categoryCollapsed(const QString& channelId) const {
  using boxes::Boxes;
  if (!Boxes::channelCategoryCollapse) return false;
  try {
    return Boxes::channelCategoryCollapse.get(channelId.toStdString()).value_or(false);
  } catch (const std::exception&) {
    return false;
  }
}

bool Identity::channelIsPrivate(const QString& channelId) const {
  auto* c = provider::Container::root();
  // Without a root container the channel counts as not private. The qualifier is needed because
  // this method hides the free function of the same name.
  return c && components::channelIsPrivate(*c, channelId.toStdString());
}

QString Identity::bannerAddress(double flags, const QString& bannerImage) const {
  return identity::bannerAddress(int64_t(flags), bannerImage, design::AppImage::kCDNUrl());
}

// The keys are what QML reads, so renaming one means changing its users as well.
QVariantMap Identity::avatarGeometry(double size, double borderWidth, bool innerBorder) const {
  const auto g = identity::avatarGeometry(size, borderWidth, innerBorder);
  return {{QStringLiteral("imageEdge"), g.imageEdge}, {QStringLiteral("inset"), g.inset}};
}

QVariantMap Identity::stackSlots(int ids) const {
  const auto s = identity::stackSlots(ids);
  return {{QStringLiteral("avatars"), s.avatars}, {QStringLiteral("more"), s.more}, {QStringLiteral("ring"), s.ring}};
}

QFont Identity::nameFont(const QString& family) const {
  return design::sharedRowFont(family, 14, QFont::Normal);
}

QFont Identity::nameFont() const {
  // Resolved at the first call and kept for the life of the process.
  static const QString family =
      design::ThemeControls(design::KvlDesignTokensBundle::light(), design::isDesktop()).fontFamily();
  return nameFont(family);
}

}  // namespace korvella::components
