// The search bar of full-page searches: turns edits, submits and the "Search" action into trimmed searches for
// its owner, either after a pause in typing or, without a pause, only when the field is emptied.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace korvella::home::search {

// Runs one pending action after a delay; starting again replaces it. Tests drive their own.
class DebounceTimer {
 public:
  virtual ~DebounceTimer() = default;
  virtual void start(std::chrono::milliseconds delay, std::function<void()> action) = 0;
  virtual void cancel() = 0;
};
std::unique_ptr<DebounceTimer> makeQtDebounceTimer();

class ChannelSearchBarController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // 0: no pause; only clearing the field searches while typing.
  Q_PROPERTY(int debounceMs READ debounceMs WRITE setDebounceMs NOTIFY debounceMsChanged FINAL)
  Q_PROPERTY(QString query READ query NOTIFY queryChanged FINAL)
 public:
  explicit ChannelSearchBarController(QObject* parent = nullptr);
  ChannelSearchBarController(std::unique_ptr<DebounceTimer> timer, QObject* parent = nullptr);
  ~ChannelSearchBarController() override;

  int debounceMs() const { return debounceMs_; }
  void setDebounceMs(int ms);
  QString query() const { return query_; }

  Q_INVOKABLE void edited(const QString& text);
  // The keyboard's search key; a pending debounced search still fires.
  Q_INVOKABLE void submitted(const QString& text);
  // The "Search" action, with the owner's field text when it has one.
  Q_INVOKABLE void searchPressed(const QString& controllerText, bool hasController = true);

 signals:
  void search(const QString& text);
  void debounceMsChanged();
  void queryChanged();

 private:
  void setQuery(const QString& text);
  std::unique_ptr<DebounceTimer> timer_;
  int debounceMs_ = 0;
  QString query_;
};

}  // namespace korvella::home::search
