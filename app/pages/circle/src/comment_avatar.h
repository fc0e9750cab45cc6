// A comment's author picture disc drawn as one item: the disc of the shared avatar at the row's size, kept current
// by a live view of the author. Each row held a rectangle and a live view item for it; the disc here is one
// shared picture per colour and size. The author's picture and NFT badge are parts the row makes over it.
#pragma once

#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include "app/components/identity/src/live_views.h"

namespace korvella::circle {

class CommentAvatar : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY keyChanged FINAL)
  Q_PROPERTY(qreal size READ diameter WRITE setDiameter NOTIFY changed FINAL)
  // The disc's colour while the user is known.
  Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY changed FINAL)
  Q_PROPERTY(korvella::components::LiveAvatar* live READ live CONSTANT FINAL)
  // The bot's own picture for the service, the default one for a deleted account.
  Q_PROPERTY(bool fixed READ fixed NOTIFY changed FINAL)
  Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
  Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY changed FINAL)
  Q_PROPERTY(bool opensProfile READ opensProfile NOTIFY keyChanged FINAL)
  // Transparent (nothing drawn) until the user is known, and behind a fixed picture.
  Q_PROPERTY(QColor color READ color NOTIFY changed FINAL)

 public:
  explicit CommentAvatar(QQuickItem* parent = nullptr);

  QString userId() const { return userId_; }
  void setUserId(const QString& value);
  qreal diameter() const { return size_; }
  void setDiameter(qreal value);
  QColor fillColor() const { return fillColor_; }
  void setFillColor(const QColor& value);
  components::LiveAvatar* live() const { return live_; }
  bool fixed() const { return fixed_; }
  bool shown() const { return shown_; }
  bool hasPicture() const { return fixed_ || (shown_ && !url_.isEmpty()); }
  bool opensProfile() const;
  QColor color() const { return shown_ ? fillColor_ : QColor(Qt::transparent); }

  void paint(QPainter* painter) override;

 signals:
  void keyChanged();
  void changed();

 protected:
  void classBegin() override;
  void componentComplete() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void refresh();

  components::LiveAvatar* live_;
  QString userId_, url_;
  qreal size_ = 0;
  QColor fillColor_;
  bool fixed_ = false, shown_ = false;
};

}  // namespace korvella::circle
