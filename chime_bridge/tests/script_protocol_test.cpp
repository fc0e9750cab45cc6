// The desktop script protocol: bridge methods as page expressions, the page's answers as responses, and the
// invoker's steps around them (runtime start, missing mappings, the share overlay, its log lines).
#include <gtest/gtest.h>

#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/src/platform/js_runtime_adapter.h"
#include "chime_bridge/tests/chime_test_support.h"

using namespace korvella::chime;

// These tests need no browser. Tables check the two ends of the protocol, the expression built for
// a method and the decoding of an answer. The invoker then runs over a fake evaluator that records
// its scripts and returns what the test has set, so the order of runtime start, overlay,
// evaluation and logging can be read back. The last test calls a coordinator that was never given
// a page.
TEST(JsRuntimeAdapter, BuildsOneExpressionPerBridgeMethod) {
  struct Row {
    std::string method;
    Json arguments;
    // Empty means that the method has no mapping. That is a normal outcome, unlike unusable
    // arguments, which throw.
    std::optional<std::string> expression;
  };
  // The argument rules are in the rows. The tile methods take a bare number or an object with
  // tileId, so 7 and {"tileId":7} both give stopFramePump(7). A missing fps becomes 24, and a null
  // lifetimeMs becomes undefined. Arguments of sendMessage that are not an object fall back to the
  // topic "chat" and an empty text. Texts are written as escaped literals, so quotes inside a
  // message cannot end the literal early.
  const std::vector<Row> rows{
      {"manageAudioPermissions", nullptr, "window.chimeApp.requestAudioPermissions()"},
      {"manageVideoPermissions", nullptr, "window.chimeApp.requestVideoPermissions()"},
      {"join", Json{{"MeetingId", "m1"}, {"SessionId", 7}},
       R"(window.chimeApp.joinMeeting({"MeetingId":"m1","SessionId":7}))"},
      {"stop", nullptr, "window.chimeApp.leaveMeeting()"},
      {"leave", nullptr, "window.chimeApp.leaveMeeting()"},
      {"mute", nullptr, "window.chimeApp.setMute(true)"},
      {"unmute", nullptr, "window.chimeApp.setMute(false)"},
      {"startLocalVideo", nullptr, "window.chimeApp.setLocalVideo(true)"},
      {"stopLocalVideo", nullptr, "window.chimeApp.setLocalVideo(false)"},
      {"switchCamera", nullptr, "window.chimeApp.switchCamera()"},
      {"startContentShare", nullptr, "window.chimeApp.startContentShare(null)"},
      {"changeContentShare", Json{{"id", 2}}, R"(window.chimeApp.changeContentShare({"id":2}))"},
      {"stopContentShare", Json{{"stopReason", "user"}}, "window.chimeApp.stopContentShare()"},
      {"initialAudioSelection", nullptr, "window.chimeApp.initialAudioSelection()"},
      {"listAudioDevices", nullptr, "window.chimeApp.listAudioDevices()"},
      {"updateAudioDevice", "3", R"(window.chimeApp.updateAudioDevice("3"))"},
      {"sendMessage", Json{{"topic", "chat"}, {"message", R"({"a":"b"})"}, {"lifetimeMs", nullptr}},
       R"(window.chimeApp.sendMessage("chat", "{\"a\":\"b\"}", undefined))"},
      {"sendMessage", Json{{"topic", "kick"}, {"message", "x"}, {"lifetimeMs", 5000}},
       R"(window.chimeApp.sendMessage("kick", "x", 5000))"},
      {"sendMessage", "not an object", R"(window.chimeApp.sendMessage("chat", "", undefined))"},
      {"pauseRemoteVideoTile", 4, "window.chimeApp.pauseRemoteVideoTile(4)"},
      {"resumeRemoteVideoTile", Json{{"tileId", 4}}, "window.chimeApp.resumeRemoteVideoTile(4)"},
      {"stopFramePump", 7, "window.chimeApp.stopFramePump(7)"},
      {"stopFramePump", Json{{"tileId", 7}}, "window.chimeApp.stopFramePump(7)"},
      {"startFramePump", Json{{"tileId", 3}, {"port", 51000}}, "window.chimeApp.startFramePump(3, 51000, 24)"},
      {"startFramePump", Json{{"tileId", 3}, {"port", 51000}, {"fps", 15}},
       "window.chimeApp.startFramePump(3, 51000, 15)"},
      {"toggleSound", true, std::nullopt},
      {"somethingElse", nullptr, std::nullopt},
  };
  for (const auto& row : rows)
    EXPECT_EQ(JsRuntimeAdapter::buildCall(row.method, row.arguments), row.expression) << row.method;
  // Both methods are known, but their arguments cannot be used: "seven" is neither a number nor an
  // object, and the port, unlike fps, has no default.
  EXPECT_THROW(JsRuntimeAdapter::buildCall("stopFramePump", "seven"), std::invalid_argument);
  EXPECT_THROW(JsRuntimeAdapter::buildCall("startFramePump", Json{{"tileId", 3}}), std::invalid_argument);
}

TEST(JsRuntimeAdapter, TheConsoleTextIsAnEscapedLiteral) {
  // The first argument is the code to run and the second is the text shown on the console. The
  // second needs escaping because it stands inside a string literal, where a bare quote or line
  // break would make the whole script a syntax error.
  const std::string wrapped = JsRuntimeAdapter::wrapAsyncIife("f(\"a\")", "f(\"a\")\n");
  // In this raw string the \n is a backslash and a letter, which is how the line break has to
  // appear in the script.
  EXPECT_NE(wrapped.find(R"("[wrapAsyncIife] Calling: " + "f(\"a\")\n")"), std::string::npos);
  EXPECT_NE(wrapped.find("await (f(\"a\"))"), std::string::npos);
}

TEST(ParseDesktopResult, DecodesEveryKindOfAnswer) {
  struct Row {
    const char* what;
    Json value;
    bool result;
    Json arguments;
    std::optional<std::string> error;
  };
  // An object's result counts as true only when it is the boolean true, so the text "true" there
  // gives false. Other values succeed and become the arguments. A text is tried as JSON first, so
  // "true" turns into a boolean and an object's text is read as an answer object, while "hello
  // there" stays as it is. An error that is not a text is written out as one, 7 as "7". Markers
  // count only in the right order; reversed, they leave the whole text as the arguments.
  const std::vector<Row> rows{
      {"nothing", nullptr, true, nullptr, std::nullopt},
      {"answer object", Json{{"result", true}, {"arguments", {1, 2}}, {"error", nullptr}}, true, {1, 2}, std::nullopt},
      {"failed object", Json{{"result", false}, {"error", "denied"}}, false, nullptr, "denied"},
      {"result as text", Json{{"result", "true"}}, false, nullptr, std::nullopt},
      {"error not a text", Json{{"result", false}, {"error", 7}}, false, nullptr, "7"},
      {"marked JSON", R"(noise __JSON_START__{"result": false, "error": "x"}__JSON_END__ tail)", false, nullptr, "x"},
      {"text true", "true", true, true, std::nullopt},
      {"boolean true", true, true, true, std::nullopt},
      {"number", 42, true, 42, std::nullopt},
      {"not JSON", "hello there", true, "hello there", std::nullopt},
      {"markers reversed", "__JSON_END__ {} __JSON_START__", true, "__JSON_END__ {} __JSON_START__", std::nullopt},
      {"object text", R"({"result": true, "arguments": "a"})", true, "a", std::nullopt},
  };
  for (const auto& row : rows) {
    const MethodChannelResponse response = ChimePlatformInvoker::parseDesktopResult(row.value);
    EXPECT_EQ(response.result, row.result) << row.what;
    EXPECT_EQ(response.arguments, row.arguments) << row.what;
    EXPECT_EQ(response.error, row.error) << row.what;
  }
}

// The second parameter turns on the strict reading. Null, true and the text "true" succeed in the
// table above but fail here, so a page function that returns nothing cannot grant a permission or
// confirm a join.
TEST(ParseDesktopResult, PermissionsAndJoinNeedAnExplicitAnswerObject) {
  for (const Json& value : {Json(), Json(true), Json("true"), Json(0)})
    EXPECT_FALSE(ChimePlatformInvoker::parseDesktopResult(value, true).result) << value.dump();
  EXPECT_TRUE(ChimePlatformInvoker::parseDesktopResult(Json{{"result", true}}, true).result);
  // An answer object between markers is as explicit as one returned directly.
  EXPECT_TRUE(ChimePlatformInvoker::parseDesktopResult("__JSON_START__{\"result\":true}__JSON_END__", true).result);
  EXPECT_TRUE(JsRuntimeAdapter::needsExplicitAnswer("join"));
  EXPECT_TRUE(JsRuntimeAdapter::needsExplicitAnswer("manageAudioPermissions"));
  EXPECT_TRUE(JsRuntimeAdapter::needsExplicitAnswer("manageVideoPermissions"));
  EXPECT_FALSE(JsRuntimeAdapter::needsExplicitAnswer("mute"));
}

namespace {

// The invoker over an evaluator that records what it is given and answers as told.
struct InvokerFixture {
  // Declared before the invoker, which takes its diagnostics.
  korvella::chime::testing::PrivateLog log;
  std::vector<QString> scripts;
  // Holds the evaluations as well as the overlay's changes, so one list shows their order.
  std::vector<std::string> visibility;
  // Called at each evaluation, so a test can replace it between calls, or let it throw to stand
  // for a page that fails.
  std::function<Json()> answer = [] { return Json{{"result", true}}; };
  ChimePlatformInvoker invoker{[this](QString body) -> QCoro::Task<Json> {
                                 scripts.push_back(body);
                                 visibility.push_back("evaluate");
                                 co_return answer();
                               },
                               log.diagnostics};
  InvokerFixture() {
    // The empty first argument leaves the invoker with no runtime to start; the second records
    // when the overlay is shown or hidden.
    invoker.setRuntime({}, [this](bool visible) { visibility.push_back(visible ? "show" : "hide"); });
  }
  MethodChannelResponse call(const std::string& method, Json arguments = nullptr) {
    return QCoro::waitFor(invoker.invoke(method, std::move(arguments)));
  }
};

}  // namespace

TEST(ChimePlatformInvoker, AMethodWithoutMappingNeverReachesThePage) {
  InvokerFixture f;
  // The failure is made before the evaluator is reached, so no script is recorded, yet the log
  // still has the start line and its arguments.
  const MethodChannelResponse response = f.call("toggleSound", true);
  EXPECT_FALSE(response.result);
  EXPECT_EQ(response.error, "Desktop JS bridge: no mapping for method toggleSound");
  EXPECT_TRUE(f.scripts.empty());
  EXPECT_TRUE(f.log.text().contains("[desktop.invoke] method=toggleSound start args=true\n"));
  EXPECT_TRUE(f.log.text().contains("[desktop.invoke] method=toggleSound missing_js_mapping\n"));
}

TEST(ChimePlatformInvoker, EvaluatesTheWrappedCallAndLogsItsAnswer) {
  InvokerFixture f;
  f.answer = [] { return Json{{"result", true}, {"arguments", "ok"}}; };
  const MethodChannelResponse response = f.call("mute");
  EXPECT_TRUE(response.result);
  EXPECT_EQ(response.arguments, "ok");
  // Stops the test here if nothing was evaluated, since the next lines index the list.
  ASSERT_EQ(f.scripts.size(), 1u);
  EXPECT_TRUE(f.scripts[0].startsWith("return await ((async () => {"));
  EXPECT_TRUE(f.scripts[0].contains("await (window.chimeApp.setMute(true))"));
  EXPECT_TRUE(f.scripts[0].endsWith("})());"));
  // The arguments are logged as JSON, which is why ok stands in quotes.
  EXPECT_TRUE(f.log.text().contains("method=mute completed result=true error=null arguments=\"ok\"\n"));
}

TEST(ChimePlatformInvoker, TheJoinTokenReachesOnlyThePageCall) {
  InvokerFixture f;
  const Json join{{"MeetingId", "m1"}, {"AttendeeId", "a1"}, {"JoinToken", "secret-token"}, {"SessionId", 3}};
  EXPECT_TRUE(f.call("join", join).result);
  ASSERT_EQ(f.scripts.size(), 1u);
  // Once, in the call itself; not in the console text.
  EXPECT_EQ(f.scripts[0].count("secret-token"), 1);
  // The keys keep the order in which the test wrote them; sorted by name, AttendeeId would come
  // first.
  EXPECT_TRUE(f.scripts[0].contains(
      R"(await (window.chimeApp.joinMeeting({"MeetingId":"m1","AttendeeId":"a1","JoinToken":"secret-token","SessionId":3})))"));
  EXPECT_FALSE(f.log.text().contains("secret-token"));
  // The log drops the token alone, and the other join fields stay readable.
  EXPECT_TRUE(f.log.text().contains(R"(method=join start args={"MeetingId":"m1","AttendeeId":"a1","SessionId":3})"));
}

TEST(ChimePlatformInvoker, ARuntimeThatCannotStartAnswersWithItsError) {
  InvokerFixture f;
  f.invoker.setRuntime(
      []() -> QCoro::Task<> {
        // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
        // exception is then kept in the task and comes out where the task is awaited, not at the
        // call itself.
        throw std::runtime_error("no port");
        co_return;
      },
      {});
  const MethodChannelResponse response = f.call("mute");
  EXPECT_FALSE(response.result);
  EXPECT_EQ(response.error, "Failed to initialize desktop engine: no port");
  EXPECT_TRUE(f.scripts.empty());
  EXPECT_TRUE(f.log.text().contains("[desktop.invoke] initDesktopEngine failed error=no port\n"));
}

// One method that succeeds and one whose evaluation throws must both end with "hide", or the page
// would stay on screen after a failed share. stopContentShare does not touch the overlay.
TEST(ChimePlatformInvoker, TheShareCallsShowThePageAndHideItAgainAlsoOnFailure) {
  InvokerFixture f;
  EXPECT_TRUE(f.call("changeContentShare").result);
  EXPECT_EQ(f.visibility, (std::vector<std::string>{"show", "evaluate", "hide"}));
  f.visibility.clear();
  // The return type has to be spelled out, because a body that only throws would be deduced as
  // void and would not fit the function type.
  f.answer = []() -> Json { throw std::runtime_error("page crashed"); };
  const MethodChannelResponse failed = f.call("startContentShare");
  EXPECT_FALSE(failed.result);
  EXPECT_EQ(failed.error, "page crashed");
  EXPECT_EQ(f.visibility, (std::vector<std::string>{"show", "evaluate", "hide"}));
  EXPECT_TRUE(f.log.text().contains("method=startContentShare threw error=page crashed\n"));
  f.visibility.clear();
  f.call("stopContentShare");
  EXPECT_EQ(f.visibility, (std::vector<std::string>{"evaluate"}));
}

TEST(ChimePlatformInvoker, AudioDevicesMustBeAListOfMaps) {
  InvokerFixture f;
  // The innermost braces make one object with type and label, and the pair around them makes it
  // the single element of a list.
  f.answer = [] { return Json{{"result", true}, {"arguments", {{{"type", "0"}, {"label", "Buds"}}}}}; };
  const auto devices = QCoro::waitFor(f.invoker.listAudioDevices());
  ASSERT_TRUE(devices);
  EXPECT_EQ(devices->size(), 1u);
  f.answer = [] { return Json{{"result", true}, {"arguments", {"Buds"}}}; };
  // An element that is a plain text is reported as an exception, not skipped.
  EXPECT_THROW(korvella::chime::testing::waitOrThrow(f.invoker.listAudioDevices()), std::invalid_argument);
  f.answer = [] { return Json{{"result", false}}; };
  // A failed answer gives an empty optional, which callers can tell apart from an empty list.
  EXPECT_FALSE(QCoro::waitFor(f.invoker.listAudioDevices()));
}

TEST(MethodChannelCoordinator, WithoutAPageEveryCallAnswersNotReady) {
  korvella::chime::testing::PrivateLog log;
  MethodChannelCoordinator coordinator(log.diagnostics);
  // The optional holds a response here, so a missing page is reported as a failure with its
  // reason; the permission request below turns the same state into false.
  const auto response = QCoro::waitFor(coordinator.callMethod("mute"));
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->result);
  EXPECT_EQ(response->error, "Desktop Chime WebView controller is not ready");
  EXPECT_FALSE(QCoro::waitFor(coordinator.requestAudioPermissions()));
  EXPECT_TRUE(
      log.text().contains("[bridge.call] method=mute result=false error=Desktop Chime WebView controller is "
                          "not ready arguments=null\n"));
}
