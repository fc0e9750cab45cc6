// The QR code scanner's state: frames from a source (the camera, or whatever a test feeds) are decoded off the UI
// thread, and the first capture holding a code is acted upon, once: handed back to the page that asked for a code,
// or along the link chain in place of the scanner.
#pragma once

#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace korvella::app::friends {

// One decoded picture: each code found, with its text when it has one.
using QrCapture = std::vector<std::optional<QString>>;

// Every QR code in the picture, in the order the reader found them.
QrCapture decodeQrCodes(const QImage& image);

// A frame as it came: turned into a picture only by the reader's thread, so the UI thread never converts one.
using FrameGrab = std::function<QImage()>;

// Where frames come from. Frames arrive on the UI thread.
class FrameSource : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // False where no video input exists: the scanner then shows its "unsupported" error.
  virtual bool supported() const = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  // The item that shows the picture (a VideoOutput); sources without a picture ignore it.
  virtual void setView(QObject*) {}
 signals:
  void frame(const korvella::app::friends::FrameGrab& grab);
};

// The system's first camera through Qt Multimedia.
class CameraFrameSource : public FrameSource {
  Q_OBJECT
 public:
  explicit CameraFrameSource(QObject* parent = nullptr);
  ~CameraFrameSource() override;
  bool supported() const override;
  void start() override;
  void stop() override;
  void setView(QObject* view) override;

 private:
  void ensureCamera();
  QVideoSink* sink() const;
  QObject* view_ = nullptr;
  std::unique_ptr<QCamera> camera_;
  std::unique_ptr<QMediaCaptureSession> session_;
  std::unique_ptr<QVideoSink> sink_;
  QVideoSink* connected_ = nullptr;
};

struct QrScanPorts {
  // The frame source of new scanners; unset: the camera.
  std::function<std::unique_ptr<FrameSource>()> frameSource;
  // Where link-handler mode sends a scanned text; unset: the scanner's own link chain walk.
  std::function<QCoro::Task<>(QString text)> handleLink;
};
QrScanPorts& qrScanPorts();

class QrScanController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Result mode: the code's text goes back to the page that opened the scanner (`resultReady`).
  Q_PROPERTY(bool resultMode READ resultMode WRITE setResultMode NOTIFY changed FINAL)
  // "" while all is well; "permissionDenied", "unsupported" or "other" when the scanner cannot scan.
  Q_PROPERTY(QString errorCode READ errorCode NOTIFY changed FINAL)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
  Q_PROPERTY(QString errorDetails READ errorDetails NOTIFY changed FINAL)
  Q_PROPERTY(bool scanning READ scanning NOTIFY changed FINAL)
  Q_PROPERTY(bool handled READ handled NOTIFY changed FINAL)
  Q_PROPERTY(QObject* view READ view WRITE setView NOTIFY changed FINAL)
  // The scanner's route on the stack: its query chooses the mode.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed FINAL)

 public:
  explicit QrScanController(QObject* parent = nullptr);
  QrScanController(std::unique_ptr<FrameSource> source, QObject* parent = nullptr);
  ~QrScanController() override;

  bool resultMode() const { return resultMode_; }
  void setResultMode(bool on);
  QString errorCode() const { return errorCode_; }
  QString errorText() const;
  QString errorDetails() const { return errorDetails_; }
  bool scanning() const { return scanning_; }
  bool handled() const { return handled_; }
  QObject* view() const { return view_; }
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  void setView(QObject* view);

  // Checks the camera permission (asked when not yet asked; the desktop grants it) and starts the source;
  // "permissionDenied" when refused, "unsupported" without a video input.
  Q_INVOKABLE void start();
  // "Go to settings": the application's page in the system settings.
  Q_INVOKABLE void openSettings();
  // The application went inactive: no frames until start() again.
  Q_INVOKABLE void pause();
  // "Photo": a picture from the picker, decoded like a frame; cancelling shows the photo-library notice.
  Q_INVOKABLE void pickPhoto();
  // A picture file decoded like a frame.
  Q_INVOKABLE void analyzeFile(const QString& path);

  // A decoded capture, as the frames and pictures give them.
  void handleCapture(const QrCapture& capture);

 signals:
  void changed();
  // Result mode: the text of the first code.
  void resultReady(const QString& text);

 private:
  void onFrame(const FrameGrab& grab);
  void decode(FrameGrab grab);
  void onDecoded();
  QCoro::Task<> followLink(QString text);
  QCoro::Task<> checkPermissionAndStart();
  void fail(const QString& code);

  std::unique_ptr<FrameSource> source_;
  QFutureWatcher<QrCapture> watcher_;
  bool decoding_ = false;
  bool resultMode_ = false;
  bool scanning_ = false;
  bool handled_ = false;
  QString errorCode_;
  QString errorDetails_;
  QObject* view_ = nullptr;
  QString pageKey_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The text page's content, read from its route on the stack.
class TextualQrCodeResult : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed FINAL)
  Q_PROPERTY(QString content READ content NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString content() const { return content_; }
 signals:
  void changed();

 private:
  QString pageKey_, content_;
};

}  // namespace korvella::app::friends
