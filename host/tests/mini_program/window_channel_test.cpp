// The argument checks of the mini-program window channel; no browser is started.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <optional>

#include "engine/src/method_channel.h"
#include "host/src/mini_program/mini_program_channels.h"

using namespace korvella::engine;
using korvella::host::mini_program::MiniProgramChannels;

namespace {

// Both host channels and the app end on one Messenger. `channels` takes pointers to the two host
// channels, so it must stay declared after them: it is then built later and destroyed earlier.
struct ValidationHarness {
  Messenger messenger;
  MethodChannel restyle{&messenger, QStringLiteral("korvella/desktop_mini_program_window"), Messenger::Side::host};
  MethodChannel native{&messenger, QStringLiteral("korvella/desktop_mini_program_native_window"),
                       Messenger::Side::host};
  MethodChannel app{&messenger, QStringLiteral("korvella/desktop_mini_program_native_window"), Messenger::Side::app};
  MiniProgramChannels channels{&restyle, &native};
  // Counts calls from the host to the app. A refused request must not cause one.
  int events = 0;

  ValidationHarness() {
    app.setMethodCallHandler([this](const MethodCall&, std::unique_ptr<MethodResult> result) {
      ++events;
      result->success();
    });
  }

  // Runs the event loop until the reply arrives. A timeout marks the test failed and gives a
  // default reply, which then fails the comparisons of that row too.
  MethodReply call(const QString& method, ChannelValue args) {
    std::optional<MethodReply> reply;
    app.invokeMethod(method, std::move(args), [&](const MethodReply& r) { reply = r; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 10000));
    return reply.value_or(MethodReply{});
  }
};

// A complete set of options from which each openWindow row with a map breaks one thing. It is not
// sent unchanged, which would open a real window.
ChannelMap validOpen() {
  return {{"windowId", "w"},
          {"url", "http://127.0.0.1:9/"},
          {"coreSource", ""},
          {"hostChromeSource", ""},
          {"frame", ChannelMap{{"x", 0.0}, {"y", 0.0}, {"width", 300.0}, {"height", 200.0}}},
          {"minSize", ChannelMap{{"width", 100.0}, {"height", 100.0}}}};
}

// Works on its own copy of the map, so calls can be nested and the base stays intact for the next
// row.
ChannelMap without(ChannelMap map, const char* key) {
  map.erase(QString::fromLatin1(key));
  return map;
}

// insert_or_assign replaces a value that is already there; a plain insert would keep the old one
// and the row would test nothing.
ChannelMap with(ChannelMap map, const char* key, ChannelValue value) {
  map.insert_or_assign(QString::fromLatin1(key), std::move(value));
  return map;
}

}  // namespace

TEST(MiniProgramWindowChannel, ArgumentErrors) {
  ValidationHarness harness;
  const auto options = [] { return QStringLiteral("Invalid mini-program window options."); };
  const auto frameValues = QStringLiteral("Invalid frame values.");
  // Matches the frame in validOpen, so that a row can damage one number inside the nested map.
  const ChannelMap frame{{"x", 0.0}, {"y", 0.0}, {"width", 300.0}, {"height", 200.0}};
  struct Case {
    const char* method;
    ChannelValue args;
    const char* code;
    QString message;
  };
  // The rows follow the order of the checks. Arguments must be a map. For openWindow the required
  // keys come next, then frame and minSize as maps, then the numbers in them: NaN is refused, and
  // so is 3e9, which is above the int32 limit of 2147483647. Other methods need a string windowId
  // and then an open window. The method name is judged last, so noSuchMethod gets three different
  // errors here, and evaluateJavaScript without a source reports not_found.
  const std::vector<Case> cases = {
      {"openWindow", ChannelValue("w"), "invalid_argument", "Expected arguments."},
      {"openWindow", ChannelValue(), "invalid_argument", "Expected arguments."},
      {"closeWindow", ChannelList{}, "invalid_argument", "Expected arguments."},
      {"noSuchMethod", int32_t(1), "invalid_argument", "Expected arguments."},
      {"openWindow", without(validOpen(), "windowId"), "invalid_argument", options()},
      {"openWindow", without(validOpen(), "url"), "invalid_argument", options()},
      {"openWindow", with(validOpen(), "url", int32_t(1)), "invalid_argument", options()},
      {"openWindow", without(validOpen(), "coreSource"), "invalid_argument", options()},
      {"openWindow", without(validOpen(), "hostChromeSource"), "invalid_argument", options()},
      {"openWindow", without(validOpen(), "frame"), "invalid_argument", options()},
      {"openWindow", without(validOpen(), "minSize"), "invalid_argument", options()},
      {"openWindow", with(validOpen(), "frame", "0,0,300,200"), "invalid_argument", "Invalid frame or minSize."},
      {"openWindow", with(validOpen(), "minSize", ChannelList{}), "invalid_argument", "Invalid frame or minSize."},
      {"openWindow", with(validOpen(), "frame", without(frame, "height")), "invalid_argument", frameValues},
      {"openWindow", with(validOpen(), "frame", with(frame, "x", "1")), "invalid_argument", frameValues},
      {"openWindow", with(validOpen(), "minSize", ChannelMap{{"width", 1.0}}), "invalid_argument", frameValues},
      {"openWindow", with(validOpen(), "frame", with(frame, "width", std::numeric_limits<double>::quiet_NaN())),
       "invalid_argument", frameValues},
      {"openWindow", with(validOpen(), "frame", with(frame, "x", 3e9)), "invalid_argument", frameValues},
      {"closeWindow", ChannelMap{}, "invalid_argument", "Expected windowId."},
      {"evaluateJavaScript", ChannelMap{{"windowId", int32_t(3)}, {"source", "1"}}, "invalid_argument",
       "Expected windowId."},
      {"noSuchMethod", ChannelMap{}, "invalid_argument", "Expected windowId."},
      {"activateWindow", ChannelMap{{"windowId", "never"}}, "not_found", "Mini-program window not found."},
      {"closeWindow", ChannelMap{{"windowId", "never"}}, "not_found", "Mini-program window not found."},
      {"minimizeWindow", ChannelMap{{"windowId", "never"}}, "not_found", "Mini-program window not found."},
      {"evaluateJavaScript", ChannelMap{{"windowId", "never"}}, "not_found", "Mini-program window not found."},
      {"canGoBack", ChannelMap{{"windowId", "never"}}, "not_found", "Mini-program window not found."},
      {"goBack", ChannelMap{{"windowId", "never"}}, "not_found", "Mini-program window not found."},
      {"noSuchMethod", ChannelMap{{"windowId", "never"}}, "not_found", "Mini-program window not found."},
  };
  for (const Case& c : cases) {
    const MethodReply reply = harness.call(QString::fromLatin1(c.method), c.args);
    // These checks do not stop the loop, so the method and arguments are printed to show which row
    // failed.
    EXPECT_EQ(reply.kind, MethodReply::Kind::error) << c.method << " " << c.args.debugText().toStdString();
    EXPECT_EQ(reply.code, QString::fromLatin1(c.code)) << c.method << " " << c.args.debugText().toStdString();
    EXPECT_EQ(reply.message, c.message) << c.method << " " << c.args.debugText().toStdString();
  }
  // Looked at once after the last row, so it covers every refused request together, the failed
  // opens included.
  EXPECT_EQ(harness.events, 0);
}
