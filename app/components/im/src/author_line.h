// The fixed chrome above the first message of a run drawn by one item: the picture's placeholder disc, the
// author's name and the time. A row made of a disc and two Text items costs three scene-graph nodes, and a
// scrolled list walks every node of its shown rows on each frame; this one costs one.
#pragma once

#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::im {

class AuthorLine : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name MEMBER name_ WRITE setName NOTIFY changed FINAL)
  Q_PROPERTY(bool nameShown MEMBER nameShown_ WRITE setNameShown NOTIFY changed FINAL)
  Q_PROPERTY(QString timeText MEMBER timeText_ WRITE setTimeText NOTIFY changed FINAL)
  Q_PROPERTY(QString fontFamily MEMBER fontFamily_ WRITE setFontFamily NOTIFY changed FINAL)
  Q_PROPERTY(QColor nameColor MEMBER nameColor_ WRITE setNameColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor timeColor MEMBER timeColor_ WRITE setTimeColor NOTIFY changed FINAL)
  // The disc under the picture; transparent draws none.
  Q_PROPERTY(QColor discColor MEMBER discColor_ WRITE setDiscColor NOTIFY changed FINAL)
  // The label beside the name (drawn by an item of its own): the time moves past it, the name centres on it.
  Q_PROPERTY(QSizeF tagSize MEMBER tagSize_ WRITE setTagSize NOTIFY changed FINAL)
  // Where the label goes: after the name, centred on the taller of the two.
  Q_PROPERTY(QPointF tagPosition READ tagPosition NOTIFY metricsChanged FINAL)

 public:
  explicit AuthorLine(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;
  void componentComplete() override;

  void setName(const QString& v) { set(name_, v); }
  void setNameShown(bool v) { set(nameShown_, v); }
  void setTimeText(const QString& v) { set(timeText_, v); }
  void setFontFamily(const QString& v);
  void setNameColor(const QColor& v) { set(nameColor_, v); }
  void setTimeColor(const QColor& v) { set(timeColor_, v); }
  void setDiscColor(const QColor& v) { set(discColor_, v); }
  void setTagSize(const QSizeF& v) { set(tagSize_, v); }
  QPointF tagPosition() const { return tagPosition_; }

 signals:
  void changed();
  void metricsChanged();

 protected:
  // Under the software renderer the row draws its glyphs straight with the scene's painter, as a Text item's
  // node does: a picture of them on a transparent surface blends their edges differently.
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  template <typename T>
  void set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    relayout();
    update();
    emit changed();
  }
  // Lays the lines out again (each only when its text or font changed) and places them.
  void relayout();

  QString name_, timeText_, fontFamily_, timeFamily_, timeShaped_;
  bool nameShown_ = true;
  QColor nameColor_, timeColor_, discColor_ = Qt::transparent;
  QSizeF tagSize_;
  QFont nameFont_, timeFont_;
  design::ShapedLine nameLine_, timeLine_;
  QString shapedName_;
  QFont shapedFont_;
  QPointF namePosition_, timePosition_, tagPosition_;
};

}  // namespace korvella::im
