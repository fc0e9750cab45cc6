#include "kvl_design/src/components/painted/picture_loader.h"

#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QThreadPool>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtQml/QQmlEngine>

#include <cmath>
#include <utility>
#include <vector>

namespace korvella::design {

namespace {

struct Key {
  QUrl url;
  QSize pixels;
  bool operator==(const Key& o) const { return pixels == o.pixels && url == o.url; }
};
size_t qHash(const Key& key, size_t seed = 0) {
  return qHashMulti(seed, key.url, key.pixels.width(), key.pixels.height());
}

struct Waiter {
  QPointer<QObject> receiver;
  std::function<void()> ready;
};

struct Entry {
  PictureLoader::Result result;
  std::vector<Waiter> waiters;
};

// Touched on the GUI thread only: decoding reports back there. A few hundred covers at most are shown in a
// session's lists; emptied when full, the pictures still shown are fetched again.
constexpr qsizetype kKept = 512;
QHash<Key, Entry>& entries() {
  static QHash<Key, Entry> kept;
  return kept;
}

void finish(const Key& key, QImage picture) {
  auto it = entries().find(key);
  if (it == entries().end()) return;
  it->result = {picture.isNull() ? PictureLoader::Status::Error : PictureLoader::Status::Ready, std::move(picture)};
  const std::vector<Waiter> waiters = std::exchange(it->waiters, {});
  for (const Waiter& w : waiters)
    if (w.receiver) w.ready();
}

QImage decode(const QByteArray& bytes, QSize pixels) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  // Decoded straight at the covering size where the format can, as an Image with a source size is.
  const QSize full = reader.size();
  if (full.isValid() && !full.isEmpty()) {
    const qreal scale = std::max(qreal(pixels.width()) / full.width(), qreal(pixels.height()) / full.height());
    if (scale < 1)
      reader.setScaledSize(QSize(std::max(1, int(std::lround(full.width() * scale))),
                                 std::max(1, int(std::lround(full.height() * scale)))));
  }
  const QImage image = reader.read();
  if (image.isNull()) return {};
  return PictureLoader::cropToFill(image, pixels);
}

void decodeOffThread(const Key& key, QByteArray bytes) {
  QThreadPool::globalInstance()->start([key, bytes = std::move(bytes)] {
    QImage picture = decode(bytes, key.pixels);
    QMetaObject::invokeMethod(
        qApp, [key, picture = std::move(picture)]() mutable { finish(key, std::move(picture)); }, Qt::QueuedConnection);
  });
}

}  // namespace

QImage PictureLoader::cropToFill(const QImage& image, QSize pixels) {
  if (image.isNull() || pixels.isEmpty()) return {};
  // An Image with PreserveAspectCrop draws the middle of its picture, smoothly, from where it falls (half a pixel
  // in when the picture is an odd number of pixels wider or taller than the box).
  const qreal scale = std::max(qreal(pixels.width()) / image.width(), qreal(pixels.height()) / image.height());
  const QSizeF shown(pixels.width() / scale, pixels.height() / scale);
  const QRectF middle(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown);
  QImage cut(pixels, image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (image.size() == pixels) return image.convertToFormat(cut.format());
  cut.fill(Qt::transparent);
  QPainter painter(&cut);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)), image, middle);
  return cut;
}

PictureLoader::Result PictureLoader::picture(QQmlEngine* engine, const QUrl& url, QSize pixels, QObject* receiver,
                                             std::function<void()> ready) {
  if (url.isEmpty() || pixels.isEmpty() || !engine) return {Status::Error, {}};
  const Key key{url, pixels};
  auto& kept = entries();
  auto it = kept.find(key);
  if (it != kept.end()) {
    if (it->result.status == Status::Loading) it->waiters.push_back({receiver, std::move(ready)});
    return it->result;
  }
  if (kept.size() >= kKept) {
    // Only settled pictures go: a fetch under way still has items waiting for it.
    for (auto i = kept.begin(); i != kept.end();)
      i = i->result.status == Status::Loading ? std::next(i) : kept.erase(i);
  }
  Entry& entry = kept[key];
  entry.waiters.push_back({receiver, std::move(ready)});
  QNetworkAccessManager* manager = engine->networkAccessManager();
  QNetworkReply* reply = manager->get(QNetworkRequest(engine->baseUrl().resolved(url)));
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, key] {
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
      finish(key, {});
      return;
    }
    decodeOffThread(key, reply->readAll());
  });
  return entry.result;
}

void PictureLoader::clear() { entries().clear(); }

}  // namespace korvella::design
