// The landing card's background: a rounded card whose top is tinted with the accent, fading into the card's colour
// at `fadeAt`, with a one-pixel border. Drawn once per size, colours and pixel ratio and kept, so opening a card
// again only copies the picture: a gradient filled through a rounded clip was a quarter of the card's first frame.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

namespace korvella::pages {

class InvitationCardBackground : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color MEMBER color_ NOTIFY lookChanged FINAL)
  Q_PROPERTY(QColor tint MEMBER tint_ NOTIFY lookChanged FINAL)
  Q_PROPERTY(QColor borderColor MEMBER borderColor_ NOTIFY lookChanged FINAL)
  Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY lookChanged FINAL)
  Q_PROPERTY(qreal fadeAt MEMBER fadeAt_ NOTIFY lookChanged FINAL)

 public:
  explicit InvitationCardBackground(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

  // The picture for a look at a size in device pixels; made on first use, then shared.
  static QImage picture(const QSize& pixels, qreal ratio, const QColor& color, const QColor& tint,
                        const QColor& border, qreal radius, qreal fadeAt);

 signals:
  void lookChanged();

 protected:
  // Under the software renderer the kept picture is drawn straight with the scene's painter: the painted item's
  // own node copied it into a picture of its own, cleared and allocated for each card, before drawing that.
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  // The kept picture for the item's size and look; null while the item has no size.
  QImage currentPicture() const;

  QColor color_ = Qt::white, tint_ = Qt::white, borderColor_ = Qt::transparent;
  qreal radius_ = 0, fadeAt_ = 1;
};

}  // namespace korvella::pages
