// The dissolve overlay of a destroyed row: its snapshot's pixels rising and fading as particles, drawn as one
// painted node per frame with one pass per alpha bucket. And the trigger that tells a row its turn has come.
#pragma once

#include <QtQml/qqml.h>
#include <QtGui/QImage>
#include <QtQml/QQmlParserStatus>
#include <QtQuick/QQuickPaintedItem>

#include "app/components/im/src/dissolve.h"
#include "business_layer/src/global_events/global_events.h"

namespace korvella::im {

class DissolveOverlay : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // The row captured at pixel ratio 1; an image under 2 x 2 pixels is refused.
  Q_PROPERTY(QImage snapshot READ snapshot WRITE setSnapshot NOTIFY snapshotChanged FINAL)
  Q_PROPERTY(bool ready READ ready NOTIFY snapshotChanged FINAL)
  Q_PROPERTY(int blockCount READ blockCount NOTIFY snapshotChanged FINAL)
  Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged FINAL)
 public:
  explicit DissolveOverlay(QQuickItem* parent = nullptr);
  QImage snapshot() const { return snapshot_; }
  void setSnapshot(const QImage& image);
  bool ready() const { return !blocks_.empty(); }
  int blockCount() const { return static_cast<int>(blocks_.size()); }
  double progress() const { return progress_; }
  void setProgress(double p);
  Q_INVOKABLE void clear();
  void paint(QPainter* painter) override;

 signals:
  void snapshotChanged();
  void progressChanged();

 private:
  QImage snapshot_;
  std::vector<BlockData> blocks_;
  DissolveParticles particles_;
  double progress_ = 0;
};

// Fires `play` when the store announces the destruction of this row's message.
class DestructTrigger : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QString messageId MEMBER messageId_ NOTIFY messageIdChanged FINAL)
 public:
  using QObject::QObject;
  ~DestructTrigger() override;
  void classBegin() override {}
  void componentComplete() override;

 signals:
  void play();
  void messageIdChanged();

 private:
  QString messageId_;
  GlobalEventSubscription subscription_;
};

}  // namespace korvella::im
