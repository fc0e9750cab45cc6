/*
 * Ties a Qt Quick item to a tile's image holder and paints the holder's image through a scene
 * graph node. Attaching registers the tile, listens for new images and reports the drawn size,
 * which sets how large frames are decoded. Detaching undoes this in reverse and must run before
 * the tile id changes. A new image only marks the texture stale; the upload happens in the next
 * paint.
 */
#include "chime_bridge/views/desktop_video_tile.h"

#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGImageNode>
#include <QtQuick/QSGTexture>

#include "chime_bridge/views/desktop_chime_runtime.h"

namespace korvella::chime {

namespace {
// Guarded, so that once a given runtime is destroyed attach() falls back to the program's own.
QPointer<DesktopChimeRuntime> givenRuntime;

// Every number other than contain becomes cover, so an unknown value from QML still gives a valid
// fit.
VideoTileContentFit fitOf(int fit) {
  return fit == int(VideoTileContentFit::contain) ? VideoTileContentFit::contain : VideoTileContentFit::cover;
}
}  // namespace

QVariantMap VideoTileLayout::adaptive(bool isContentShare, bool isLocalTile, int rotation, int fit) const {
  const AdaptiveTileLayout layout = adaptiveTileLayout(isContentShare, isLocalTile, rotation, fitOf(fit));
  return {{QStringLiteral("quarterTurns"), layout.quarterTurns}, {QStringLiteral("fit"), int(layout.fit)}};
}

QRectF VideoTileLayout::tileBox(const QRectF& bounds, int fit, qreal streamWidth, qreal streamHeight) const {
  return videoTileBox(bounds, fitOf(fit), std::int64_t(streamWidth), std::int64_t(streamHeight));
}

void DesktopVideoTile::useRuntime(DesktopChimeRuntime* runtime) { givenRuntime = runtime; }

// Without this flag the scene graph would never call updatePaintNode.
DesktopVideoTile::DesktopVideoTile(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

DesktopVideoTile::~DesktopVideoTile() { detach(); }

void DesktopVideoTile::componentComplete() {
  QQuickItem::componentComplete();
  // Attaching waits until QML has set the initial properties, so the tile registers once, with its
  // final id.
  attach();
}

void DesktopVideoTile::setTileId(int tileId) {
  if (tileId == tileId_) return;
  // Another tile is another view: the old registration ends with it.
  detach();
  tileId_ = tileId;
  emit tileIdChanged();
  if (isComponentComplete()) attach();
}

void DesktopVideoTile::setIsContentShare(bool share) {
  if (share == isContentShare_) return;
  isContentShare_ = share;
  emit isContentShareChanged();
  update();
}

void DesktopVideoTile::setMirror(bool mirror) {
  if (mirror == mirror_) return;
  mirror_ = mirror;
  emit mirrorChanged();
  update();
}

void DesktopVideoTile::attach() {
  // A negative id, the initial value, means no tile.
  if (tileId_ < 0) return;
  runtime_ = givenRuntime ? givenRuntime.data() : &DesktopChimeRuntime::instance();
  holder_ = runtime_->registerTile(tileId_);
  registered_ = true;
  connect(holder_, &TileImageHolder::imageChanged, this, &DesktopVideoTile::frameArrived);
  reportViewSize();
  // The holder may already have an image from another view of the tile, which is then shown
  // without waiting for the next frame.
  frameArrived();
}

void DesktopVideoTile::reportViewSize() {
  if (!holder_) return;
  const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  // An item of 200x100 at a ratio of 1.5 reports 300x150. A hidden item reports an empty size, so
  // it no longer counts towards the decoded size.
  holder_->setViewSize(this, isVisible() ? (size() * ratio).toSize() : QSize());
}

void DesktopVideoTile::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) reportViewSize();
}

void DesktopVideoTile::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemSceneChange || change == ItemVisibleHasChanged || change == ItemDevicePixelRatioHasChanged)
    reportViewSize();
}

void DesktopVideoTile::detach() {
  if (holder_) {
    disconnect(holder_, nullptr, this, nullptr);
    // Withdrawn before unregistering, which may give up the holder if this was its last view.
    holder_->setViewSize(this, {});
  }
  // The flag keeps a second detach, such as the destructor's, from lowering the count twice.
  if (registered_ && runtime_) runtime_->unregisterTile(tileId_);
  registered_ = false;
  holder_.clear();
  if (hasFrame_) {
    hasFrame_ = false;
    setImplicitSize(0, 0);
    emit hasFrameChanged();
  }
  update();
}

void DesktopVideoTile::frameArrived() {
  const bool has = holder_ && !holder_->image().isNull();
  textureStale_ = true;
  if (has != hasFrame_) {
    hasFrame_ = has;
    if (has)
      setImplicitSize(holder_->streamSize().width(), holder_->streamSize().height());
    else
      setImplicitSize(0, 0);
    emit hasFrameChanged();
  }
  update();
}

// Runs on the render thread in the threaded render loop while the GUI thread is blocked, so the
// item's members can be read without a lock.
QSGNode* DesktopVideoTile::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* node = static_cast<QSGImageNode*>(old);
  const QImage image = holder_ ? holder_->image() : QImage();
  const ImagePlacement placement =
      placeImage(image.size(), boundingRect(), isContentShare_ ? VideoTileContentFit::contain : VideoTileContentFit::cover);
  if (image.isNull() || placement.target.isEmpty() || !window()) {
    delete node;
    return nullptr;
  }
  if (!node) {
    node = window()->createImageNode();
    // The node deletes its old texture when a new one is set, so frames do not pile up in graphics
    // memory.
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
    // A new node has no texture, even if the current image was uploaded to an earlier node.
    textureStale_ = true;
  }
  if (textureStale_) {
    node->setTexture(window()->createTextureFromImage(image));
    textureStale_ = false;
  }
  node->setSourceRect(placement.source);
  node->setRect(placement.target);
  // Mirroring flips the texture coordinates only, so switching it needs no new upload.
  node->setTextureCoordinatesTransform(mirror_ ? QSGImageNode::MirrorHorizontally : QSGImageNode::NoTransform);
  return node;
}

}  // namespace korvella::chime
