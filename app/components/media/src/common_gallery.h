// The phone layout's galleries: the common gallery page (a row of zoomable pages with a thumbnail strip)
// and the chat attachment gallery built on it (a message's pictures and videos with Save, Forward and
// "Locate to message"). The decisions are here; the QML shows what the states say.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QSizeF>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/video/cached_video_player_controller.h"
#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace korvella::components {

namespace mobile_gallery {

inline constexpr double kThumbCurrent = 48;
inline constexpr double kThumbOther = 24;
inline constexpr double kThumbGap = 4;

// The media that get a page, as indices into the list: an item whose address does not parse gets none, and
// each page keeps its own item, so such an item shifts no later page's size, turns or video.
std::vector<int> pagedMedia(const QVariantList& medias);
// A landscape picture (width / height at least 1.2) by its stored size; the rotate button's test.
bool isSixteenNine(const QVariantMap& media);
// The top bar's buttons in order: "edit", "rotate", "more".
QStringList galleryActions(const QVariantMap& media, bool encrypted);
double thumbnailSideInset(double screenWidth);
// Where the strip scrolls so that the current, 48-wide thumbnail sits under the screen's centre.
double thumbnailScrollTarget(double screenWidth, int count, int current);
// The page's box: the item's size turned by the quarter turns, fitted into the screen when asked.
QSizeF pageBox(const QVariantMap& media, int quarterTurns, QSizeF screen, bool fitToScreen);
// The address of the low-quality copy the opener already loaded, shown while the full picture loads: the
// picture resized to the size (a side of 0 is left free); empty when there is no size.
QString lowQualityAddress(const QString& url, QSizeF size);
// Gallery videos play muted while a call is in progress.
double videoVolume(const std::optional<std::string>& roomId);

// Dragging the content down: it shrinks towards the finger, gone at 80 % of the screen's height.
struct DragStep {
  double scale = 1;
  QPointF translation;
};
DragStep dragDownStep(QPointF offset, QSizeF screen);
bool dragMayStart(double y, double top, double bottom);

// What the chat gallery passes to the common gallery: stickers at their natural size.
struct ImGallerySettings {
  QSizeF lowQualitySize;
  bool fitToScreen = true;
  std::optional<double> minScale, maxScale;
};
ImGallerySettings imGallerySettings(bool sticker, bool landscape);
// The "more" menu's entries in order: "save", "forward", "locate".
QStringList imGalleryMenu(bool hasKey, bool encryptedConversation);

}  // namespace mobile_gallery

class CommonGalleryState : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  // {url, file, isVideo, thumbnail, width, height, ...} per item.
  Q_PROPERTY(QVariantList medias READ medias WRITE setMedias NOTIFY pagesChanged FINAL)
  Q_PROPERTY(QString base64Key READ base64Key WRITE setBase64Key NOTIFY pagesChanged FINAL)
  Q_PROPERTY(int initIndex READ initIndex WRITE setInitIndex NOTIFY pagesChanged FINAL)
  // The route page this gallery is the screen of (a post's gallery); its extra holds the media.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY pagesChanged FINAL)
  // The pages: the items that got one, in order, each with its "media" index.
  Q_PROPERTY(QVariantList pages READ pages NOTIFY pagesChanged FINAL)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged FINAL)
  Q_PROPERTY(QVariantMap current READ current NOTIFY currentChanged FINAL)
  Q_PROPERTY(QStringList actions READ actions NOTIFY currentChanged FINAL)
  Q_PROPERTY(QObject* currentVideo READ currentVideo NOTIFY currentChanged FINAL)
  Q_PROPERTY(bool showOverlay READ showOverlay NOTIFY showOverlayChanged FINAL)
  Q_PROPERTY(double volume READ volume NOTIFY volumeChanged FINAL)
  // The resize size of the opener's low-quality copies; empty: no placeholder.
  Q_PROPERTY(QSizeF lowQualitySize READ lowQualitySize WRITE setLowQualitySize NOTIFY pagesChanged FINAL)
 public:
  explicit CommonGalleryState(QObject* parent = nullptr);
  ~CommonGalleryState() override;
  // The pages are built once, when QML has set every property.
  void classBegin() override { building_ = true; }
  void componentComplete() override;

  QVariantList medias() const { return medias_; }
  void setMedias(const QVariantList& medias);
  QString base64Key() const { return key_; }
  void setBase64Key(const QString& key);
  int initIndex() const { return initIndex_; }
  void setInitIndex(int index);
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QVariantList pages() const;
  int currentIndex() const { return index_; }
  QVariantMap current() const;
  QStringList actions() const;
  QObject* currentVideo() const { return videoAt(index_); }
  bool showOverlay() const { return showOverlay_; }
  double volume() const { return mobile_gallery::videoVolume(roomId_); }
  QSizeF lowQualitySize() const { return lowQuality_; }
  void setLowQualitySize(QSizeF size);

  // The page under the finger settled: the others' videos pause, this one's plays.
  Q_INVOKABLE void pageChanged(int page);
  // The page of an initial item index (-1 when that item has none).
  Q_INVOKABLE int pageOfMedia(int mediaIndex) const;
  Q_INVOKABLE int quarterTurns(int page) const;
  Q_INVOKABLE void rotate();
  Q_INVOKABLE QSizeF box(int page, QSizeF screen, bool fitToScreen) const;
  Q_INVOKABLE double thumbnailTarget(double screenWidth) const;
  Q_INVOKABLE QObject* videoAt(int page) const;
  // A picture's local file: the picked one, or the media cache's copy (decrypted with the key) once fetched.
  Q_INVOKABLE QUrl imageSource(int page);
  // The low-quality copy's file while the picture has no local copy of its own; empty when there is none.
  Q_INVOKABLE QUrl placeholderSource(int page);
  // A tap on a page: a picture closes the gallery, a video plays or pauses.
  Q_INVOKABLE void tapped();
  Q_INVOKABLE void hideOverlay();
  Q_INVOKABLE bool dragMayStart(double y, double top, double bottom) const {
    return mobile_gallery::dragMayStart(y, top, bottom);
  }
  // {scale, x, y} of the content for a drag's offset.
  Q_INVOKABLE QVariantMap dragStep(QPointF offset, QSizeF screen) const;
  // Closes the route page this gallery is the screen of, when it is on top.
  Q_INVOKABLE void popRoute() const;
  // Runs the opener's "more" action for the current item, else asks the QML (moreRequested).
  Q_INVOKABLE void more();
  // Opens the image editor on the current picture's cached file, else its address.
  Q_INVOKABLE void editImage();

  QCoro::Task<> playVideoAt(int page);

 signals:
  void pagesChanged();
  void currentChanged();
  void turnsChanged();
  void showOverlayChanged();
  void volumeChanged();
  void sourcesChanged();
  void closeRequested();
  void moreRequested(int mediaIndex);

 private:
  void rebuild();
  void disposeVideos();
  void applyVolume();
  QCoro::Task<> fetchSource(int page, QString url, bool placeholder);
  QCoro::Task<> openEditor(QString file, QString url);
  QUrl cachedSource(int page, const QString& url, bool placeholder);

  bool building_ = false;
  QVariantList medias_;
  std::vector<int> paged_;
  QString key_;
  int initIndex_ = 0;
  int index_ = 0;
  QString pageKey_;
  std::vector<int> turns_;
  std::vector<QPointer<bl::CachedVideoPlayerController>> videos_;
  std::map<int, QUrl> sources_, placeholders_;
  QSizeF lowQuality_;
  std::function<std::optional<QSizeF>(const QVariant& media)> lowQualityOf_;  // the post opener's, per item
  bool showOverlay_ = true;
  std::optional<std::string> roomId_;
  provider::Subscription room_;
  std::function<void(int)> showMenu_;
  std::function<void(int)> onChangeIndex_;
};

// The chat attachment gallery's choices for one message: its media, the settings for a sticker, and the
// "more" menu. The message and the key come from the route's extra, found by the page's key.
class ImGalleryModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList medias READ medias NOTIFY changed FINAL)
  Q_PROPERTY(int initIndex READ initIndex NOTIFY changed FINAL)
  Q_PROPERTY(QString heroPrefix READ heroPrefix NOTIFY changed FINAL)
  Q_PROPERTY(QString base64Key READ base64Key NOTIFY changed FINAL)
  Q_PROPERTY(bool sticker READ sticker NOTIFY changed FINAL)
  Q_PROPERTY(bool fitToScreen READ fitToScreen NOTIFY changed FINAL)
  // Zero: the page's own limit (fit inside; 2.5 times the cover scale).
  Q_PROPERTY(double minScale READ minScale NOTIFY changed FINAL)
  Q_PROPERTY(double maxScale READ maxScale NOTIFY changed FINAL)
  Q_PROPERTY(QSizeF lowQualitySize READ lowQualitySize NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  void setMessage(models::MessageStruct message, QString base64Key, int initIndex, QString heroPrefix);
  QVariantList medias() const { return medias_; }
  int initIndex() const { return initIndex_; }
  QString heroPrefix() const { return heroPrefix_; }
  QString base64Key() const { return key_; }
  bool sticker() const;
  bool fitToScreen() const { return settings().fitToScreen; }
  double minScale() const { return settings().minScale.value_or(0); }
  double maxScale() const { return settings().maxScale.value_or(0); }
  QSizeF lowQualitySize() const { return settings().lowQualitySize; }

  // The message's attachment an item of `medias` stands for; none when it is not there.
  static models::AttachmentPtr attachmentAt(const models::MessageStruct& message, const QVariantList& medias,
                                            int mediaIndex);
  // The action sheet's items for the item shown: [{label, value}].
  Q_INVOKABLE QVariantList menu(int mediaIndex) const;
  // Runs a picked entry: "save", "forward" or "locate" (which closes the gallery towards the message).
  Q_INVOKABLE void act(const QString& value, int mediaIndex);
  // Closes the route page; with "locateToMessage" the chat scrolls to the message.
  Q_INVOKABLE void close(const QString& result = {});

 signals:
  void changed();

 private:
  mobile_gallery::ImGallerySettings settings() const;
  bool encryptedConversation() const;
  QString pageKey_;
  std::optional<models::MessageStruct> message_;
  QVariantList medias_;
  int initIndex_ = 0;
  QString heroPrefix_;
  QString key_;
};

// Closes the route page of the key when it is on top (any page without a key).
void popRoutePage(const QString& pageKey, const QVariant& result = {});

// The result "Locate to message" closes the chat gallery with.
inline constexpr char kLocateToMessage[] = "locateToMessage";

}  // namespace korvella::components
