// A circle feed's card as one item: it holds the cover and the face under it (made with the card, not from QML),
// places them, tracks the pointer over it and reports a tap. What few cards show (the phone browser's tile, the
// marks over the cover, the author's picture from a file) comes from CircleCardParts.qml the first time a card
// needs it and is kept, so a plain card builds three objects and no loader, handler or binding of its own.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

#include <array>

namespace korvella::circle {

class CircleCardCover;
class CircleCardFace;

class CircleCard : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // The post's place in its list, and where the list puts its card: a list's model gives these, and they
  // place the card without a binding of its own.
  Q_PROPERTY(int postIndex READ postIndex WRITE setPostIndex NOTIFY postIndexChanged FINAL)
  Q_PROPERTY(qreal cardX READ x WRITE setX NOTIFY xChanged FINAL)
  Q_PROPERTY(qreal cardY READ y WRITE setY NOTIFY yChanged FINAL)
  Q_PROPERTY(qreal cardWidth READ width WRITE setWidth NOTIFY widthChanged FINAL)
  Q_PROPERTY(qreal cardHeight READ height WRITE setHeight NOTIFY heightChanged FINAL)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged FINAL)
  Q_PROPERTY(QString cover READ cover WRITE setCover NOTIFY coverChanged FINAL)
  // The cover's height; three quarters of the width unless set.
  Q_PROPERTY(qreal coverHeight READ coverHeight WRITE setCoverHeight RESET resetCoverHeight NOTIFY coverHeightChanged FINAL)
  Q_PROPERTY(QString topic READ topic WRITE setTopic NOTIFY topicChanged FINAL)
  Q_PROPERTY(QString authorName READ authorName WRITE setAuthorName NOTIFY authorNameChanged FINAL)
  Q_PROPERTY(QString avatar READ avatar WRITE setAvatar NOTIFY avatarChanged FINAL)
  Q_PROPERTY(QString likes READ likes WRITE setLikes NOTIFY likesChanged FINAL)
  Q_PROPERTY(bool liked READ liked WRITE setLiked NOTIFY likedChanged FINAL)
  Q_PROPERTY(bool video READ video WRITE setVideo NOTIFY marksChanged FINAL)
  Q_PROPERTY(bool pinned READ pinned WRITE setPinned NOTIFY marksChanged FINAL)
  // "recommend", "private", "hidden", in that order; the feeds and own lists show them, search results do not.
  Q_PROPERTY(QStringList badges READ badges WRITE setBadges NOTIFY marksChanged FINAL)
  // The feed and topic pages show the pin; search results do not.
  Q_PROPERTY(bool showPin READ showPin WRITE setShowPin NOTIFY marksChanged FINAL)
  // In a phone's browser the card is a rounded tile with the card shadow and no frame on the cover.
  Q_PROPERTY(bool mobileBrowser READ mobileBrowser WRITE setMobileBrowser NOTIFY mobileBrowserChanged FINAL)
  // The phone browser's tile: its fill (the theme's fill04 unless set) and an optional thin border.
  Q_PROPERTY(QColor tileColor READ tileColor WRITE setTileColor NOTIFY tileChanged FINAL)
  Q_PROPERTY(bool tileBorder READ tileBorder WRITE setTileBorder NOTIFY tileChanged FINAL)
  // The theme's colour set.
  Q_PROPERTY(QVariant colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)
  Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged FINAL)
  // The marks over the cover are shown: the pin (where shown), the play mark or a badge.
  Q_PROPERTY(bool marked READ marked NOTIFY marksChanged FINAL)
  Q_PROPERTY(QQuickItem* coverItem READ coverItem CONSTANT FINAL)
  Q_PROPERTY(QQuickItem* face READ face CONSTANT FINAL)

 public:
  explicit CircleCard(QQuickItem* parent = nullptr);

  int postIndex() const { return postIndex_; }
  const QString& title() const { return title_; }
  const QString& cover() const { return cover_; }
  qreal coverHeight() const { return coverHeightSet_ ? coverHeight_ : width() * 0.75; }
  const QString& topic() const { return topic_; }
  const QString& authorName() const { return authorName_; }
  const QString& avatar() const { return avatar_; }
  const QString& likes() const { return likes_; }
  bool liked() const { return liked_; }
  bool video() const { return video_; }
  bool pinned() const { return pinned_; }
  const QStringList& badges() const { return badges_; }
  bool showPin() const { return showPin_; }
  bool mobileBrowser() const { return mobileBrowser_; }
  QColor tileColor() const;
  bool tileBorder() const { return tileBorder_; }
  const QVariant& colors() const { return colors_; }
  bool hovered() const { return hovered_; }
  bool marked() const { return (pinned_ && showPin_) || video_ || !badges_.isEmpty(); }
  QQuickItem* coverItem() const;
  QQuickItem* face() const;

  void setPostIndex(int v);
  void setTitle(const QString& v);
  void setCover(const QString& v);
  void setCoverHeight(qreal v);
  void resetCoverHeight();
  void setTopic(const QString& v);
  void setAuthorName(const QString& v);
  void setAvatar(const QString& v);
  void setLikes(const QString& v);
  void setLiked(bool v);
  void setVideo(bool v);
  void setPinned(bool v);
  void setBadges(const QStringList& v);
  void setShowPin(bool v);
  void setMobileBrowser(bool v);
  void setTileColor(const QColor& v);
  void setTileBorder(bool v);
  void setColors(const QVariant& v);

 signals:
  // A tap on the card: a press and a release over it, not dragged away and not held for a long press.
  void activated();
  void postIndexChanged();
  void titleChanged();
  void coverChanged();
  void coverHeightChanged();
  void topicChanged();
  void authorNameChanged();
  void avatarChanged();
  void likesChanged();
  void likedChanged();
  void marksChanged();
  void mobileBrowserChanged();
  void tileChanged();
  void colorsChanged();
  void hoveredChanged();

 protected:
  void classBegin() override;
  void componentComplete() override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;

 private:
  enum Part { Tile = 1, Marks = 2, Avatar = 4 };
  void setHovered(bool v);
  // Places the cover and the face under it, and pushes the values they draw.
  void placeCover();
  void placeFace();
  void updateCoverTitle();
  // Makes the parts the card now shows and has not made yet.
  void makeParts();
  std::array<QQmlParserStatus*, 2> ownItems() const;

  CircleCardCover* coverBox_;
  CircleCardFace* face_;
  int postIndex_ = -1;
  QString title_, cover_, topic_, authorName_, avatar_, likes_;
  qreal coverHeight_ = 0;
  bool coverHeightSet_ = false;
  bool liked_ = false, video_ = false, pinned_ = false, showPin_ = true, mobileBrowser_ = false;
  bool tileBorder_ = false, hovered_ = false;
  QStringList badges_;
  QColor tileColor_;
  QVariant colors_;
  int madeParts_ = 0;
  bool pressed_ = false;
  QPointF pressedAt_;
  quint64 pressedTime_ = 0;
};

}  // namespace korvella::circle
