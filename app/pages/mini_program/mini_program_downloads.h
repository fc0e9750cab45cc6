// Moving files from the web to the user's machine for a mini program: downloads into the temporary folder with
// progress and outcome events, and saving an image or a video where the user picks.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "app/pages/mini_program/mini_program_bridge.h"

namespace korvella::mini_program {

// Cancels one transfer; a cancelled transfer ends with MiniProgramDownloadCancelled.
class MiniProgramDownloadCancellation : public QObject {
  Q_OBJECT
 public:
  bool isCancelled() const { return cancelled_; }
  void cancel();

 signals:
  void cancelled();

 private:
  bool cancelled_ = false;
};
using MiniProgramDownloadCancellationPtr = std::shared_ptr<MiniProgramDownloadCancellation>;

class MiniProgramDownloadCancelled : public std::runtime_error {
 public:
  MiniProgramDownloadCancelled() : std::runtime_error("downloadFile:abort") {}
};

// The clock and the random parts of task ids and file names; tests fix them.
struct MiniProgramDownloadIds {
  std::function<qint64()> nowMicros;
  std::function<quint32()> random;
};
MiniProgramDownloadIds& miniProgramDownloadIds();

// "task_" + the time in microseconds in hex + a random 32-bit number in hex, no separator.
QString buildMiniProgramTaskId();
// stem + "_" + task id + "_" + random hex + extension, from the requested name or the URL's last path segment.
// The name comes from outside: it is percent-decoded and stripped of separators, "..", control characters and
// anything beyond 100 characters before it names a file.
QString buildMiniProgramTemporaryFileName(const std::optional<QString>& requestedName, const QString& taskId,
                                          const QUrl& url);
// The "errMsg" of a failed download.
QString resolveMiniProgramDownloadErrorMessage(std::exception_ptr error);

class MiniProgramDownloadController {
 public:
  using EventSink = std::function<QCoro::Task<>(QString name, Json payload)>;
  using ProgressCallback = std::function<void(int percent)>;
  using Downloader =
      std::function<QCoro::Task<QString>(QString taskId, QString url, ProgressCallback progress,
                                         MiniProgramDownloadCancellationPtr cancel, std::optional<QString> fileName)>;

  explicit MiniProgramDownloadController(EventSink sink, Downloader downloader = {});
  ~MiniProgramDownloadController();
  MiniProgramDownloadController(const MiniProgramDownloadController&) = delete;
  MiniProgramDownloadController& operator=(const MiniProgramDownloadController&) = delete;

  // The new task's id, once it is registered; the transfer goes on in the background.
  QString startForUrl(const QString& url);
  // A running task with this id is cancelled without an event first.
  void start(const QString& taskId, const QString& url);
  // Cancels a running task and, when asked, reports it failed with "downloadFile:abort"; no task, nothing.
  void abort(const QString& taskId, bool emitAbortEvent = true);
  // Cancels every task without events; partial files are deleted, finished ones stay.
  void dispose();
  bool isRunning(const QString& taskId) const;

  // Into the temporary folder; "downloadFile:fail invalid url" (std::invalid_argument) unless http or https.
  static QCoro::Task<QString> downloadToTemporaryFileWithProgress(QString taskId, QString url,
                                                                  ProgressCallback progress,
                                                                  MiniProgramDownloadCancellationPtr cancel,
                                                                  std::optional<QString> fileName);
  static QCoro::Task<QString> downloadToTemporaryFile(QString fileName, QString url);
  static QCoro::Task<> downloadToFile(QString url, QString filePath);

 private:
  struct Shared;
  static QCoro::Task<> runTask(std::shared_ptr<Shared> shared, MiniProgramDownloadCancellationPtr cancel,
                               QString taskId, QString url);
  std::shared_ptr<Shared> shared_;
};

enum class MiniProgramMediaType { photo, video };

class MiniProgramMediaSaveException : public MiniProgramCodedError {
 public:
  using MiniProgramCodedError::MiniProgramCodedError;
};

struct MiniProgramMediaSaver {
  // The save dialog: the chosen path, none when cancelled.
  using PathPicker =
      std::function<QCoro::Task<std::optional<QString>>(QString title, QString suggestedName, MiniProgramMediaType)>;
  // Unset: the application's save dialog.
  static PathPicker& savePathPicker();

  // True once saved; else MiniProgramMediaSaveException.
  static QCoro::Task<bool> saveMediaToAlbum(QString url);
  static QCoro::Task<bool> saveMedia(QString url);
  // Throws MiniProgramMediaSaveException "INVALID_SAVE_MEDIA_TO_ALBUM_OPTIONS" for other extensions.
  static MiniProgramMediaType resolveMediaType(const QString& url);
  static QString resolveSuggestedName(const QString& url, MiniProgramMediaType type);
};

// The operations every host answers alike: no popup selector, downloads through its controller and the header
// through its state. `downloads` gives none once the host is gone.
void bindMiniProgramCommonHostOperations(MiniProgramHostOperations& ops, QPointer<MiniProgramHostState> state,
                                         std::function<MiniProgramDownloadController*()> downloads);

}  // namespace korvella::mini_program
