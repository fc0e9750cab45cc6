// The dividers between the rows of a section's card: one line under each shown row but the last, at the row's
// bottom. Placed from here rather than by a Repeater of rectangles bound to each row: a settings page has a divider
// under most of its rows, and each delegate cost its bindings and its context. Every line is its own child item,
// named "sectionDivider" (made when first shown, then shown, hidden and moved, never made again while its row
// stays in the list).
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

#include <vector>

namespace korvella::design {

class SectionDividers : public QQuickItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(KvlSectionDividers)
  // The rows, top to bottom, as the section lays them out in `rowsItem`; entries that are not items are skipped.
  Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged FINAL)
  // The item the rows are laid out in; its y is added to theirs.
  Q_PROPERTY(QQuickItem* rowsItem READ rowsItem WRITE setRowsItem NOTIFY rowsItemChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
  Q_PROPERTY(qreal thickness READ thickness WRITE setThickness NOTIFY thicknessChanged FINAL)

 public:
  explicit SectionDividers(QQuickItem* parent = nullptr);

  QVariantList rows() const;
  void setRows(const QVariantList& rows);
  QQuickItem* rowsItem() const { return rowsItem_; }
  void setRowsItem(QQuickItem* item);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  qreal thickness() const { return thickness_; }
  void setThickness(qreal thickness);

 signals:
  void rowsChanged();
  void rowsItemChanged();
  void colorChanged();
  void thicknessChanged();

 protected:
  void updatePolish() override;
  void geometryChange(const QRectF& next, const QRectF& old) override;

 private:
  void watch(QQuickItem* row);
  void place();

  std::vector<QPointer<QQuickItem>> rows_;
  std::vector<QQuickItem*> lines_;  // null where the row has not shown a line yet
  QPointer<QQuickItem> rowsItem_;
  QColor color_;
  qreal thickness_ = 1;
};

}  // namespace korvella::design
