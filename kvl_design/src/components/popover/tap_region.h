// Outside taps for floating panels. Every TapRegion of a window is known to that window's registry, which
// watches the window's presses and releases without taking them: a region hears of a press or a release that
// lies outside it, unless the point lies in another region of the same group (regions of one group count as
// one inside). The page under the point still gets the event.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

class QQuickWindow;

namespace korvella::design {

class TapRegion;

class TapRegionRegistry : public QObject {
  Q_OBJECT
 public:
  // The registry of `window`, made on first use and owned by the window.
  static TapRegionRegistry* of(QQuickWindow* window);

  void add(TapRegion* region);
  void remove(TapRegion* region);
  qsizetype count() const { return regions_.size(); }

  // Presses and releases at a point of the window's scene; the event filter calls these.
  void press(QPointF scenePosition);
  void release(QPointF scenePosition);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TapRegionRegistry(QQuickWindow* window);
  // The regions that `scenePosition` lies outside of, by group.
  QList<QPointer<TapRegion>> outsideAt(QPointF scenePosition) const;

  QList<QPointer<TapRegion>> regions_;
  // The regions that the pointer went down outside of; a release counts for them only.
  QList<QPointer<TapRegion>> pressedOutside_;
};

class TapRegion : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // Regions with equal group ids (numbers, texts or objects) count as one inside; none: a group of its own.
  Q_PROPERTY(QVariant groupId READ groupId WRITE setGroupId NOTIFY groupIdChanged FINAL)
 public:
  explicit TapRegion(QQuickItem* parent = nullptr);
  ~TapRegion() override;

  QVariant groupId() const { return groupId_; }
  void setGroupId(const QVariant& id);
  // The key the registry groups by: the group id, or this region itself.
  QVariant groupKey() const;
  // Visible, enabled and holding the point (scene coordinates).
  bool holds(QPointF scenePosition) const;

 signals:
  void groupIdChanged();
  void tapOutside(QPointF scenePosition);
  void tapUpOutside(QPointF scenePosition);

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  void attach(QQuickWindow* window);
  QVariant groupId_;
  QPointer<TapRegionRegistry> registry_;
};

}  // namespace korvella::design
