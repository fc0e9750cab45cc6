// AppImage: a picture from the file service (or a typed local file) at the size shown, cached, retried after
// connection failures, decoded off the GUI thread with its rounded corners cut into the pixels.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

#include <functional>
#include <memory>

#include "kvl_design/src/components/image/app_image_address.h"

class QNetworkReply;
class QQmlComponent;

namespace korvella::design {

class ImageCache;

class AppImage : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // A key under the file service, or a full address. A text beginning with "/" is never read from disk.
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged FINAL)
  // A local file this program chose (a picked file, one of our caches): read from disk.
  Q_PROPERTY(QString file READ file WRITE setFile NOTIFY fileChanged FINAL)
  // [width, height], either member null: the size the file service resizes for, in place of the item's.
  Q_PROPERTY(QVariant cdnSize READ cdnSize WRITE setCdnSize NOTIFY cdnSizeChanged FINAL)
  Q_PROPERTY(bool origin READ origin WRITE setOrigin NOTIFY originChanged FINAL)
  Q_PROPERTY(Fit fit READ fit WRITE setFit NOTIFY fitChanged FINAL)
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged FINAL)
  // Which corners the radius rounds (Corner flags); all four unless told.
  Q_PROPERTY(int roundedCorners READ roundedCorners WRITE setRoundedCorners NOTIFY radiusChanged FINAL)
  // Shown while loading and after a failure; unset: a box in the theme's fill02 with the same corners.
  // A transparent placeholderColor draws no box.
  Q_PROPERTY(QQmlComponent* placeholder READ placeholder WRITE setPlaceholder NOTIFY placeholderChanged FINAL)
  Q_PROPERTY(QColor placeholderColor READ placeholderColor WRITE setPlaceholderColor NOTIFY placeholderColorChanged FINAL)
  Q_PROPERTY(Status status READ status NOTIFY statusChanged FINAL)
  // What was asked of the network or found in the cache, and the retries so far.
  Q_PROPERTY(QString source READ source NOTIFY sourceChanged FINAL)
  Q_PROPERTY(int retryCount READ retryCount NOTIFY retryCountChanged FINAL)
 public:
  enum class Fit { Cover, Contain, Fill };
  Q_ENUM(Fit)
  enum Corner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, AllCorners = 15 };
  Q_ENUM(Corner)
  enum class Status { Null, Loading, Ready, Error };
  Q_ENUM(Status)

  explicit AppImage(QQuickItem* parent = nullptr);
  ~AppImage() override;

  // The file service's base address (ends with "/") and its second delivery host; start-up sets both.
  static QString kCDNUrl();
  static void setCdnUrl(const QString& base);
  static QString secondCdnUrl();
  static void setSecondCdnUrl(const QString& base);
  // The cache every image looks up and stores in; start-up installs the media cache. Not owned.
  static void setImageCacher(ImageCache* cache);
  static ImageCache* imageCacher();
  // Retry timing: the scheduler runs the callback after the delay (while `context` lives), the random source
  // gives [0, 1). Tests install their own; empty functions restore the real ones.
  using Scheduler = std::function<void(int delayMs, QObject* context, std::function<void()> callback)>;
  static void setRetryScheduler(Scheduler scheduler);
  static void setRandomSource(std::function<double()> random);
  static const char* const kAccept;

  QString url() const { return url_; }
  void setUrl(const QString& url);
  QString file() const { return file_; }
  void setFile(const QString& file);
  QVariant cdnSize() const { return cdnSize_; }
  void setCdnSize(const QVariant& size);
  bool origin() const { return origin_; }
  void setOrigin(bool origin);
  Fit fit() const { return fit_; }
  void setFit(Fit fit);
  qreal radius() const { return radius_; }
  void setRadius(qreal radius);
  int roundedCorners() const { return corners_; }
  void setRoundedCorners(int corners);
  QQmlComponent* placeholder() const { return placeholder_; }
  void setPlaceholder(QQmlComponent* component);
  QColor placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(const QColor& color);
  Status status() const { return status_; }
  QString source() const { return source_; }
  int retryCount() const { return retryCount_; }

  // The image as decoded, for tests.
  QImage image() const { return image_; }

 signals:
  void urlChanged();
  void fileChanged();
  void cdnSizeChanged();
  void originChanged();
  void fitChanged();
  void radiusChanged();
  void placeholderChanged();
  void placeholderColorChanged();
  void statusChanged();
  void sourceChanged();
  void retryCountChanged();

 protected:
  void componentComplete() override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

 private:
  void restart();
  void scheduleStart();
  void start();
  void download(const QString& address);
  void onReply(QNetworkReply* reply);
  void decode();
  void setStatus(Status status);
  // Shows a picture decoded for `box`.
  void takeDecoded(QImage image, const QSize& box);
  void setSource(const QString& source);
  void showPlaceholder(bool on);
  void attachTheme();
  QSize pixelSize() const;
  qreal devicePixelRatio() const;
  ImageAddressInput addressInput() const;

  QString url_, file_;
  QVariant cdnSize_;
  bool origin_ = false;
  Fit fit_ = Fit::Cover;
  qreal radius_ = 0;
  int corners_ = AllCorners;
  QPointer<QObject> theme_;  // the attached theme, for the placeholder colour
  QPointer<QQmlComponent> placeholder_;
  QColor placeholderColor_;
  QPointer<QQuickItem> placeholderItem_;
  Status status_ = Status::Null;
  QString source_;
  int retryCount_ = 0;
  bool started_ = false;
  bool startQueued_ = false;
  // What the decoder reads: a file on disk or downloaded bytes.
  QString decodePath_;
  QByteArray decodeBytes_;
  bool haveData_ = false;
  quint64 generation_ = 0;
  QPointer<QNetworkReply> reply_;
  QImage image_;
  QSize decodedFor_;
  bool imageDirty_ = false;
};

}  // namespace korvella::design
