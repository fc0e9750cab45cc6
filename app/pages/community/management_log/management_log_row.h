// One log entry's fixed parts drawn by one item: the row's ground, the picture's placeholder, the operator's name
// and the date, the operation's glyph (a dot where the icon font lacks it), the title on the lines it wraps to,
// the chevron and the divider at the foot. A row of a dozen items (texts, positioners, the glyph's pieces, the
// chevron's disc) re-ran their bindings and layouts each time the list reused it for another entry, and drew each
// piece again; this one lays out only the texts that changed and draws one picture, painted once per entry.
// The opened details, a picture from a file and the press stay QML items over it.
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

namespace korvella::app::management_log {

// What the row draws, with its size and colours: copied into the item's node as the scene syncs.
struct LogRowScene {
  QSizeF size;
  QColor ground, disc, name, date, title, glyph, dot, chevronDisc, chevron, divider;
  design::ElidedLine nameLine, dateLine, glyphLine, chevronLine;
  std::vector<design::ElidedLine> titleLines;
  QPointF nameAt, dateAt, glyphAt, titleAt, chevronAt;
  QRectF discRect, dotRect, chevronRect, dividerRect;
  qreal titleLineHeight = 0;
  bool glyphDrawn = false;
  void draw(QPainter& painter) const;
};

class ManagementLogRowPainter : public design::LaidOutPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString nickname READ nickname WRITE setNickname NOTIFY textsChanged FINAL)
  Q_PROPERTY(QString date READ date WRITE setDate NOTIFY textsChanged FINAL)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY textsChanged FINAL)
  Q_PROPERTY(int icon READ icon WRITE setIcon NOTIFY textsChanged FINAL)
  Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY textsChanged FINAL)
  // The colour the row lies on, which it paints beneath everything.
  Q_PROPERTY(QColor ground READ ground WRITE setGround NOTIFY looksChanged FINAL)
  // The theme's colour set and the text family.
  Q_PROPERTY(QVariant colors READ colors WRITE setColors NOTIFY looksChanged FINAL)
  Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY looksChanged FINAL)
  // Where the opened details start, under the title: what the texts take at the row's width.
  Q_PROPERTY(qreal detailsY READ detailsY NOTIFY detailsYChanged FINAL)

 public:
  // The layout's fixed measures: the picture's place and size, the body's margins, the chevron.
  static constexpr qreal kPadding = 12, kFaceX = 16, kFaceSize = 32, kBodyX = 60, kRightMargin = 16,
                         kGlyphSize = 16, kChevronSize = 20;

  explicit ManagementLogRowPainter(QQuickItem* parent = nullptr);

  const QString& nickname() const { return nickname_; }
  const QString& date() const { return date_; }
  const QString& title() const { return title_; }
  int icon() const { return icon_; }
  bool expanded() const { return expanded_; }
  const QColor& ground() const { return ground_; }
  const QVariant& colors() const { return colors_; }
  const QString& fontFamily() const { return fontFamily_; }
  qreal detailsY() const { return detailsY_; }

  void setNickname(const QString& v) { setText(nickname_, v); }
  void setDate(const QString& v) { setText(date_, v); }
  void setTitle(const QString& v) { setText(title_, v); }
  void setIcon(int v);
  void setExpanded(bool v);
  void setGround(const QColor& v);
  void setColors(const QVariant& v);
  void setFontFamily(const QString& v);

  void paint(QPainter* painter) override;

 signals:
  void textsChanged();
  void looksChanged();
  void detailsYChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void setText(QString& field, const QString& value);
  // Lays the texts out again at the row's width (each line only when its text, font or width changed), places
  // them and tells a new `detailsY`.
  void relayout() override;
  void updateScene(LogRowScene& scene) const;

  QString nickname_, date_, title_, fontFamily_;
  int icon_ = 0;
  bool expanded_ = false, glyphDrawn_ = false;
  QColor ground_;
  QVariant colors_;
  // The colours read from the set: name, date, title, dot, chevron disc, divider, picture placeholder.
  QColor text01_, text02_, text03_, primary_, background03_, border05_, fill01_;
  QFont nameFont_, dateFont_, titleFont_;
  design::ElidedLine nameLine_, dateLine_, glyphLine_, chevronLine_;
  std::vector<design::ElidedLine> titleLines_;
  QString wrappedTitle_;
  qreal wrappedWidth_ = -1;
  QPointF nameAt_, dateAt_, glyphAt_, titleAt_, chevronAt_;
  QRectF dotRect_, chevronRect_;
  qreal titleLineHeight_ = 0, detailsY_ = 0;
};

}  // namespace korvella::app::management_log
