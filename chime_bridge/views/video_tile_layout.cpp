/*
 * Works out a tile's turn, box and image crop by plain arithmetic with no shared state; a size it
 * cannot use gives the whole bounds or empty rectangles.
 */
#include "chime_bridge/views/video_tile_layout.h"

#include "chime_bridge/models/chime_models.h"

namespace korvella::chime {

AdaptiveTileLayout adaptiveTileLayout(bool isContentShare, bool isLocalTile, std::int64_t rotation,
                                      VideoTileContentFit wanted) {
  AdaptiveTileLayout layout;
  // A rotation of 90 gives (360 - 90) / 90 = 3 quarter turns; 0 gives 4, which the modulo brings
  // back to 0.
  if (!isContentShare && !isLocalTile) layout.quarterTurns = ((360 - normalizeRotation(rotation)) / 90) % 4;
  layout.fit = (!isContentShare && layout.quarterTurns % 2 == 1) ? VideoTileContentFit::contain : wanted;
  return layout;
}

QRectF videoTileBox(const QRectF& bounds, VideoTileContentFit fit, std::int64_t streamWidth,
                    std::int64_t streamHeight) {
  if (fit != VideoTileContentFit::contain || streamWidth < 1 || streamHeight < 1) return bounds;
  const double aspect = double(streamWidth) / double(streamHeight);
  QSizeF size(bounds.width(), bounds.width() / aspect);
  // Full width is tried first: a 1600x900 stream in 400x100 would be 225 high, so the height
  // decides and the box is about 177.8x100.
  if (size.height() > bounds.height()) size = QSizeF(bounds.height() * aspect, bounds.height());
  return QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2, size.width(),
                size.height());
}

ImagePlacement placeImage(const QSizeF& imageSize, const QRectF& target, VideoTileContentFit fit) {
  if (imageSize.isEmpty() || target.isEmpty()) return {};
  const QRectF whole(QPointF(0, 0), imageSize);
  if (fit == VideoTileContentFit::contain) {
    const QSizeF scaled = imageSize.scaled(target.size(), Qt::KeepAspectRatio);
    return {QRectF(target.center().x() - scaled.width() / 2, target.center().y() - scaled.height() / 2,
                   scaled.width(), scaled.height()),
            whole};
  }
  // The target's shape is fitted into the image: a 200x100 image for a 100x100 target keeps its
  // middle 100x100, from x = 50.
  const QSizeF cropped = target.size().scaled(imageSize, Qt::KeepAspectRatio);
  return {target, QRectF((imageSize.width() - cropped.width()) / 2, (imageSize.height() - cropped.height()) / 2,
                         cropped.width(), cropped.height())};
}

}  // namespace korvella::chime
