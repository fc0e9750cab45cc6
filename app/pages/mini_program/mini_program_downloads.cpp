#include "app/pages/mini_program/mini_program_downloads.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QScopeGuard>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <algorithm>
#include <cmath>

#include <qcoro/qcorosignal.h>

#include "app/components/media/src/media_saver.h"
#include "data_access_layer/src/http/app_bound_network.h"
#include "extensions/src/logger.h"

namespace korvella::mini_program {

namespace {

bool isHttpUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Everything after the first ": ", when something follows it.
QString afterFirstColon(const QString& text) {
  const int at = text.indexOf(QStringLiteral(": "));
  return at >= 0 && at + 2 < text.size() ? text.mid(at + 2) : text;
}

QString lastSegment(const QString& path) { return path.section(QLatin1Char('/'), -1); }

// The extension with its dot; none for names without one or that only start with a dot.
QString extensionOf(const QString& name) {
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot > 0 ? name.mid(dot) : QString();
}

QString safeBaseName(QString name) {
  name = QUrl::fromPercentEncoding(name.toUtf8());
  name = lastSegment(name.replace(QLatin1Char('\\'), QLatin1Char('/')));
  QString kept;
  for (const QChar c : name)
    if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) kept += c;
  kept.replace(QStringLiteral(".."), QString());
  while (kept.startsWith(QLatin1Char('.'))) kept.remove(0, 1);
  constexpr int kMaxName = 100;
  if (kept.size() > kMaxName) {
    const QString ext = extensionOf(kept).left(16);
    kept = kept.left(kMaxName - ext.size()) + ext;
  }
  return kept;
}

QString hex(quint64 value) { return QString::number(value, 16); }

// One GET into `path`; the reply and its client go when it ends.
QCoro::Task<> fetchInto(QUrl url, QString path, MiniProgramDownloadController::ProgressCallback progress,
                        MiniProgramDownloadCancellationPtr cancel) {
  if (cancel && cancel->isCancelled()) throw MiniProgramDownloadCancelled();
  const QFileInfo target(path);
  if (!QDir().mkpath(target.absolutePath()))
    throw std::runtime_error("FileSystemException: cannot create " + target.absolutePath().toStdString());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw std::runtime_error("FileSystemException: " + file.errorString().toStdString());
  // A manager of its own, and no cookies: none of the application's headers or credentials, nor one mini
  // program's cookies, go to a mini program's server. Shared and ended with the application: one made here would
  // outlive it while the download waits.
  static dal::AppBoundNetwork network;
  QNetworkAccessManager* client = network.get();
  if (!client) throw std::runtime_error("HttpException: the application has ended");
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  // The manager deletes its replies when the application ends.
  const QPointer<QNetworkReply> reply = client->get(request);
  const auto dropReply = qScopeGuard([reply] { delete reply.get(); });
  QNetworkReply* r = reply.get();
  QObject::connect(r, &QNetworkReply::readyRead, r, [r, &file] { file.write(r->readAll()); });
  if (progress)
    QObject::connect(r, &QNetworkReply::downloadProgress, r, [r, progress](qint64 received, qint64 total) {
      // Only a length the server announced counts: the last report of a transfer without one carries a total too.
      if (total <= 0 || !r->header(QNetworkRequest::ContentLengthHeader).isValid()) return;
      progress(std::clamp(int(std::lround(double(received) / double(total) * 100.0)), 0, 100));
    });
  if (cancel) QObject::connect(cancel.get(), &MiniProgramDownloadCancellation::cancelled, r, [r] { r->abort(); });
  if (!r->isFinished()) co_await qCoro(r, &QNetworkReply::finished);
  file.write(r->readAll());
  file.close();
  const bool cancelled = cancel && cancel->isCancelled();
  if (r->error() != QNetworkReply::NoError || cancelled) {
    if (cancelled) {
      QFile::remove(path);
      throw MiniProgramDownloadCancelled();
    }
    throw std::runtime_error("HttpException: " + r->errorString().toStdString());
  }
}

QUrl checkedUrl(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  if (!isHttpUrl(parsed)) throw std::invalid_argument("downloadFile:fail invalid url");
  return parsed;
}

}  // namespace

void MiniProgramDownloadCancellation::cancel() {
  if (cancelled_) return;
  cancelled_ = true;
  emit cancelled();
}

MiniProgramDownloadIds& miniProgramDownloadIds() {
  static MiniProgramDownloadIds ids{[] { return QDateTime::currentMSecsSinceEpoch() * 1000; },
                                    [] { return QRandomGenerator::global()->generate(); }};
  return ids;
}

QString buildMiniProgramTaskId() {
  auto& ids = miniProgramDownloadIds();
  return QStringLiteral("task_") + hex(quint64(ids.nowMicros())) + hex(ids.random());
}

QString buildMiniProgramTemporaryFileName(const std::optional<QString>& requestedName, const QString& taskId,
                                          const QUrl& url) {
  const QString requested = requestedName.value_or(QString()).trimmed();
  const QString source = requested.isEmpty() ? url.path(QUrl::FullyEncoded) : requested;
  const QString base = safeBaseName(lastSegment(source));
  const QString ext = extensionOf(base);
  QString stem = base.left(base.size() - ext.size());
  if (stem.isEmpty() && ext.isEmpty()) stem = QStringLiteral("download");
  return stem + QLatin1Char('_') + taskId + QLatin1Char('_') + hex(miniProgramDownloadIds().random()) + ext;
}

QString resolveMiniProgramDownloadErrorMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const MiniProgramDownloadCancelled&) {
    return QStringLiteral("downloadFile:abort");
  } catch (const std::invalid_argument& e) {
    const QString text = QString::fromUtf8(e.what());
    return text.isEmpty() ? QStringLiteral("downloadFile:fail") : text;
  } catch (const std::exception& e) {
    return afterFirstColon(QString::fromUtf8(e.what()));
  } catch (...) {
  }
  return QStringLiteral("downloadFile:fail");
}

struct MiniProgramDownloadController::Shared {
  EventSink sink;
  Downloader downloader;
  std::map<QString, MiniProgramDownloadCancellationPtr> tasks;

  // Removes the task; true when it was this task's own, uncancelled entry.
  bool finish(const QString& taskId, const MiniProgramDownloadCancellationPtr& cancel) {
    const auto it = tasks.find(taskId);
    if (it == tasks.end()) return false;
    const bool own = it->second == cancel;
    if (own) tasks.erase(it);
    return own && !cancel->isCancelled();
  }
};

MiniProgramDownloadController::MiniProgramDownloadController(EventSink sink, Downloader downloader)
    : shared_(std::make_shared<Shared>()) {
  shared_->sink = std::move(sink);
  shared_->downloader = downloader ? std::move(downloader) : Downloader(&downloadToTemporaryFileWithProgress);
}

MiniProgramDownloadController::~MiniProgramDownloadController() { dispose(); }

QString MiniProgramDownloadController::startForUrl(const QString& url) {
  QString taskId = buildMiniProgramTaskId();
  start(taskId, url);
  return taskId;
}

void MiniProgramDownloadController::start(const QString& taskId, const QString& url) {
  abort(taskId, false);
  auto cancel = std::make_shared<MiniProgramDownloadCancellation>();
  shared_->tasks[taskId] = cancel;
  runTask(shared_, cancel, taskId, url);
}

QCoro::Task<> MiniProgramDownloadController::runTask(std::shared_ptr<Shared> shared,
                                                     MiniProgramDownloadCancellationPtr cancel, QString taskId,
                                                     QString url) {
  const std::weak_ptr<Shared> weak = shared;
  ProgressCallback progress = [weak, cancel, taskId](int percent) {
    const auto s = weak.lock();
    if (!s || cancel->isCancelled()) return;
    const auto it = s->tasks.find(taskId);
    if (it == s->tasks.end() || it->second != cancel || !s->sink) return;
    s->sink(QStringLiteral("download_file_progress"), Json{{"taskId", taskId.toStdString()}, {"progress", percent}});
  };
  std::optional<QString> path;
  std::exception_ptr error;
  try {
    path = co_await shared->downloader(taskId, url, progress, cancel, std::nullopt);
  } catch (...) {
    error = std::current_exception();
  }
  if (!shared->finish(taskId, cancel) || !shared->sink) co_return;
  try {
    if (path)
      co_await shared->sink(QStringLiteral("download_file_success"),
                            Json{{"taskId", taskId.toStdString()}, {"tempFilePath", path->toStdString()}});
    else
      co_await shared->sink(QStringLiteral("download_file_fail"),
                            Json{{"taskId", taskId.toStdString()},
                                 {"errMsg", resolveMiniProgramDownloadErrorMessage(error).toStdString()}});
  } catch (const std::exception& e) {
    log::warning(std::string("mini program download event not delivered: ") + e.what());
  }
}

void MiniProgramDownloadController::abort(const QString& taskId, bool emitAbortEvent) {
  const auto it = shared_->tasks.find(taskId);
  if (it == shared_->tasks.end()) return;
  const auto cancel = it->second;
  shared_->tasks.erase(it);
  cancel->cancel();
  if (emitAbortEvent && shared_->sink)
    [](EventSink sink, QString taskId) -> QCoro::Task<> {
      try {
        co_await sink(QStringLiteral("download_file_fail"),
                      Json{{"taskId", taskId.toStdString()}, {"errMsg", "downloadFile:abort"}});
      } catch (const std::exception& e) {
        log::warning(std::string("mini program download event not delivered: ") + e.what());
      }
    }(shared_->sink, taskId);
}

void MiniProgramDownloadController::dispose() {
  shared_->sink = nullptr;
  auto tasks = std::move(shared_->tasks);
  shared_->tasks.clear();
  for (auto& [id, cancel] : tasks) cancel->cancel();
}

bool MiniProgramDownloadController::isRunning(const QString& taskId) const { return shared_->tasks.count(taskId) > 0; }

QCoro::Task<QString> MiniProgramDownloadController::downloadToTemporaryFileWithProgress(
    QString taskId, QString url, ProgressCallback progress, MiniProgramDownloadCancellationPtr cancel,
    std::optional<QString> fileName) {
  const QUrl parsed = checkedUrl(url);
  const QString path = QDir(QDir::tempPath()).filePath(buildMiniProgramTemporaryFileName(fileName, taskId, parsed));
  co_await fetchInto(parsed, path, std::move(progress), cancel);
  // Finished just as it was cancelled: the file goes, and the caller reports nothing for the task.
  if (cancel && cancel->isCancelled()) QFile::remove(path);
  co_return path;
}

QCoro::Task<QString> MiniProgramDownloadController::downloadToTemporaryFile(QString fileName, QString url) {
  co_return co_await downloadToTemporaryFileWithProgress(buildMiniProgramTaskId(), std::move(url), {},
                                                         std::make_shared<MiniProgramDownloadCancellation>(),
                                                         std::move(fileName));
}

QCoro::Task<> MiniProgramDownloadController::downloadToFile(QString url, QString filePath) {
  co_await fetchInto(checkedUrl(url), std::move(filePath), {}, nullptr);
}

MiniProgramMediaSaver::PathPicker& MiniProgramMediaSaver::savePathPicker() {
  static PathPicker picker;
  return picker;
}

namespace {

QString mediaPath(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  return parsed.isValid() ? parsed.path() : url;
}

}  // namespace

MiniProgramMediaType MiniProgramMediaSaver::resolveMediaType(const QString& url) {
  const QString ext = extensionOf(lastSegment(mediaPath(url))).toLower();
  static const QStringList photos{".jpg", ".jpeg", ".png", ".gif", ".webp", ".bmp", ".heic", ".heif"};
  static const QStringList videos{".mp4", ".mov", ".m4v", ".avi", ".mkv", ".webm"};
  if (ext.isEmpty() || photos.contains(ext)) return MiniProgramMediaType::photo;
  if (videos.contains(ext)) return MiniProgramMediaType::video;
  throw MiniProgramMediaSaveException(QStringLiteral("INVALID_SAVE_MEDIA_TO_ALBUM_OPTIONS"),
                                      QStringLiteral("saveMediaToAlbum requires a supported image or video url"));
}

QString MiniProgramMediaSaver::resolveSuggestedName(const QString& url, MiniProgramMediaType type) {
  const QString name = lastSegment(mediaPath(url)).trimmed();
  if (!name.isEmpty() && !extensionOf(name).isEmpty()) return safeBaseName(name);
  return type == MiniProgramMediaType::video ? QStringLiteral("video.mp4") : QStringLiteral("image.jpg");
}

QCoro::Task<bool> MiniProgramMediaSaver::saveMediaToAlbum(QString url) { co_return co_await saveMedia(std::move(url)); }

QCoro::Task<bool> MiniProgramMediaSaver::saveMedia(QString url) {
  const MiniProgramMediaType type = resolveMediaType(url);
  const QString suggested = resolveSuggestedName(url, type);
  try {
    const auto& pick = savePathPicker();
    const std::optional<QString> path =
        co_await (pick ? pick(QStringLiteral("Save"), suggested, type) : components::askSavePath(suggested));
    if (!path || path->trimmed().isEmpty())
      throw MiniProgramMediaSaveException(QStringLiteral("SAVE_MEDIA_TO_ALBUM_CANCELLED"),
                                          QStringLiteral("Save cancelled"));
    co_await MiniProgramDownloadController::downloadToFile(url, *path);
    log::info("Mini program saveMediaToAlbum saved file: " + path->toStdString());
    co_return true;
  } catch (const MiniProgramMediaSaveException&) {
    throw;
  } catch (const std::exception& e) {
    log::error(std::string("Mini program saveMediaToAlbum desktop save failed: ") + e.what());
    throw MiniProgramMediaSaveException(QStringLiteral("SAVE_MEDIA_TO_ALBUM_FAILED"),
                                        afterFirstColon(QString::fromUtf8(e.what())));
  }
}

void bindMiniProgramCommonHostOperations(MiniProgramHostOperations& ops, QPointer<MiniProgramHostState> state,
                                         std::function<MiniProgramDownloadController*()> downloads) {
  ops.popupSelector = [](Json) -> QCoro::Task<std::optional<QString>> { co_return QString(); };
  ops.startDownload = [downloads](QString url) {
    auto* controller = downloads();
    return controller ? controller->startForUrl(url) : QString();
  };
  ops.abortDownload = [downloads](QString taskId) {
    if (auto* controller = downloads()) controller->abort(taskId);
  };
  ops.setHeaderColor = [state](QString hex) { return state && state->setHeaderColor(hex); };
  ops.showBackButton = [state] {
    if (state) state->showBackButton();
  };
  ops.hideBackButton = [state] {
    if (state) state->hideBackButton();
  };
}

}  // namespace korvella::mini_program
