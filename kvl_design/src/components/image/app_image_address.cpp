/*
 * Works out which address to load for a picture, how large it is laid out and how long to wait
 * before a retry. derive settles the base address, chooses the sides, scales them to device pixels
 * and passes them to getCdnUrl, which writes the query. Results depend on the arguments alone; no
 * state is kept.
 */
#include "kvl_design/src/components/image/app_image_address.h"

#include <algorithm>
#include <cmath>

namespace korvella::design::image_address {

namespace {

bool usable(std::optional<double> v) { return v && std::isfinite(*v); }

}  // namespace

QString getCdnUrl(const QString& address, std::optional<double> height, std::optional<double> width) {
  QString out = address + QStringLiteral("?x-bce-process=image/resize,m_lfit");
  if (usable(width)) out += QStringLiteral(",w_") + QString::number(static_cast<qint64>(std::trunc(*width)));
  if (usable(height)) out += QStringLiteral(",h_") + QString::number(static_cast<qint64>(std::trunc(*height)));
  out += QStringLiteral(",limit_1/format,f_auto");
  return out;
}

std::optional<QString> derive(const ImageAddressInput& in, double devicePixelRatio, const QString& cdnBase,
                              const QString& secondCdnBase) {
  if (in.url.startsWith(u'/')) return std::nullopt;
  QString address = in.url;
  if (!address.isEmpty() && !address.startsWith(QStringLiteral("http"))) address = cdnBase + address;
  // Every address starts with an empty string, so an unset base must not count as a match.
  const bool onService = (!cdnBase.isEmpty() && address.startsWith(cdnBase)) ||
                         (!secondCdnBase.isEmpty() && address.startsWith(secondCdnBase));
  if (!onService || in.origin || address.isEmpty()) return address;

  std::optional<double> w, h;
  if (in.cdnSize) {
    w = in.cdnSize->first;
    h = in.cdnSize->second;
  } else {
    w = in.width;
    h = in.height;
    // The bounds step in only when both sides are absent. Infinite ones stay infinite through the
    // scaling and are dropped by usable.
    if (!w && !h) {
      w = in.maxWidth;
      h = in.maxHeight;
    }
  }
  if (w) *w *= devicePixelRatio;
  if (h) *h *= devicePixelRatio;
  return getCdnUrl(address, h, w);
}

QSizeF getContainSize(QSizeF bounds, QSizeF image) {
  if (image.width() <= bounds.width() && image.height() <= bounds.height()) return image;
  // Reached with a zero side when the other is too long, as 0x200 in 100x100; the division below
  // needs both positive.
  if (image.width() <= 0 || image.height() <= 0) return image;
  const double scale = std::min(bounds.width() / image.width(), bounds.height() / image.height());
  return {image.width() * scale, image.height() * scale};
}

int retryDelayMs(int retryCount, double random) {
  if (retryCount <= 0) return 0;
  const double base = 200.0 * std::ldexp(1.0, std::min(retryCount, 31));
  const double jittered = base * (1.0 + 0.25 * (2.0 * random - 1.0));
  // Capped before the cast, so the value fits an int. Retry 3 waits 1200 to just under 2000 ms;
  // from retry 7 the cap always applies.
  return static_cast<int>(std::min(jittered, 10000.0));
}

}  // namespace korvella::design::image_address
