// Saving a picture or a video the user is looking at: the download with the floating progress pill, the
// file the user picks, and the shared file cache that spares a second download of the same address.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtQuick/QQuickItem>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

class QNetworkReply;
class QFile;

namespace korvella::utils::download_detail {
class ChunkWriter;
}

namespace korvella::components {

enum class DownloadResources { image, video };

// The pill's text and bar. Without a known total (-1) no percentage is shown and the bar runs indeterminate.
struct DownloadProgressLook {
  QString text;
  double ratio = 0;  // 0..1
  bool indeterminate = false;
};
DownloadProgressLook downloadProgressLook(double received, double total);

// The state object of one pill: the owner pushes progress into it.
class DownloadProgressState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double received READ received NOTIFY progressChanged FINAL)
  Q_PROPERTY(double total READ total NOTIFY progressChanged FINAL)
  Q_PROPERTY(QString text READ text NOTIFY progressChanged FINAL)
  Q_PROPERTY(double ratio READ ratio NOTIFY progressChanged FINAL)
  Q_PROPERTY(bool indeterminate READ indeterminate NOTIFY progressChanged FINAL)
 public:
  using QObject::QObject;
  double received() const { return received_; }
  double total() const { return total_; }
  QString text() const { return downloadProgressLook(received_, total_).text; }
  double ratio() const { return downloadProgressLook(received_, total_).ratio; }
  bool indeterminate() const { return downloadProgressLook(received_, total_).indeterminate; }
  Q_INVOKABLE void onUpdateProgress(double received, double total);

 signals:
  void progressChanged();
  void cancelRequested();

 private:
  double received_ = 0;
  double total_ = 100;
};

// Carries the save dialog's answer from QML.
class SaveDialogRelay : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE void finish(const QString& url) {
    path = QUrl(url).toLocalFile();
    emit finished();
  }
  QString path;
 signals:
  void finished();
};

// The platform's save-file dialog: the chosen path, none when cancelled. Tests script it.
using SaveFileDialog = std::function<QCoro::Task<std::optional<QString>>(QString suggestedName)>;

// The save dialog (or the tests' script) with a proposed name; none when cancelled.
QCoro::Task<std::optional<QString>> askSavePath(QString suggestedName);

struct SaverPorts {
  SaveFileDialog saveFileDialog;  // unset: QtQuick.Dialogs' FileDialog on the top layer
  std::function<bool()> online;   // unset: the connectivity service
  std::function<void(const QString& kind, const QString& text)> toast;  // unset: the design toast
  // How many silent one-second ticks fail a transfer, and the tick; tests shorten the tick.
  int stallTicks = 30;
  std::chrono::milliseconds tick{1000};
};
SaverPorts& saverPorts();

class VideoDownloadManager : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The pill on screen, for tests; null when none is shown.
  Q_PROPERTY(QQuickItem* pill READ pill NOTIFY pillChanged FINAL)
 public:
  static VideoDownloadManager* instance();
  static VideoDownloadManager* create(QQmlEngine*, QJSEngine*);

  struct Callbacks {
    std::function<void()> onFail, onStart;
    std::function<void(double received, double total)> onProgress;
    std::function<void()> onSuccess;
  };

  // Starts a save with the floating pill and returns at once.
  void saveMediaWithProgress(DownloadResources kind, const QString& url);
  Q_INVOKABLE void saveMediaWithProgress(bool video, const QString& url) {
    saveMediaWithProgress(video ? DownloadResources::video : DownloadResources::image, url);
  }
  QCoro::Task<> saveMedia(QString url, DownloadResources kind, Callbacks callbacks);
  QCoro::Task<> saveImage(QString url, Callbacks callbacks);
  QCoro::Task<> saveVideo(QString url, Callbacks callbacks);
  // The transfer; `onDownloaded` gets the address and the cached copy.
  QCoro::Task<> downloadFile(QString url, Callbacks callbacks,
                             std::function<void(QString url, QString cachedFile)> onDownloaded);
  // The suggested file name and the chosen path (none when the dialog was cancelled).
  QCoro::Task<std::pair<QString, std::optional<QString>>> getSaveFile(QString url);
  // The cached copy while its entry is valid.
  std::optional<QString> getCacheFile(const QString& url) const;
  // Copies a downloaded video where the user chooses; true when a path was chosen.
  QCoro::Task<bool> file2Mp4(QString url, QString file);
  Q_INVOKABLE void cancelSave(const QString& url);

  bool running(const QString& url) const { return saveMap_.contains(url); }
  QQuickItem* pill() const { return pill_; }
  // The state of the pill shown last (also without a window to show it in).
  DownloadProgressState* lastPillState() const { return lastState_; }

  // The suggested name of an address: its decoded last path segment, or a generated one when that is empty,
  // "." or "..", or holds a separator.
  static QString suggestedFileName(const QString& url);
  // "success", "info" or "error".
  void toast(const QString& kind, const QString& text);

 signals:
  void pillChanged();

 private:
  struct SaveInfo {
    QPointer<QNetworkReply> reply;
    std::optional<QString> target;
    std::shared_ptr<QFile> file;
    // Writes the body into `file` off this thread; stopped before the file is closed or the reply goes.
    std::shared_ptr<utils::download_detail::ChunkWriter> writer;
  };
  explicit VideoDownloadManager(QObject* parent) : QObject(parent) {}
  // Drops the entry when it is still `info`'s; false when another save or a cancel took it.
  bool release(const QString& url, const std::shared_ptr<SaveInfo>& info);
  QQuickItem* makePill(DownloadProgressState* state);
  QHash<QString, std::shared_ptr<SaveInfo>> saveMap_;
  QPointer<QQuickItem> pill_;
  QPointer<DownloadProgressState> lastState_;
};

// The photo-library side of saving pictures.
class ImageSaveUtils {
 public:
  // Desktop: always allowed.
  static QCoro::Task<bool> getPermission();
  // A file, or a capture of an item as PNG written where the user chooses; "Successfully saved" once written.
  static QCoro::Task<> savePhoto(std::optional<QString> file, QQuickItem* globalKey = nullptr);
  static QCoro::Task<> saveImage();
};

// Removes a floating view when it is given and still shown.
void removeOverlayEntry(QQuickItem* entry);

}  // namespace korvella::components
