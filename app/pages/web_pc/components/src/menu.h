// The window's one anchored popup: shows a caller's content next to an anchor (a caret line, a button, a
// field), kept inside the window. A new show closes the open popup first (its result is false); a press
// outside the popup, or inside an embedded browser view, closes it with false and goes no further. While
// open it holds the browser views' pointer gate once. The placement is placeMenu's.
#pragma once

#include "app/pages/web_pc/components/src/menu_placement.h"

#include <QtQml/qqml.h>
#include <QtCore/QFuture>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QPromise>
#include <QtQml/QJSValue>
#include <QtQuick/QQuickItem>

#include <memory>
#include <optional>

class QQmlComponent;
class QQuickWindow;

namespace korvella::webpc {

class Menu : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool open READ isOpen NOTIFY openChanged FINAL)
  Q_PROPERTY(QQuickItem* entry READ entry NOTIFY openChanged FINAL)
  // The open popup's box, for its overlay to bind to.
  Q_PROPERTY(qreal boxLeft READ boxLeft NOTIFY placed FINAL)
  Q_PROPERTY(qreal boxTop READ boxTop NOTIFY placed FINAL)
  Q_PROPERTY(qreal boxWidth READ boxWidth NOTIFY placed FINAL)
  Q_PROPERTY(qreal boxMaxHeight READ boxMaxHeight NOTIFY placed FINAL)
  Q_PROPERTY(bool boxShown READ boxShown NOTIFY placed FINAL)
  Q_PROPERTY(bool above READ above NOTIFY placed FINAL)
 public:
  static Menu* instance();
  static Menu* create(QQmlEngine*, QJSEngine*) { return instance(); }

  struct Options {
    bool blockPlatformViewFocus = true;
    MenuVerticalDirection verticalDirection = MenuVerticalDirection::below;
  };
  // Completes with the value given to hide when this popup closes.
  QFuture<bool> show(QQuickItem* context, std::optional<QRectF> anchorRect, QQmlComponent* child, QPointF position,
                     qreal maxHeight, qreal width, Options options);
  // For QML: anchorRect may be null; options { blockPlatformViewFocus, verticalDirection ("below", "above",
  // "auto"), onClosed(result) }.
  Q_INVOKABLE void show(QQuickItem* context, const QVariant& anchorRect, QQmlComponent* child, QPointF position,
                        qreal maxHeight, qreal width, const QJSValue& options = QJSValue());
  Q_INVOKABLE void hide(bool result = false);
  // The overlay's size report: a height that moved by 0.5 px or more places the popup again after this frame.
  Q_INVOKABLE void reportSize(QQuickItem* entry, qreal height);

  bool isOpen() const { return !entry_.isNull(); }
  QQuickItem* entry() const { return entry_; }
  qreal boxLeft() const { return placement_.left; }
  qreal boxTop() const { return placement_.top; }
  qreal boxWidth() const { return layout_.width; }
  qreal boxMaxHeight() const { return placement_.maxHeight; }
  bool boxShown() const { return placement_.shown; }
  bool above() const { return sides_.above; }

 signals:
  void openChanged();
  void placed();
  void closed(bool result);

 private:
  explicit Menu(QObject* parent = nullptr) : QObject(parent) {}
  // The window-metrics notification: place the open popup again for the new size.
  void didChangeMetrics();
  void place();
  void dismissFromPlatformView() { hide(false); }
  void registerMetrics(QQuickWindow* window);
  void unregisterMetrics();

  QPointer<QQuickItem> entry_;
  QPointer<QQuickWindow> window_;
  std::unique_ptr<QPromise<bool>> completer_;
  QJSValue onClosed_;
  bool blockPlatformViewFocus_ = true;
  bool registered_ = false;
  QMetaObject::Connection widthLink_;
  QMetaObject::Connection heightLink_;
  MenuPlacementInput layout_;
  MenuSides sides_;
  MenuPlacement placement_;
};

}  // namespace korvella::webpc
