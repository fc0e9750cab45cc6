/*
 * Follows one address at a time: a result the shared cache holds is watched as soon as the address
 * is set, otherwise `sample` must bring a ready picture. Either way the watcher's finished handler
 * fills the colour, and `watching_` stops further pictures from starting the work again.
 */
#include "app/pages/video_room/views/avatar_palette_qml.h"

#include "app/pages/video_room/components/avatar_palette.h"
#include "kvl_design/src/components/image/app_image.h"

namespace korvella::call {

AvatarPalette::AvatarPalette(QObject* parent) : QObject(parent) {
  connect(&watcher_, &QFutureWatcherBase::finished, this, [this] {
    // A cancelled future can finish with no result, so the count is checked before the result is
    // read.
    const auto result = watcher_.future();
    // A failed picture leaves the card on its fallback colour; the failure stays cached.
    color_ = result.isValid() && result.resultCount() > 0 ? result.result() : std::nullopt;
    emit colorChanged();
  });
}

void AvatarPalette::setAddress(const QString& address) {
  if (address == address_) return;
  address_ = address;
  watcher_.cancel();
  watching_ = false;
  color_.reset();
  follow();
  emit addressChanged();
  emit colorChanged();
}

void AvatarPalette::follow() {
  if (address_.isEmpty()) return;
  if (const auto held = AvatarPaletteCache::shared().find(address_)) {
    watching_ = true;
    watcher_.setFuture(*held);
  }
}

void AvatarPalette::sample(QQuickItem* item) {
  if (address_.isEmpty() || watching_) return;
  const auto* image = qobject_cast<design::AppImage*>(item);
  if (!image || image->status() != design::AppImage::Status::Ready) return;
  watching_ = true;
  watcher_.setFuture(avatarPaletteFor(address_, image->image()));
  emit colorChanged();
}

}  // namespace korvella::call
