// A question card drawn by one item: the rounded box and its border, the badges before the title, the title on
// at most two lines (the second cut with an ellipsis), the counters and the time, the cover with a video's play
// badge, and a deleted question's red notice. A card of a few dozen items (texts, glyphs, positioners, a repeater
// of badge boxes, the cover's Image) re-ran their bindings and layouts each time the list reused it for another
// question, and its cover was a picture laid over the card's own, which made the software renderer draw the card
// through a clip of many pieces in every scrolled frame. This one lays out only the texts that changed and draws
// one picture, the cover in it (decoded once per address and size for every card), painted once per question.
// The hover shadow and the pointer handlers stay QML items beside it.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtQuick/QQuickPaintedItem>

#include <vector>

#include "kvl_design/src/components/painted/laid_out_item.h"
#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::qa {

// What the card draws: copied into the item's node as the scene syncs.
struct QuestionCardScene {
  struct Badge {
    QRectF box;
    QColor fill, color;
    design::ElidedLine glyph;
    QPointF glyphAt;
  };
  struct Piece {
    design::ElidedLine line;
    QPointF at;
    QColor color;
  };
  QSizeF size;
  QColor fill, border;
  qreal borderWidth = 0;
  // The cover's place, its picture (the rounded placeholder while it has none) and a video's play badge.
  QRectF coverRect;
  qreal coverRadius = 0;
  QColor placeholder;
  QImage cover;
  QRectF playBadge;
  QImage playDisc;
  design::ElidedLine playGlyph;
  QPointF playGlyphAt;
  std::vector<Badge> badges;
  // The title's lines, counters, time and deleted notice, each where it is drawn.
  std::vector<Piece> pieces;
  void draw(QPainter& painter) const;
};

class QuestionCardPainter : public design::LaidOutPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed FINAL)
  // "recommended", "pinned", "onlyMe", in that order.
  Q_PROPERTY(QStringList badges READ badges WRITE setBadges NOTIFY changed FINAL)
  Q_PROPERTY(QString viewText READ viewText WRITE setViewText NOTIFY changed FINAL)
  Q_PROPERTY(QString commentText READ commentText WRITE setCommentText NOTIFY changed FINAL)
  Q_PROPERTY(QString timeText READ timeText WRITE setTimeText NOTIFY changed FINAL)
  // The notice's text, shown for a deleted question.
  Q_PROPERTY(QString deletedText READ deletedText WRITE setDeletedText NOTIFY changed FINAL)
  Q_PROPERTY(bool isDeleted READ isDeleted WRITE setIsDeleted NOTIFY changed FINAL)
  // The cover's address; none leaves the texts the whole width.
  Q_PROPERTY(QString coverUrl READ coverUrl WRITE setCoverUrl NOTIFY changed FINAL)
  Q_PROPERTY(bool isVideo READ isVideo WRITE setIsVideo NOTIFY changed FINAL)
  Q_PROPERTY(bool hasCover READ hasCover NOTIFY changed FINAL)
  // The cover's picture is decoded and drawn (the placeholder until then, and for a picture that failed).
  Q_PROPERTY(bool coverReady READ coverReady NOTIFY coverReadyChanged FINAL)
  // The play badge's box within the card, for a video question with a cover.
  Q_PROPERTY(QRectF playBadge READ playBadge NOTIFY metricsChanged FINAL)
  Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY changed FINAL)
  // The phone card: a larger title, no border, the time at the right end, a height that follows the texts.
  Q_PROPERTY(bool mobileBrowser READ mobileBrowser WRITE setMobileBrowser NOTIFY changed FINAL)
  // The theme's colour set.
  Q_PROPERTY(QVariant colors READ colors WRITE setColors NOTIFY changed FINAL)
  // The height of the texts and cover beside each other, the cover's width and the whole card's height.
  Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY metricsChanged FINAL)
  Q_PROPERTY(qreal coverWidth READ coverWidth NOTIFY metricsChanged FINAL)
  Q_PROPERTY(qreal cardHeight READ cardHeight NOTIFY metricsChanged FINAL)
  Q_PROPERTY(qreal borderWidth READ borderWidth NOTIFY changed FINAL)

 public:
  static constexpr qreal kPadding = 12, kGap = 12;

  explicit QuestionCardPainter(QQuickItem* parent = nullptr);

  const QString& title() const { return title_; }
  const QStringList& badges() const { return badges_; }
  const QString& viewText() const { return viewText_; }
  const QString& commentText() const { return commentText_; }
  const QString& timeText() const { return timeText_; }
  const QString& deletedText() const { return deletedText_; }
  bool isDeleted() const { return isDeleted_; }
  const QString& coverUrl() const { return coverUrl_; }
  bool isVideo() const { return isVideo_; }
  bool hasCover() const { return !coverUrl_.isEmpty(); }
  bool coverReady() const { return !cover_.isNull(); }
  QRectF playBadge() const;
  bool selected() const { return selected_; }
  bool mobileBrowser() const { return mobileBrowser_; }
  const QVariant& colors() const { return colors_; }
  qreal contentHeight() const { return contentHeight_; }
  qreal coverWidth() const { return mobileBrowser_ ? 72 : 70; }
  qreal coverRadius() const { return mobileBrowser_ ? 4 : 8; }
  qreal cardHeight() const { return cardHeight_; }
  qreal borderWidth() const { return mobileBrowser_ ? 0 : 1; }

  void setTitle(const QString& v) { set(title_, v); }
  void setBadges(const QStringList& v) { set(badges_, v); }
  void setViewText(const QString& v) { set(viewText_, v); }
  void setCommentText(const QString& v) { set(commentText_, v); }
  void setTimeText(const QString& v) { set(timeText_, v); }
  void setDeletedText(const QString& v) { set(deletedText_, v); }
  void setIsDeleted(bool v) { set(isDeleted_, v); }
  void setCoverUrl(const QString& v);
  void setIsVideo(bool v) { set(isVideo_, v); }
  void setSelected(bool v) { set(selected_, v); }
  void setMobileBrowser(bool v);
  void setColors(const QVariant& v);

  void paint(QPainter* painter) override;

 signals:
  void changed();
  void metricsChanged();
  void coverReadyChanged();

 protected:
  void componentComplete() override;
  // A card shown in another window, or at another pixel ratio, takes the cover decoded for it.
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  template <typename T>
  void set(T& field, const T& value) {
    if (setAndRelayout(field, value)) emit changed();
  }
  // Lays the texts out again (each line only when its text, font or width changed), places them and tells the
  // new heights.
  void relayout() override;
  void updateScene(QuestionCardScene& scene) const;
  // The cover at the card's size and pixel ratio: taken from the shared pictures, or asked for.
  void fetchCover();
  QRectF coverRect() const;

  QString title_, viewText_, commentText_, timeText_, deletedText_;
  QStringList badges_;
  QString coverUrl_;
  QImage cover_;
  QSize coverPixels_;
  bool isVideo_ = false;
  bool isDeleted_ = false, selected_ = false, mobileBrowser_ = false;
  QVariant colors_;
  QColor fill_, line_, accent_, text01_, text03_, icon03_, red_, placeholder_, scrim_;
  QFont titleFont_, smallFont_;
  // The title as last wrapped, for its text, font and width.
  QString wrappedTitle_;
  QFont wrappedFont_;
  qreal wrappedWidth_ = -1;
  std::vector<design::ElidedLine> titleLines_;
  qreal titleLineHeight_ = 0;
  design::ElidedLine playGlyph_;
  design::ElidedLine views_, comments_, time_, viewGlyph_, commentGlyph_, deletedGlyph_, deleted_;
  std::vector<QuestionCardScene::Badge> badgePieces_;
  // Where each piece goes: the title, the counters and the notice.
  QPointF titleAt_, viewGlyphAt_, viewsAt_, commentGlyphAt_, commentsAt_, timeAt_, deletedGlyphAt_, deletedAt_;
  qreal contentHeight_ = 70, cardHeight_ = 94;
};

}  // namespace korvella::qa
