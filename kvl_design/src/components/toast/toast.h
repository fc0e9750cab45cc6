// Toast: the short, non-blocking message pill in the toast layer of the UiHost.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QPointer>
#include <QtCore/QVariantMap>
#include <QtQuick/QQuickItem>

#include "kvl_design/src/components/toast/toast_style.h"

namespace korvella::design {

class Toast : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The pill on screen, if any (for tests and the gallery).
  Q_PROPERTY(QQuickItem* current READ current NOTIFY currentChanged FINAL)
 public:
  enum ToastStyle { Success, Info, Warning, Error, Friend, Custom };
  Q_ENUM(ToastStyle)

  static Toast* instance();
  static Toast* create(QQmlEngine*, QJSEngine*);

  // options: context, toastStyle (enum value or its lower-case name), icon (code point), iconColor.
  // False, with a caller error in the log, when nothing could be shown.
  Q_INVOKABLE bool toast(const QString& text, const QVariantMap& options = {});
  Q_INVOKABLE bool success(const QString& text, const QVariantMap& options = {});
  Q_INVOKABLE bool info(const QString& text);
  Q_INVOKABLE bool warning(const QString& text, const QVariantMap& options = {});
  Q_INVOKABLE bool error(const QString& text, const QVariantMap& options = {});
  Q_INVOKABLE bool showCopyToast(const QString& text);

  QQuickItem* current() const { return current_; }

  // The clock the fades and the removal follow: the real one, or one that only advanceClock moves (tests).
  Q_INVOKABLE void useManualClock(bool manual);
  Q_INVOKABLE void advanceClock(int ms);

 signals:
  void currentChanged();

 private:
  explicit Toast(QObject* parent);
  bool show(const QString& text, const ToastLook& look, const QString& iconToken);
  long long now() const { return manual_ ? manualNow_ : clock_.elapsed(); }
  // Sets the pill's opacity for the clock's time, and removes it at the end of its life.
  void update();
  QPointer<QQuickItem> current_;
  long long insertedAt_ = 0;
  bool manual_ = false;
  long long manualNow_ = 0;
  QElapsedTimer clock_;
  QTimer ticker_;
};

}  // namespace korvella::design
