/*
 * Drives a Router through a small table of routes and checks the resulting stack, mostly as the
 * list of route names from bottom to top. The tests cover redirects and error pages, the result
 * handed back to whoever pushed a page, the helpers that pop several pages at once, and what the
 * logger writes. Each test builds its own router and normally starts with go, which sets the base
 * that later pushes lie on.
 */
#include <gtest/gtest.h>

#include <string>

#include "extensions/src/logger.h"
#include "router/src/route_stack.h"
#include "router/src/router.h"
#include "tools/testing/await.h"

namespace {

using namespace korvella::router;

// Any of these routes can be made unreadable by adding "bad" to the query: "/a?bad=1" fails with
// "bad A".
RouteNode entry(const QString& name, const QString& path, std::vector<RouteNode> children = {}) {
  RouteNode n;
  n.name = name;
  n.path = path;
  n.reader = [name](const RouteState& s) {
    if (s.query("bad")) return Parsed<std::any>::fail("bad " + name);
    return Parsed<std::any>::ok(name);
  };
  n.children = std::move(children);
  return n;
}

// The redirect test reaches into this list by position, where index 5 is "/a", so new entries
// belong after it.
std::vector<RouteNode> table() {
  RouteNode group = entry("Settings", "/settings", {entry("About", "about-us")});
  // PageKind::none makes this a grouping entry without a page of its own.
  group.page = [](const RouteState&, const std::any&) { return PageSpec{PageKind::none}; };
  return {entry("Home", "/"),
          entry("Channel", "/channels/:c/:ch"),
          entry("Dm", "/dm/:id"),
          entry("DmSettings", "/dm/:id/settings"),
          entry("Login", "/login"),
          entry("A", "/a"),
          entry("B", "/b"),
          entry("Dialog", "/dialog"),
          group};
}

QStringList names(const Router& r) {
  QStringList out;
  // An error entry is named without touching its node, which it need not have.
  for (const auto& e : r.configuration()) out << (e.match.isError() ? QStringLiteral("error") : e.match.node->name);
  return out;
}

TEST(Router, RedirectsGlobalThenOwnEndingOnTheSameLocation) {
  auto routes = table();
  routes[5].redirect = [](const RouteState&) { return std::optional<QString>("/b"); };  // "/a" -> "/b"
  Router router(routes);
  bool signedIn = false;
  // Holds signedIn by reference, so changing the variable later changes the answers without
  // installing the redirect again.
  router.setGlobalRedirect([&](const RouteState& s) -> std::optional<QString> {
    if (!signedIn && splitLocation(s.uri).path != "/login") return "/login";
    return std::nullopt;
  });
  router.go("/a");
  EXPECT_EQ(names(router), QStringList{"Login"});
  // The global redirect is asked before a read failure or an unknown location becomes an error
  // page.
  router.go("/a?bad=1");  // unreadable while signed out: still sign-in first
  EXPECT_EQ(names(router), QStringList{"Login"});
  router.go("/nowhere");
  EXPECT_EQ(names(router), QStringList{"Login"});
  signedIn = true;
  // The global redirect now has no answer, so the entry's own redirect leads on to "/b".
  router.go("/a");
  EXPECT_EQ(names(router), QStringList{"B"});
  // A redirect answering the current location ends the chain.
  router.setGlobalRedirect([](const RouteState& s) { return std::optional<QString>(s.uri); });
  router.go("/b");
  EXPECT_EQ(names(router), QStringList{"B"});
}

TEST(Router, UnknownParseFailureAndRedirectLoopShowTheErrorPage) {
  auto routes = table();
  Router router(routes);
  router.go("/nowhere");
  ASSERT_EQ(names(router), QStringList{"error"});
  // For an unknown location the error text is the location itself; for an unreadable one it is the
  // reader's message.
  EXPECT_EQ(router.configuration()[0].match.error, "/nowhere");
  EXPECT_EQ(router.configuration()[0].match.errorKind, RouteErrorKind::unknown);
  router.go("/a?bad=1");
  EXPECT_EQ(router.configuration()[0].match.error, "bad A");
  EXPECT_EQ(router.configuration()[0].match.errorKind, RouteErrorKind::unreadable);

  int hops = 0;
  // Never answers with the location it was asked about, so the chain cannot end by itself and has
  // to be cut off by the limit.
  router.setGlobalRedirect([&](const RouteState& s) -> std::optional<QString> {
    ++hops;
    return splitLocation(s.uri).path == "/a" ? "/b" : "/a";
  });
  router.go("/a");
  EXPECT_EQ(names(router), QStringList{"error"});
  EXPECT_EQ(hops, 6);  // the first navigation and five redirects
  EXPECT_EQ(router.configuration()[0].match.errorKind, RouteErrorKind::redirectLoop);
}

// Settings is part of the matched chain in both cases. Above About it is left out for lack of a
// page, but as the target itself it is kept, so the stack does not end up empty.
TEST(Router, GroupEntryWithoutScreenIsNotStacked) {
  Router router(table());
  router.go("/settings/about-us");
  EXPECT_EQ(names(router), QStringList{"About"});
  router.go("/settings");
  EXPECT_EQ(names(router), QStringList{"Settings"});
}

TEST(Router, PushCompletesWithThePopResult) {
  Router router(table());
  router.go("/");
  auto answer = korvella::testing::run([&]() -> QCoro::Task<std::optional<bool>> {
    // The dialog is on the stack as soon as push returns, before anything is awaited.
    auto task = router.push<bool>("/dialog");
    EXPECT_EQ(names(router), (QStringList{"Home", "Dialog"}));
    // Queued, so that the pop comes from the event loop after the coroutine has begun to wait, as
    // a tap in the dialog would.
    QMetaObject::invokeMethod(
        &router, [&] { router.pop(true); }, Qt::QueuedConnection);
    co_return co_await std::move(task);
  });
  EXPECT_EQ(answer, true);
  auto none = korvella::testing::run([&]() -> QCoro::Task<std::optional<bool>> {
    auto task = router.push<bool>("/dialog");
    QMetaObject::invokeMethod(
        &router, [&] { router.pop(); }, Qt::QueuedConnection);
    co_return co_await std::move(task);
  });
  // A pop without a value gives nullopt, which the caller can tell apart from an answer of false.
  EXPECT_EQ(none, std::nullopt);
  EXPECT_FALSE(router.pop());  // the last page stays
}

TEST(Router, ReplaceKeepsThePageKeyPushReplacementDoesNot) {
  Router router(table());
  router.go("/");
  router.pushLocation("/a");
  const QString key = router.configuration().back().pageKey;
  router.replace("/b");
  EXPECT_EQ(router.configuration().back().pageKey, key);
  EXPECT_EQ(names(router), (QStringList{"Home", "B"}));
  // Fetched now because pushReplacement takes the entry off the stack; the waiter must still be
  // completed, or a caller awaiting the replaced page would hang.
  auto pending = router.configuration().back().pending;
  router.pushReplacement("/a");
  EXPECT_NE(router.configuration().back().pageKey, key);
  EXPECT_TRUE(pending->isDone());
}

TEST(RouteStack, SingleTaskKeepsOneConversation) {
  Router router(table());
  router.go("/");
  router.pushLocation("/dm/1");
  router.pushLocation("/dm/1/settings");
  router.pushLocation("/dm/2");
  // Matches the settings page of a conversation as well as the conversation itself.
  auto isDm = [](const RouteMatch& m) { return m.state.matchedLocation.contains("/dm/"); };
  // The stack is Home, "/dm/1", its settings and "/dm/2". The three upper pages all match and make
  // way for "/dm/3". In the second round nothing matches, and the call amounts to a plain push.
  pushSingleTask(router, "/dm/3", isDm);
  EXPECT_EQ(names(router), (QStringList{"Home", "Dm"}));
  EXPECT_EQ(router.currentLocation(), "/dm/3");
  router.go("/");
  pushSingleTask(router, "/dm/4", isDm);
  EXPECT_EQ(names(router), (QStringList{"Home", "Dm"}));
}

TEST(RouteStack, PopUntilBackRouteAndCurrent) {
  Router router(table());
  router.go("/");
  auto a = router.pushLocation("/a");
  auto b = router.pushLocation("/b");
  // No page satisfies the predicate, yet the bottom page stays. The popped pages complete with an
  // invalid value.
  popUntil(router, [](const RouteMatch&) { return false; });
  EXPECT_EQ(names(router), QStringList{"Home"});
  EXPECT_TRUE(a->isDone() && b->isDone());
  EXPECT_FALSE(a->value().isValid());

  router.pushLocation("/a");
  auto top = router.pushLocation("/b");
  const auto before = names(router);
  // The search comes up empty before anything is popped, so a failed call leaves the stack as it
  // was.
  EXPECT_FALSE(backRoute(router, [](const RouteMatch& m) { return m.node && m.node->name == "Login"; }));
  EXPECT_EQ(names(router), before);
  // The result goes to the page that is closed, B, and not to A, which is uncovered.
  EXPECT_TRUE(backRoute(
      router, [](const RouteMatch& m) { return m.node->name == "A"; }, QVariant(7)));
  EXPECT_EQ(names(router), (QStringList{"Home", "A"}));
  EXPECT_EQ(top->value(), QVariant(7));
  EXPECT_TRUE(isCurrentRoute(router, [](const RouteMatch& m) { return m.node->name == "A"; }));
}

TEST(RouteStack, BackHomeOrRouteClosesModalsOutsideTheStack) {
  Router router(table());
  router.go("/channels/1/2");
  router.pushLocation("/a");
  router.pushLocation("/b");
  QObject menu, refusing;
  int closed = 0;
  // The callback tells whether the modal closed; one that answers false remains registered.
  router.addTransient(&refusing, [] { return false; });
  router.addTransient(&menu, [&] {
    ++closed;
    return true;
  });
  backHomeOrRoute(router, [](const QString& loc) { return loc.startsWith("/channels/"); });
  EXPECT_EQ(names(router), QStringList{"Channel"});
  EXPECT_EQ(closed, 1);
  // The menu was removed when it closed, and the refusing one does not count as closed, hence
  // zero.
  EXPECT_EQ(router.closeTransients(), 0);  // the refusing one stays
}

// The context pointer is the string to append to, so a sink is identified by the function and the
// string together.
void collect(korvella::log::Level, std::string_view line, void* ctx) {
  static_cast<std::string*>(ctx)->append(line).append("\n");
}

TEST(Router, LoggerWritesPatternsOnly) {
  std::string lines;
  korvella::log::addSink(&collect, &lines);
  Router router(table());
  RouteLogger logger;
  router.addObserver(&logger);
  router.go("/channels/12345/678?code=secret");
  router.pushLocation("/dm/999");
  router.pop();
  // Has to happen before the string goes out of scope, since the log would otherwise write to a
  // dead object.
  korvella::log::removeSink(&collect, &lines);
  // Shows that something was logged at all; on empty output the search for the secrets below would
  // pass without proving anything.
  EXPECT_NE(lines.find("/channels/:c/:ch"), std::string::npos);
  EXPECT_NE(lines.find("/dm/:id"), std::string::npos);
  for (const char* secret : {"12345", "678", "secret", "999"}) EXPECT_EQ(lines.find(secret), std::string::npos);
}

}  // namespace
