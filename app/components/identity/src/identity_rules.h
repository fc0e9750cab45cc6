// The decisions behind the identity views: glyphs, initials, banner address, avatar geometry, stack slots,
// and the curves of the small animations.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtGui/QFont>
#include <QtQml/qqml.h>

#include <cstdint>
#include <vector>

#include "data_access_layer/src/models/channel_type.h"

namespace korvella::components::identity {

inline constexpr char32_t kGlyphCategoryCollapsed = 0xF18B;
inline constexpr char32_t kGlyphCategoryOpen = 0xF26E;
inline constexpr char32_t kGlyphOfficial = 0xF196;
inline constexpr char32_t kGlyphMore = 0xF182;

// The glyph of a channel by its type, its notice flag and whether the everyone role may not see it.
char32_t channelGlyph(models::ChannelType type, bool notice, bool isPrivate);
// Notice: a text or announcement channel with bit 0 of its flags.
bool isNotice(models::ChannelType type, int64_t flags);

// A community's initials: the first character of every ASCII word or lone symbol, at most six characters.
QString initials(const QString& name);

// The banner shown: the community's own only when flag 4 is set and the address is not empty.
QString bannerAddress(int64_t flags, const QString& bannerImage, const QString& cdnBase);

struct AvatarGeometry {
  double imageEdge = 0;
  double inset = 0;
};
// `outter` borders take the image in by the border's width; `inner` ones draw over it.
AvatarGeometry avatarGeometry(double size, double borderWidth, bool innerBorder);
// The address an NFT avatar shows: the first of a comma-separated list.
QString avatarAddress(const QString& url, bool isNft);

// The slots of an avatar stack: ids up to 8; of more, the first 7 and a "more" sign.
struct StackSlots {
  int avatars = 0;
  bool more = false;
  bool ring = false;
};
StackSlots stackSlots(int ids);

// Curves of the small animations.
double easeInOut(double t);
double easeOut(double t);
// The held-button pulse: up to 1.2 on the first half, back to 1 on the second, each half eased out.
double pulseScale(double t);

// The tick and ring painters' strokes at a progress, for an area of w by h.
struct TickStrokes {
  QPointF a, firstEnd;
  bool second = false;
  QPointF b, secondEnd;
  double sweep = 0;  // radians of the ring, clockwise from the top
};
TickStrokes tickStrokes(double progress, double w, double h);

// A picture of the design package, as a file AppImage reads.
inline QString designAssetFile(const QString& name) {
  return QStringLiteral(":/qt-project.org/imports/Korvella/Design/assets/svg/") + name;
}

// An odd whole height centres on the lower half pixel, as anchors do, so that rows placed by hand line up with
// anchored ones.
inline double centred(double outer, double inner) {
  auto centre = [](double h) { return static_cast<long long>(h) % 2 ? (h + 1) / 2 : h / 2; };
  return centre(outer) - centre(inner);
}

}  // namespace korvella::components::identity

namespace korvella::components {

// The decisions above for QML.
class Identity : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE int channelGlyph(int type, bool notice, bool isPrivate) const;
  Q_INVOKABLE bool isNotice(int type, double flags) const;
  Q_INVOKABLE QString initials(const QString& name) const { return identity::initials(name); }
  Q_INVOKABLE QString bannerAddress(double flags, const QString& bannerImage) const;
  Q_INVOKABLE QVariantMap avatarGeometry(double size, double borderWidth, bool innerBorder) const;
  Q_INVOKABLE QString avatarAddress(const QString& url, bool isNft) const { return identity::avatarAddress(url, isNft); }
  Q_INVOKABLE QVariantMap stackSlots(int ids) const;
  Q_INVOKABLE double pulseScale(double t) const { return identity::pulseScale(t); }
  Q_INVOKABLE double easeInOut(double t) const { return identity::easeInOut(t); }
  // The y of an item `inner` high centred in one `outer` high, on the pixel a vertical-centre anchor picks.
  Q_INVOKABLE double centred(double outer, double inner) const { return identity::centred(outer, inner); }
  // A picture of the design package.
  // Whether the category's channel list is folded away, as the user left it.
  Q_INVOKABLE bool categoryCollapsed(const QString& channelId) const;
  // Whether the everyone role may not see the channel; read once, not watched.
  Q_INVOKABLE bool channelIsPrivate(const QString& channelId) const;
  Q_INVOKABLE QString designAsset(const QString& name) const {
    return QStringLiteral("qrc:/qt-project.org/imports/Korvella/Design/assets/svg/") + name;
  }
  // The same picture as a file AppImage reads.
  Q_INVOKABLE QString designAssetFile(const QString& name) const { return identity::designAssetFile(name); }
  // The names' font: one for every row of a family, sharing its engines, where each row's own would look them up
  // again. Without a family: the theme's own, which every theme shares (no attached theme looked up for it).
  Q_INVOKABLE QFont nameFont(const QString& family) const;
  Q_INVOKABLE QFont nameFont() const;
  Q_INVOKABLE QString glyph(int codePoint) const { return QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1); }
};

}  // namespace korvella::components
