// Under the software renderer a moved list repaints its whole view, yet the renderer works that out node by node:
// it unites the old and new boxes of every row part it draws into one region, and bubbles and lines of varied
// widths make that region a staircase of many rectangles, each union dearer than the last. This item, laid over
// the view and updated as the view moves, hands the renderer the whole view as dirty before any row part: every
// part's box then falls inside a single rectangle. It draws nothing.
#pragma once

#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

namespace korvella::im {

class WholeRepaint : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit WholeRepaint(QQuickItem* parent = nullptr);

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
};

}  // namespace korvella::im
