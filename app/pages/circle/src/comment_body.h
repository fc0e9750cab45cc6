// A comment's plain body drawn as one item: its text wrapped at the row's width as a wrapping Text item of the
// same font wraps it, each line shaped once and shared by every row showing the same line. Most bodies are short
// and plain, and each row laid its body out in a Text item of its own; a body markdown would draw otherwise stays
// a Text item (the row makes it).
#pragma once

#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

#include <vector>

#include "kvl_design/src/components/painted/laid_out_item.h"
#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::circle {

class CommentBody : public design::LaidOutPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
  Q_PROPERTY(int lineCount READ lineCount NOTIFY laidOut FINAL)
  // Taller than the row shows whole: the row hands the body to its expand widget.
  Q_PROPERTY(bool overflows READ overflows NOTIFY laidOut FINAL)
  // As the Text item it stands in for: the expand widget lays the cut body out in the same format.
  Q_PROPERTY(int textFormat READ textFormat CONSTANT FINAL)

 public:
  static constexpr int kPixelSize = 14;
  static constexpr qreal kOverflowHeight = 100;

  explicit CommentBody(QQuickItem* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& value);
  QColor color() const { return color_; }
  void setColor(const QColor& value);
  int lineCount() const { return int(lines_.size()); }
  bool overflows() const { return implicitHeight() >= kOverflowHeight; }
  int textFormat() const { return Qt::PlainText; }

  void paint(QPainter* painter) override;

 signals:
  void textChanged();
  void colorChanged();
  void laidOut();

 protected:
  void relayout() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  QString text_;
  QColor color_;
  std::vector<design::ElidedLine> lines_;
  qreal naturalWidth_ = 0;
  // The text and width the lines were wrapped for.
  QString wrappedText_;
  qreal wrappedWidth_ = -1;
};

}  // namespace korvella::circle
