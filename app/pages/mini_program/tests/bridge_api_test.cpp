// The bridge's parsing and the standard API's answers, through the request handling the windows use.
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include "app/mixins/mini_program_mixin.h"
#include "app/pages/mini_program/mini_program_bridge.h"
#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::mini_program {
namespace {

using engine::ChannelMap;
using engine::ChannelValue;

// A request may arrive as JSON text or as a channel map, and both must give the same result.
// Fields of the wrong type drop the whole message instead of being converted.
TEST(MiniProgramBridgeRequest, ParsesBothFormsAndDropsMalformedMessages) {
  const auto fromText = MiniProgramBridgeRequest::fromRaw(
      ChannelValue(R"({"id":"1","method":"getUserId","params":{"a":1},"sdkVersion":"1.0","timestamp":5})"));
  const auto fromMap =
      MiniProgramBridgeRequest::fromRaw(ChannelValue(ChannelMap{{"id", "1"},
                                                                {"method", "getUserId"},
                                                                {"params", ChannelMap{{"a", int32_t(1)}}},
                                                                {"sdkVersion", "1.0"},
                                                                {"timestamp", int64_t(5)}}));
  ASSERT_TRUE(fromText && fromMap);
  EXPECT_EQ(fromText->id, fromMap->id);
  EXPECT_EQ(fromText->method, fromMap->method);
  EXPECT_EQ(fromText->params, fromMap->params);
  EXPECT_EQ(fromText->sdkVersion, "1.0");

  // A missing id is accepted and becomes empty, which the page model takes as "send no reply".
  // Missing params become an empty object, so handlers can look up keys without a null check.
  const auto noId = MiniProgramBridgeRequest::fromRaw(ChannelValue(ChannelMap{{"method", "getUserId"}}));
  ASSERT_TRUE(noId);
  EXPECT_TRUE(noId->id.isEmpty());
  EXPECT_EQ(noId->params, Json::object());

  // The older form maps api to method and callback to id. Its bare data value is wrapped, so 5
  // arrives as {"data": 5}, and the absent SDK version reads as empty.
  const auto legacy = MiniProgramBridgeRequest::fromRaw(
      ChannelValue(ChannelMap{{"api", "getChannelId"}, {"callback", "cb1"}, {"data", int32_t(5)}}));
  ASSERT_TRUE(legacy);
  EXPECT_EQ(legacy->method, "getChannelId");
  EXPECT_EQ(legacy->id, "cb1");
  EXPECT_EQ(legacy->params, (Json{{"data", 5}}));
  EXPECT_EQ(legacy->sdkVersion, "");

  // A timestamp that is not a whole number must not cost the page its request.
  const auto fractionalTime = MiniProgramBridgeRequest::fromRaw(ChannelValue(R"({"method":"x","timestamp":1.5})"));
  EXPECT_TRUE(fractionalTime);

  // The first five are not a map or JSON object at all. The others are maps with a number where
  // text is needed, an empty api name, or no method under either name.
  const std::vector<ChannelValue> dropped = {
      ChannelValue(),
      ChannelValue(int32_t(3)),
      ChannelValue(engine::ChannelList{}),
      ChannelValue("not json"),
      ChannelValue("[1, 2]"),
      ChannelValue(ChannelMap{{"id", int32_t(7)}, {"method", "getUserId"}}),
      ChannelValue(ChannelMap{{"method", "x"}, {"sdkVersion", int32_t(3)}}),
      ChannelValue(ChannelMap{{"api", ""}, {"callback", "c"}}),
      ChannelValue(ChannelMap{{"api", "getUserId"}, {"callback", int32_t(1)}}),
      ChannelValue(ChannelMap{{"params", ChannelMap{}}}),
  };
  for (const auto& raw : dropped) EXPECT_FALSE(MiniProgramBridgeRequest::fromRaw(raw)) << raw.debugText().toStdString();
}

// The id appears twice in the script, as the argument and inside the response, and its quote must
// be escaped in both places or the script would not parse.
TEST(MiniProgramBridge, ReplyScriptAndHostState) {
  EXPECT_EQ(buildMiniProgramReplyScript("a\"b", MiniProgramBridgeResponse::success(nullptr, "a\"b")),
            R"(window.__kvl_resolve && window.__kvl_resolve("a\"b", {"id":"a\"b","success":true,"data":null});)");
  MiniProgramHostState state;
  int changes = 0;
  QObject::connect(&state, &MiniProgramHostState::changed, [&] { ++changes; });
  EXPECT_TRUE(state.setHeaderColor("#00aaff"));
  // Colours are compared by value, not by spelling, so the same colour in capitals returns false
  // for "unchanged".
  EXPECT_FALSE(state.setHeaderColor("#00AAFF"));
  EXPECT_EQ(state.headerColor()->rgba(), 0xFF00AAFFu);
  // The three-digit short form throws instead of being expanded.
  EXPECT_THROW(state.setHeaderColor("#0AF"), std::invalid_argument);
  state.showBackButton();
  state.showBackButton();
  state.hideBackButton();
  // One colour, one show and one hide make 3. The repeated colour, the rejected one and the second
  // show must not notify.
  EXPECT_EQ(changes, 3);
}

// Host calls in the order they were made, with their arguments as received, so a test can also
// prove that a call did not happen.
struct Recorded {
  QStringList calls;
};

// The operations keep a reference to the record, which therefore has to outlive the request. Those
// that only read return fixed values and record nothing.
MiniProgramHostOperations recordingHost(Recorded& r) {
  MiniProgramHostOperations ops;
  ops.getSystemInfo = [] {
    return Json{{"platformBrightness", "dark"},
                {"viewportHeight", 800.0},
                {"viewportStableHeight", 800.0},
                {"isFullscreen", false}};
  };
  ops.getCommunityInfo = [] { return Json::object(); };
  ops.readClipboardText = [] { return std::optional<QString>(); };
  ops.popupSelector = [](Json) -> QCoro::Task<std::optional<QString>> { co_return QString(); };
  ops.startDownload = [&r](QString url) -> QString {
    // Stands for a host that fails while starting a download. It throws before recording, so the
    // matching case expects an INTERNAL_ERROR reply with this text and no calls.
    if (url.contains(QLatin1String("boom"))) throw std::runtime_error("disk full");
    r.calls << "download " + url;
    return QStringLiteral("task_1");
  };
  ops.abortDownload = [&r](QString id) { r.calls << "abort " + id; };
  ops.setHeaderColor = [&r](QString hex) {
    r.calls << "color " + hex;
    return true;
  };
  ops.showBackButton = [&r] { r.calls << "show"; };
  ops.hideBackButton = [&r] { r.calls << "hide"; };
  return ops;
}

// Sends one message through the same handler and standard API the page model uses, and blocks
// until the reply is there.
Json run(const Json& message, Recorded& r, MiniProgramLaunchContext context = {}) {
  auto request = MiniProgramBridgeRequest::fromJson(message);
  EXPECT_TRUE(request) << message.dump();
  // A fatal assertion cannot be used in a function that returns a value, so the failure is
  // recorded above and the function leaves by hand before the empty request is read.
  if (!request) return nullptr;
  return QCoro::waitFor(
      handleMiniProgramRequest(*request, std::move(context), recordingHost(r), &mixins::handleMiniProgramStandardApi));
}

// Each case compares the whole reply and the full list of host calls, so a refused request must
// also leave the host untouched.
TEST(MiniProgramStandardApi, AnswersAndErrors) {
  struct Case {
    Json message;
    Json response;
    QStringList calls;
  };
  // The two builders spell out the reply envelope: a failure carries an error and no data key, a
  // success carries data even when it is null.
  const auto failure = [](const char* code, const char* message) {
    return Json{{"id", "r"}, {"success", false}, {"error", Json{{"code", code}, {"message", message}}}};
  };
  const auto ok = [](Json data) { return Json{{"id", "r"}, {"success", true}, {"data", std::move(data)}}; };
  // Shared by all four refused colour forms: three digits, no leading #, eight digits, and no
  // params at all.
  const char* badColour = "setHeaderColor requires a non-empty color value";
  // The colour may come as "color" or "value" and reaches the host with its letter case unchanged.
  // Method names are case-sensitive, so "backbutton.show" is unknown while "BackButton.show"
  // works. With an empty launch context the user and OAuth queries succeed with empty strings
  // instead of failing, and an unreadable clipboard gives a null inside data.
  const std::vector<Case> cases = {
      {{{"id", "r"}, {"method", "setHeaderColor"}, {"params", {{"color", "#00aaFF"}}}}, ok(nullptr), {"color #00aaFF"}},
      {{{"id", "r"}, {"method", "setHeaderColor"}, {"params", {{"value", "#00AAFF"}}}}, ok(nullptr), {"color #00AAFF"}},
      {{{"id", "r"}, {"method", "setHeaderColor"}, {"params", {{"color", "#0AF"}}}},
       failure("INVALID_HEADER_COLOR", badColour),
       {}},
      {{{"id", "r"}, {"method", "setHeaderColor"}, {"params", {{"color", "00AAFF"}}}},
       failure("INVALID_HEADER_COLOR", badColour),
       {}},
      {{{"id", "r"}, {"method", "setHeaderColor"}, {"params", {{"color", "#00AAFF80"}}}},
       failure("INVALID_HEADER_COLOR", badColour),
       {}},
      {{{"id", "r"}, {"method", "setHeaderColor"}}, failure("INVALID_HEADER_COLOR", badColour), {}},
      {{{"id", "r"}, {"method", "downloadFile"}, {"params", {{"url", "ftp://host/file"}}}},
       failure("INVALID_DOWNLOAD_FILE_OPTIONS", "downloadFile requires a valid url"),
       {}},
      {{{"id", "r"}, {"method", "downloadFile"}},
       failure("INVALID_DOWNLOAD_FILE_OPTIONS", "downloadFile requires a valid url"),
       {}},
      {{{"id", "r"}, {"method", "downloadFile"}, {"params", {{"url", "https://h/a.pdf"}}}},
       ok({{"taskId", "task_1"}}),
       {"download https://h/a.pdf"}},
      {{{"id", "r"}, {"method", "downloadFile"}, {"params", {{"url", "https://h/boom"}}}},
       failure("INTERNAL_ERROR", "disk full"),
       {}},
      {{{"id", "r"}, {"method", "abortDownloadFile"}},
       failure("INVALID_DOWNLOAD_FILE_OPTIONS", "abortDownloadFile requires a non-empty taskId"),
       {}},
      {{{"id", "r"}, {"method", "abortDownloadFile"}, {"params", {{"taskId", "t"}}}}, ok(nullptr), {"abort t"}},
      {{{"id", "r"}, {"method", "saveMediaToAlbum"}, {"params", {{"url", "file:///etc/passwd"}}}},
       failure("INVALID_SAVE_MEDIA_TO_ALBUM_OPTIONS", "saveMediaToAlbum requires a valid url"),
       {}},
      {{{"id", "r"}, {"method", "getLocation"}}, failure("UNKNOWN_METHOD", "Unknown miniapp method: getLocation"), {}},
      {{{"id", "r"}, {"method", "backbutton.show"}},
       failure("UNKNOWN_METHOD", "Unknown miniapp method: backbutton.show"),
       {}},
      {{{"id", "r"}, {"method", "BackButton.show"}}, ok(nullptr), {"show"}},
      {{{"id", "r"}, {"method", "BackButton.hide"}}, ok(nullptr), {"hide"}},
      {{{"id", "r"}, {"method", "readTextFromClipboard"}}, ok({{"data", nullptr}}), {}},
      {{{"id", "r"}, {"method", "popupSelector"}}, ok(""), {}},
      {{{"id", "r"}, {"method", "getUserInfo"}},
       ok({{"userId", ""}, {"nickname", ""}, {"username", ""}, {"avatar", ""}}),
       {}},
      {{{"id", "r"}, {"method", "getCommunityInfo"}}, ok(Json::object()), {}},
      {{{"id", "r"}, {"method", "getUserId"}}, ok(""), {}},
      {{{"id", "r"}, {"method", "getOauthCode"}}, ok(""), {}},
  };
  for (const Case& c : cases) {
    // A fresh record for each case keeps the calls of one from showing up in the next.
    Recorded r;
    EXPECT_EQ(run(c.message, r), c.response) << c.message.dump();
    EXPECT_EQ(r.calls, c.calls) << c.message.dump();
  }
}

// The counterpart of the empty context above: the same queries now answer from the channel, bot
// and user given here.
TEST(MiniProgramStandardApi, LaunchContextAndInit) {
  MiniProgramLaunchContext context;
  context.channelId = "ch";
  context.botId = "42";
  models::UserStruct me;
  me.userId = "7";
  me.nickname = "Mira";
  context.user = me;
  Recorded r;
  // An old-style message gets the new-style reply, with its callback name as the id.
  EXPECT_EQ(run({{"api", "getChannelId"}, {"callback", "cb1"}, {"data", 5}}, r, context),
            (Json{{"id", "cb1"}, {"success", true}, {"data", "ch"}}));
  EXPECT_EQ(run({{"id", "r"}, {"method", "getUserId"}}, r, context)["data"], "7");
  // Fields the user record does not fill are sent as empty strings, so the page finds all four
  // keys.
  EXPECT_EQ(run({{"id", "r"}, {"method", "getUserInfo"}}, r, context)["data"],
            (Json{{"userId", "7"}, {"nickname", "Mira"}, {"username", ""}, {"avatar", ""}}));
  // init merges several sources: the version is echoed from the request, while the colour scheme
  // and viewport height come from the host's system info.
  const Json init = run({{"id", "r"}, {"method", "init"}, {"sdkVersion", "2.1"}}, r, context)["data"];
  EXPECT_EQ(init["sdkVersion"], "2.1");
  EXPECT_EQ(init["platform"], "windows");
  EXPECT_EQ(init["colorScheme"], "dark");
  EXPECT_EQ(init["viewportHeight"], 800.0);
  // The recording host reports no insets, and the page then gets an empty object, not null.
  EXPECT_EQ(init["safeAreaInset"], Json::object());
  // The community was not set, so its key is present with null instead of being left out.
  EXPECT_EQ(init["launchContext"], (Json{{"communityId", nullptr}, {"channelId", "ch"}, {"botId", "42"}}));
}

// The base fixture supplies fx, which scripts the service's answers and logs the requests made.
class MiniProgramOauth : public api::testing::ApiTest {};

TEST_F(MiniProgramOauth, AsksOncePerBotAndSendsNothingWithoutConsentOrANumericId) {
  int asked = 0;
  bool allow = false;
  // Consent answers outlive a single call, so earlier ones are cleared; a remembered answer would
  // make the count of questions wrong.
  mixins::resetMiniProgramOauthConsents();
  // The callback refers to this test's local variables, which is why it has to be removed before
  // the test ends.
  mixins::miniProgramOauthConsent() = [&](QString) -> QCoro::Task<bool> {
    ++asked;
    co_return allow;
  };
  fx.answer("OauthApi.getOauthCode", fake::Answer::ok(Json{{"code", "oc-1"}}));
  // Counts the authorize requests in the log; each comparison adds 1 or 0.
  const auto requests = [this] {
    int n = 0;
    for (const auto& r : fx.log()) n += r.request.path == QLatin1String("/v1/oauth/authorize");
    return n;
  };
  // Neither a non-numeric id nor a missing one gets as far as the question, so the counter stays
  // at 0.
  EXPECT_EQ(QCoro::waitFor(mixins::getMiniProgramOauthCode(QStringLiteral("not-a-number"))), std::nullopt);
  EXPECT_EQ(QCoro::waitFor(mixins::getMiniProgramOauthCode(std::nullopt)), std::nullopt);
  EXPECT_EQ(asked, 0);
  // A refusal is remembered for the bot: two attempts for 11 ask once and send no request.
  EXPECT_EQ(QCoro::waitFor(mixins::getMiniProgramOauthCode(QStringLiteral("11"))), std::nullopt);
  EXPECT_EQ(QCoro::waitFor(mixins::getMiniProgramOauthCode(QStringLiteral("11"))), std::nullopt);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(requests(), 0);
  allow = true;
  // Consent is kept per bot, so 12 is asked about despite the refusal for 11, bringing the total
  // to 2. The code itself is not kept: both calls fetch one, hence two requests.
  EXPECT_EQ(QCoro::waitFor(mixins::getMiniProgramOauthCode(QStringLiteral("12"))), QStringLiteral("oc-1"));
  EXPECT_EQ(QCoro::waitFor(mixins::getMiniProgramOauthCode(QStringLiteral("12"))), QStringLiteral("oc-1"));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(requests(), 2);
  // Not reached through a fatal assertion, as the checks above are all non-fatal and let the test
  // run on to this line.
  mixins::miniProgramOauthConsent() = nullptr;
}

}  // namespace
}  // namespace korvella::mini_program
