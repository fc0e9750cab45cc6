// The guard of a settings dialog with unsaved edits: refused closes shake it, harder each time.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>

namespace korvella::webpc {

struct GuardShakeStyle {
  qreal horizontal = 0;
  qreal vertical = 0;
  qreal rotation = 0;
  bool operator==(const GuardShakeStyle&) const = default;
};

inline constexpr int kGuardTopLevel = 4;

// Level 0 is the light preset, level 4 the strong one, linear in between; outside levels are clamped.
GuardShakeStyle guardShakeStyle(int level);

class ShakeGuardState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool closeable READ closeable NOTIFY closeableChanged FINAL)
  Q_PROPERTY(int level READ level NOTIFY levelChanged FINAL)
  Q_PROPERTY(qreal horizontal READ horizontal NOTIFY levelChanged FINAL)
  Q_PROPERTY(qreal vertical READ vertical NOTIFY levelChanged FINAL)
  Q_PROPERTY(qreal rotationAmplitude READ rotationAmplitude NOTIFY levelChanged FINAL)
 public:
  explicit ShakeGuardState(QObject* parent = nullptr) : QObject(parent) {}

  bool closeable() const { return closeable_; }
  int level() const { return level_; }
  qreal horizontal() const { return guardShakeStyle(level_).horizontal; }
  qreal vertical() const { return guardShakeStyle(level_).vertical; }
  qreal rotationAmplitude() const { return guardShakeStyle(level_).rotation; }

  // A change of the flag starts the levels over; the same flag again does nothing.
  Q_INVOKABLE void setCloseable(bool closeable);
  // True when the caller may close or leave; otherwise shakes and refuses.
  Q_INVOKABLE bool tryPop();
  // Shakes with the current level, then lets the bar flash, then steps up one level.
  Q_INVOKABLE void shake();

 signals:
  void closeableChanged(bool closeable);
  void levelChanged();
  // The content shakes with the current level's style when this is handled.
  void shakeRequested();
  // The bar inside flashes on this while it has changes.
  void shaken();

 private:
  bool closeable_ = true;
  int level_ = 0;
};

}  // namespace korvella::webpc
