/*
 * Restyles browser windows through the real channel pair, with no browser engine. App-side and
 * host-side channels share one Messenger, so a call made on the app end reaches
 * MiniProgramChannels and its reply comes back while the test runs the event loop. The windows are
 * plain, unshown QWindow objects whose name and title decide which of them are touched.
 */
#include <gtest/gtest.h>

#include <QtGui/QWindow>
#include <QtTest/QTest>

#include <optional>

#include "engine/src/method_channel.h"
#include "host/src/mini_program/browser_restyling.h"
#include "host/src/mini_program/mini_program_channels.h"

using namespace korvella::engine;

namespace {

std::unique_ptr<QWindow> browserWindow(const QString& name, const QString& title) {
  auto window = std::make_unique<QWindow>();
  window->setObjectName(name);
  window->setTitle(title);
  return window;
}

}  // namespace

TEST(BrowserRestyling, RestylesMarkedBrowserWindowsOnce) {
  Messenger messenger;
  MethodChannel restyle{&messenger, QStringLiteral("korvella/desktop_mini_program_window"), Messenger::Side::host};
  MethodChannel native{&messenger, QStringLiteral("korvella/desktop_mini_program_native_window"),
                       Messenger::Side::host};
  MethodChannel app{&messenger, QStringLiteral("korvella/desktop_mini_program_window"), Messenger::Side::app};
  korvella::host::mini_program::MiniProgramChannels channels(&restyle, &native);

  auto first = browserWindow("InAppBrowser", "mp-marker");
  auto second = browserWindow("InAppBrowser", "mp-marker");
  auto otherClass = browserWindow("SomethingElse", "mp-marker");
  auto otherTitle = browserWindow("InAppBrowser", "mp-marker-2");

  // Turns the asynchronous call into a blocking one. On a timeout the test is marked failed and a
  // default reply is returned, so the optional is not read while empty.
  const auto call = [&](ChannelValue args) {
    std::optional<MethodReply> reply;
    app.invokeMethod("setMiniProgramWindowsBorderless", std::move(args), [&](const MethodReply& r) { reply = r; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 10000));
    return reply.value_or(MethodReply{});
  };
  MethodReply reply = call("mp-marker");
  ASSERT_EQ(reply.kind, MethodReply::Kind::success);
  // Two windows match on both name and title. "mp-marker-2" merely begins with the marker and is
  // left alone, so titles are compared whole.
  EXPECT_EQ(reply.value, ChannelValue(int32_t(2)));
  EXPECT_TRUE(first->flags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(second->title().isEmpty());
  EXPECT_FALSE(otherClass->flags() & Qt::FramelessWindowHint);
  EXPECT_EQ(otherClass->title(), "mp-marker");
  EXPECT_EQ(otherTitle->title(), "mp-marker-2");

  // The first call emptied the matched titles, so the same marker now finds nothing.
  EXPECT_EQ(call("mp-marker").value, ChannelValue(int32_t(0)));

  // The marker has to be the bare argument; a map holding it is refused.
  reply = call(ChannelMap{{"marker", "mp-marker"}});
  EXPECT_EQ(reply.kind, MethodReply::Kind::error);
  EXPECT_EQ(reply.code, "invalid_argument");
  EXPECT_EQ(reply.message, "Expected a mini-program window marker.");

  std::optional<MethodReply> other;
  app.invokeMethod("somethingElse", "x", [&](const MethodReply& r) { other = r; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return other.has_value(); }, 10000));
  EXPECT_EQ(other->kind, MethodReply::Kind::notImplemented);
}
