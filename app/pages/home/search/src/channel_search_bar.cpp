/*
 * Turns typing, submitting and the search button into search signals carrying the trimmed query.
 * Typing goes through a restartable timer when debounceMs is above zero, while the other two
 * signal at once.
 */
#include "app/pages/home/search/src/channel_search_bar.h"

#include <QtCore/QTimer>

namespace korvella::home::search {

namespace {

class QtDebounceTimer : public DebounceTimer {
 public:
  QtDebounceTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // The action is moved out before it runs, so it may call start() again without its new
      // action being lost.
      if (auto action = std::exchange(action_, {})) action();
    });
  }
  // A second call replaces the action and restarts the wait: with 300 ms, keys at 0, 100 and 200
  // ms give one search at 500.
  void start(std::chrono::milliseconds delay, std::function<void()> action) override {
    action_ = std::move(action);
    timer_.start(delay);
  }
  void cancel() override {
    timer_.stop();
    action_ = {};
  }

 private:
  QTimer timer_;
  std::function<void()> action_;
};

}  // namespace

std::unique_ptr<DebounceTimer> makeQtDebounceTimer() { return std::make_unique<QtDebounceTimer>(); }

ChannelSearchBarController::ChannelSearchBarController(QObject* parent)
    : ChannelSearchBarController(makeQtDebounceTimer(), parent) {}

ChannelSearchBarController::ChannelSearchBarController(std::unique_ptr<DebounceTimer> timer, QObject* parent)
    : QObject(parent), timer_(std::move(timer)) {}

// The pending search goes with the bar.
ChannelSearchBarController::~ChannelSearchBarController() { timer_->cancel(); }

void ChannelSearchBarController::setDebounceMs(int ms) {
  if (ms == debounceMs_) return;
  debounceMs_ = ms;
  emit debounceMsChanged();
}

void ChannelSearchBarController::setQuery(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed == query_) return;
  query_ = trimmed;
  emit queryChanged();
}

void ChannelSearchBarController::edited(const QString& text) {
  setQuery(text);
  if (debounceMs_ <= 0) {
    // Without a delay, typing searches only when the field becomes empty; other text waits for
    // submitted() or searchPressed().
    if (query_.isEmpty()) emit search(query_);
    return;
  }
  // The query is read when the timer fires, not when it starts.
  timer_->start(std::chrono::milliseconds(debounceMs_), [this] { emit search(query_); });
}

void ChannelSearchBarController::submitted(const QString& text) {
  setQuery(text);
  emit search(query_);
}

void ChannelSearchBarController::searchPressed(const QString& controllerText, bool hasController) {
  if (hasController) setQuery(controllerText);
  emit search(query_.trimmed());
}

}  // namespace korvella::home::search
