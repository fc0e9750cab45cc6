// Pictures from an address for items that draw them inside their own picture, where a QML Image would be a node
// of its own laid over them. Fetched through the QML engine's network access manager, so every address an Image
// takes works the same (files, resources, the service's and the cache's); decoded off the GUI thread at the size
// shown, cropped to fill it as an Image with PreserveAspectCrop and that source size does; kept by address and
// size and shared by every item, so a list's rows fetch each picture once.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include <functional>

class QQmlEngine;

namespace korvella::design {

class PictureLoader {
 public:
  enum class Status { Loading, Ready, Error };
  struct Result {
    Status status = Status::Loading;
    QImage picture;
  };

  // The picture of `url` at `pixels` (device pixels) if it is decoded, else starts fetching it once and calls
  // `ready` on the GUI thread when it is decoded or has failed, while `receiver` lives. An empty address or size is
  // an error at once.
  static Result picture(QQmlEngine* engine, const QUrl& url, QSize pixels, QObject* receiver,
                        std::function<void()> ready);

  // `image` scaled, keeping its proportions, until it covers `pixels`, then cut to `pixels` about its centre.
  static QImage cropToFill(const QImage& image, QSize pixels);
  // Forgets every kept picture; for tests.
  static void clear();
};

}  // namespace korvella::design
