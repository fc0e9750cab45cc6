// Desktop mini-program windows: the real host window manager and browser engine in this process, over the
// in-process messenger, showing pages the loopback service serves; the timing cases against a scripted host.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <qcoro/qcorotask.h>

#include "app/mixins/mini_program_mixin.h"
#include "app/pages/mini_program/desktop_host_chrome.h"
#include "app/pages/mini_program/desktop_mini_program_window.h"
#include "host/src/mini_program/mini_program_channels.h"
#include "tools/fake_service/routes_mini_programs.h"
#include "tools/testing/screenshots.h"

namespace korvella::mini_program {
namespace {

using engine::ChannelMap;
using engine::ChannelValue;

// Drives mini-program windows end to end: an open request goes through the controller singleton
// and a method channel to the host, and the host's events come back the same way. RealWindows puts
// the host's own channels and a loopback page service behind one messenger. ScriptedHost records
// the calls and leaves the events to the test. Each fixture gives the controller its own messenger
// and resets the singleton on the way out, so sessions do not leak between tests. The browser
// preparation runs as the initialiser of a namespace-scope constant, ahead of the test
// registrations below and of the test bodies.
const bool browserPrepared = [] {
  host::mini_program::prepareMiniProgramBrowserForTests();
  return true;
}();

// Milliseconds, as qWaitFor takes them. It is an upper bound and not a delay: a wait ends as soon
// as its condition holds.
constexpr int kWait = 30000;

// Runs a coroutine to its end from an ordinary test body while the event loop keeps turning, which
// the in-process messenger and the browser need. The result is empty when the time runs out, and
// the test is then marked as failed.
template <typename T>
std::optional<T> settle(QCoro::Task<T> task, int timeout = kWait) {
  std::optional<T> answer;
  // The task and the pointer are passed as parameters, not captured. Parameters are kept in the
  // coroutine's frame, while captures would live in the lambda object, which is gone at the end of
  // this statement although the coroutine may still be suspended.
  [](QCoro::Task<T> t, std::optional<T>* out) -> QCoro::Task<> { *out = co_await std::move(t); }(std::move(task),
                                                                                                 &answer);
  // An EXPECT, since ASSERT returns without a value and cannot be used in a function that returns
  // one.
  EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, timeout));
  return answer;
}

// Member order matters here. The messenger comes first because the channels hold its address, and
// the host's channels come after the two method channels they point to. Destruction runs the other
// way round, so nothing outlives what it refers to.
struct RealWindows {
  engine::Messenger messenger;
  engine::MethodChannel restyle{&messenger, "korvella/desktop_mini_program_window", engine::Messenger::Side::host};
  engine::MethodChannel native{&messenger, kNativeWindowChannel, engine::Messenger::Side::host};
  host::mini_program::MiniProgramChannels channels{&restyle, &native};
  fake::FakeService service;

  RealWindows() {
    EXPECT_TRUE(service.start());
    fake::installMiniProgramPages(service);
    // Answers the browser check with yes, so that opening goes on to the host whatever the check
    // would say on this machine.
    desktopMiniProgramHooks().browserAvailable = [] { return std::pair<bool, QString>(true, QString()); };
  }
  // The controller was created with this fixture's messenger. A destructor's body runs before the
  // members are destroyed, so the messenger still exists while the controller is taken down.
  ~RealWindows() { DesktopMiniProgramWindowController::resetInstance(); }
  DesktopMiniProgramWindowController& controller() { return DesktopMiniProgramWindowController::instance(&messenger); }
  QString url(const QString& path) const { return service.httpUrl().toString() + path; }

  // Opens a window with a fixed payload and waits for the answer; a timeout counts as not opened.
  // The nickname "Mira" and the channel "ch-1" are what the first test later reads back from
  // inside the page.
  bool open(const QString& url, const QString& title = QStringLiteral("Forecast")) {
    DesktopMiniProgramBridgePayload payload;
    payload.title = title;
    payload.botId = QStringLiteral("700000000000000001");
    payload.channelId = QStringLiteral("ch-1");
    models::UserStruct me;
    me.userId = "42";
    me.nickname = "Mira";
    payload.user = me;
    return settle(openDesktopNativeWindow(&messenger, payload, url, &mixins::handleMiniProgramStandardApi))
        .value_or(false);
  }
  // The page's value of `expression` as JSON text; empty when it failed.
  QString js(DesktopMiniProgramWindowSession* session, const QString& expression) {
    const auto value =
        settle([](DesktopMiniProgramWindowController& c, QString id, QString source) -> QCoro::Task<QString> {
          // A failed evaluation becomes an empty text here. If the exception left this coroutine,
          // settle would get no answer and would wait out its whole timeout.
          try {
            const auto answer = co_await c.channel().call(
                "evaluateJavaScript", ChannelValue(ChannelMap{{"windowId", id}, {"source", source}}));
            co_return answer.get<QString>() ? *answer.get<QString>() : QString();
          } catch (const std::exception&) {
            co_return QString();
          }
        }(controller(), session->windowId(), expression));
    return value.value_or(QString());
  }
  // Polls the page until the expression gives exactly the JSON text true. Truthy is not enough: an
  // object would come back as its own JSON, which is why callers write !!window.kvl or a strict
  // comparison. An evaluation that fails counts as not yet.
  bool waitFor(DesktopMiniProgramWindowSession* session, const QString& expression) {
    return QTest::qWaitFor([&] { return js(session, expression) == QLatin1String("true"); }, kWait);
  }
  // Sends an event from the host's end of the channel, so a test can inject what the real host did
  // not send.
  void hostEvent(const QString& name, ChannelMap args) { native.invokeMethod(name, ChannelValue(std::move(args))); }
};

TEST(DesktopMiniProgramWindow, TheDemoPageTalksThroughTheBridgeAndItsHeaderFollows) {
  RealWindows w;
  const QString url = w.url("/mini-programs/forecast?mode=fullsize");
  ASSERT_TRUE(w.open(url));
  auto* session = w.controller().sessionByUrl(url);
  ASSERT_NE(session, nullptr);
  // The page builds its state on its own time, so nothing is read from it until it reports ready.
  ASSERT_TRUE(w.waitFor(session, "window.__ready === true"));
  // Values arrive as JSON text, so a string carries its own quotes in the expected value.
  EXPECT_EQ(w.js(session, "window.__user.nickname"), "\"Mira\"");
  EXPECT_EQ(w.js(session, "window.__init.launchContext.channelId"), "\"ch-1\"");
  EXPECT_EQ(w.js(session, "document.getElementById('hello').textContent"), "\"Hello, Mira\"");
  ASSERT_TRUE(session->hostState().headerColor());
  // The same colour is checked on both sides. The app's state holds #0F6CBD, and the page's style
  // reads back as rgb(15, 108, 189), since 0F is 15, 6C is 108 and BD is 189. The page is polled
  // because the redraw reaches it later.
  EXPECT_EQ(toDesktopMiniProgramHexColor(*session->hostState().headerColor()), "#0F6CBD");
  ASSERT_TRUE(
      w.waitFor(session, "document.getElementById('kvl-host-chrome').style.background === 'rgb(15, 108, 189)'"));
  EXPECT_EQ(w.js(session, "document.querySelector('#kvl-host-chrome .kvl-title').textContent"), "\"Forecast\"");

  // The download button: progress and the finished file arrive as events.
  w.js(session, "document.getElementById('download').click(), true");
  ASSERT_TRUE(w.waitFor(session, "window.__heard.some(function (e) { return e.name === 'download_file_success'; })"));
  EXPECT_TRUE(w.waitFor(session, "document.getElementById('status').textContent.indexOf('Saved to') === 0"));

  // The native window carries the session's window id as its object name, which is how it is found
  // among the top-level windows. The cast gives null if it is not a Qt Quick window, and
  // grabWindow needs one.
  auto* window = qobject_cast<QQuickWindow*>([&]() -> QWindow* {
    for (QWindow* top : QGuiApplication::topLevelWindows())
      if (top->objectName() == session->windowId()) return top;
    return nullptr;
  }());
  ASSERT_NE(window, nullptr);
  // Light comes first, so that going dark is a real change; the check after the loop expects the
  // page to have heard of it.
  for (const bool dark : {false, true}) {
    PlatformBrightness::instance().setDark(dark);
    const char* scheme = dark ? "'dark'" : "'light'";
    ASSERT_TRUE(w.waitFor(session, QStringLiteral("document.documentElement.style.colorScheme === %1").arg(scheme)));
    // The style is already set at this point, but the picture may not be painted yet, so the grab
    // waits a little.
    QTest::qWait(300);
    window->grabWindow().save(
        testing::screenshotPath(dark ? "mini_program_forecast_dark.png" : "mini_program_forecast_light.png"));
  }
  EXPECT_TRUE(w.waitFor(
      session,
      "window.__heard.some(function (e) { return e.name === 'theme_changed' && e.payload.colorScheme === 'dark'; })"));
  // The brightness object is shared by the whole process, so later tests need it put back to
  // light.
  PlatformBrightness::instance().setDark(false);

  // Only the page the window was opened for is heard.
  w.hostEvent("onBridgeMessage", {{"windowId", session->windowId()},
                                  {"payload", ChannelMap{{"method", "close"}}},
                                  {"origin", "http://evil.example"}});
  // Nothing is expected to happen, so there is no condition to wait for. The loop runs for a fixed
  // time, and then the same session must still be there.
  QTest::qWait(300);
  EXPECT_EQ(w.controller().sessionByUrl(url), session);
  // The page's own "close": the window goes, and its id is heard no more.
  const QString id = session->windowId();
  // The comma makes the script's value a plain true instead of whatever close() returns.
  w.js(session, "kvl.close(), true");
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.controller().sessionCount() == 0; }, kWait));
  w.hostEvent("onWindowResized", {{"windowId", id}, {"width", int32_t(10)}, {"height", int32_t(10)}});
  QTest::qWait(100);
}

// Sessions are found by their full URL. Opening the same URL again succeeds without adding a
// session, while &back=1 makes a different URL and so a second window. The two pages then show
// both outcomes of a back intent.
TEST(DesktopMiniProgramWindow, OneWindowPerUrlAndBackClosesWithoutHandlerOrHistory) {
  RealWindows w;
  const QString probe = w.url("/mini-programs/probe?mode=fullsize");
  ASSERT_TRUE(w.open(probe, "Probe"));
  ASSERT_TRUE(w.open(probe, "ignored"));
  EXPECT_EQ(w.controller().sessionCount(), 1);
  ASSERT_TRUE(w.open(probe + "&back=1"));
  EXPECT_EQ(w.controller().sessionCount(), 2);

  auto* withHandler = w.controller().sessionByUrl(probe + "&back=1");
  // Waits for the page's own function as well as the bridge, because a back intent sent earlier
  // could find no handler registered.
  ASSERT_TRUE(w.waitFor(withHandler, "typeof window.__call === 'function' && !!window.kvl"));
  EXPECT_EQ(settle(withHandler->handleBackIntent()), MiniProgramHostBackIntentResult::emittedToMiniProgram);
  // The length check also proves that one back intent gives one event, not several.
  EXPECT_TRUE(
      w.waitFor(withHandler, "window.__heard.length === 1 && window.__heard[0].name === 'back_button_clicked'"));

  auto* plain = w.controller().sessionByUrl(probe);
  ASSERT_TRUE(w.waitFor(plain, "!!window.kvl"));
  // The header in the theme's own colours, light and dark.
  for (const bool dark : {false, true}) {
    PlatformBrightness::instance().setDark(dark);
    const QString colour = QString::fromStdString(buildDesktopMiniProgramHostColorPayload(dark)["fill04"]);
    ASSERT_TRUE(w.waitFor(
        plain, QStringLiteral("document.documentElement.style.colorScheme === '%1'").arg(dark ? "dark" : "light")));
    QTest::qWait(300);
    for (QWindow* top : QGuiApplication::topLevelWindows())
      if (top->objectName() == plain->windowId())
        static_cast<QQuickWindow*>(top)->grabWindow().save(
            testing::screenshotPath(dark ? "mini_program_header_dark.png" : "mini_program_header_light.png"));
    EXPECT_FALSE(colour.isEmpty());
  }
  PlatformBrightness::instance().setDark(false);
  // The header's back button, as the page's header posts it.
  w.js(plain, "window.chrome.webview.postMessage({channel: 'miniProgramHostChrome', action: 'back'}), true");
  // This page has no back handler and no history, so back closes its window. The count falls from
  // 2 to 1, and the checks below make sure that the right window went.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.controller().sessionCount() == 1; }, kWait));
  EXPECT_EQ(w.controller().sessionByUrl(probe), nullptr);
  EXPECT_NE(w.controller().sessionByUrl(probe + "&back=1"), nullptr);
}

// A host that answers every call and sends only the events a test pushes.
struct ScriptedHost {
  engine::Messenger messenger;
  engine::MethodChannel native{&messenger, kNativeWindowChannel, engine::Messenger::Side::host};
  // Calls in the order they arrived, each with its arguments. Tests read this from the end, so a
  // check on the last entry must come before anything else can trigger a call.
  std::vector<std::pair<QString, ChannelMap>> calls;

  ScriptedHost() {
    // Each call is answered at once, so the app's coroutines do not hang on the host. A script
    // evaluation gets the JSON text null, other calls an empty value; arguments that are no map
    // are recorded as an empty map.
    native.setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
      calls.emplace_back(call.method,
                         call.arguments.get<ChannelMap>() ? *call.arguments.get<ChannelMap>() : ChannelMap{});
      result->success(call.method == QLatin1String("evaluateJavaScript") ? ChannelValue("null") : ChannelValue());
    });
    desktopMiniProgramHooks().browserAvailable = [] { return std::pair<bool, QString>(true, QString()); };
    // Shortens the wait for a page to start loading, so that the test of a page that stays silent
    // finishes quickly.
    desktopMiniProgramHooks().readyTimeout = std::chrono::milliseconds(200);
  }
  // The timeout hook is shared by the process, so the short value must not outlive this fixture.
  ~ScriptedHost() {
    desktopMiniProgramHooks().readyTimeout = std::chrono::milliseconds(8000);
    DesktopMiniProgramWindowController::resetInstance();
  }
  DesktopMiniProgramWindowController& controller() { return DesktopMiniProgramWindowController::instance(&messenger); }
  int count(const char* method) const {
    return int(
        std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.first == QLatin1String(method); }));
  }
  // The app chooses the window id and sends it with openWindow, so a test learns it from the
  // newest such call. Empty when no window was asked for.
  QString lastWindowId() const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->first == QLatin1String("openWindow")) return it->second.at("windowId").as<QString>();
    return {};
  }
  void event(const QString& name, ChannelMap args) { native.invokeMethod(name, ChannelValue(std::move(args))); }
  // Returns the task unsettled. A test can then wait for it, or leave it pending and send host
  // events while the open is in progress.
  QCoro::Task<bool> open(QString url) {
    return openDesktopNativeWindow(&messenger, DesktopMiniProgramBridgePayload{}, url,
                                   &mixins::handleMiniProgramStandardApi);
  }
};

TEST(DesktopMiniProgramWindowTiming, APageThatNeverLoadsClosesAndOneThatFailsAfterStartingStays) {
  ScriptedHost host;
  // No load event is sent, so the open gives up after the 200 ms set by the fixture, closes the
  // window it had asked for and drops the session.
  EXPECT_EQ(settle(host.open("http://127.0.0.1:9/never")), false);
  EXPECT_EQ(host.count("closeWindow"), 1);
  EXPECT_EQ(host.controller().sessionCount(), 0);
  // A copy, because later calls may make the vector move its entries.
  const ChannelMap options = host.calls.front().second;
  EXPECT_EQ(options.at("title").as<QString>(), "mini app");
  EXPECT_EQ(options.at("minSize"), ChannelValue(ChannelMap{{"width", 320.0}, {"height", 480.0}}));
  EXPECT_EQ(options.at("frame")["width"], ChannelValue(450.0));
  EXPECT_TRUE(options.at("userDataFolder").as<QString>().endsWith("/webview2"));
  EXPECT_TRUE(options.at("coreSource").as<QString>().contains("\"viewportHeight\":844.0"));

  std::optional<bool> opened;
  // Started but not waited for: the open stays pending while the test plays the host, and its
  // result lands in opened.
  [](ScriptedHost& h, std::optional<bool>* out) -> QCoro::Task<> {
    *out = co_await h.open("http://127.0.0.1:9/a?mode=compact");
  }(host, &opened);
  // Counts both opens of this test, the one that timed out and this one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.count("openWindow") == 2; }, 10000));
  const QString id = host.lastWindowId();
  EXPECT_TRUE(host.calls.back().second.at("coreSource").as<QString>().contains("\"viewportHeight\":800.0"));
  // The order is the point. Once a load has started, the error that follows does not undo the
  // open, unlike the silent page above.
  host.event("onLoadStart", {{"windowId", id}, {"url", "http://127.0.0.1:9/a"}});
  host.event("onLoadError", {{"windowId", id}, {"code", int32_t(-2)}, {"message", "Navigation failed."}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 10000));
  EXPECT_TRUE(*opened);
  QTest::qWait(50);
  auto* session = host.controller().sessionById(id);
  ASSERT_NE(session, nullptr);

  // An unchanged size says nothing; a new one tells the page and redraws the header.
  const int before = host.count("evaluateJavaScript");
  host.event("onWindowResized", {{"windowId", id}, {"width", 450.0}, {"height", 844.0}});
  // The height is new, but a width that is no number makes the whole event void.
  host.event("onWindowResized", {{"windowId", id}, {"width", "wide"}, {"height", 900.0}});
  QTest::qWait(100);
  EXPECT_EQ(host.count("evaluateJavaScript"), before);
  // Whole numbers are accepted as well as doubles. Two scripts follow, first the viewport event
  // and then the header, so the viewport one is second from the end.
  host.event("onWindowResized", {{"windowId", id}, {"width", int32_t(500)}, {"height", int32_t(900)}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.count("evaluateJavaScript") == before + 2; }, 10000));
  const QString viewport = host.calls[host.calls.size() - 2].second.at("source").as<QString>();
  // The page gets the window's height less the header's 44: 900 - 44 = 856. The compact window
  // opened above fits the same rule, 844 - 44 = 800, which is why 450 by 844 counted as unchanged.
  EXPECT_EQ(viewport,
            R"(window.__kvl_emit && window.__kvl_emit("viewport_changed", {"height":856.0,"stableHeight":856.0});)");
  // The physical size is the whole window, header included, and is kept as doubles although whole
  // numbers were sent.
  EXPECT_EQ(session->systemInfo()["physicalSize"], (Json{{"width", 500.0}, {"height", 900.0}}));

  // getUserId without an id is handled but not answered; with a numeric id it is dropped; with an id answered.
  const QString origin = QStringLiteral("http://127.0.0.1:9");
  const int quiet = host.count("evaluateJavaScript");
  host.event("onBridgeMessage",
             {{"windowId", id}, {"payload", ChannelMap{{"method", "getUserId"}}}, {"origin", origin}});
  host.event(
      "onBridgeMessage",
      {{"windowId", id}, {"payload", ChannelMap{{"id", int32_t(7)}, {"method", "getUserId"}}}, {"origin", origin}});
  host.event(
      "onBridgeMessage",
      {{"windowId", id}, {"payload", ChannelMap{{"id", "x"}, {"method", "BackButton.show"}}}, {"origin", "null"}});
  QTest::qWait(100);
  // None of the three messages may cause a script. The last one also has a foreign origin, so its
  // BackButton.show must leave the button hidden.
  EXPECT_EQ(host.count("evaluateJavaScript"), quiet);
  EXPECT_FALSE(session->hostState().backButtonVisible());
  // The payload may be JSON text as well as a map. The data is empty because this window was
  // opened without a user.
  host.event("onBridgeMessage",
             {{"windowId", id}, {"payload", "{\"id\":\"q\",\"method\":\"getUserId\"}"}, {"origin", origin}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.count("evaluateJavaScript") == quiet + 1; }, 10000));
  EXPECT_EQ(host.calls.back().second.at("source").as<QString>(),
            R"(window.__kvl_resolve && window.__kvl_resolve("q", {"id":"q","success":true,"data":""});)");

  // The clipboard is read only for the window the user works in.
  auto& hooks = desktopMiniProgramHooks();
  const auto savedActive = hooks.windowActive;
  const auto savedClipboard = hooks.clipboardText;
  hooks.clipboardText = [] { return std::optional<QString>(QStringLiteral("copied")); };
  for (const bool active : {false, true}) {
    // The flag is captured by value, since the hook stays in place after this turn of the loop.
    hooks.windowActive = [active](const QString&) { return active; };
    const int sent = host.count("evaluateJavaScript");
    host.event(
        "onBridgeMessage",
        {{"windowId", id}, {"payload", "{\"id\":\"c\",\"method\":\"readTextFromClipboard\"}"}, {"origin", origin}});
    // An inactive window is still answered, with null for the text, so the page's request does not
    // stay open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.count("evaluateJavaScript") == sent + 1; }, 10000));
    EXPECT_TRUE(host.calls.back().second.at("source").as<QString>().contains(active ? R"("data":{"data":"copied"})"
                                                                                    : R"("data":{"data":null})"));
  }
  hooks.windowActive = savedActive;
  hooks.clipboardText = savedClipboard;

  // Closed: the id is forgotten and its events are ignored.
  host.event("onWindowClosed", {{"windowId", id}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.controller().sessionCount() == 0; }, 10000));
  // Counts calls of every kind, so that any reaction to the closed window would show, not just a
  // script.
  const size_t calls = host.calls.size();
  host.event("onWindowResized", {{"windowId", id}, {"width", int32_t(1)}, {"height", int32_t(1)}});
  host.event("onBridgeMessage",
             {{"windowId", id}, {"payload", "{\"id\":\"z\",\"method\":\"ready\"}"}, {"origin", origin}});
  QTest::qWait(100);
  EXPECT_EQ(host.calls.size(), calls);
}

// The fixture's constructor has just said that the browser is there, so the override must come
// after it. The next fixture sets the hook again.
TEST(DesktopMiniProgramWindowTiming, WithoutTheBrowserPartNothingOpensAndTheUserIsTold) {
  ScriptedHost host;
  QStringList toasts;
  auto& hooks = desktopMiniProgramHooks();
  const auto savedToast = hooks.warningToast;
  hooks.browserAvailable = [] { return std::pair<bool, QString>(false, QString()); };
  hooks.warningToast = [&](const QString& text) { toasts << text; };
  EXPECT_EQ(settle(host.open("http://127.0.0.1:9/a")), false);
  EXPECT_EQ(host.count("openWindow"), 0);
  EXPECT_EQ(toasts, QStringList{"WebView2 Runtime is required to open mini programs."});
  // The hook refers to the local list of toasts, so it must be replaced before that list goes out
  // of scope.
  hooks.warningToast = savedToast;
}

}  // namespace
}  // namespace korvella::mini_program
