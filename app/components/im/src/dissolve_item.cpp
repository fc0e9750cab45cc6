/*
 * Keeps a row's snapshot with the particles derived from it and paints them for the current
 * progress; a separate trigger turns the global destruction event into a signal for one row. The
 * snapshot, blocks_ and particles_ are replaced together, because paint() uses indices computed
 * from particles_ to look up colours in blocks_.
 */
#include "app/components/im/src/dissolve_item.h"

#include <QtGui/QPainter>

#include "business_layer/src/global_events/global_event_records.h"

namespace korvella::im {

DissolveOverlay::DissolveOverlay(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAcceptedMouseButtons(Qt::NoButton);
  setOpaquePainting(false);
}

void DissolveOverlay::setSnapshot(const QImage& image) {
  if (image.width() < 2 || image.height() < 2) {
    clear();
    return;
  }
  snapshot_ = image.convertToFormat(QImage::Format_RGBA8888);
  blocks_ = computeBlockData(snapshot_);
  particles_ = prepareParticles(blocks_);
  emit snapshotChanged();
  update();
}

void DissolveOverlay::clear() {
  snapshot_ = QImage();
  blocks_.clear();
  particles_ = {};
  emit snapshotChanged();
  update();
}

void DissolveOverlay::setProgress(double p) {
  if (qFuzzyCompare(p, progress_)) return;
  progress_ = p;
  emit progressChanged();
  update();
}

void DissolveOverlay::paint(QPainter* painter) {
  if (blocks_.empty()) return;
  // The frame is empty at progress 0 and at 1, so the item shows nothing at either end.
  const auto frame = dissolveFrame(particles_, progress_, size(), snapshot_.size());
  const double s = frame.scale;
  painter->setPen(Qt::NoPen);
  for (std::size_t bucket = 0; bucket < frame.buckets.size(); ++bucket) {
    const auto& sprites = frame.buckets[bucket];
    if (sprites.empty()) continue;
    // Multiplies with the pixel's own alpha: bucket 0 is drawn at 0.1, bucket 4 at 0.9.
    painter->setOpacity((static_cast<double>(bucket) + 0.5) / 5);
    for (const Sprite& sprite : sprites)
      painter->fillRect(QRectF(sprite.x, sprite.y, s, s), blocks_[sprite.block].color);
  }
}

// The callback captures this, so the subscription must not outlive the trigger.
DestructTrigger::~DestructTrigger() { subscription_.cancel(); }

void DestructTrigger::componentComplete() {
  subscription_ = GlobalEvents::instance().subscribe<GlobalEventPlayDestrctAnimation>(
      this, [this](const GlobalEventPlayDestrctAnimation& e) {
        // messageId_ is read when the event arrives, so a changed id takes effect without a new
        // subscription.
        if (QString::number(e.messageId) == messageId_) emit play();
      });
}

}  // namespace korvella::im
