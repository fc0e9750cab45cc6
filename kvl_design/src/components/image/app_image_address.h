// How a picture from the file service is addressed: the base address for keys, the resize query for the
// pixels really shown, and the size of an image cell within layout bounds.
#pragma once

#include <QtCore/QSizeF>
#include <QtCore/QString>

#include <optional>
#include <utility>

namespace korvella::design {

struct ImageAddressInput {
  QString url;  // a key, a full address or a service text
  std::optional<double> width, height;
  // When given it replaces width and height for the resize query, even where its members are absent.
  std::optional<std::pair<std::optional<double>, std::optional<double>>> cdnSize;
  bool origin = false;
  // The layout's bounds, infinite when unbounded.
  double maxWidth = qInf();
  double maxHeight = qInf();
};

namespace image_address {

// address + "?x-bce-process=image/resize,m_lfit[,w_W][,h_H],limit_1/format,f_auto"; absent or infinite sides
// are left out.
QString getCdnUrl(const QString& address, std::optional<double> height, std::optional<double> width);

// The address to load for a service text, or nothing when it may not be loaded: a text beginning with "/"
// would name a file on this machine, and only typed local values are read from disk.
std::optional<QString> derive(const ImageAddressInput& in, double devicePixelRatio, const QString& cdnBase,
                              const QString& secondCdnBase);

// The image's size when it fits both bounds, else scaled down by the tighter bound, keeping its aspect.
QSizeF getContainSize(QSizeF bounds, QSizeF image);

// d(0) = 0; d(n) = 200 ms x 2^min(n, 31) x (1 + 0.25 x (2r - 1)), at most 10 s. r in [0, 1).
int retryDelayMs(int retryCount, double random);

}  // namespace image_address

}  // namespace korvella::design
