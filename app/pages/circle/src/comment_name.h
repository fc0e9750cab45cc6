// A comment's author name drawn as one item: the shown name, kept current and coloured by the highest role, in
// the row's 14-pixel font, as the shared nickname draws it, without its items. Each row held a Text item and a
// live view of its own for it; the line here shares its shape with every row showing the same name. The author
// mark and bot tag, when a row makes them, sit after it (`trailing` keeps room for the tag).
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include "app/components/identity/src/live_views.h"
#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::circle {

class CommentName : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY keyChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keyChanged FINAL)
  // The colour without a role colour.
  Q_PROPERTY(QColor defaultColor READ defaultColor WRITE setDefaultColor NOTIFY changed FINAL)
  // Room after the name (the bot tag and its spacing), and the least height (the author mark's).
  Q_PROPERTY(qreal trailing READ trailing WRITE setTrailing NOTIFY changed FINAL)
  Q_PROPERTY(qreal minimumHeight READ minimumHeight WRITE setMinimumHeight NOTIFY changed FINAL)
  Q_PROPERTY(korvella::components::LiveNickname* live READ live CONSTANT FINAL)
  // What is drawn: empty until the name is known.
  Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
  Q_PROPERTY(QColor color READ color NOTIFY changed FINAL)
  Q_PROPERTY(QFont font READ font CONSTANT FINAL)

 public:
  static constexpr int kPixelSize = 14;

  explicit CommentName(QQuickItem* parent = nullptr);

  QString userId() const { return live_->property("userId").toString(); }
  void setUserId(const QString& value);
  QString communityId() const { return live_->property("communityId").toString(); }
  void setCommunityId(const QString& value);
  QColor defaultColor() const { return defaultColor_; }
  void setDefaultColor(const QColor& value);
  qreal trailing() const { return trailing_; }
  void setTrailing(qreal value);
  qreal minimumHeight() const { return minimumHeight_; }
  void setMinimumHeight(qreal value);
  components::LiveNickname* live() const { return live_; }
  QString text() const { return line_.text(); }
  QColor color() const { return color_; }
  QFont font() const;

  void paint(QPainter* painter) override;

 signals:
  void keyChanged();
  void changed();

 protected:
  void classBegin() override;
  void componentComplete() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  // Takes what the live view shows, then sizes the item.
  void refresh();
  void resize();

  components::LiveNickname* live_;
  design::ElidedLine line_;
  bool named_ = false;
  QColor defaultColor_, color_;
  qreal trailing_ = 0, minimumHeight_ = 0;
};

}  // namespace korvella::circle
