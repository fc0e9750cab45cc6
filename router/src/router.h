// The router: resolves locations through redirects and keeps the stack of
// matched pages that the QML host shows.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QVariant>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include "router/src/matcher.h"

namespace korvella::router {

// The value a pushed page is closed with; an invalid QVariant means none.
class PendingPush : public QObject {
  Q_OBJECT
 public:
  bool isDone() const { return done_; }
  const QVariant& value() const { return value_; }
  void complete(QVariant value);
  QCoro::Task<QVariant> wait();

 signals:
  void completed();

 private:
  bool done_ = false;
  QVariant value_;
};

// One page of the stack: a matched entry (or the error page) with its key.
struct StackEntry {
  RouteMatch match;
  QString pageKey;
  bool pushed = false;                   // opened by push; has a pending result
  std::shared_ptr<PendingPush> pending;  // completes when the page leaves
};

class RouteObserver {
 public:
  virtual ~RouteObserver() = default;
  virtual void didPush(const StackEntry& /*route*/) {}
  virtual void didPop(const StackEntry& /*route*/) {}
  virtual void didReplace(const StackEntry& /*newRoute*/, const StackEntry& /*oldRoute*/) {}
};

// Writes the matched path pattern of every navigation to the shared logger;
// never path values or query, which may hold codes, phones and addresses.
class RouteLogger : public RouteObserver {
 public:
  void didPush(const StackEntry& route) override;
  void didPop(const StackEntry& route) override;
  void didReplace(const StackEntry& newRoute, const StackEntry& oldRoute) override;
};

class Router : public QObject {
  Q_OBJECT
 public:
  using Redirect = std::function<std::optional<QString>(const RouteState&)>;
  static constexpr int kDefaultRedirectLimit = 5;

  explicit Router(std::vector<RouteNode> routes, QObject* parent = nullptr);
  ~Router() override;

  void setGlobalRedirect(Redirect redirect) { globalRedirect_ = std::move(redirect); }
  void setRedirectLimit(int limit) { redirectLimit_ = limit; }
  void addObserver(RouteObserver* observer) { observers_.push_back(observer); }
  const std::vector<RouteNode>& routes() const { return routes_; }

  // The stack, bottom first, and its top's location.
  const std::vector<StackEntry>& configuration() const { return stack_; }
  QString currentLocation() const;
  QString currentMatchedLocation() const;
  // Sets a whole new stack in one step; removed pushed pages complete with none.
  void setConfiguration(std::vector<StackEntry> entries);

  // Makes the location the current one: the stack is rebuilt from it.
  void go(const QString& location, std::any extra = {});
  // Opens the location above the current pages; the result is what it is closed with.
  std::shared_ptr<PendingPush> pushLocation(const QString& location, std::any extra = {});
  template <class T>
  QCoro::Task<std::optional<T>> push(QString location, std::any extra = {}) {
    auto pending = pushLocation(location, std::move(extra));
    const QVariant value = co_await pending->wait();
    if (!value.isValid() || value.isNull()) co_return std::nullopt;
    if constexpr (std::is_same_v<T, QVariant>) {
      co_return value;
    } else {
      if (!value.canConvert<T>()) co_return std::nullopt;
      co_return value.value<T>();
    }
  }
  // Replaces the top page by a new page for the location.
  void pushReplacement(const QString& location, std::any extra = {});
  // Replaces the top page but keeps its page key: no transition runs.
  void replace(const QString& location, std::any extra = {});
  // Closes the top page with a result; the last page is never closed.
  bool pop(QVariant result = {});
  bool canPop() const { return stack_.size() > 1; }

  // Modals opened on the window outside the page stack (menus, popups):
  // each registers how to close it; tryClose answers false to refuse.
  void addTransient(QObject* owner, std::function<bool()> tryClose);
  void removeTransient(QObject* owner);
  // Closes them from the top until one refuses; answers how many closed.
  int closeTransients();

  // A location resolved through the redirects, ready to stack.
  struct Resolved {
    QString location;
    std::vector<RouteMatch> matches;  // a single error match when it failed
    bool failed = false;
  };
  Resolved resolve(const QString& location, const std::any& extra) const;

 signals:
  void configurationChanged();

 private:
  StackEntry makeEntry(RouteMatch match, bool pushed);
  void notifyPush(const StackEntry& e);
  void notifyPop(const StackEntry& e);
  void notifyReplace(const StackEntry& n, const StackEntry& o);
  std::optional<QString> runRedirects(const QString& location, const MatchResult& m) const;

  std::vector<RouteNode> routes_;
  std::vector<StackEntry> stack_;
  std::vector<RouteObserver*> observers_;
  Redirect globalRedirect_;
  int redirectLimit_ = kDefaultRedirectLimit;
  quint64 nextKey_ = 0;
  std::vector<std::pair<QObject*, std::function<bool()>>> transients_;
};

}  // namespace korvella::router
