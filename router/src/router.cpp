#include "router/src/router.h"

#include "extensions/src/logger.h"

namespace korvella::router {

void PendingPush::complete(QVariant value) {
  if (done_) return;
  done_ = true;
  value_ = std::move(value);
  emit completed();
}

QCoro::Task<QVariant> PendingPush::wait() {
  if (!done_) co_await qCoro(this, &PendingPush::completed);
  co_return value_;
}

namespace {

std::string patternOf(const StackEntry& e) {
  if (e.match.isError()) return "<error>";
  return e.match.state.fullPath.toStdString();
}

}  // namespace

void RouteLogger::didPush(const StackEntry& route) { log::info("Route didPush: " + patternOf(route)); }
void RouteLogger::didPop(const StackEntry& route) { log::info("Route didPop: " + patternOf(route)); }
void RouteLogger::didReplace(const StackEntry& newRoute, const StackEntry& oldRoute) {
  log::info("Route didReplace: " + patternOf(newRoute) + " (was " + patternOf(oldRoute) + ")");
}

Router::Router(std::vector<RouteNode> routes, QObject* parent) : QObject(parent), routes_(std::move(routes)) {
  prepareRoutes(routes_);
}

Router::~Router() {
  // Awaiting callers must not wait forever on a router that is gone.
  for (auto& e : stack_)
    if (e.pending) e.pending->complete({});
}

QString Router::currentLocation() const { return stack_.empty() ? QString() : stack_.back().match.state.uri; }

QString Router::currentMatchedLocation() const {
  return stack_.empty() ? QString() : stack_.back().match.state.matchedLocation;
}

std::optional<QString> Router::runRedirects(const QString& location, const MatchResult& m) const {
  RouteState state;
  if (!m.matches.empty()) {
    state = m.matches.back().state;
  } else {
    state.uri = location;
    state.matchedLocation = splitLocation(location).path;
    state.queryParameters = parseQuery(splitLocation(location).query);
  }
  if (globalRedirect_)
    if (auto r = globalRedirect_(state)) return r;
  for (const auto& match : m.matches)
    if (match.node && match.node->redirect)
      if (auto r = match.node->redirect(match.state)) return r;
  return std::nullopt;
}

Router::Resolved Router::resolve(const QString& location, const std::any& extra) const {
  Resolved out;
  QString current = location;
  int redirects = 0;
  auto fail = [&](RouteErrorKind kind, const QString& message) {
    RouteMatch err;
    err.state.uri = current;
    err.state.matchedLocation = splitLocation(current).path;
    err.error = message;
    err.errorKind = kind;
    out.matches = {std::move(err)};
    out.location = current;
    out.failed = true;
    return out;
  };
  for (;;) {
    // The global redirect also sees locations that match nothing or fail to
    // read, so a signed-out user is sent to sign-in rather than an error.
    MatchResult m = matchLocation(routes_, current, extra);
    const auto next = runRedirects(current, m);
    if (!next || *next == current) {
      if (m.status != MatchStatus::ok)
        return fail(m.status == MatchStatus::unknown ? RouteErrorKind::unknown : RouteErrorKind::unreadable, m.error);
      out.location = current;
      out.matches = std::move(m.matches);
      return out;
    }
    if (++redirects > redirectLimit_) return fail(RouteErrorKind::redirectLoop, splitLocation(*next).path);
    current = *next;
  }
}

StackEntry Router::makeEntry(RouteMatch match, bool pushed) {
  StackEntry e;
  e.pageKey = QStringLiteral("p%1").arg(++nextKey_);
  match.state.pageKey = e.pageKey;
  e.match = std::move(match);
  e.pushed = pushed;
  if (pushed) e.pending = std::make_shared<PendingPush>();
  return e;
}

void Router::notifyPush(const StackEntry& e) {
  for (auto* o : observers_) o->didPush(e);
}
void Router::notifyPop(const StackEntry& e) {
  for (auto* o : observers_) o->didPop(e);
}
void Router::notifyReplace(const StackEntry& n, const StackEntry& o) {
  for (auto* obs : observers_) obs->didReplace(n, o);
}

void Router::setConfiguration(std::vector<StackEntry> entries) {
  std::vector<StackEntry> old = std::move(stack_);
  stack_ = std::move(entries);
  for (auto& e : old) {
    bool kept = false;
    for (const auto& n : stack_)
      if (n.pageKey == e.pageKey) kept = true;
    if (kept) continue;
    notifyPop(e);
    if (e.pending) e.pending->complete({});
  }
  emit configurationChanged();
}

void Router::go(const QString& location, std::any extra) {
  Resolved r = resolve(location, extra);
  std::vector<StackEntry> entries;
  for (auto& m : r.matches) {
    // A grouping entry without a screen shows nothing below its child.
    const bool isLast = &m == &r.matches.back();
    if (!isLast && m.node && m.node->page && m.node->page(m.state, m.route).kind == PageKind::none) continue;
    entries.push_back(makeEntry(std::move(m), false));
  }
  // A page that stays at the same place with the same location keeps its key.
  for (std::size_t i = 0; i < entries.size() && i < stack_.size(); ++i) {
    if (stack_[i].pushed || stack_[i].match.state.uri != entries[i].match.state.uri) break;
    if (stack_[i].match.node != entries[i].match.node) break;
    entries[i].pageKey = stack_[i].pageKey;
    entries[i].match.state.pageKey = stack_[i].pageKey;
  }
  setConfiguration(std::move(entries));
  if (!stack_.empty()) notifyPush(stack_.back());
}

std::shared_ptr<PendingPush> Router::pushLocation(const QString& location, std::any extra) {
  Resolved r = resolve(location, extra);
  StackEntry e = makeEntry(std::move(r.matches.back()), true);
  auto pending = e.pending;
  stack_.push_back(std::move(e));
  notifyPush(stack_.back());
  emit configurationChanged();
  return pending;
}

void Router::pushReplacement(const QString& location, std::any extra) {
  Resolved r = resolve(location, extra);
  StackEntry e = makeEntry(std::move(r.matches.back()), true);
  if (stack_.empty()) {
    stack_.push_back(std::move(e));
    notifyPush(stack_.back());
  } else {
    StackEntry old = std::move(stack_.back());
    stack_.back() = std::move(e);
    notifyReplace(stack_.back(), old);
    if (old.pending) old.pending->complete({});
  }
  emit configurationChanged();
}

void Router::replace(const QString& location, std::any extra) {
  Resolved r = resolve(location, extra);
  StackEntry e = makeEntry(std::move(r.matches.back()), true);
  if (stack_.empty()) {
    stack_.push_back(std::move(e));
    notifyPush(stack_.back());
  } else {
    StackEntry old = std::move(stack_.back());
    e.pageKey = old.pageKey;
    e.match.state.pageKey = old.pageKey;
    // The caller awaiting the replaced page now waits for its successor.
    if (old.pending) e.pending = old.pending;
    e.pushed = old.pushed || e.pushed;
    stack_.back() = std::move(e);
    notifyReplace(stack_.back(), old);
  }
  emit configurationChanged();
}

bool Router::pop(QVariant result) {
  if (stack_.size() <= 1) return false;
  StackEntry old = std::move(stack_.back());
  stack_.pop_back();
  notifyPop(old);
  if (old.pending) old.pending->complete(std::move(result));
  emit configurationChanged();
  return true;
}

void Router::addTransient(QObject* owner, std::function<bool()> tryClose) {
  transients_.emplace_back(owner, std::move(tryClose));
}

void Router::removeTransient(QObject* owner) {
  std::erase_if(transients_, [owner](const auto& t) { return t.first == owner; });
}

int Router::closeTransients() {
  int closed = 0;
  while (!transients_.empty()) {
    auto entry = transients_.back();
    if (!entry.second()) break;
    removeTransient(entry.first);
    ++closed;
  }
  return closed;
}

}  // namespace korvella::router
