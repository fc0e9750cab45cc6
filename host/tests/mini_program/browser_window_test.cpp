// Mini-program windows on the real browser engine, with pages served on loopback.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtHttpServer/QHttpServer>
#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>

#include <unistd.h>

#include <optional>

#include "engine/src/method_channel.h"
#include "host/src/mini_program/mini_program_channels.h"
#include "host/src/mini_program/native_window.h"
#include "host/src/mini_program/window_manager.h"

using namespace korvella::engine;
using namespace korvella::host::mini_program;

namespace {

// Before the application object exists.
const bool browserPrepared = [] {
  // Chromium refuses to start as root while its sandbox is on, so a root run has to turn it off
  // through the environment before the engine reads it.
  if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Flags already set by the caller win over this default.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  prepareMiniProgramBrowser();
  // The result exists so that the lambda runs during static initialisation, ahead of main.
  return true;
}();

// Milliseconds for one wait, not for a whole test. It is long because the first page load also has
// to start the engine's processes.
constexpr int kBrowserWait = 30000;

// Creates the array that the other script and the page read, and notes whether the bridge already
// exists at that moment. If the two scripts ran the other way round, the push below would throw on
// an undefined array, so the order ["core:object", "chrome"] proves both the sequence and an early
// bridge.
const char* kCoreScript = "window.__order = ['core:' + typeof window.nativeBridge];";
const char* kHostChromeScript = "window.__order.push('chrome');";

QString html(const QString& body) { return QStringLiteral("<!doctype html><html><body>") + body + "</body></html>"; }

// Pages that report by posting messages as they load, so a test waits for a message instead of
// inspecting the page. The routes capture `this`, so the object must stay where it was built.
struct PageServer {
  QHttpServer server;
  quint16 port = 0;
  PageServer() {
    // The payload holds one value of each JSON kind, with 3 and 2.5 to tell whole numbers from
    // fractions. The link is stretched over the whole viewport, so a click at any point in the
    // page leads to /page/third.
    server.route("/page/<arg>", [](const QString& name) {
      return html(QStringLiteral(
                      "<script>nativeBridge.postMessage({order: window.__order, path: location.pathname, "
                      "i: 3, d: 2.5, s: 'x', b: true, n: null, l: [1, 'a']});</script>") +
                  name + QStringLiteral("<a href='/page/third' style='position:fixed;inset:0'>next</a>"));
    });
    // `post` is called detached from its object, so the function has to work without `this`. The
    // messages cover a drag, a named action, a missing action, a plain string, a foreign channel
    // and no channel. Then the bridge is called with no argument, and "end" goes last as the
    // marker to wait for.
    server.route("/chrome", [] {
      return html(QStringLiteral(
          "<script>var post = window.chrome.webview.postMessage;"
          "post({channel: 'miniProgramHostChrome', action: 'drag'});"
          "post({channel: 'miniProgramHostChrome', action: 'minimize'});"
          "post({channel: 'miniProgramHostChrome'});"
          "post('plain string'); post({channel: 'other', payload: 1}); post({payload: 2});"
          "nativeBridge.postMessage(); nativeBridge.postMessage('end');</script>"));
    });
    server.route("/frames", [this] {
      return html(QStringLiteral(
                      "<script>window.addEventListener('message', function(e) {"
                      "  if (e.data === 'child-done') nativeBridge.postMessage('top-done'); });</script>"
                      "<iframe src='http://localhost:%1/child'></iframe>")
                      .arg(port));
    });
    // Tries three ways to reach the host from inside a frame. Each has its own try block, so one
    // that throws does not keep the next from running, and "child-done" is posted after them all.
    server.route("/child", [] {
      return html(QStringLiteral(
          "<script>var sent = [];"
          "try { window.chrome.webview.postMessage({channel: 'nativeBridge', payload: 'from-frame'}); } catch (e) {}"
          "try { window.nativeBridge.postMessage('from-frame-bridge'); } catch (e) {}"
          "try { parent.nativeBridge.postMessage('from-frame-parent'); } catch (e) {}"
          "parent.postMessage('child-done', '*');</script>"));
    });
    // Port 0 lets the system pick a free one, so parallel runs do not collide.
    port = server.listen(QHostAddress::LocalHost, 0);
  }
  QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }
  // Scheme, host and port without a trailing slash, the form in which a bridge message names its
  // origin.
  QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
};

// One call from the host to the app, as recorded by the harness.
struct Event {
  QString name;
  ChannelValue args;
};

// Both ends of the native window channel in one process, plus the page server. Member order
// matters: `channels` is built from the two host channels and so is declared after them, which
// also destroys it before them. It is held by pointer so that a test can shut the host side down
// while the recorder keeps listening.
struct BrowserHarness {
  Messenger messenger;
  MethodChannel restyle{&messenger, QStringLiteral("korvella/desktop_mini_program_window"), Messenger::Side::host};
  MethodChannel native{&messenger, QStringLiteral("korvella/desktop_mini_program_native_window"),
                       Messenger::Side::host};
  MethodChannel app{&messenger, QStringLiteral("korvella/desktop_mini_program_native_window"), Messenger::Side::app};
  std::unique_ptr<MiniProgramChannels> channels = std::make_unique<MiniProgramChannels>(&restyle, &native);
  // Append-only, in order of arrival. Tests take its size as a mark and later search from there,
  // so removing entries would break those indexes.
  std::vector<Event> events;
  PageServer pages;

  BrowserHarness() {
    app.setMethodCallHandler([this](const MethodCall& call, std::unique_ptr<MethodResult> result) {
      events.push_back({call.method, call.arguments});
      result->success();
    });
  }

  // Mixes double, int32 and int64 numbers so that each kind is read from the channel. The
  // fractions 100.5 and 400.4 feed the rounding check in the first test.
  ChannelMap openArgs(const QString& id, const QString& url) const {
    return {{"windowId", id},
            {"url", url},
            {"coreSource", kCoreScript},
            {"hostChromeSource", kHostChromeScript},
            {"frame", ChannelMap{{"x", 100.5}, {"y", int32_t(50)}, {"width", 400.4}, {"height", int64_t(300)}}},
            {"minSize", ChannelMap{{"width", 200.0}, {"height", 150.0}}}};
  }

  // Sends without waiting; the reply lands in `slot`.
  void send(const QString& method, ChannelValue args, std::optional<MethodReply>& slot) {
    // `slot` is written when the reply comes, so it has to outlive that moment.
    app.invokeMethod(method, std::move(args), [&slot](const MethodReply& r) { slot = r; });
  }
  // After a timeout the test is marked failed and the default reply lets it go on to its own
  // checks.
  MethodReply call(const QString& method, ChannelValue args) {
    std::optional<MethodReply> reply;
    send(method, std::move(args), reply);
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, kBrowserWait)) << method.toStdString();
    return reply.value_or(MethodReply{});
  }
  // A successful reply carries the result as JSON text, not as a typed value: 1 + 2 gives the
  // string "3".
  MethodReply evaluate(const QString& id, const QString& source) {
    return call("evaluateJavaScript", ChannelMap{{"windowId", id}, {"source", source}});
  }

  // Index of the first event from `from` on with this name and window that satisfies `match`; -1 after the wait.
  template <typename Match>
  int waitEvent(const QString& name, const QString& id, Match match, size_t from = 0) {
    // The scan covers events recorded before the call as well, so waiting for something that has
    // already happened returns at once. Callers who need a new event pass a mark.
    int found = -1;
    (void)QTest::qWaitFor(
        [&] {
          for (size_t i = from; i < events.size(); ++i) {
            if (events[i].name == name && events[i].args["windowId"] == ChannelValue(id) && match(events[i].args)) {
              found = int(i);
              return true;
            }
          }
          return false;
        },
        kBrowserWait);
    return found;
  }
  int waitEvent(const QString& name, const QString& id, size_t from = 0) {
    return waitEvent(name, id, [](const ChannelValue&) { return true; }, from);
  }
  int waitBridge(const QString& id, const ChannelValue& payload, size_t from = 0) {
    return waitEvent("onBridgeMessage", id, [&](const ChannelValue& a) { return a["payload"] == payload; }, from);
  }
  // Looser than waitBridge: it finds the page's message by path alone, so that a wrong payload
  // shows up as a readable mismatch later rather than as a timeout.
  int waitBridgePath(const QString& id, const QString& path, size_t from = 0) {
    return waitEvent("onBridgeMessage", id, [&](const ChannelValue& a) { return a["payload"]["path"] == ChannelValue(path); },
                     from);
  }
  // Does not wait. Callers let the events arrive first and then count.
  std::vector<Event> eventsOf(const QString& id, const QString& name) const {
    std::vector<Event> out;
    for (const Event& e : events)
      if (e.name == name && e.args["windowId"] == ChannelValue(id)) out.push_back(e);
    return out;
  }
};

// What /page/<arg> should deliver after crossing the bridge: whole JavaScript numbers as int64,
// fractions as double, null kept as a null entry.
ChannelValue pagePayload(const QString& path) {
  return ChannelMap{{"order", ChannelList{"core:object", "chrome"}},
                    {"path", path},
                    {"i", int64_t(3)},
                    {"d", 2.5},
                    {"s", "x"},
                    {"b", true},
                    {"n", nullptr},
                    {"l", ChannelList{int64_t(1), "a"}}};
}

}  // namespace

// Takes one window through load, scripted navigation, click, back and reopening. The steps build
// on each other, because the history made by the earlier ones is what the back step uses.
TEST(MiniProgramBrowserWindow, BridgeMessageArrivesWithOriginAndScriptsRunAfterEachNavigation) {
  ASSERT_TRUE(browserPrepared);
  BrowserHarness h;
  ASSERT_NE(h.pages.port, 0);
  const QString first = h.pages.url("/page/first");
  std::optional<MethodReply> opened;
  h.send("openWindow", h.openArgs("w1", first), opened);
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, kBrowserWait));
  ASSERT_EQ(opened->kind, MethodReply::Kind::success) << opened->message.toStdString();
  EXPECT_TRUE(opened->value.isNull());
  // Created and sized before the answer.
  ASSERT_GE(h.events.size(), 2u);
  // No wait here: both events must already be recorded when the reply to openWindow arrives, with
  // creation as the very first.
  EXPECT_EQ(h.events[0].name, "onWindowCreated");
  EXPECT_EQ(h.eventsOf("w1", "onWindowResized").size() >= 1, true);

  const int bridge = h.waitBridge("w1", pagePayload("/page/first"));
  ASSERT_GE(bridge, 0);
  EXPECT_EQ(h.events[bridge].args["origin"], ChannelValue(h.pages.origin()));
  // Found from the start of the record, although the bridge message was awaited first.
  const int start = h.waitEvent("onLoadStart", "w1");
  ASSERT_GE(start, 0);
  EXPECT_EQ(h.events[start].args["url"], ChannelValue(first));
  const int stop = h.waitEvent("onLoadStop", "w1");
  ASSERT_GE(stop, 0);
  EXPECT_EQ(h.events[stop].args["url"], ChannelValue(first));

  // Frame rounding: halves away from zero, right = round(x + width).
  DesktopMiniProgramNativeWindow* window = h.channels->manager()->findWindow("w1");
  ASSERT_NE(window, nullptr);
  // x is 100.5, which rounds to 101. The right edge is 100.5 + 400.4 = 500.9, which rounds to 501,
  // so the width is 501 - 101 = 400.
  EXPECT_EQ(window->nativeWindow()->geometry(), QRect(101, 50, 400, 300));
  EXPECT_EQ(window->nativeWindow()->minimumSize(), QSize(200, 150));
  EXPECT_TRUE(window->nativeWindow()->flags() & Qt::FramelessWindowHint);

  // A second document gets the scripts again, in order, before its own.
  const size_t mark = h.events.size();
  const MethodReply nav = h.evaluate("w1", "location.href = '/page/second'");
  EXPECT_EQ(nav.kind, MethodReply::Kind::success);
  // The assignment evaluates to the string assigned, not to the resolved address, and JSON keeps
  // the quotes.
  EXPECT_EQ(nav.value, ChannelValue("\"/page/second\""));
  EXPECT_GE(h.waitBridgePath("w1", "/page/second", mark), 0);
  // The event reports the absolute address, so the relative path is matched at its end.
  ASSERT_GE(h.waitEvent("onLoadStop", "w1", [](const ChannelValue& a) {
    return a["url"].as<QString>().endsWith("/page/second");
  }, mark), 0);
  // Searching again from the same mark finds the same recorded event without waiting, and this
  // time the whole payload is compared.
  EXPECT_EQ(h.events[h.waitBridgePath("w1", "/page/second", mark)].args["payload"], pagePayload("/page/second"));

  // The browser skips history entries left without a user gesture, so this one is a click.
  const size_t beforeClick = h.events.size();
  // The middle of the 400 by 300 window, where the stretched link is. The click counts as the user
  // gesture that keeps /page/second in the history.
  QTest::mouseClick(window->nativeWindow(), Qt::LeftButton, {}, QPoint(200, 150));
  ASSERT_GE(h.waitBridgePath("w1", "/page/third", beforeClick), 0);
  EXPECT_EQ(h.call("canGoBack", ChannelMap{{"windowId", "w1"}}).value, ChannelValue(true));
  const size_t beforeBack = h.events.size();
  EXPECT_EQ(h.call("goBack", ChannelMap{{"windowId", "w1"}}).kind, MethodReply::Kind::success);
  // The full payload has to arrive once more, so going back also runs both scripts before the
  // page's own.
  EXPECT_GE(h.waitBridge("w1", pagePayload("/page/second"), beforeBack), 0);

  // Opening an open id only activates it, whatever its frame says.
  const size_t beforeReopen = h.events.size();
  ChannelMap again = h.openArgs("w1", first);
  // For a new id this value would be refused. It passes here because the open window is looked up
  // before the frame is read.
  again["frame"] = "not a frame";
  EXPECT_EQ(h.call("openWindow", again).kind, MethodReply::Kind::success);
  again.erase("url");
  // The required keys are still checked first, so a missing url fails even for an open id.
  EXPECT_EQ(h.call("openWindow", again).message, "Invalid mini-program window options.");
  // Gives a wrongly sent event time to arrive before its absence is checked.
  QTest::qWait(50);
  for (size_t i = beforeReopen; i < h.events.size(); ++i) EXPECT_NE(h.events[i].name, "onWindowCreated");
}

TEST(MiniProgramBrowserWindow, EvaluateJavaScriptResultsAndErrors) {
  BrowserHarness h;
  std::optional<MethodReply> opened, early, back;
  // All three are handled before the browser exists.
  h.send("openWindow", h.openArgs("w", h.pages.url("/page/a")), opened);
  h.send("evaluateJavaScript", ChannelMap{{"windowId", "w"}, {"source", "1"}}, early);
  h.send("canGoBack", ChannelMap{{"windowId", "w"}}, back);
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened && early && back; }, kBrowserWait));
  // Without a browser a script cannot run and gets an error, while canGoBack still has a true
  // answer: there is no history, so false.
  EXPECT_EQ(early->code, "not_ready");
  EXPECT_EQ(early->message, "WebView2 is not ready.");
  EXPECT_EQ(back->value, ChannelValue(false));
  ASSERT_GE(h.waitEvent("onLoadStop", "w"), 0);

  struct Case {
    const char* source;
    const char* json;  // null: the call fails
  };
  // The rows run in order in the same document: "globalSet * 2" gives 10 because the row before
  // left 5 in a global. An undefined result becomes null, since JSON has no undefined.
  const Case cases[] = {
      {"1 + 2", "3"},
      {"({a: [1, 'x'], b: null})", R"({"a":[1,"x"],"b":null})"},
      {"'text'", "\"text\""},
      {"undefined", "null"},
      {"var globalSet = 5; globalSet", "5"},
      {"globalSet * 2", "10"},
      {"location.pathname", "\"/page/a\""},
      {"throw new Error('boom')", nullptr},
      {"this is not javascript", nullptr},
  };
  for (const Case& c : cases) {
    const MethodReply reply = h.evaluate("w", QString::fromUtf8(c.source));
    if (c.json) {
      EXPECT_EQ(reply.kind, MethodReply::Kind::success) << c.source;
      EXPECT_EQ(reply.value, ChannelValue(QString::fromUtf8(c.json))) << c.source;
    } else {
      // A thrown exception and a syntax error get the same code and message.
      EXPECT_EQ(reply.code, "javascript_error") << c.source;
      EXPECT_EQ(reply.message, "Failed to execute script.") << c.source;
    }
  }
  // The number is refused rather than turned into the text "1".
  const MethodReply noSource = h.call("evaluateJavaScript", ChannelMap{{"windowId", "w"}, {"source", int32_t(1)}});
  EXPECT_EQ(noSource.code, "invalid_argument");
  EXPECT_EQ(noSource.message, "Expected JavaScript source.");
  // An unknown method is reported as such here because the window exists; with an unknown id the
  // answer would be not_found.
  EXPECT_EQ(h.call("unknownMethod", ChannelMap{{"windowId", "w"}}).kind, MethodReply::Kind::notImplemented);
}

// Covers three ways a window ends: the closeWindow call, the system close and the shutdown of the
// channels.
TEST(MiniProgramBrowserWindow, ClosingAnswersPendingCallsAndTheIdOpensAgain) {
  BrowserHarness h;
  ASSERT_EQ(h.call("openWindow", h.openArgs("w", h.pages.url("/page/a"))).kind, MethodReply::Kind::success);
  ASSERT_GE(h.waitEvent("onLoadStop", "w"), 0);

  std::optional<MethodReply> busy, closed;
  h.send("evaluateJavaScript",
         ChannelMap{{"windowId", "w"}, {"source", "var t = Date.now(); while (Date.now() - t < 5000) {} 1"}}, busy);
  // Lets the script enter its five-second loop, so the close meets a call that is really pending.
  QTest::qWait(200);
  h.send("closeWindow", ChannelMap{{"windowId", "w"}}, closed);
  ASSERT_TRUE(QTest::qWaitFor([&] { return busy && closed; }, 10000)) << "a pending call waited past the close";
  // Had the loop been allowed to finish, the reply would be a success with 1. The error shows that
  // closing answered the call.
  EXPECT_EQ(busy->code, "javascript_error");
  EXPECT_EQ(closed->kind, MethodReply::Kind::success);
  EXPECT_EQ(h.eventsOf("w", "onWindowClosed").size(), 1u);
  // Once the close has been answered the id is free, and a second close finds nothing.
  EXPECT_EQ(h.call("activateWindow", ChannelMap{{"windowId", "w"}}).code, "not_found");
  EXPECT_EQ(h.call("closeWindow", ChannelMap{{"windowId", "w"}}).code, "not_found");

  // Keeps the events of the first window with this id out of the searches below.
  const size_t mark = h.events.size();
  ASSERT_EQ(h.call("openWindow", h.openArgs("w", h.pages.url("/page/again"))).kind, MethodReply::Kind::success);
  EXPECT_GE(h.waitEvent("onWindowCreated", "w", mark), 0);
  EXPECT_GE(h.waitBridgePath("w", "/page/again", mark), 0);

  // The system close takes the same path: one closed event.
  h.channels->manager()->findWindow("w")->nativeWindow()->close();
  EXPECT_GE(h.waitEvent("onWindowClosed", "w", mark), 0);
  // Leaves room for a second, unwanted closed event before the count.
  QTest::qWait(50);
  // Counted over the whole test: one from closeWindow and one from the system close.
  EXPECT_EQ(h.eventsOf("w", "onWindowClosed").size(), 2u);
  EXPECT_EQ(h.channels->manager()->findWindow("w"), nullptr);

  // Shutting the channels down with a window open sends nothing more.
  ASSERT_EQ(h.call("openWindow", h.openArgs("last", h.pages.url("/page/last"))).kind, MethodReply::Kind::success);
  ASSERT_GE(h.waitEvent("onLoadStop", "last"), 0);
  h.channels.reset();
  // Taken once the reset has returned, so anything delivered late shows up as growth during the
  // wait.
  const size_t afterShutdown = h.events.size();
  QTest::qWait(200);
  EXPECT_EQ(h.events.size(), afterShutdown);
}

TEST(MiniProgramBrowserWindow, LoadErrorsAndProfileFolders) {
  BrowserHarness h;
  // Listening and closing again yields a port on which nothing answers, so the connection is
  // refused.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
  closed.close();
  // Opening succeeds even though the page cannot load; the failure arrives later as an event.
  ASSERT_EQ(h.call("openWindow", h.openArgs("bad", refused)).kind, MethodReply::Kind::success);
  const int error = h.waitEvent("onLoadError", "bad");
  ASSERT_GE(error, 0);
  EXPECT_EQ(h.events[error].args["message"], ChannelValue("Navigation failed."));
  EXPECT_EQ(h.events[error].args["code"], ChannelValue(int32_t(12)));
  EXPECT_GE(h.waitEvent("onLoadStart", "bad"), 0);

  QTemporaryDir dir;
  // A regular file where the profile path needs a directory, so "file/profile" cannot be created
  // beneath it.
  QFile blocker(dir.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  ChannelMap args = h.openArgs("noprofile", h.pages.url("/page/a"));
  args["userDataFolder"] = dir.filePath("file/profile");
  ASSERT_EQ(h.call("openWindow", args).kind, MethodReply::Kind::success);
  const int envError = h.waitEvent("onLoadError", "noprofile");
  ASSERT_GE(envError, 0);
  EXPECT_EQ(h.events[envError].args["message"], ChannelValue("Failed to create WebView2 environment."));
  EXPECT_TRUE(h.events[envError].args["code"].is<int32_t>());
  // The window stays open without a browser, so scripts are refused just as they are before one is
  // ready.
  EXPECT_EQ(h.evaluate("noprofile", "1").code, "not_ready");

  // Storage is per data folder.
  const auto openIn = [&](const QString& id, const QString& folder) {
    // The windows share one address and therefore one origin. As localStorage is kept per origin,
    // the folder is the one thing that can separate them.
    ChannelMap a = h.openArgs(id, h.pages.url("/page/store"));
    a["userDataFolder"] = dir.filePath(folder);
    EXPECT_EQ(h.call("openWindow", a).kind, MethodReply::Kind::success);
    EXPECT_GE(h.waitEvent("onLoadStop", id), 0);
  };
  openIn("one", "profile-1");
  EXPECT_EQ(h.evaluate("one", "localStorage.setItem('k', 'a'); localStorage.getItem('k')").value, ChannelValue("\"a\""));
  openIn("two", "profile-2");
  // A missing key reads as null, so the value stored under profile-1 is not visible here.
  EXPECT_EQ(h.evaluate("two", "localStorage.getItem('k')").value, ChannelValue("null"));
  // Opened while window "one" still uses the same folder, so two live windows share a profile.
  openIn("three", "profile-1");
  EXPECT_EQ(h.evaluate("three", "localStorage.getItem('k')").value, ChannelValue("\"a\""));
}

TEST(MiniProgramBrowserWindow, HostChromeActionsAndIgnoredMessages) {
  BrowserHarness h;
  ASSERT_EQ(h.call("openWindow", h.openArgs("c", h.pages.url("/chrome"))).kind, MethodReply::Kind::success);
  ASSERT_GE(h.waitBridge("c", "end"), 0);
  // Both event kinds go into one list to check their relative order. Payloads are wrapped in a
  // list so that they cannot be mistaken for an action.
  std::vector<ChannelValue> seen;
  for (const Event& e : h.events) {
    if (e.name == "onHostChromeAction") seen.push_back(e.args["action"]);
    if (e.name == "onBridgeMessage") seen.push_back(ChannelList{e.args["payload"]});
  }
  // The drag is handled without an event, a missing action arrives as an empty string, and the
  // three messages outside the two known channels vanish. Calling postMessage with no argument
  // delivers null.
  const std::vector<ChannelValue> expected = {"minimize", "", ChannelList{nullptr}, ChannelList{"end"}};
  EXPECT_EQ(seen, expected);
}

TEST(MiniProgramBrowserWindow, OnlyTheTopDocumentSpeaks) {
  BrowserHarness h;
  ASSERT_EQ(h.call("openWindow", h.openArgs("f", h.pages.url("/frames"))).kind, MethodReply::Kind::success);
  // The top page sends this after hearing "child-done", so the frame has made its three attempts
  // by now.
  const int done = h.waitBridge("f", "top-done");
  ASSERT_GE(done, 0);
  EXPECT_EQ(h.events[done].args["origin"], ChannelValue(h.pages.origin()));
  // A message from the frame could still be on its way; after the pause, a count of one means none
  // got through.
  QTest::qWait(200);
  EXPECT_EQ(h.eventsOf("f", "onBridgeMessage").size(), 1u);
}
