// The card under a tile: its rounded, outlined fill, the avatar's disc, the avatar's picture over it when there is
// one, and the dominant colour of that picture, which the owner tints the card with. One item drawn as one scene
// node: a grid of nine tiles built each card from a rectangle, a disc, the user's live avatar, a colour sampler and
// two resting loaders. The avatar's picture and the sampler's hidden copy of it are made only when wanted.
//
// Under the software scene it draws straight with the scene's painter, as the rectangle nodes it stands in for
// draw themselves: straight edges and the inner fill as plain rectangles, the corners from a picture of the
// bordered disc. Other renderers draw the same scene into the item's picture.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickPaintedItem>

#include "app/components/identity/src/live_views.h"
#include "app/pages/video_room/views/avatar_palette_qml.h"

namespace korvella::design {
class AppImage;
}

namespace korvella::call {

struct VideoTileCardScene;

// The corner picture every card of this fill, border, radius and pixel ratio draws from.
QImage sharedCardCorner(const QColor& fill, int radius, qreal dpr, const QColor& border, qreal pen);

class VideoTileCard : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
  Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY shapeChanged FINAL)
  Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY shapeChanged FINAL)
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY shapeChanged FINAL)
  Q_PROPERTY(QColor discColor READ discColor WRITE setDiscColor NOTIFY shapeChanged FINAL)
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY avatarChanged FINAL)
  // A shared screen's card shows no avatar.
  Q_PROPERTY(bool contentShare READ contentShare WRITE setContentShare NOTIFY avatarChanged FINAL)
  Q_PROPERTY(double avatarSize READ avatarSize WRITE setAvatarSize NOTIFY avatarChanged FINAL)
  // The disc shows for a known, living user other than the service.
  Q_PROPERTY(bool discShown READ discShown NOTIFY avatarChanged FINAL)
  // The avatar's picture (or the fixed one of the service or of a deleted account), null when there is none.
  Q_PROPERTY(QQuickItem* picture READ picture NOTIFY avatarChanged FINAL)
  // The dominant colour of the avatar's picture, once worked out.
  Q_PROPERTY(bool paletteKnown READ paletteKnown NOTIFY paletteChanged FINAL)
  Q_PROPERTY(QColor paletteColor READ paletteColor NOTIFY paletteChanged FINAL)
 public:
  explicit VideoTileCard(QQuickItem* parent = nullptr);
  ~VideoTileCard() override;

  QColor color() const { return color_; }
  void setColor(const QColor& color);
  double radius() const { return radius_; }
  void setRadius(double radius);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);
  QColor borderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color);
  QColor discColor() const { return discColor_; }
  void setDiscColor(const QColor& color);
  QString userId() const { return userId_; }
  void setUserId(const QString& userId);
  bool contentShare() const { return contentShare_; }
  void setContentShare(bool on);
  double avatarSize() const { return avatarSize_; }
  void setAvatarSize(double size);
  bool discShown() const { return discShown_; }
  QQuickItem* picture() const;
  bool paletteKnown() const { return palette_.known(); }
  QColor paletteColor() const { return palette_.color(); }

  void paint(QPainter* painter) override;

 signals:
  void colorChanged();
  void shapeChanged();
  void avatarChanged();
  void paletteChanged();

 protected:
  void componentComplete() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  // Follows the avatar's record: the disc, the picture, the sampled address.
  void follow();
  void placePicture();
  void placeSampler();
  VideoTileCardScene scene() const;

  QColor color_ = Qt::white;
  double radius_ = 0;
  double borderWidth_ = 0;
  QColor borderColor_ = Qt::black;
  QColor discColor_ = Qt::transparent;
  QString userId_;
  bool contentShare_ = false;
  double avatarSize_ = 72;
  bool discShown_ = false;
  components::LiveAvatar avatar_;
  AvatarPalette palette_;
  QPointer<design::AppImage> picture_, sampler_;
  // The bordered corner's picture, kept while the card's colours, corners, border and pixel ratio stay.
  mutable QImage corner_;
  mutable qreal cornerDpr_ = 0, cornerPen_ = 0;
  mutable int cornerRadius_ = 0;
};

}  // namespace korvella::call
