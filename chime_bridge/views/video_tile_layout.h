// Where a meeting video tile's picture goes: how far it is turned against the remote camera, which fit it gets,
// and the box it takes inside its cell. The tile views only apply these.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <cstdint>

#include "chime_bridge/models/chime_models.h"

namespace korvella::chime {

struct AdaptiveTileLayout {
  int quarterTurns = 0;  // clockwise
  VideoTileContentFit fit = VideoTileContentFit::cover;
  bool operator==(const AdaptiveTileLayout&) const = default;
};

// Screen shares and the local tile are never turned; a remote camera's rotation is undone, and a picture on its
// side is shown whole.
AdaptiveTileLayout adaptiveTileLayout(bool isContentShare, bool isLocalTile, std::int64_t rotation,
                                      VideoTileContentFit wanted);

// The child's box in `bounds`: for contain with a known stream size, the largest centred box of the stream's
// shape; otherwise all of `bounds`.
QRectF videoTileBox(const QRectF& bounds, VideoTileContentFit fit, std::int64_t streamWidth, std::int64_t streamHeight);

// The part of an image of `imageSize` drawn into `target`: whole and centred (contain, with bars) or cropped
// to fill (cover). Gives the target rectangle and the source rectangle; an empty image gives empty ones.
struct ImagePlacement {
  QRectF target;
  QRectF source;
  bool operator==(const ImagePlacement&) const = default;
};
ImagePlacement placeImage(const QSizeF& imageSize, const QRectF& target, VideoTileContentFit fit);

}  // namespace korvella::chime
