// Keyed cards at the rectangles a layout gives, animated on a clock: a card whose rectangle changes moves there
// over `duration` with an ease-out curve, a new card fades in, and a card that left the list stays at its last
// place fading out until the fade ends (then its row goes). A card that comes back during its fade-out becomes
// current again and fades in anew. Rows keep the order in which their keys first appeared, so cards that came
// earlier paint below later ones. Only rows whose geometry or opacity changed are reported, so a tick of one
// moving card leaves the others' delegates alone.
#pragma once

#include <optional>
#include <vector>

#include <QtCore/QAbstractListModel>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QTimer>
#include <QtCore/QVariantMap>
#include <QtQml/qqml.h>

namespace korvella::call {

// Time for the grid's animations; tests move it by hand, the screens leave it out and run on a frame timer.
class GridAnimationClock : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double now READ now NOTIFY ticked FINAL)
 public:
  using QObject::QObject;
  double now() const { return now_; }
  Q_INVOKABLE void advance(double ms);

 signals:
  void ticked();

 private:
  double now_ = 0;
};

class AnimatedDynamicGridModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged FINAL)
  Q_PROPERTY(korvella::call::GridAnimationClock* clock READ clock WRITE setClock NOTIFY clockChanged FINAL)
  Q_PROPERTY(double contentHeight READ contentHeight NOTIFY contentHeightChanged FINAL)
  Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged FINAL)
 public:
  enum Role { KeyRole = Qt::UserRole + 1, XRole, YRole, WidthRole, HeightRole, OpacityRole, LeavingRole, CardRole };
  struct Item {
    QString key;
    QRectF rect;
    QVariantMap card;  // what the delegate shows; a leaving card keeps its last
  };

  explicit AnimatedDynamicGridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void setItems(const std::vector<Item>& items);
  int duration() const { return duration_; }
  void setDuration(int ms);
  GridAnimationClock* clock() const { return clock_; }
  void setClock(GridAnimationClock* clock);
  double contentHeight() const { return contentHeight_; }
  bool animating() const { return animating_; }

  // For tests and galleries: the row of a key (-1 when gone) and its drawn state now.
  Q_INVOKABLE int rowOf(const QString& key) const;
  Q_INVOKABLE QRectF rectAt(int row) const;
  Q_INVOKABLE double opacityAt(int row) const;
  Q_INVOKABLE bool leavingAt(int row) const;

 signals:
  void durationChanged();
  void clockChanged();
  void contentHeightChanged();
  void animatingChanged();

 private:
  struct Entry {
    QString key;
    QRectF from;
    QRectF to;
    QVariantMap card;
    std::optional<double> moveStart;
    std::optional<double> fadeStart;  // none once fully shown
    bool leaving = false;
  };
  double now() const;
  double progress(std::optional<double> start) const;
  QRectF drawnRect(const Entry& e) const;
  double drawnOpacity(const Entry& e) const;
  bool entryAnimating(const Entry& e) const;
  void tick();
  void updateAnimating();

  std::vector<Entry> entries_;
  int duration_ = 300;
  QPointer<GridAnimationClock> clock_;
  QElapsedTimer elapsed_;
  QTimer frameTimer_;
  double contentHeight_ = 0;
  bool animating_ = false;
};

}  // namespace korvella::call
