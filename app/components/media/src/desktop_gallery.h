// The desktop gallery's decisions: the viewport inside the window's margins, the first transform (fitted
// or real size), zoom about the viewport's centre, the recentring after a resize, paging, the toolbar's
// actions and the proposed name of a download. The QML shows what the state says.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSizeF>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtGui/QMatrix4x4>

#include <functional>
#include <map>
#include <optional>

#include <qcoro/qcorotask.h>

#include "business_layer/src/video/cached_video_player_controller.h"
#include "kvl_design/src/components/viewer/interactive_viewer.h"

namespace korvella::components {

namespace gallery {

inline constexpr double kMarginX = 120;
inline constexpr double kMarginY = 68;
inline constexpr double kMinScale = 0.05;
inline constexpr double kMaxScale = 5;
inline constexpr double kLoadingSize = 36;

struct Item {
  QString url;
  bool video = false;
  std::optional<double> width, height;
  QString filename;
  static Item from(const QVariantMap& map);
};

QSizeF viewportSize(QSizeF window);
bool computeFitToPage(const Item& item, QSizeF viewport);
QMatrix4x4 scaledAt(double scale, double tx, double ty);
// The first transform of an image with a known positive size; none otherwise.
std::optional<QMatrix4x4> initialTransform(const Item& item, QSizeF viewport, bool fitToPage);
// The translation that centres the loading indicator in the window while the size is measured.
QMatrix4x4 loadingTransform(QSizeF viewport);
// The zoom by `factor` about the viewport's centre (measured from the window's corner); none when the
// clamped scale does not change.
std::optional<QMatrix4x4> zoomTransform(const QMatrix4x4& m, double factor, QSizeF viewport);
// After a resize: an axis on which the image is smaller than the window is centred again; none when
// nothing changes or a size is unknown.
std::optional<QMatrix4x4> recenterTransform(const QMatrix4x4& m, const Item& item, QSizeF window);
// The action buttons in toolbar order: "fit", "rotate", "edit", "forward", "copy", "download".
QStringList toolbarActions(bool image, bool encrypted, bool canForward);
// The file name a download proposes: a base name without separators, "..", control characters or leading
// dots; the address's last segment when the sender gave none; "download" when nothing is left.
QString proposedSaveName(const QString& filename, const QString& url);
// A picture's local file: the media cache's copy, decrypted with the conversation's key when there is one;
// empty when it cannot be had.
QCoro::Task<QString> cachedImageFile(QString url, QString key);

}  // namespace gallery

class DesktopGalleryState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList medias READ medias WRITE setMedias NOTIFY mediasChanged FINAL)
  Q_PROPERTY(int currentIndex READ currentIndex WRITE setInitIndex NOTIFY pageChanged FINAL)
  // The conversation's media key; set: an encrypted conversation (no edit, copy or download).
  Q_PROPERTY(QString base64Key READ base64Key WRITE setBase64Key NOTIFY mediasChanged FINAL)
  Q_PROPERTY(bool canForward READ canForward WRITE setCanForward NOTIFY mediasChanged FINAL)
  Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY windowSizeChanged FINAL)
  Q_PROPERTY(korvella::design::KvlTransformationController* transformer READ transformer CONSTANT FINAL)
  Q_PROPERTY(int quarterTurns READ quarterTurns NOTIFY pageChanged FINAL)
  Q_PROPERTY(bool fitToPage READ fitToPage NOTIFY pageChanged FINAL)
  Q_PROPERTY(double scale READ scale NOTIFY scaleChanged FINAL)
  Q_PROPERTY(QString percentText READ percentText NOTIFY scaleChanged FINAL)
  Q_PROPERTY(QString pageText READ pageText NOTIFY pageChanged FINAL)
  Q_PROPERTY(QVariantMap current READ current NOTIFY pageChanged FINAL)
  Q_PROPERTY(bool currentIsImage READ currentIsImage NOTIFY pageChanged FINAL)
  Q_PROPERTY(bool canPrevious READ canPrevious NOTIFY pageChanged FINAL)
  Q_PROPERTY(bool canNext READ canNext NOTIFY pageChanged FINAL)
  Q_PROPERTY(QStringList actions READ actions NOTIFY pageChanged FINAL)
  // The current picture as a local file: the picked file, or the media cache's copy (decrypted with the key)
  // once it is there; empty until then and for videos.
  Q_PROPERTY(QUrl currentSource READ currentSource NOTIFY sourceChanged FINAL)
  // The resize size of the copy the opener already shows (empty: none), and that copy of the current picture
  // while its full one is not there; empty otherwise.
  Q_PROPERTY(QSizeF placeholderSize READ placeholderSize WRITE setPlaceholderSize NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QUrl placeholderSource READ placeholderSource NOTIFY sourceChanged FINAL)
 public:
  explicit DesktopGalleryState(QObject* parent = nullptr);
  ~DesktopGalleryState() override;

  QVariantList medias() const { return medias_; }
  void setMedias(const QVariantList& medias);
  int currentIndex() const { return index_; }
  void setInitIndex(int index);
  QString base64Key() const { return key_; }
  void setBase64Key(const QString& key);
  bool encrypted() const { return !key_.isEmpty(); }
  bool canForward() const { return canForward_; }
  void setCanForward(bool f);
  QSizeF windowSize() const { return window_; }
  void setWindowSize(QSizeF size);
  design::KvlTransformationController* transformer() const { return transformer_; }
  int quarterTurns() const { return quarterTurns_; }
  bool fitToPage() const { return fitToPage_; }
  double scale() const { return scale_; }
  QString percentText() const;
  QString pageText() const;
  QVariantMap current() const;
  bool currentIsImage() const;
  bool canPrevious() const { return index_ > 0; }
  bool canNext() const { return index_ + 1 < medias_.size(); }
  QStringList actions() const;
  QUrl currentSource() const { return source_; }
  QSizeF placeholderSize() const { return placeholderSize_; }
  void setPlaceholderSize(QSizeF size);
  QUrl placeholderSource() const { return placeholder_; }

  Q_INVOKABLE void navigateTo(int index);
  Q_INVOKABLE void zoom(double factor);
  Q_INVOKABLE void toggleFit();
  Q_INVOKABLE void rotate();
  // The first transform once the window's size is known (also after the real size was measured).
  Q_INVOKABLE void applyInitialTransform();
  // Saves the current item where the user chooses: "Saved" or "Save failed"; a cancelled dialog is silent.
  QCoro::Task<> download();
  Q_INVOKABLE void startDownload() { (void)download(); }
  // The video wrapper of an item, made on first use and kept while the gallery lives. Only the current
  // page and its neighbours get one, so opening a message of many videos does not fetch them all.
  Q_INVOKABLE QObject* videoController(int index);

  // Measures an item's real size; the program's default reads the cached file. Tests may replace it.
  using SizeProbe = std::function<QCoro::Task<std::optional<QSize>>(QString url)>;
  static void setSizeProbe(SizeProbe probe);

 signals:
  void mediasChanged();
  void pageChanged();
  void scaleChanged();
  void windowSizeChanged();
  void sourceChanged();

 private:
  gallery::Item item() const;
  QSizeF viewport() const { return gallery::viewportSize(window_); }
  void onTransformChanged();
  void scheduleRecenterOnResize();
  void settleFirstPage();
  // Starts the fetch of the current page's and its neighbours' videos.
  void prefetchVideos();
  void resolveSource();
  QCoro::Task<> fetchSource(int index, QString url);
  void requestPlaceholder();
  QCoro::Task<> fetchPlaceholder(int index, QString address);
  QCoro::Task<> loadRealImageSizeAndReapplyTransform(int index);

  QVariantList medias_;
  int index_ = 0;
  int requestedIndex_ = 0;
  QString key_;
  std::map<int, QPointer<bl::CachedVideoPlayerController>> videos_;
  bool canForward_ = false;
  QSizeF window_;
  design::KvlTransformationController* transformer_;
  int quarterTurns_ = 0;
  bool fitToPage_ = true;
  bool didInitTransform_ = false;
  bool recenterScheduled_ = false;
  double scale_ = 1.0;
  QSet<QString> sizeProbeUrls_;
  QUrl source_;
  QSizeF placeholderSize_;
  QUrl placeholder_;
};

}  // namespace korvella::components
