// The settings dialog's own scrollbar along the whole content area: where its thumb sits and how long it is, and
// where a drag or a wheel turn takes the page. The pages' scroll views show no bars; this one follows the page
// shown through the scroll view the dialog hands it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QMetaMethod>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

namespace korvella::webpc::settings {

struct ThumbGeometry {
  double length = 0;  // 0: no thumb
  double offset = 0;
  bool operator==(const ThumbGeometry&) const = default;
};

// viewport and maxExtent are the scroll view's height and its largest offset; a view that fits has no thumb.
ThumbGeometry thumbGeometry(double viewport, double maxExtent, double offset, double track, double minimumLength);
// The scroll offset for a thumb dragged `delta` from `startOffset`, clamped to the track.
double dragScrollOffset(const ThumbGeometry& thumb, double startOffset, double delta, double track, double maxExtent);
// The offset after a wheel turn of `delta` pixels down, clamped to the content.
double wheelScrollOffset(double offset, double delta, double maxExtent);

// Follows a Flickable (the page's primary scroll view) and draws nothing itself: QML lays the thumb out from
// thumbLength and thumbOffset. Changes are computed on a later turn of the event loop, never inside a layout.
class ScrollThumb : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged FINAL)
  Q_PROPERTY(double trackLength READ trackLength WRITE setTrackLength NOTIFY geometryChanged FINAL)
  Q_PROPERTY(double minimumLength MEMBER minimumLength_ NOTIFY geometryChanged FINAL)
  Q_PROPERTY(double thumbLength READ thumbLength NOTIFY geometryChanged FINAL)
  Q_PROPERTY(double thumbOffset READ thumbOffset NOTIFY geometryChanged FINAL)
 public:
  using QObject::QObject;

  QQuickItem* flickable() const { return flickable_; }
  void setFlickable(QQuickItem* f);
  double trackLength() const { return track_; }
  void setTrackLength(double t);
  double thumbLength() const { return thumb_.length; }
  double thumbOffset() const { return thumb_.offset; }

  Q_INVOKABLE void dragStarted();
  Q_INVOKABLE void dragMoved(double delta);
  Q_INVOKABLE void dragEnded() { schedule(); }
  // A wheel event's pixel delta, positive downwards.
  Q_INVOKABLE void wheel(double delta);

 signals:
  void flickableChanged();
  void geometryChanged();

 private slots:
  void metricsChanged() { schedule(); }

 private:
  void schedule();
  void update();
  double maxExtent() const;
  double offset() const;
  void jumpTo(double offset);

  QPointer<QQuickItem> flickable_;
  QMetaObject::Connection connections_[4];
  double track_ = 0;
  double minimumLength_ = 48;
  double dragStart_ = 0;
  bool pending_ = false;
  ThumbGeometry thumb_;
};

}  // namespace korvella::webpc::settings
