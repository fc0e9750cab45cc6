// Small process-wide state the desktop chrome reads: the home screen's selected tab, the plain pages the
// root navigator can push by name, the debug dock's switch, and the connectivity strip's text.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

#include "provider/src/provider.h"

class QQmlEngine;
class QJSEngine;

namespace korvella::app::desktop {

// The home screen's selected tab, observable by anything outside the home screen.
class HomeIndexWindow : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
 public:
  static HomeIndexWindow* instance();
  static HomeIndexWindow* create(QQmlEngine*, QJSEngine*);
  int selectedTab() const { return selectedTab_; }
  void setSelectedTab(int tab);
 signals:
  void selectedTabChanged();

 private:
  explicit HomeIndexWindow(QObject* parent = nullptr) : QObject(parent) {}
  int selectedTab_ = 0;
};

// Pages pushed on the root navigator as plain pages, by name. The module of a page registers it together
// with the push; a build without the developer tools registers no "debug" page, so nothing opens it.
class RootNavigator : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QUrl lastPushed READ lastPushed NOTIFY pushed)
 public:
  static RootNavigator* instance();
  static RootNavigator* create(QQmlEngine*, QJSEngine*);

  static void registerPlainPage(const QString& name, const QUrl& page);
  static void setPushHandler(std::function<void(const QUrl&)> push);

  // False when no page has that name.
  Q_INVOKABLE bool pushPlainPage(const QString& name);
  Q_INVOKABLE bool hasPlainPage(const QString& name) const { return pages_.contains(name); }
  QUrl lastPushed() const { return lastPushed_; }

 signals:
  void pushed(const QUrl& page);
  void pagesChanged();

 private:
  explicit RootNavigator(QObject* parent = nullptr);
  QHash<QString, QUrl> pages_;
  std::function<void(const QUrl&)> push_;
  QUrl lastPushed_;
};

// Whether the experimental switch "debugDock" is on, watched in the root provider container.
class DebugDockSwitch : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool on READ on NOTIFY onChanged)
 public:
  explicit DebugDockSwitch(QObject* parent = nullptr);
  bool on() const { return on_; }
 signals:
  void onChanged();

 private:
  bool on_ = false;
  provider::Subscription subscription_;
};

// The catalogue key of the strip's text: its state's own, or for everythingGoesWell the previous state's (the
// strip stays readable while it closes); empty when there is none. States are the connectivity service's codes.
QString connectivityBarTextKey(int status, std::optional<int> previousStatus);

class ConnectivityBarState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int status READ status WRITE setStatus NOTIFY changed)
  Q_PROPERTY(QString textKey READ textKey NOTIFY changed)
  Q_PROPERTY(bool open READ open NOTIFY changed)
 public:
  explicit ConnectivityBarState(QObject* parent = nullptr) : QObject(parent) {}
  int status() const { return status_; }
  void setStatus(int status);
  QString textKey() const { return connectivityBarTextKey(status_, previous_); }
  bool open() const;

 signals:
  void changed();

 private:
  int status_ = 0;
  std::optional<int> previous_;
};

}  // namespace korvella::app::desktop
