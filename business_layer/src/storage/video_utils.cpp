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

// Plays the file muted until its first frame arrives (or it fails, or ten
// seconds pass), then stops.
QCoro::Task<Probe> probe(QString path) {
  auto player = std::make_unique<QMediaPlayer>();
  auto sink = std::make_unique<QVideoSink>();
  auto result = std::make_shared<Probe>();
  auto done = std::make_unique<QTimer>();
  done->setSingleShot(true);
  player->setVideoSink(sink.get());
  QObject::connect(sink.get(), &QVideoSink::videoFrameChanged, done.get(), [result, &done](const QVideoFrame& frame) {
    if (!result->firstFrame.isNull() || !frame.isValid()) return;
    result->firstFrame = frame.toImage();
    if (!result->firstFrame.isNull()) done->start(0);
  });
  QObject::connect(player.get(), &QMediaPlayer::errorOccurred, done.get(), [result, &done](QMediaPlayer::Error error) {
    if (error == QMediaPlayer::NoError) return;
    result->failed = true;
    done->start(0);
  });
  QObject::connect(player.get(), &QMediaPlayer::mediaStatusChanged, done.get(),
                   [result, &done](QMediaPlayer::MediaStatus status) {
                     if (status == QMediaPlayer::InvalidMedia) {
                       result->failed = true;
                       done->start(0);
                     } else if (status == QMediaPlayer::EndOfMedia && result->firstFrame.isNull()) {
                       done->start(0);
                     }
                   });
  player->setSource(QUrl::fromLocalFile(path));
  player->play();
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, done.get(), [&done, result] {
    result->failed = result->failed || result->firstFrame.isNull();
    done->start(0);
  });
  limit.start(std::chrono::seconds(10));
  co_await qCoro(done.get(), &QTimer::timeout);
  result->durationMs = player->duration();
  const QSize sinkSize = sink->videoSize();
  result->size = sinkSize.isValid() && !sinkSize.isEmpty() ? sinkSize : result->firstFrame.size();
  player->stop();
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
