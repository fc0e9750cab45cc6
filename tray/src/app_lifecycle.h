// The application lifecycle as the rest of the client sees it: the UI
// binding turns Qt's application state into lifecycle states, and
// AppLifecycleService remembers the last one for code outside the screens.
#pragma once

#include <QtCore/QObject>

#include <optional>
#include <string_view>

namespace korvella::lifecycle {

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

std::string_view toString(AppLifecycleState state);

// Process-wide source of lifecycle changes. Follows
// QGuiApplication::applicationStateChanged once a QGuiApplication exists;
// notify() is the same path for callers (and tests) that drive it directly.
class AppLifecycleBinding : public QObject {
  Q_OBJECT
 public:
  static AppLifecycleBinding& instance();
  AppLifecycleState current() const { return current_; }
  void notify(AppLifecycleState state);

 signals:
  void stateChanged(korvella::lifecycle::AppLifecycleState state);

 private:
  AppLifecycleBinding();
  AppLifecycleState current_ = AppLifecycleState::resumed;
};

class AppLifecycleService : public QObject {
  Q_OBJECT
 public:
  // Created on first use; registers with the binding and stays registered.
  static AppLifecycleService& instance();

  // Last state told; before the first change, the binding's own state.
  bool isInForeground() const;
  bool isInBackground() const { return !isInForeground(); }
  std::optional<AppLifecycleState> lastState() const { return last_; }
  void didChangeAppLifecycleState(AppLifecycleState state) { last_ = state; }

 private:
  AppLifecycleService();
  std::optional<AppLifecycleState> last_;
};

}  // namespace korvella::lifecycle
