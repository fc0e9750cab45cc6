#include "app/utils/src/layout_helpers.h"

#include <algorithm>
#include <cmath>

namespace korvella::utils {

QList<double> dashLineOffsets(double width, double dashWidth) {
  QList<double> out;
  if (!(width > 0) || !std::isfinite(width)) return out;
  const int count = static_cast<int>(std::floor(width / 6));
  if (count <= 0) return out;
  if (count == 1) return {0};
  const double spacing = (width - count * dashWidth) / (count - 1);
  for (int i = 0; i < count; ++i) out.append(i * (dashWidth + spacing));
  return out;
}

QList<double> dashedLineStarts(double width, double dash, double gap) {
  QList<double> out;
  if (!std::isfinite(width) || dash + gap <= 0) return out;
  for (int i = 0;; ++i) {
    // Counted from zero so the starts stay exact however long the line.
    const double x = i * (dash + gap);
    if (x >= width) break;
    out.append(x);
  }
  return out;
}

BubbleShape bubbleShape(const QRectF& box, double arrowWidth, double arrowHeight) {
  const double bottom = box.y() + box.height();
  const double centre = box.x() + box.width() / 2;
  const double bodyBottom = std::max(box.y(), bottom - arrowHeight);
  return {QRectF(QPointF(box.x(), box.y()), QPointF(box.x() + box.width(), bodyBottom)),
          QPointF(centre - arrowWidth / 2, bottom - arrowHeight), QPointF(centre, bottom),
          QPointF(centre + arrowWidth / 2, bottom - arrowHeight)};
}

bool isGifImage(const QString& nameOrUrl) { return nameOrUrl.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive); }

}  // namespace korvella::utils
