// Geometry of the small shared decorations: dashed separators, the speech bubble, and the picture test.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>

namespace korvella::utils {

// DashLine: floor(width / 6) dashes of `dashWidth`, the free space spread evenly, the first at the left
// edge and the last at the right edge. Answers each dash's left edge.
QList<double> dashLineOffsets(double width, double dashWidth = 3);

// DashedLine: segment starts 0, dash + gap, ... while below the width.
QList<double> dashedLineStarts(double width, double dash = 1.5, double gap = 1);

// The bubble with a downward arrow: the body is the box less its bottom `arrowHeight`; the arrow hangs from
// the middle of the body's lower edge with its tip on the box's bottom edge.
struct BubbleShape {
  QRectF body;
  QPointF left, tip, right;
};
BubbleShape bubbleShape(const QRectF& box, double arrowWidth = 12, double arrowHeight = 8);

// True for a name or address ending in ".gif", in any case.
bool isGifImage(const QString& nameOrUrl);

}  // namespace korvella::utils
