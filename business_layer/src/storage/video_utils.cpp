#include "business_layer/src/storage/video_utils.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoSink>

#include <qcoro/qcorosignal.h>

#include <chrono>
#include <functional>
#include <memory>

#include "business_layer/src/storage/image_utils.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace video_detail {

struct Probe {
  QSize size;
  qint64 durationMs = 0;
  QImage firstFrame;
  bool failed = false;
};

// Plays the file until its first frame and its duration are known, it ends,
// it fails, or ten seconds pass. Some containers report the duration only
// late; the last position stands in for it at the end of the media.
QCoro::Task<Probe> probe(QString path) {
  auto player = std::make_unique<QMediaPlayer>();
  auto sink = std::make_unique<QVideoSink>();
  auto result = std::make_shared<Probe>();
  auto done = std::make_unique<QTimer>();
  auto lastPosition = std::make_shared<qint64>(0);
  done->setSingleShot(true);
  QTimer* finish = done.get();
  QMediaPlayer* media = player.get();
  const std::function<void()> settle = [result, finish, media] {
    if (!result->firstFrame.isNull() && media->duration() > 0) finish->start(0);
  };
  player->setVideoSink(sink.get());
  QObject::connect(sink.get(), &QVideoSink::videoFrameChanged, finish, [result, settle](const QVideoFrame& frame) {
    if (!result->firstFrame.isNull() || !frame.isValid()) return;
    result->firstFrame = frame.toImage();
    settle();
  });
  QObject::connect(player.get(), &QMediaPlayer::durationChanged, finish, [settle](qint64) { settle(); });
  QObject::connect(player.get(), &QMediaPlayer::positionChanged, finish,
                   [lastPosition](qint64 position) { *lastPosition = qMax(*lastPosition, position); });
  QObject::connect(player.get(), &QMediaPlayer::errorOccurred, finish, [result, finish](QMediaPlayer::Error error) {
    if (error == QMediaPlayer::NoError) return;
    result->failed = true;
    finish->start(0);
  });
  QObject::connect(player.get(), &QMediaPlayer::mediaStatusChanged, finish,
                   [result, finish](QMediaPlayer::MediaStatus status) {
                     if (status == QMediaPlayer::InvalidMedia) result->failed = true;
                     if (status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::EndOfMedia) finish->start(0);
                   });
  player->setSource(QUrl::fromLocalFile(path));
  player->play();
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, finish, [finish] { finish->start(0); });
  limit.start(std::chrono::seconds(10));
  co_await qCoro(finish, &QTimer::timeout);
  result->durationMs = player->duration() > 0 ? player->duration() : *lastPosition;
  const QSize sinkSize = sink->videoSize();
  result->size = sinkSize.isValid() && !sinkSize.isEmpty() ? sinkSize : result->firstFrame.size();
  // The backend's stop waits up to a second for a pipeline that failed or never played to come down, and the
  // next probe then sometimes stalls without a word; the player's deletion tears such a one down at once.
  if (!result->failed && !result->firstFrame.isNull()) player->stop();
  co_return *result;
}

}  // namespace video_detail

using namespace video_detail;

QCoro::Task<VideoInfo> VideoUtils::getVideoInfoAndThumbnail(PickedFile file) {
  try {
    if (!QFileInfo::exists(file.path)) co_return VideoInfo{};
    QCoro::Task<Probe> probing = probe(file.path);
    const Probe p = co_await std::move(probing);
    if (p.failed || p.firstFrame.isNull() || p.durationMs <= 0) co_return VideoInfo{};
    VideoInfo info;
    info.width = p.size.width();
    info.height = p.size.height();
    info.durationSeconds = int(p.durationMs / 1000);
    const QString target = tmpPath();
    QCoro::Task<bool> creating = createFolder(QFileInfo(target).absolutePath());
    if (!co_await std::move(creating)) co_return info;
    const QImage frame = p.firstFrame.size() == p.size ? p.firstFrame : p.firstFrame.scaled(p.size);
    if (frame.save(target, "PNG")) info.thumbnail = PickedFile{target, QStringLiteral("image/png"), std::nullopt};
    co_return info;
  } catch (const std::exception& e) {
    log::warning(std::string("Reading the video failed: ") + e.what());
  }
  co_return VideoInfo{};
}

}  // namespace korvella::bl
