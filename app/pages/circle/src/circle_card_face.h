// The fixed texts under a circle card's cover drawn by one item: the title on at most two lines, the topic, the
// author's placeholder disc and name, the heart and the like count. A column of a dozen items (texts, spacers,
// rows, the avatar's pieces) was made for every card and laid out again each time the feed moved the card to
// another post; this one is one object, lays out only the texts that changed and paints one picture per post.
// An author's picture from a file stays a QML item over the disc.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include <vector>

#include "kvl_design/src/components/painted/laid_out_item.h"
#include "kvl_design/src/components/painted/painted_row_text.h"
#include "kvl_design/src/components/painted/pictured_scene.h"

namespace korvella::circle {

// Everything a face's picture is painted from: two faces with the same key paint the same pixels.
struct CardFaceKey {
  QSizeF size;
  qreal dpr = 1;
  int paintedWidth = 0;
  QRgb title = 0, topic = 0, disc = 0, author = 0, heart = 0, likes = 0;
  QString titleLines, topicLine, authorLine, heartLine, likesLine;
  bool operator==(const CardFaceKey&) const = default;
};
inline size_t qHash(const CardFaceKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.titleLines, k.authorLine, k.likesLine, k.heartLine, k.paintedWidth);
}

// What the face draws, with its colours: copied into the item's node as the scene syncs.
struct CardFaceScene {
  QSizeF size;
  QColor title, topic, disc, author, heart, likes;
  std::vector<design::ElidedLine> titleLines;
  design::ElidedLine topicLine, authorLine, heartLine, likesLine;
  QPointF titleAt, topicAt, authorAt, heartAt, likesAt;
  QRectF discRect;
  void draw(QPainter& painter) const;
  // A feed shown again, or a card moved back to a post it showed, takes the picture painted before: painting a
  // face's six lines of text costs far more than blending its picture.
  CardFaceKey pictureKey(QSizeF itemSize, qreal dpr, int painted) const;
  // A few screens' worth of faces (a picture is some tens of kilobytes); never destroyed, as its pictures must
  // not outlive the application's image handling.
  static design::PictureStore<CardFaceKey>& pictures();
};

class CircleCardFace : public design::LaidOutPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY textsChanged FINAL)
  Q_PROPERTY(QString topic READ topic WRITE setTopic NOTIFY textsChanged FINAL)
  Q_PROPERTY(QString authorName READ authorName WRITE setAuthorName NOTIFY textsChanged FINAL)
  Q_PROPERTY(QString likes READ likes WRITE setLikes NOTIFY textsChanged FINAL)
  Q_PROPERTY(bool liked READ liked WRITE setLiked NOTIFY textsChanged FINAL)
  // The theme's colour set.
  Q_PROPERTY(QVariant colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)
  // How many lines the title takes at the face's width (0 without a title).
  Q_PROPERTY(int titleLineCount READ titleLineCount NOTIFY textsChanged FINAL)

 public:
  // The layout's fixed measures: the title's line height, the gaps, the author row's height and its disc.
  static constexpr qreal kTitleLineHeight = 20, kTitleTop = 8, kTopicGap = 4, kTopicHeight = 20, kRowGap = 8,
                         kRowHeight = 20, kAvatarSize = 20, kHeartSize = 16;

  explicit CircleCardFace(QQuickItem* parent = nullptr);

  const QString& title() const { return title_; }
  const QString& topic() const { return topic_; }
  const QString& authorName() const { return authorName_; }
  const QString& likes() const { return likes_; }
  bool liked() const { return liked_; }
  const QVariant& colors() const { return colors_; }
  int titleLineCount() const { return int(titleLines_.size()); }

  void setTitle(const QString& v) { setText(title_, v); }
  void setTopic(const QString& v) { setText(topic_, v); }
  void setAuthorName(const QString& v) { setText(authorName_, v); }
  void setLikes(const QString& v) { setText(likes_, v); }
  void setLiked(bool v);
  void setColors(const QVariant& v);

  // The face's height for a title of `lines` lines, with or without a topic: the card's height is the cover's
  // and this.
  static qreal faceHeight(int lines, bool topic);

  void paint(QPainter* painter) override;

 signals:
  void textsChanged();
  void colorsChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void setText(QString& field, const QString& value);
  // Lays the texts out again at the face's width (each only when its text or width changed) and places them.
  void relayout() override;
  void updateScene(CardFaceScene& scene) const;

  QString title_, topic_, authorName_, likes_;
  bool liked_ = false;
  QVariant colors_;
  QColor text02_, text03_, primary02_, fill01_, red_;
  QFont titleFont_, topicFont_, authorFont_, heartFont_, likesFont_;
  std::vector<design::ElidedLine> titleLines_;
  QString wrappedTitle_;
  qreal wrappedWidth_ = -1;
  design::ElidedLine topicLine_, authorLine_, heartLine_, likesLine_;
  QPointF titleAt_, topicAt_, authorAt_, heartAt_, likesAt_;
  QRectF discRect_;
};

}  // namespace korvella::circle
