// The tap state of a button whose tap may hand back a pending result: the handler a tap runs, whether the button
// is busy or disabled, the pointer's shape over it and its focus policy, kept on the button it is a child of.
// The button's QML declares these as aliases of this object's properties, the tap's functions (`trigger()`,
// `tapAction()`) too: a binding, handler or function declared on the button is made for every button, while these
// are made only when read. KvlButtonCore extends it with the labelled button's derived state, one object under each
// such button.
//
// It also serves as the button's life token: `alive` reads true while the button stands and undefined once it is
// gone (a destroyed object's properties read undefined), so a callback that outlives the button does nothing.
#pragma once

#include <QtCore/QObject>
#include <QtQml/QJSValue>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqml.h>

class QQuickItem;

namespace korvella::design {

class LoadingCore : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_NAMED_ELEMENT(KvlLoadingCore)
  Q_INTERFACES(QQmlParserStatus)
  // The caller's own busy flag.
  Q_PROPERTY(bool loading READ loading WRITE setLoading NOTIFY loadingChanged FINAL)
  // Called on a tap; may return nothing, a Promise or a Pending.
  Q_PROPERTY(QJSValue pressHandler READ pressHandler WRITE setPressHandler NOTIFY pressHandlerChanged FINAL)
  // Used when the caller gives no handler.
  Q_PROPERTY(QJSValue fallbackHandler READ fallbackHandler WRITE setFallbackHandler NOTIFY fallbackHandlerChanged FINAL)
  // The function a tap runs, or null.
  Q_PROPERTY(QJSValue handler READ handler NOTIFY handlerChanged FINAL)
  // Set by a pending tap or a change of `loading`, cleared by either.
  Q_PROPERTY(bool autoLoading READ autoLoading WRITE setAutoLoading NOTIFY autoLoadingChanged FINAL)
  Q_PROPERTY(bool disabled READ disabled NOTIFY disabledChanged FINAL)
  Q_PROPERTY(int mouseCursor READ mouseCursor NOTIFY disabledChanged FINAL)
  Q_PROPERTY(bool alive READ alive CONSTANT FINAL)
  // The button's tap: nothing when disabled or busy, else the handler, busy until a pending result settles. The
  // handler's own exception reaches the caller.
  Q_PROPERTY(QJSValue trigger READ triggerFunction CONSTANT FINAL)
  // What a tap runs now: null when disabled, a no-op while busy, else the tap.
  Q_PROPERTY(QJSValue tapAction READ tapActionFunction CONSTANT FINAL)

 public:
  explicit LoadingCore(QObject* parent = nullptr);

  bool loading() const { return loading_; }
  void setLoading(bool loading);
  QJSValue pressHandler() const { return pressHandler_; }
  void setPressHandler(const QJSValue& handler);
  QJSValue fallbackHandler() const { return fallbackHandler_; }
  void setFallbackHandler(const QJSValue& handler);
  QJSValue handler() const;
  bool autoLoading() const { return autoLoading_; }
  void setAutoLoading(bool on);
  bool disabled() const { return disabled_; }
  int mouseCursor() const { return disabled_ ? Qt::ForbiddenCursor : Qt::PointingHandCursor; }
  bool alive() const { return true; }
  QJSValue triggerFunction();
  QJSValue tapActionFunction();
  // Makes `target`'s `enterAction` this button's tap, as long as the button stands.
  void hookEnterKey(QObject* target);
  // A tap handler's failure: the application's uncaught-error log.
  Q_INVOKABLE void reportUncaught(const QString& where, const QVariant& error) const;

  void classBegin() override;
  void componentComplete() override;

 protected:
  // After the busy state changed and was told.
  virtual void busyChanged() {}
  // After `disabled` changed and was told, or the pointer entered or left the button.
  virtual void stateChanged() {}

 signals:
  void loadingChanged();
  void pressHandlerChanged();
  void fallbackHandlerChanged();
  void handlerChanged();
  void autoLoadingChanged();
  void disabledChanged();

 private slots:
  void clicked();
  void hoveredChanged();
  void updateDisabled();

 private:
  void handlersChanged(void (LoadingCore::*changed)());
  void applyFocusPolicy();
  void applyCursor();
  // The tap script's function `name` called with this core.
  QJSValue callTap(const char* name);

  QQuickItem* button_ = nullptr;
  QJSValue pressHandler_{QJSValue::NullValue};
  QJSValue fallbackHandler_{QJSValue::NullValue};
  bool loading_ = false;
  bool autoLoading_ = false;
  bool disabled_ = true;
  bool hovered_ = false;
  bool complete_ = false;
  // The focus policy this core last wrote: one set on the button by anyone else is left alone.
  int focusPolicy_ = Qt::StrongFocus;
};

}  // namespace korvella::design
