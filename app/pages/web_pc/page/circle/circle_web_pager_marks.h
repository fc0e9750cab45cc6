// The media pager's marks in one painted item over the pages: with more than one page, up to five dots near
// the bottom (the shown page's lit) and a round arrow at each side stepping one page, dimmed at the ends. Drawn
// as the dots' and arrows' rectangles and glyphs would draw themselves. The item takes no input itself: each
// arrow is a small child item where it is drawn, taking the taps (none while dimmed, so that a press there goes
// on to the page beneath), and the dots' row one without input, so that both can be found by name.
#pragma once

#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include <algorithm>

namespace korvella::circle {

struct PagerMarksFace;

class CircleWebPagerMarks : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed FINAL)
  // The page the dots light.
  Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY changed FINAL)
  // The page at rest under the pager, which the arrows step from.
  Q_PROPERTY(int page READ page WRITE setPage NOTIFY changed FINAL)
  Q_PROPERTY(QColor dotColor READ dotColor WRITE setDotColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor currentDotColor READ currentDotColor WRITE setCurrentDotColor NOTIFY changed FINAL)

 public:
  explicit CircleWebPagerMarks(QQuickItem* parent = nullptr);

  int count() const { return count_; }
  void setCount(int value);
  int currentIndex() const { return currentIndex_; }
  void setCurrentIndex(int value);
  int page() const { return page_; }
  void setPage(int value);
  QColor dotColor() const { return dotColor_; }
  void setDotColor(const QColor& value);
  QColor currentDotColor() const { return currentDotColor_; }
  void setCurrentDotColor(const QColor& value);

  void paint(QPainter* painter) override;

 signals:
  void changed();
  // An arrow was tapped: the page to show.
  void stepped(int index);

 protected:
  void geometryChange(const QRectF& next, const QRectF& old) override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  friend class PagerArrow;
  // The page an arrow (0 the previous, 1 the next) steps to, and whether there is one.
  int target(int arrow) const { return page_ + (arrow == 0 ? -1 : 1); }
  bool stepsTo(int arrow) const { return target(arrow) >= 0 && target(arrow) < count_; }
  int dotCount() const { return count_ > 1 ? std::min(count_, 5) : 0; }
  // Places the child items and says what they take; repaints.
  void place();
  PagerMarksFace face() const;

  int count_ = 0;
  int currentIndex_ = 0;
  int page_ = 0;
  QColor dotColor_;
  QColor currentDotColor_;
  QQuickItem* dots_;
  QQuickItem* arrows_[2];
};

}  // namespace korvella::circle
