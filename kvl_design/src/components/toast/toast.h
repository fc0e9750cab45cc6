// Toast: the short, non-blocking message pill in the toast layer of the UiHost.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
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

 signals:
  void currentChanged();

 private:
  explicit Toast(QObject* parent) : QObject(parent) {}
  bool show(const QString& text, const ToastLook& look, const QString& iconToken);
  QPointer<QQuickItem> current_;
};

}  // namespace korvella::design
