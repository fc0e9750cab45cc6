/*
 * Exercises the channels end to end on a real event loop: a call goes from one side to the other,
 * and the test spins the loop until the queued reply arrives. Covered are delivery timing, value
 * kinds, the three outcomes, both directions and a second answer. The double-answer test uses a
 * process-wide hook and counter, so it resets the counter and restores the hook.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>
#include <QtTest/QTest>

#include <optional>

#include "engine/src/method_channel.h"

using namespace korvella::engine;

namespace {

// The hook is a plain function pointer and cannot capture, so the count is a global.
int doubleAnswerCount = 0;
void countProgrammingError(const char*) { ++doubleAnswerCount; }

struct ChannelPair {
  // Declared first, so it is destroyed after both channels, whose destructors may still remove
  // handlers from it.
  Messenger messenger;
  MethodChannel host{&messenger, QStringLiteral("korvella/test"), Messenger::Side::host};
  MethodChannel app{&messenger, QStringLiteral("korvella/test"), Messenger::Side::app};
};

std::optional<MethodReply> invokeAndWait(MethodChannel& channel, const QString& method, ChannelValue args = {}) {
  std::optional<MethodReply> reply;
  channel.invokeMethod(method, std::move(args), [&](const MethodReply& r) { reply = r; });
  EXPECT_FALSE(reply) << "answers must arrive on a later turn";
  EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 10000));
  return reply;
}

}  // namespace

TEST(MethodChannel, CallIsDeliveredLaterAndValuesKeepTheirKinds) {
  ChannelPair pair;
  bool handled = false;
  pair.host.setMethodCallHandler([&](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    handled = true;
    EXPECT_EQ(call.method, "echo");
    result->success(call.arguments);
  });
  // 7 travels as int32 and 7.0 as double to show that equal numbers keep separate kinds.
  // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly. The byte array is given its
  // length of 2 because its first byte is zero.
  const ChannelValue args(ChannelMap{{"i32", int32_t(7)},
                                     {"i64", int64_t(9007199254740993)},
                                     {"d", 7.0},
                                     {"s", "x"},
                                     {"b", QByteArray("\0\1", 2)},
                                     {"l", ChannelList{nullptr, true}}});
  std::optional<MethodReply> reply;
  pair.app.invokeMethod("echo", args, [&](const MethodReply& r) { reply = r; });
  // invokeMethod() only queued the call; the handler runs once the loop spins below.
  EXPECT_FALSE(handled);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 10000));
  EXPECT_EQ(reply->kind, MethodReply::Kind::success);
  EXPECT_EQ(reply->value, args);
  EXPECT_TRUE(reply->value["i32"].is<int32_t>());
  EXPECT_TRUE(reply->value["i64"].is<int64_t>());
  EXPECT_TRUE(reply->value["d"].is<double>());
}

TEST(MethodChannel, UnknownMethodAndMissingHandlerGetNotImplemented) {
  ChannelPair pair;
  pair.host.setMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    if (call.method == "known") return result->success(true);
    result->notImplemented();
  });
  EXPECT_EQ(invokeAndWait(pair.app, "unknown")->kind, MethodReply::Kind::notImplemented);

  // No handler exists under this name, so the answer comes from the MethodResult destructor, not
  // from a handler as in the case above.
  MethodChannel nobody(&pair.messenger, "korvella/nobody", Messenger::Side::app);
  EXPECT_EQ(invokeAndWait(nobody, "known")->kind, MethodReply::Kind::notImplemented);
}

struct CallOutcome {
  std::optional<ChannelValue> value;
  std::optional<PlatformError> error;
  bool notImplemented = false;
};

// Awaits inside a coroutine, as application code does (QCoro's waitFor does not pass exceptions on).
QCoro::Task<CallOutcome> awaitCall(MethodChannel& channel, QString method) {
  CallOutcome outcome;
  // NotImplementedError derives from PlatformError, so its handler has to come first. Copying it
  // into error keeps only the PlatformError part, hence the separate flag.
  try {
    outcome.value = co_await channel.call(method);
  } catch (const NotImplementedError& e) {
    outcome.notImplemented = true;
    outcome.error = e;
  } catch (const PlatformError& e) {
    outcome.error = e;
  }
  co_return outcome;
}

TEST(MethodChannel, AwaitedCallThrowsPlatformErrorWithCodeAndMessage) {
  ChannelPair pair;
  pair.host.setMethodCallHandler([](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    if (call.method == "fail") return result->error("E_BAD", "bad thing", int32_t(3));
    if (call.method == "ok") return result->success(int64_t(5));
    result->notImplemented();
  });
  const auto ok = QCoro::waitFor(awaitCall(pair.app, "ok"));
  EXPECT_EQ(ok.value, ChannelValue(int64_t(5)));

  const auto failed = QCoro::waitFor(awaitCall(pair.app, "fail"));
  ASSERT_TRUE(failed.error);
  EXPECT_FALSE(failed.notImplemented);
  EXPECT_EQ(failed.error->code(), "E_BAD");
  EXPECT_EQ(failed.error->message(), "bad thing");
  // The kind counts in the comparison: an int64 3 would not equal this.
  EXPECT_EQ(failed.error->details(), ChannelValue(int32_t(3)));

  const auto unknown = QCoro::waitFor(awaitCall(pair.app, "other"));
  EXPECT_TRUE(unknown.notImplemented);
  EXPECT_FALSE(unknown.value);
}

TEST(MethodChannel, HostCallsReachTheApplicationSide) {
  ChannelPair pair;
  QString seen;
  pair.app.setMethodCallHandler([&](const MethodCall& call, std::unique_ptr<MethodResult> result) {
    // as() throws on another kind, so this line needs the argument to arrive as a string.
    seen = call.arguments.as<QString>();
    result->success();
  });
  EXPECT_EQ(invokeAndWait(pair.host, "onEvent", "hello")->kind, MethodReply::Kind::success);
  EXPECT_EQ(seen, "hello");
}

TEST(MethodChannel, SecondAnswerIsAProgrammingErrorAndIsNotDelivered) {
  ChannelPair pair;
  doubleAnswerCount = 0;
  const auto previous = setProgrammingErrorHook(&countProgrammingError);
  pair.host.setMethodCallHandler([](const MethodCall&, std::unique_ptr<MethodResult> result) {
    result->success(int32_t(1));
    result->error("late", "second answer");
  });
  int replies = 0;
  std::optional<MethodReply> reply;
  pair.app.invokeMethod("twice", {}, [&](const MethodReply& r) {
    ++replies;
    reply = r;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 10000));
  // Gives a wrongly queued second reply time to arrive before the replies are counted.
  QTest::qWait(20);
  setProgrammingErrorHook(previous);
#ifndef NDEBUG
  // Release builds log the second answer without calling the hook, so the count would stay 0
  // there.
  EXPECT_EQ(doubleAnswerCount, 1);
#endif
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(reply->kind, MethodReply::Kind::success);
}

#ifndef NDEBUG
TEST(MethodChannelDeathTest, SecondAnswerAbortsInDebugBuilds) {
  // This style runs the test binary afresh for the child process instead of only forking, which
  // matters when threads are already running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        MethodResult result([](MethodReply) {});
        result.success();
        result.notImplemented();
      },
      "answered more than once");
}
#endif
