// The ring and the ticked ring that show progress; each repaints only when its progress changes.
#pragma once

#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

namespace korvella::components {

// A full track circle with the progress arc painted over it. The radius comes from the width alone
// and the height just centres it, so the item should be square.
class RingPainter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged FINAL)
  Q_PROPERTY(QColor trackColor MEMBER trackColor_ NOTIFY styleChanged FINAL)
  Q_PROPERTY(QColor progressColor MEMBER progressColor_ NOTIFY styleChanged FINAL)
  Q_PROPERTY(qreal strokeWidth MEMBER strokeWidth_ NOTIFY styleChanged FINAL)
 public:
  explicit RingPainter(QQuickItem* parent = nullptr);
  qreal progress() const { return progress_; }
  void setProgress(qreal p);
  void paint(QPainter* painter) override;

 signals:
  void progressChanged();
  // Emitted when one of the MEMBER properties gets a different value; the constructor connects it
  // to update.
  void styleChanged();

 private:
  // Held as set, without a range check; paint limits it to 0 to 1.
  qreal progress_ = 0;
  QColor trackColor_ = Qt::lightGray;
  QColor progressColor_ = Qt::black;
  qreal strokeWidth_ = 4;
};

// Paints nothing while progress is 0 or less. Above that, identity::tickStrokes works out the
// lines and the sweep from the progress and the item's size.
class TickPainter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged FINAL)
  Q_PROPERTY(QColor color MEMBER color_ NOTIFY styleChanged FINAL)
  Q_PROPERTY(qreal strokeWidth MEMBER strokeWidth_ NOTIFY styleChanged FINAL)
 public:
  explicit TickPainter(QQuickItem* parent = nullptr);
  qreal progress() const { return progress_; }
  void setProgress(qreal p);
  void paint(QPainter* painter) override;

 signals:
  void progressChanged();
  void styleChanged();

 private:
  qreal progress_ = 0;
  QColor color_ = Qt::black;
  qreal strokeWidth_ = 2;
};

}  // namespace korvella::components
