// The bridge's capability check and the scripts the host builds for the page.
#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include "quill_editor/bridge/bootstrap_scripts.h"
#include "quill_editor/bridge/bridge_capability.h"
#include "quill_editor/controller/rich_text_transport.h"
#include "quill_editor/host/web_view_failure.h"

namespace korvella::quill {
namespace {

// Base64url without padding carries 6 bits per character, so 32 bytes take 43 characters and 16
// bytes take 22. Two capabilities made in a row must differ in both values.
TEST(BridgeCapability, TokenAndNonceAreFreshBase64Url) {
  const auto a = BridgeCapability::create();
  const auto b = BridgeCapability::create();
  // The anchors make the whole text match, so a single "+", "/" or "=" from ordinary base64 fails
  // the test.
  const QRegularExpression alphabet(QStringLiteral("^[A-Za-z0-9_-]+$"));
  EXPECT_EQ(a.token.size(), 43u);
  EXPECT_EQ(a.nonce.size(), 22u);
  EXPECT_TRUE(alphabet.match(QString::fromStdString(a.token)).hasMatch()) << a.token;
  EXPECT_TRUE(alphabet.match(QString::fromStdString(a.nonce)).hasMatch()) << a.nonce;
  EXPECT_NE(a.token, b.token);
  EXPECT_NE(a.nonce, b.nonce);
}

// A payload comes back only when the envelope is an object whose version is the number 1, whose
// token matches exactly and whose payload is a string. Everything else, broken JSON included,
// gives nullopt and no exception.
TEST(BridgeCapability, EnvelopeCheck) {
  const BridgeCapability cap{"T0k", "n"};
  struct Row {
    const char* raw;
    std::optional<std::string> payload;
  };
  // The first row's payload is itself JSON inside a string: one level of escaping is removed and
  // the inner text is left unparsed. 1.0 counts as version 1 while "1" does not, unknown keys are
  // ignored, and "t0k" fails because case matters.
  const Row rows[] = {
      {R"({"v":1,"t":"T0k","p":"{\"kind\":\"event\"}"})", R"({"kind":"event"})"},
      {R"({"v":1.0,"t":"T0k","p":"x","extra":true})", "x"},
      {R"({"v":"1","t":"T0k","p":"x"})", std::nullopt},
      {R"({"v":2,"t":"T0k","p":"x"})", std::nullopt},
      {R"({"t":"T0k","p":"x"})", std::nullopt},
      {R"({"v":1,"t":"old","p":"x"})", std::nullopt},
      {R"({"v":1,"t":"t0k","p":"x"})", std::nullopt},
      {R"({"v":1,"p":"x"})", std::nullopt},
      {R"({"v":1,"t":"T0k","p":{"kind":"event"}})", std::nullopt},
      {R"({"v":1,"t":"T0k"})", std::nullopt},
      {R"([1,"T0k","x"])", std::nullopt},
      {R"(not json)", std::nullopt},
      {R"("text")", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(cap.decodeAndValidate(row.raw), row.payload) << row.raw;
}

// Both coroutines finish at once without doing anything; the transport needs a host to be
// constructed, but the test below only feeds it inbound messages.
class NullHost final : public RichTextWebViewHost {
 public:
  QCoro::Task<> deliverProtocol(std::string) override { co_return; }
  QCoro::Task<> wakeEditingSession(bool) override { co_return; }
};

TEST(HostedTransport, TakesOnlyThisLoadsEnvelopesAndDropsOversized) {
  NullHost host;
  // Each transport gets its own capability, so an envelope built with this one's token is well
  // formed yet foreign to the other.
  HostedRichTextTransport older(host, BridgeCapability::create());
  HostedRichTextTransport transport(host, BridgeCapability::create());
  std::vector<std::string> inbound;
  int closed = 0;
  auto sub = transport.inbound().listen([&](const std::string& t) { inbound.push_back(t); }, {}, [&] { ++closed; });
  // The payload is pasted in unescaped, so callers may pass only text without quotes, backslashes
  // or control characters.
  const auto envelope = [](const BridgeCapability& c, const std::string& p) {
    return R"({"v":1,"t":")" + c.token + R"(","p":")" + p + R"("})";
  };
  transport.handleRawBridgeMessage(envelope(older.capability(), "stale"));
  transport.handleRawBridgeMessage(envelope(transport.capability(), "fresh"));
  // The payload alone already has kMaxBridgeEnvelopeBytes characters, so the wrapper pushes the
  // envelope over the limit. The token is the right one, which leaves size as the only reason to
  // drop it.
  std::string huge = envelope(transport.capability(), std::string(kMaxBridgeEnvelopeBytes, 'a'));
  transport.handleRawBridgeMessage(huge);
  // Disposing twice must report the close once, and the late message after it carries a valid
  // token, so only the disposed state can stop it.
  transport.dispose();
  transport.dispose();
  transport.handleRawBridgeMessage(envelope(transport.capability(), "late"));
  // No event loop runs in this test, so "fresh" must have been delivered by the time the calls
  // above returned.
  EXPECT_EQ(inbound, std::vector<std::string>{"fresh"});
  EXPECT_EQ(closed, 1);
}

// The colour is read as 0xAARRGGBB: 0x800a0b0c loses its 80 and keeps the leading zeros of the
// other bytes, giving "#0a0b0c".
TEST(BridgeScripts, ColourDropsAlpha) {
  EXPECT_EQ(richTextColorToCss(0x800a0b0cu), QStringLiteral("#0a0b0c"));
  EXPECT_EQ(richTextColorToCss(0xffffffffu), QStringLiteral("#ffffff"));
  EXPECT_EQ(richTextColorToCss(0xff000000u), QStringLiteral("#000000"));
}

TEST(BridgeScripts, EmojiDefinitionsSkipEmptyIds) {
  // An empty list still assigns an array, so the page finds a defined value.
  EXPECT_EQ(buildEmojiDefinitionsBootstrapJs({}), QStringLiteral("window.__QV_RICHTEXT_EMOJI_DEFINITIONS__=[];"));
  const std::vector<RichTextEmojiDefinition> defs{{QStringLiteral("smile"), QStringLiteral("assets/images/emoji/smile.png")},
                                                  {QString(), QStringLiteral("assets/images/emoji/.png")},
                                                  {QStringLiteral("heart"), QStringLiteral("assets/images/emoji/heart.png")}};
  EXPECT_EQ(buildEmojiDefinitionsBootstrapJs(defs),
            QStringLiteral(R"(window.__QV_RICHTEXT_EMOJI_DEFINITIONS__=[{"id":"smile","src":"images/emoji/smile.png"},)"
                           R"({"id":"heart","src":"images/emoji/heart.png"}];)"));
  // The keys keep the "assets/" prefix that the page's src values lose, while both leave out the
  // entry without an id and keep the order of the rest.
  EXPECT_EQ(emojiAssetKeys(defs),
            (QStringList{QStringLiteral("assets/images/emoji/smile.png"), QStringLiteral("assets/images/emoji/heart.png")}));
}

TEST(BridgeScripts, DeliverAndWake) {
  // The && makes the call a no-op while the page has not defined the function yet.
  EXPECT_EQ(buildWakeEditingSessionJs(true),
            QStringLiteral("window.__QV_RICHTEXT_WAKE_EDITING_SESSION__ && "
                           "window.__QV_RICHTEXT_WAKE_EDITING_SESSION__(true);"));
  const QString deliver = buildDeliverProtocolJs(QStringLiteral(R"({"a":"</script>"})"));
  EXPECT_TRUE(deliver.contains(QStringLiteral(R"(window.__QV_RICHTEXT_DELIVER__("{\"a\":\"\u003c/script>\"}"))")))
      << deliver.toStdString();
  EXPECT_TRUE(deliver.contains(QStringLiteral("QV_RICHTEXT_DELIVER_MISSING: host transport is not mounted. Wait for "
                                              "ready / ensure CREATE_TRANSPORT ran before commands.")));
}

// Each text contains what looks like a marker for the other one. Replacing such markers one after
// the other, in either order, would rewrite text already inserted, so both must come out
// unchanged.
TEST(BridgeScripts, BootstrapWritesCallerTextsAsLiteralsOnly) {
  RichTextBootstrapOptions o;
  o.token = QStringLiteral("tok");
  o.placeholder = QStringLiteral("say \"@TITLEPH@\" </script>");
  o.titlePlaceholder = QStringLiteral("@PLACEHOLDER@");
  o.visibleInsertActions = {QStringLiteral("emoji"), QStringLiteral("image")};
  o.shellColor = 0xff121314u;
  o.darkTheme = true;
  const QString js = buildRichTextTransportBootstrapJs(o);
  EXPECT_TRUE(js.startsWith(QLatin1String(kBootstrapScriptPrefix)));
  EXPECT_TRUE(js.contains(QStringLiteral(R"(placeholder: "say \"@TITLEPH@\" \u003c/script>", showTitleInput: true)")))
      << js.toStdString();
  EXPECT_TRUE(js.contains(QStringLiteral(R"(titlePlaceholder: "@PLACEHOLDER@", shellBackgroundColor: "#121314")")));
  EXPECT_TRUE(js.contains(QStringLiteral(R"(visibleInsertActions: ["emoji","image"])")));
  EXPECT_TRUE(js.contains(QStringLiteral(R"(theme: "dark")")));
  EXPECT_TRUE(js.contains(QStringLiteral(R"(var token = "tok";)")));
  EXPECT_TRUE(js.contains(QStringLiteral("QvRichTextBridge.postMessage(envelope)")));
  // The shell colour 0xff121314 has to reach the script twice, as an option value and inside this
  // style rule.
  EXPECT_TRUE(js.contains(QStringLiteral(".ql-editor{background:#121314!important}")));
  // A missing placeholder becomes the bare word null, not a quoted or empty string.
  o.placeholder.reset();
  o.channelKind = RichTextBridgeChannelKind::browserHandler;
  const QString handler = buildRichTextTransportBootstrapJs(o);
  EXPECT_TRUE(handler.contains(QStringLiteral("placeholder: null")));
  EXPECT_TRUE(handler.contains(QStringLiteral("QvRichTextBridge handler is not available.")));
}

}  // namespace
}  // namespace korvella::quill

namespace korvella::quill {
namespace {

TEST(HostNavigation, StaysOnTheEditorOrigin) {
  const QUrl origin(QStringLiteral("http://127.0.0.1:4100"));
  struct Row {
    bool mainFrame;
    const char* origin;
    const char* url;
    NavigationVerdict verdict;
  };
  const Row rows[] = {
      {true, "http://127.0.0.1:4100", "http://127.0.0.1:4100/index.html?x#y", NavigationVerdict::allow},
      {true, "http://127.0.0.1:4100", "http://127.0.0.1:4101/index.html", NavigationVerdict::cancelAndHandOff},
      {true, "http://127.0.0.1:4100", "https://127.0.0.1:4100/", NavigationVerdict::cancelAndHandOff},
      {true, "http://127.0.0.1:4100", "http://localhost:4100/", NavigationVerdict::cancelAndHandOff},
      {true, "http://example.com", "http://example.com:80/a", NavigationVerdict::allow},
      {false, "http://127.0.0.1:4100", "https://video.example/embed", NavigationVerdict::allow},
      {true, "", "http://127.0.0.1:4100/index.html", NavigationVerdict::cancel},
      {true, "http://127.0.0.1:4100", "", NavigationVerdict::cancel},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(decideNavigation(row.mainFrame, QUrl(QString::fromLatin1(row.origin)), QUrl(QString::fromLatin1(row.url))),
              row.verdict)
        << row.url;
  }
}

TEST(HostFailures, TextForms) {
  using namespace std::chrono_literals;
  // Durations print as hours, minutes, seconds and six decimals, so 10s reads 0:00:10.000000;
  // toString() also puts the stage name before the message.
  EXPECT_EQ(surfaceReadyTimeoutFailure(10s).toString(),
            QStringLiteral("RichTextWebViewFailure(hostSurfaceReadyTimeout: Host surface was not ready within "
                           "0:00:10.000000.)"));
  EXPECT_EQ(protocolReadyTimeoutFailure(15s).message,
            QStringLiteral("Protocol ready event not received within 0:00:15.000000."));
  // The exception's what() text becomes the failure message, next to the stage given by the
  // caller.
  const auto failure = failureFromError(RichTextWebViewFailureStage::localServer,
                                        std::make_exception_ptr(std::runtime_error("port in use")));
  // The std::string on the right makes this compare characters, not two pointers.
  EXPECT_EQ(RichTextWebViewHostCreationException(failure).what(),
            std::string("RichTextWebViewHostCreationException(RichTextWebViewFailure(localServer: port in use))"));
}

}  // namespace
}  // namespace korvella::quill
