// The program's mini-program channels before the browser part is loaded, and when it cannot be.
#include <gtest/gtest.h>

#include <QtGui/QOpenGLContext>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <optional>

#include "engine/src/method_channel.h"
#include "host/src/mini_program/on_demand_channels.h"
#include "platform/src/browser_share_context.h"
#include "tools/testing/private_display.h"

using namespace korvella::engine;
using korvella::host::mini_program::OnDemandMiniProgramChannels;

namespace {

// One call the host side made to the app side, kept in order of arrival.
struct Event {
  QString name;
  ChannelValue args;
};

// Puts both ends of the window channel on one messenger, so a test plays the application while the
// real host code answers. The order of the members matters: each channel needs the messenger, and
// the on-demand channels take pointers to the two host-side ones, so they are made after them and
// destroyed before them.
struct Harness {
  Messenger messenger;
  MethodChannel restyle{&messenger, QStringLiteral("korvella/desktop_mini_program_window"), Messenger::Side::host};
  MethodChannel native{&messenger, QStringLiteral("korvella/desktop_mini_program_native_window"),
                       Messenger::Side::host};
  // The same name as the channel above but on the other side: what one invokes, the other's
  // handler receives.
  MethodChannel app{&messenger, QStringLiteral("korvella/desktop_mini_program_native_window"), Messenger::Side::app};
  // No such file: every attempt to load the browser part fails.
  OnDemandMiniProgramChannels channels{&restyle, &native, QStringLiteral("/nonexistent/mini_program_browser.so")};
  std::vector<Event> events;

  Harness() {
    // The handler holds a pointer to this harness, so a harness must stay where it was made. Each
    // event is answered with success, so the host side is not left waiting for a reply.
    app.setMethodCallHandler([this](const MethodCall& call, std::unique_ptr<MethodResult> result) {
      events.push_back({call.method, call.arguments});
      result->success();
    });
  }
  // Turns the asynchronous call into a plain one: the event loop runs until the reply is there,
  // for at most 10 seconds. Events the host sends meanwhile are recorded too, so the list may grow
  // during a call.
  MethodReply call(const QString& method, ChannelValue args) {
    std::optional<MethodReply> reply;
    app.invokeMethod(method, std::move(args), [&](const MethodReply& r) { reply = r; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 10000)) << method.toStdString();
    // Without a reply the test has already failed above; a default reply lets it go on instead of
    // reading an empty optional.
    return reply.value_or(MethodReply{});
  }
};

// A complete set of valid arguments, returned as a new map, so a case can spoil a single entry and
// be sure that this entry is what gets refused.
ChannelMap openArgs(const char* id) {
  return {{"windowId", id},
          {"url", "http://127.0.0.1:9/"},
          {"coreSource", ""},
          {"hostChromeSource", ""},
          {"frame", ChannelMap{{"x", 0.0}, {"y", 0.0}, {"width", 300.0}, {"height", 200.0}}},
          {"minSize", ChannelMap{{"width", 100.0}, {"height", 100.0}}}};
}

}  // namespace

TEST(OnDemandMiniProgramChannels, InvalidCallsAreAnsweredWithoutTryingTheBrowser) {
  Harness h;
  ChannelMap noUrl = openArgs("w");
  noUrl.erase(QStringLiteral("url"));
  ChannelMap badFrame = openArgs("w");
  // A text where a map belongs is the wrong type; the NaN below has the right shape but a value
  // that cannot be used. The two get different messages, so both are tried.
  badFrame.insert_or_assign(QStringLiteral("frame"), ChannelValue("0,0,300,200"));
  ChannelMap nanFrame = openArgs("w");
  nanFrame.insert_or_assign(
      QStringLiteral("frame"),
      ChannelMap{{"x", std::numeric_limits<double>::quiet_NaN()}, {"y", 0.0}, {"width", 1.0}, {"height", 1.0}});
  struct Case {
    const char* method;
    ChannelValue args;
    const char* code;
    const char* message;
  };
  // The last two rows name a window that was never opened. An unknown method is answered there
  // with not_found and not with notImplemented, so the window is looked up before the method's
  // name is judged.
  const std::vector<Case> cases = {
      {"openWindow", ChannelValue("w"), "invalid_argument", "Expected arguments."},
      {"openWindow", noUrl, "invalid_argument", "Invalid mini-program window options."},
      {"openWindow", badFrame, "invalid_argument", "Invalid frame or minSize."},
      {"openWindow", nanFrame, "invalid_argument", "Invalid frame values."},
      {"closeWindow", ChannelMap{}, "invalid_argument", "Expected windowId."},
      {"evaluateJavaScript", ChannelMap{{"windowId", "never"}, {"source", "1"}}, "not_found",
       "Mini-program window not found."},
      {"noSuchMethod", ChannelMap{{"windowId", "never"}}, "not_found", "Mini-program window not found."},
  };
  for (const Case& c : cases) {
    const MethodReply reply = h.call(QString::fromLatin1(c.method), c.args);
    // The method and its arguments are added to each failure, since all rows run through the same
    // three lines.
    EXPECT_EQ(reply.kind, MethodReply::Kind::error) << c.method << " " << c.args.debugText().toStdString();
    EXPECT_EQ(reply.code, QString::fromLatin1(c.code)) << c.method << " " << c.args.debugText().toStdString();
    EXPECT_EQ(reply.message, QString::fromLatin1(c.message)) << c.method << " " << c.args.debugText().toStdString();
  }
  // Gives an event that was posted late the time to arrive, so the empty list below means that
  // none was sent.
  QTest::qWait(50);
  // An attempt to load the browser part would fail here and be told as onLoadError, so no event
  // also means no attempt.
  EXPECT_TRUE(h.events.empty());
  EXPECT_FALSE(h.channels.browserLoaded());
}

// Follows one window id through its whole life with a browser part that cannot be loaded: opened,
// failed, used, closed and opened again.
TEST(OnDemandMiniProgramChannels, UnloadableBrowserLeavesAnEmptyWindowUntilItIsClosed) {
  Harness h;
  // Opening succeeds although the browser cannot be loaded: the window is there, and the failure
  // follows as an event of its own.
  EXPECT_EQ(h.call("openWindow", openArgs("w")).kind, MethodReply::Kind::success);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !h.events.empty(); }, 10000));
  // An assertion rather than an expectation, because the next lines read the first element.
  ASSERT_EQ(h.events.size(), 1u);
  // The whole payload is compared as text on the next line, so an extra or missing entry fails as
  // well as a wrong value.
  EXPECT_EQ(h.events[0].name, "onLoadError");
  EXPECT_EQ(h.events[0].args.debugText(),
            "{code:-2147467259,message:\"Failed to create WebView2 environment.\",windowId:\"w\"}");
  EXPECT_FALSE(h.channels.browserLoaded());

  // Open as a window without a page is.
  for (const char* method : {"activateWindow", "minimizeWindow", "goBack"})
    EXPECT_EQ(h.call(method, ChannelMap{{"windowId", "w"}}).kind, MethodReply::Kind::success) << method;
  const MethodReply back = h.call("canGoBack", ChannelMap{{"windowId", "w"}});
  EXPECT_EQ(back.kind, MethodReply::Kind::success);
  EXPECT_EQ(back.value.debugText(), "false");
  // The missing source is reported ahead of the missing page: without a source the message is
  // about the argument, and with one, just below, it is not_ready.
  EXPECT_EQ(h.call("evaluateJavaScript", ChannelMap{{"windowId", "w"}}).message, "Expected JavaScript source.");
  const MethodReply script = h.call("evaluateJavaScript", ChannelMap{{"windowId", "w"}, {"source", "1"}});
  EXPECT_EQ(script.code, "not_ready");
  EXPECT_EQ(script.message, "WebView2 is not ready.");
  // With an open window the unknown method gets as far as the method names, where the first test's
  // unknown window stopped it with not_found.
  EXPECT_EQ(h.call("noSuchMethod", ChannelMap{{"windowId", "w"}}).kind, MethodReply::Kind::notImplemented);
  // An open id is only activated, even with values that would be refused for a new window.
  ChannelMap again = openArgs("w");
  again.insert_or_assign(QStringLiteral("frame"), ChannelValue("junk"));
  EXPECT_EQ(h.call("openWindow", again).kind, MethodReply::Kind::success);

  EXPECT_EQ(h.call("closeWindow", ChannelMap{{"windowId", "w"}}).kind, MethodReply::Kind::success);
  QTest::qWait(50);
  // Two events in all: the load error and this close. The second openWindow and the calls before
  // it therefore sent none, and in particular did not try the browser again.
  ASSERT_EQ(h.events.size(), 2u);
  EXPECT_EQ(h.events[1].name, "onWindowClosed");
  EXPECT_EQ(h.events[1].args.debugText(), "{windowId:\"w\"}");
  // A closed id is forgotten, so closing it twice is an error like any unknown window.
  EXPECT_EQ(h.call("closeWindow", ChannelMap{{"windowId", "w"}}).code, "not_found");

  // The id opens again, and fails the same way.
  EXPECT_EQ(h.call("openWindow", openArgs("w")).kind, MethodReply::Kind::success);
  ASSERT_TRUE(QTest::qWaitFor([&] { return h.events.size() == 3; }, 10000));
  EXPECT_EQ(h.events[2].name, "onLoadError");
}

// The engine's contexts share with Qt's global share context: the main window's own context once it draws, and a
// context of the program's own only when the engine starts before any window drew. It needs OpenGL, which the
// offscreen platform lacks: the case runs again in a child of this program on a private X display.
TEST(BrowserShareContext, IsTheWindowsContextOnceItDrawsAndTheProgramsOwnWithoutIt) {
  using namespace korvella::host::mini_program;
  using korvella::platform::ensureBrowserShareContext;
  KORVELLA_ON_PRIVATE_DISPLAY("BrowserShareContext.IsTheWindowsContextOnceItDrawsAndTheProgramsOwnWithoutIt");
  // The rest depends on starting with no global share context; one left by earlier code would make
  // the later checks pass or fail for the wrong reason.
  ASSERT_EQ(QOpenGLContext::globalShareContext(), nullptr);
  prepareOnDemandBrowser();
  allowBrowserContexts();
  {
    QQuickWindow window;
    // Called before the window is shown, so before its scene graph has a context to share.
    shareWindowContextWithBrowser(&window);
    window.resize(64, 64);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Being exposed does not mean that a frame was drawn, so the share context is waited for
    // separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QOpenGLContext::globalShareContext() != nullptr; }, 10000));
    // The resource comes back as an untyped pointer and is an OpenGL context only when the scene
    // graph draws with OpenGL; the null check stops the test otherwise.
    auto* own = static_cast<QOpenGLContext*>(
        window.rendererInterface()->getResource(&window, QSGRendererInterface::OpenGLContextResource));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(QOpenGLContext::globalShareContext(), own);
    // With the window's context already in place this must change nothing.
    ensureBrowserShareContext();
    EXPECT_EQ(QOpenGLContext::globalShareContext(), own);
    // As the engine makes its contexts.
    QOpenGLContext later;
    later.setShareContext(QOpenGLContext::globalShareContext());
    ASSERT_TRUE(later.create());
    EXPECT_TRUE(QOpenGLContext::areSharing(&later, own));
  }
  // The window's context went with it: no later context may share with it.
  EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
  // No window is left to lend a context, so one of the program's own has to be made now.
  ensureBrowserShareContext();
  QOpenGLContext* made = QOpenGLContext::globalShareContext();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isValid());
  // A second call must keep the context made by the first, as contexts may already share with it.
  ensureBrowserShareContext();
  EXPECT_EQ(QOpenGLContext::globalShareContext(), made);
}
