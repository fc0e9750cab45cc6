// The static parts of a conversation row drawn by one item: the title and preview lines (elided), the time and
// the unread bubble over the picture's corner. A row made of Text items costs several items and layouts on the
// list's first frame; this one lays a line out again only when its text, width or font changes.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include <memory>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::chat {

// One line drawn on a transparent picture, to lay on the scene with its top left at `at` (whole device pixels).
struct DmLinePicture {
  QImage image;
  QPointF at;
};

// What the lines, time and bubble draw, with their surface's size: copied into the item's node as the scene syncs.
// The lines are pictures shared by every row showing the same line, drawn once: laying a picture down costs
// far less than blending its glyphs again at every show. The bubble's label is drawn on the opaque bubble.
struct DmTextScene {
  QSizeF size;
  DmLinePicture title, preview, time;
  std::shared_ptr<const design::BadgeBubble> bubble;
  QPointF badgeBox;
  QColor badgeColor, badgeTextColor;
  void draw(QPainter& painter) const;
};

class DmRowPainter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title MEMBER title_ WRITE setTitle NOTIFY changed FINAL)
  Q_PROPERTY(QString preview MEMBER preview_ WRITE setPreview NOTIFY changed FINAL)
  Q_PROPERTY(QString timeText MEMBER timeText_ WRITE setTimeText NOTIFY changed FINAL)
  // The count as shown ("..." past 99); empty with badgeShown for the dot.
  Q_PROPERTY(QString badgeText MEMBER badgeText_ WRITE setBadgeText NOTIFY changed FINAL)
  // Off while the line is drawn with its marks by another item.
  Q_PROPERTY(bool titleShown MEMBER titleShown_ WRITE setTitleShown NOTIFY changed FINAL)
  Q_PROPERTY(bool previewShown MEMBER previewShown_ WRITE setPreviewShown NOTIFY changed FINAL)
  Q_PROPERTY(bool badgeShown MEMBER badgeShown_ WRITE setBadgeShown NOTIFY changed FINAL)
  Q_PROPERTY(QString fontFamily MEMBER fontFamily_ WRITE setFontFamily NOTIFY changed FINAL)
  Q_PROPERTY(QColor titleColor MEMBER titleColor_ WRITE setTitleColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor previewColor MEMBER previewColor_ WRITE setPreviewColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor timeColor MEMBER timeColor_ WRITE setTimeColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor badgeColor MEMBER badgeColor_ WRITE setBadgeColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor badgeTextColor MEMBER badgeTextColor_ WRITE setBadgeTextColor NOTIFY changed FINAL)
  // Where the two lines start and how wide they may be; the title leaves room for the time.
  Q_PROPERTY(qreal lineX MEMBER lineX_ WRITE setLineX NOTIFY changed FINAL)
  Q_PROPERTY(qreal lineWidth MEMBER lineWidth_ WRITE setLineWidth NOTIFY changed FINAL)
  Q_PROPERTY(qreal titleY MEMBER titleY_ WRITE setTitleY NOTIFY changed FINAL)
  Q_PROPERTY(qreal previewY MEMBER previewY_ WRITE setPreviewY NOTIFY changed FINAL)
  // The top left of the bubble's 18-pixel box.
  Q_PROPERTY(QPointF badgeBox MEMBER badgeBox_ WRITE setBadgeBox NOTIFY changed FINAL)
  // Measures the row's layout reads: they change only with their texts and the font.
  Q_PROPERTY(qreal timeWidth MEMBER timeWidth_ NOTIFY metricsChanged FINAL)
  Q_PROPERTY(qreal titleHeight MEMBER titleHeight_ NOTIFY metricsChanged FINAL)
  Q_PROPERTY(qreal previewHeight MEMBER previewHeight_ NOTIFY metricsChanged FINAL)
  // Where the bubble falls, for its box at the origin.
  Q_PROPERTY(QRectF badgeBounds MEMBER badgeBounds_ NOTIFY metricsChanged FINAL)

 public:
  explicit DmRowPainter(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
  void componentComplete() override;
  // Forgets the drawn lines every row shares, as if no row had been shown yet.
  static void dropLinePictures();

  void setTitle(const QString& v) { update(title_, v) && measure(); }
  void setPreview(const QString& v) { update(preview_, v) && measure(); }
  void setTimeText(const QString& v) { update(timeText_, v) && measure(); }
  void setBadgeText(const QString& v) { update(badgeText_, v) && measure(); }
  void setTitleShown(bool v) { update(titleShown_, v); }
  void setPreviewShown(bool v) { update(previewShown_, v); }
  void setBadgeShown(bool v) { update(badgeShown_, v); }
  void setFontFamily(const QString& v);
  void setTitleColor(const QColor& v) { update(titleColor_, v); }
  void setPreviewColor(const QColor& v) { update(previewColor_, v); }
  void setTimeColor(const QColor& v) { update(timeColor_, v); }
  void setBadgeColor(const QColor& v) { update(badgeColor_, v); }
  void setBadgeTextColor(const QColor& v) { update(badgeTextColor_, v); }
  void setLineX(qreal v) { update(lineX_, v); }
  void setLineWidth(qreal v) { update(lineWidth_, v); }
  void setTitleY(qreal v) { update(titleY_, v); }
  void setPreviewY(qreal v) { update(previewY_, v); }
  void setBadgeBox(QPointF v) { update(badgeBox_, v); }

 signals:
  void changed();
  void metricsChanged();

 protected:
  // Under the software renderer the item draws with the scene's painter, through its own node.
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  // The lines, time and bubble on a surface of this size at the origin.
  DmTextScene textScene(QSizeF surface);

  template <typename T>
  bool update(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    if (batch_ > 0) {
      batchChanged_ = true;
      return true;
    }
    QQuickPaintedItem::update();
    emit changed();
    return true;
  }
  // The changes made between these are told once, at the end: each told change runs the row's bindings again.
  void beginChanges() { ++batch_; }
  void endChanges();
  // Hands the lines their texts and font and takes their measures once the item is complete (its texts and font
  // are then all known); each line lays itself out only when its text or font has changed.
  bool measure();

  QString title_, preview_, timeText_, badgeText_, fontFamily_;
  bool titleShown_ = true, previewShown_ = true, badgeShown_ = false;
  QColor titleColor_, previewColor_, timeColor_, badgeColor_, badgeTextColor_;
  qreal lineX_ = 0, lineWidth_ = 0, titleY_ = 0, previewY_ = 0;
  QPointF badgeBox_;
  QFont titleFont_, smallFont_;
  qreal timeWidth_ = 0, titleHeight_ = 0, previewHeight_ = 0;
  QRectF badgeBounds_;
  design::ElidedLine titleLine_, previewLine_;
  // Times and counts repeat from row to row: each is shaped once per font and shared by the rows showing it.
  std::shared_ptr<design::ElidedLine> timeLine_;
  std::shared_ptr<design::BadgeBubble> bubble_;
  QString bubbleText_, timeFamily_;
  int batch_ = 0;
  bool batchChanged_ = false;
};

}  // namespace korvella::chat
