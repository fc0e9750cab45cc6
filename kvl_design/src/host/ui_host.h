// The layers above the pages of one window (popups, the loading card, toasts, dialogs) and the loading overlay.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

namespace korvella::design {

class UiHost : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool installed READ installed NOTIFY installedChanged FINAL)
  Q_PROPERTY(QQuickItem* layer READ layer NOTIFY installedChanged FINAL)
  Q_PROPERTY(bool loadingVisible READ loadingVisible NOTIFY loadingChanged FINAL)
  Q_PROPERTY(QString loadingLabel READ loadingLabel NOTIFY loadingChanged FINAL)
  Q_PROPERTY(int modalCount READ modalCount NOTIFY modalCountChanged FINAL)
 public:
  static UiHost* instance();
  static UiHost* create(QQmlEngine*, QJSEngine*);

  // Puts the layers into `window`, above its pages; a second install moves them.
  Q_INVOKABLE bool install(QQuickWindow* window);
  // The same for a window whose content is not QML of its own (an embedding host): the engine is `item`'s.
  Q_INVOKABLE bool installFor(QQuickItem* item);
  Q_INVOKABLE void uninstall();

  bool installed() const { return !layer_.isNull(); }
  QQuickItem* layer() const { return layer_; }
  bool loadingVisible() const { return loadingVisible_; }
  QString loadingLabel() const { return loadingLabel_; }

  // The modal stack: panels shown as routes above the pages. Escape (the desktop back action) pops the top
  // one: modalPopped tells its owner, then the item is deleted. removeModal takes one off without popping it.
  Q_INVOKABLE bool pushModal(QQuickItem* item);
  Q_INVOKABLE bool popModal();
  Q_INVOKABLE void removeModal(QQuickItem* item);
  int modalCount() const;

  // Open menus and popups that Escape closes, newest first, interleaved with the modal stack. Their owner
  // keeps the item: Escape takes it off and sends popupEscaped, and the owner closes it.
  Q_INVOKABLE void pushPopup(QQuickItem* item);
  Q_INVOKABLE void removePopup(QQuickItem* item);
  // Escape: closes the newest open popup or modal; false when there is none.
  Q_INVOKABLE bool escape();

  // False, with a caller error in the log, when no window has the layers.
  bool showLoading(const QString& label);
  bool hideLoading();

 signals:
  void installedChanged();
  void loadingChanged();
  void modalCountChanged();
  void modalPopped(QQuickItem* item);
  void popupEscaped(QQuickItem* item);

 private:
  bool installWith(QQuickWindow* window, QQmlEngine* engine);
  explicit UiHost(QObject* parent) : QObject(parent) {}
  bool eventFilter(QObject* watched, QEvent* event) override;
  void pruneModals();
  QPointer<QQuickItem> layer_;
  QPointer<QQuickWindow> window_;
  struct Entry {
    QPointer<QQuickItem> item;
    bool owned;  // a modal: deleted when popped
  };
  bool remove(QQuickItem* item, bool owned);
  QList<Entry> modals_;
  bool loadingVisible_ = false;
  QString loadingLabel_;
};

// Loading.show({label}) / Loading.hide(): not counted, one hide removes it.
class Loading : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE bool show(const QString& label = {}) { return UiHost::instance()->showLoading(label); }
  Q_INVOKABLE bool hide() { return UiHost::instance()->hideLoading(); }
};

}  // namespace korvella::design
