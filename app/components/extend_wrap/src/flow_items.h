// The item forms of the wrap and column layouts: they lay out their child items in a polish pass and take
// the layout's size as their implicit size. The width they lay out in is their own width when set,
// otherwise `maxWidth`.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QSet>
#include <QtQuick/QQuickItem>

#include "flow_layouts.h"

namespace korvella::components {

class FlowItemBase : public QQuickItem {
  Q_OBJECT
  Q_PROPERTY(qreal maxWidth READ maxWidth WRITE setMaxWidth NOTIFY maxWidthChanged FINAL)
 public:
  explicit FlowItemBase(QQuickItem* parent = nullptr);
  qreal maxWidth() const { return maxWidth_; }
  void setMaxWidth(qreal width);
  // Lays out now rather than at the next polish (tests and measuring callers).
  Q_INVOKABLE void forceLayout();

 signals:
  void maxWidthChanged();
  void laidOut();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& next, const QRectF& old) override;
  void updatePolish() override;
  virtual void relayout() = 0;
  // Repeaters place their items beside themselves and take no room.
  virtual bool counts(QQuickItem* child) const { return child->isVisible() && !child->inherits("QQuickRepeater"); }
  BoxConstraints constraints() const;
  static LayoutChild measure(QQuickItem* item);
  void watch(QQuickItem* child);
  bool busy_ = false;

 private:
  qreal maxWidth_ = kUnbounded;
};

class ExtendedRenderWrap : public FlowItemBase {
  Q_OBJECT
  QML_ELEMENT
  // The overflow indicator, always laid out as the last child.
  Q_PROPERTY(QQuickItem* indicator READ indicator WRITE setIndicator NOTIFY indicatorChanged FINAL)
  Q_PROPERTY(int rowCount READ rowCount NOTIFY laidOut FINAL)
  Q_PROPERTY(bool overflow READ overflow NOTIFY laidOut FINAL)
  Q_PROPERTY(bool indicatorShown READ indicatorShown NOTIFY laidOut FINAL)
 public:
  explicit ExtendedRenderWrap(QQuickItem* parent = nullptr) : FlowItemBase(parent) {}
  QQuickItem* indicator() const { return indicator_; }
  void setIndicator(QQuickItem* item);
  int rowCount() const { return result_.rowCount; }
  bool overflow() const { return result_.overflow; }
  bool indicatorShown() const { return !result_.hidden.empty() && !result_.hidden.back(); }
  // The unlimited flow's height at a width.
  Q_INVOKABLE qreal dryHeight(qreal width) const;
  Q_INVOKABLE qreal minIntrinsicWidth() const;
  Q_INVOKABLE qreal maxIntrinsicWidth() const;

 signals:
  void indicatorChanged();

 protected:
  void relayout() override;
  bool counts(QQuickItem* child) const override {
    return (child->isVisible() || hiddenByLayout_.contains(child)) && !child->inherits("QQuickRepeater");
  }

 private:
  QList<QQuickItem*> laidOutChildren() const;
  QQuickItem* indicator_ = nullptr;
  QSet<QQuickItem*> hiddenByLayout_;
  WrapResult result_;
};

class ContentAdaptiveColumn : public FlowItemBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Alignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged FINAL)
 public:
  enum Alignment { Start, End, Center, Stretch, Baseline };
  Q_ENUM(Alignment)
  explicit ContentAdaptiveColumn(QQuickItem* parent = nullptr) : FlowItemBase(parent) {}
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment);

 signals:
  void alignmentChanged();

 protected:
  void relayout() override;

 private:
  Alignment alignment_ = Start;
};

}  // namespace korvella::components
