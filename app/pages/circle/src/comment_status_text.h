// A comment's status line drawn as one item: its time (or "Sending…" / "Failed to send") and, after 8 pixels,
// the reply label, laid out as the row of two 12-pixel texts it stands in for. Each comment row of a post built
// that row and its two text items; the lines here share their shapes with every row showing the same words.
// The sending ring stays an item, `leading` pixels wide before the text.
#pragma once

#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::circle {

class CommentStatusText : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed FINAL)
  // Empty: no reply label.
  Q_PROPERTY(QString replyText READ replyText WRITE setReplyText NOTIFY changed FINAL)
  Q_PROPERTY(QColor replyColor READ replyColor WRITE setReplyColor NOTIFY changed FINAL)
  // Room kept before the text (the sending ring and its spacing).
  Q_PROPERTY(qreal leading READ leading WRITE setLeading NOTIFY changed FINAL)
  // Where the reply label starts; -1 without one.
  Q_PROPERTY(qreal replyX READ replyX NOTIFY changed FINAL)

 public:
  static constexpr int kPixelSize = 12;
  static constexpr qreal kSpacing = 8;

  explicit CommentStatusText(QQuickItem* parent = nullptr);

  QString text() const { return text_.text(); }
  void setText(const QString& value);
  QColor color() const { return color_; }
  void setColor(const QColor& value);
  QString replyText() const { return reply_.text(); }
  void setReplyText(const QString& value);
  QColor replyColor() const { return replyColor_; }
  void setReplyColor(const QColor& value);
  qreal leading() const { return leading_; }
  void setLeading(qreal value);
  qreal replyX() const;

  void paint(QPainter* painter) override;

 signals:
  void changed();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void relayout();

  design::ElidedLine text_, reply_;
  QColor color_, replyColor_;
  qreal leading_ = 0;
};

}  // namespace korvella::circle
