// The event-stream client: the parser's rules as tables, and the client on a real loopback stream of the fake.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "business_layer/src/providers/qr_login/sse_service.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/qr_login.h"

namespace korvella::bl {
namespace {

using api::testing::ApiFixture;

// One parser takes all the chunks, so a partial line, a split character or a CR at the end of one
// read carries over to the next. An event still unfinished after the last chunk is not returned.
std::vector<SseEvent> parseAll(const std::vector<QByteArray>& chunks) {
  SseParser parser;
  std::vector<SseEvent> all;
  for (const auto& chunk : chunks) {
    auto part = parser.feed(chunk);
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

TEST(SseParserTest, CutsEventsAtEveryLineEnding) {
  struct Case {
    const char* label;
    std::vector<QByteArray> chunks;
    std::vector<Json> data;  // null: an event without data
  };
  // In the case of two reads the first CR ends the data line and the LF opening the next read
  // belongs to it; the second CR is then the empty line that ends the event, and the last LF
  // belongs to that one. Joined data lines give "[1,", LF, "2]", which is valid JSON only as a
  // whole.
  const std::vector<Case> cases = {
      {"LF", {"data: {\"a\":1}\n\n"}, {Json{{"a", 1}}}},
      {"CR LF", {"data: {\"a\":1}\r\n\r\n"}, {Json{{"a", 1}}}},
      {"CR", {"data: {\"a\":1}\r\r"}, {Json{{"a", 1}}}},
      {"CR and LF in two reads", {"data: 1\r", "\n\r", "\n"}, {Json(1)}},
      {"two data lines join with LF", {"data: [1,\ndata: 2]\n\n"}, {Json::array({1, 2})}},
      {"comments, retry and unknown fields are ignored",
       {": hello\nretry: 10\nfoo: bar\ndata:  \"x\"  \n\n"},
       {Json("x")}},
      {"several blank lines end one event", {"data: 1\n\n\n\ndata: 2\n\n"}, {Json(1), Json(2)}},
      {"not JSON keeps the event without data", {"data: {oops\n\n"}, {Json()}},
      {"no data", {"id: 7\nevent: ping\n\n"}, {Json()}},
      {"an unfinished event is not delivered", {"data: 1\n"}, {}},
      {"split inside a multi-byte character", {"data: \"\xE4", "\xBD\xA0\"\n\n"}, {Json("\xE4\xBD\xA0")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto events = parseAll(c.chunks);
    // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(events.size(), c.data.size());
    for (size_t i = 0; i < events.size(); ++i) {
      if (c.data[i].is_null())
        EXPECT_FALSE(events[i].data.has_value());
      else
        EXPECT_EQ(events[i].data, c.data[i]);
    }
  }
  // A repeated field keeps its last value, and the blanks around a value are removed: "  b "
  // becomes "b".
  const auto ids = parseAll({"id: 1\nevent: a\nid: 2\nevent:  b \ndata: 0\n\n"});
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0].id, "2");
  EXPECT_EQ(ids[0].event, "b");
}

TEST(SseParserTest, MalformedOrOversizedInputFailsTheStream) {
  // Six bytes over the bound (6 + 65536) and without a line end, so the bound has to hold for a
  // line that is still being collected.
  const QByteArray longLine = "data: " + QByteArray(SseParser::kMaxLineBytes, 'x');
  // Each line has 60007 bytes with its LF, below the line bound, so only the event bound can fail.
  // The loop stops after 18 lines, at 1080126 bytes against 1048576, and no empty line ends the
  // event.
  QByteArray bigEvent;
  while (bigEvent.size() <= SseParser::kMaxEventBytes) bigEvent += "data: " + QByteArray(60000, 'y') + "\n";
  // The first has a lead byte without its continuation byte, the second encodes U+D800 and the
  // third spells a slash in two bytes. Strict decoding rejects them instead of putting in a
  // replacement character.
  const std::vector<std::pair<const char*, QByteArray>> cases = {
      {"invalid UTF-8", "data: \"\xC3\x28\"\n\n"},
      {"an encoded surrogate", "data: \"\xED\xA0\x80\"\n\n"},
      {"overlong encoding", "data: \"\xC0\xAF\"\n\n"},
      {"a line over 64 KiB without its end", longLine},
      {"an event over 1 MiB", bigEvent},
  };
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    // A new parser for each case, so nothing collected before a failure reaches the next one.
    SseParser parser;
    EXPECT_THROW(parser.feed(bytes), SseStreamError);
  }
}

TEST(SseParserTest, JsonMessagesOfEventData) {
  auto of = [](const char* text) { return jsonMessageOf(parseAll({QByteArray(text)}).at(0)); };
  EXPECT_EQ(of("data: {\"cmd\":1}\n\n"), (Json{{"cmd", 1}}));
  // The data is a JSON string whose text is itself JSON, so it is decoded twice.
  EXPECT_EQ(of("data: \"{\\\"cmd\\\":2}\"\n\n"), (Json{{"cmd", 2}}));
  EXPECT_EQ(of("data: 5\n\n"), Json::object());
  EXPECT_EQ(of("data: [1]\n\n"), Json::object());
  EXPECT_EQ(of("data: nope\n\n"), Json::object());
  EXPECT_EQ(of("id: 1\n\n"), Json::object());
  // Only a string is held to containing an object: the bare array above gives an empty map, the
  // same array inside a string fails.
  EXPECT_THROW(of("data: \"[1]\"\n\n"), SseStreamError);
}

// One stream of the fake, read by a real client over loopback.
class SseServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    qr = fake::QrLoginFake::of(fx.fakeOf(fake::Host::main));
    ASSERT_NE(qr, nullptr);
    // The fake has to know the code before the client asks for its stream.
    fx.state.qrcodes["c1"] = fake::Json{{"state", "waiting"}};
    service = std::make_unique<SseService>(QUrl(fx.fakeOf(fake::Host::main).httpUrl().toString() + "/v1/sse/c1"));
    SseService::Listener l;
    // Events without an object arrive here as empty maps; counting them apart lets the tests index
    // the real messages from 0.
    l.onMessage = [this](const Json& m) {
      if (m.empty())
        ++emptyMessages;  // the fake's opening comment among them
      else
        messages.push_back(m);
    };
    l.onError = [this](const QString& f) { errors.push_back(f); };
    l.onDone = [this] { ++done; };
    service->listen(l);
  }
  // Waits until the fake sees the stream, since an event sent earlier would have no connection to
  // travel on.
  void open() {
    service->connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return qr->streamOpen("c1"); }, 10000));
  }
  ApiFixture fx;
  fake::QrLoginFake* qr = nullptr;
  std::unique_ptr<SseService> service;
  std::vector<Json> messages;
  int emptyMessages = 0;
  std::vector<QString> errors;
  int done = 0;
};

TEST_F(SseServiceTest, AsksPlainlyAndHandsOnScanAndConfirmation) {
  open();
  const auto seen = fx.fakeOf(fake::Host::main).requests("GET", "/v1/sse/c1");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].header("accept"), "text/event-stream");
  EXPECT_EQ(seen[0].header("content-type"), "text/event-stream");
  // The code in the path is all that identifies the client: nobody is signed in yet.
  EXPECT_FALSE(seen[0].headers.contains("authorization"));
  EXPECT_FALSE(seen[0].headers.contains("x-signature"));
  EXPECT_TRUE(seen[0].body.isEmpty());

  const std::string ann = fx.state.addUser("ann", "ann@example.org", "pw");
  ASSERT_TRUE(qr->scan("c1", "Ann", "https://img/ann.png"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() == 1; }, 10000));
  EXPECT_EQ(messages[0]["cmd"], 1);
  EXPECT_EQ(messages[0]["payload"]["nickname"], "Ann");
  ASSERT_TRUE(qr->confirm("c1", ann));
  ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() == 2; }, 10000));
  EXPECT_EQ(messages[1]["cmd"], 2);
  EXPECT_EQ(messages[1]["payload"]["user_id"], ann);
  // The default makes a missing token and an empty one fail alike.
  EXPECT_FALSE(messages[1]["payload"].value("auth_token", "").empty());

  // An orderly end of the body runs onDone, whereas the cut in the next test runs onError.
  qr->finish("c1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return done == 1; }, 10000));
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(service->isOpen());
}

TEST_F(SseServiceTest, BrokenStreamsFailOnceAndCloseTheConnection) {
  struct Case {
    const char* label;
    std::function<void(fake::QrLoginFake&)> breakIt;
  };
  const std::vector<Case> cases = {
      {"cut", [](fake::QrLoginFake& q) { q.cut("c1"); }},
      {"malformed UTF-8", [](fake::QrLoginFake& q) { q.send("c1", "data: \"\xFF\"\n\n"); }},
      {"oversized line", [](fake::QrLoginFake& q) { q.send("c1", "data: " + QByteArray(70 * 1024, 'x')); }},
      {"a string that is not an object", [](fake::QrLoginFake& q) { q.sendEvent("c1", Json("[1,2]")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The framework has already run this once; calling it again gives each case a fresh service
    // and listener and a waiting c1. It does not empty the errors, hence the clear at the end of
    // the loop.
    SetUp();
    open();
    c.breakIt(*qr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.empty(); }, 10000));
    EXPECT_EQ(errors.size(), 1u);
    // The address ends in the code, so a failure text that quoted the address would give the code
    // away.
    EXPECT_FALSE(errors[0].contains("c1")) << "the failure names the code";
    EXPECT_FALSE(service->isOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !qr->streamOpen("c1"); }, 10000));
    // A stream ends in one way only: a failure must not be followed by onDone.
    EXPECT_EQ(done, 0);
    errors.clear();
  }
}

TEST_F(SseServiceTest, AnErrorStatusIsAFailure) {
  // Set before connect, as the status is the first thing the client gets. open() is not used
  // because it waits for a running stream.
  qr->streamStatus = 500;
  service->connect();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.empty(); }, 10000));
  EXPECT_TRUE(errors[0].contains("500"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(SseServiceTest, CloseEndsTheRequestAndNothingFollows) {
  open();
  service->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !qr->streamOpen("c1"); }, 10000));
  // Sent after the close, so the client has no connection left to hear it on. The 50 ms give a
  // stray callback time to run, and the close itself must report neither an end nor an error.
  qr->scan("c1", "late");
  QTest::qWait(50);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace korvella::bl
