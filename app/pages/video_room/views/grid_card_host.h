// The cards of an animated grid model, one per row, placed, faded and enabled from the row's values. Each card is
// a slot item named "gridCard_<key>" holding one made `cardDelegate`, whose `card` property takes the row's map
// (set before completion, so its bindings are evaluated once). Slots stack in row order: rows are appended, so
// cards that came earlier paint below later ones.
#pragma once

#include <vector>

#include <QtCore/QPointer>
#include <QtQml/QQmlComponent>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

#include "app/pages/video_room/views/animated_dynamic_grid.h"

namespace korvella::call {

class GridCardSlot : public QQuickItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QString key READ key CONSTANT FINAL)
  Q_PROPERTY(QQuickItem* item READ item CONSTANT FINAL)
 public:
  GridCardSlot(const QString& key, QQuickItem* parent);
  const QString& key() const { return key_; }
  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  QString key_;
  QPointer<QQuickItem> item_;
};

class GridCardHost : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::call::AnimatedDynamicGridModel* model READ model WRITE setModel NOTIFY modelChanged FINAL)
  Q_PROPERTY(QQmlComponent* cardDelegate READ cardDelegate WRITE setCardDelegate NOTIFY cardDelegateChanged FINAL)
  Q_PROPERTY(double padLeft READ padLeft WRITE setPadLeft NOTIFY padChanged FINAL)
  Q_PROPERTY(double padTop READ padTop WRITE setPadTop NOTIFY padChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  explicit GridCardHost(QQuickItem* parent = nullptr);
  ~GridCardHost() override;

  AnimatedDynamicGridModel* model() const { return model_; }
  void setModel(AnimatedDynamicGridModel* model);
  QQmlComponent* cardDelegate() const { return delegate_; }
  void setCardDelegate(QQmlComponent* delegate);
  double padLeft() const { return padLeft_; }
  void setPadLeft(double v);
  double padTop() const { return padTop_; }
  void setPadTop(double v);
  int count() const { return static_cast<int>(slots_.size()); }

  // For tests: the slot of a row.
  Q_INVOKABLE QQuickItem* slotAt(int row) const;

 signals:
  void modelChanged();
  void cardDelegateChanged();
  void padChanged();
  void countChanged();

 protected:
  void componentComplete() override;

 private:
  void rebuild();
  void clear();
  void insert(int first, int last);
  void remove(int first, int last);
  void refresh(int first, int last, bool withCard);
  void place(int row);
  QQuickItem* make(const QVariantMap& card, GridCardSlot* slot);

  QPointer<AnimatedDynamicGridModel> model_;
  QPointer<QQmlComponent> delegate_;
  double padLeft_ = 0;
  double padTop_ = 0;
  std::vector<GridCardSlot*> slots_;
};

}  // namespace korvella::call
