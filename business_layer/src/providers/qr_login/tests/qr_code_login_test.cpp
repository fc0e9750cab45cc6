// The QR code's life against the fake: request, stream, scan, confirmation and every way it expires.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/qr_login/qr_code_login.h"
#include "business_layer/src/providers/user/login_state.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/preferences.h"
#include "tools/fake_service/qr_login.h"

namespace korvella::bl {
namespace {

using api::testing::ApiFixture;
using korvella::testing::run;

// An ideograph weighs two against a limit of 20, and the dots come on top of the limit. So 26
// letters become 20 and the dots, 11 ideographs (weight 22) become 10 and the dots, while exactly
// 20 stays as it is. With 19 letters and one ideograph the weight is 21: the ideograph is dropped
// whole, leaving 19 letters.
TEST(TruncateAdvancedTest, WeighsIdeographsTwice) {
  const QString han = QString::fromUtf8("\xE4\xBD\xA0");  // U+4F60
  const std::vector<std::pair<QString, QString>> cases = {
      {QString(26, 'a'), QString(20, 'a') + "..."},       {QString(20, 'a'), QString(20, 'a')},
      {han.repeated(11), han.repeated(10) + "..."},       {han.repeated(10), han.repeated(10)},
      {QString(19, 'a') + han, QString(19, 'a') + "..."}, {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(truncateAdvanced(in), out) << in.toStdString();
}

// The code comes from the service and is put into a URL path, so whatever is not one plain segment
// gives an empty string instead of an address. A slash at the end of the base is not doubled.
TEST(SseAddressTest, OnlyOnePlainSegmentMakesAnAddress) {
  EXPECT_EQ(sseAddressOf("http://h:1", "ab-C_9"), "http://h:1/v1/sse/ab-C_9");
  EXPECT_EQ(sseAddressOf("http://h:1/", "x"), "http://h:1/v1/sse/x");
  // Unescaped, these would climb a level, add a segment, start a query or smuggle in an encoded
  // slash; the last is a letter outside ASCII.
  for (const char* bad : {"", "../x", "a/b", "a?b", "a b", "a%2F", "\xC3\xA9"})
    EXPECT_EQ(sseAddressOf("http://h", bad), "") << bad;
}

// Runs a real QrCodeLogin against the fake service. The signed-in user, account hooks, default
// secure store, database and boxes belong to the process and not to the fixture, so each test sets
// up what it needs and clears up after itself.
class QrCodeLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    // The home folder is moved before the preferences are loaded and the store's default folder is
    // asked for, so paths derived from it fall inside the temporary folder.
    qputenv("HOME", home.path().toUtf8());
    // Where these are set they take precedence over the folders below HOME, and would lead out of
    // the temporary one.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) qunsetenv(name);
    dal::Preferences::loadFrom({});
    secrets = std::make_shared<secure_store::FileSecureStore>(secure_store::FileSecureStore::defaultFolder());
    secure_store::setDefaultSecureStore(secrets);
    accountHooks() = AccountHooks{};
    // An empty function stands in for the hook, as there is no socket to destroy here.
    accountHooks().destroySocket = [] {};
    loggedInUser().setValue({});
    qr = fake::QrLoginFake::of(fx.fakeOf(fake::Host::main));
    ann = fx.state.addUser("ann", "ann@example.org", "pw");
  }
  // The order matters: the login goes first so that none of its callbacks arrives during the
  // clean-up, then the user's pending writes are flushed while the database is still open, and the
  // boxes close last. A test that never opened a database skips that step.
  void TearDown() override {
    login.reset();
    loggedInUser().setValue({});
    run([] { return flushLoggedInUserWrites(); });
    if (db::currentDatabasePointer()) run([] { return db::currentDatabase().close(); });
    run([] { return boxes::Boxes::close(); });
  }
  // Started and waiting with its stream open; the issued code.
  QString startWaiting() {
    // Counted before the start, because the fake keeps earlier codes: a test that calls this in a
    // loop would otherwise take the previous code for the new one.
    const auto before = qr->issued().size();
    login = std::make_unique<QrCodeLogin>();
    login->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return qr->issued().size() > before && qr->streamOpen(qr->lastCode()); }, 10000));
    EXPECT_EQ(login->state(), QrCodeLogin::Waiting);
    return qr->lastCode();
  }
  // Runs the event loop until the state matches, at most 10 s. It returns at once if the state is
  // already there, so it does not prove that a change took place.
  bool waitState(int state) {
    return QTest::qWaitFor([&] { return login->state() == state; }, 10000);
  }
  std::vector<fake::Request> codeRequests() { return fx.fakeOf(fake::Host::main).requests("GET", "/v1/auth/qrcode"); }

  // Declared first and so destroyed last, after the members that talk to the fake.
  ApiFixture fx;
  QTemporaryDir home;
  std::shared_ptr<secure_store::FileSecureStore> secrets;
  fake::QrLoginFake* qr = nullptr;
  std::string ann;
  std::unique_ptr<QrCodeLogin> login;
};

TEST_F(QrCodeLoginTest, ScanThenConfirmSignsIn) {
  const QString code = startWaiting();
  EXPECT_EQ(login->content(), qr->contentOf(code));
  EXPECT_TRUE(login->timerActive());
  const auto asked = codeRequests();
  ASSERT_EQ(asked.size(), 1u);
  // There is no earlier code to replace on the first request.
  EXPECT_EQ(asked[0].queryValue("reset_code"), "");
  EXPECT_EQ(asked[0].queryValue("brand"), "windows");
  EXPECT_EQ(asked[0].queryValue("os"), "windows");
  EXPECT_FALSE(asked[0].queryValue("device_id").isEmpty());

  // A name of 26 letters goes over the limit of 20, so the nickname below also shows that the cut
  // is applied.
  qr->scan(code, std::string(26, 'n'), "https://img/a.png");
  ASSERT_TRUE(waitState(QrCodeLogin::Scan));
  EXPECT_EQ(login->nickname(), QString(20, 'n') + "...");
  EXPECT_EQ(login->avatar(), "https://img/a.png");
  EXPECT_FALSE(login->timerActive()) << "a scanned code no longer expires";

  QSignalSpy signedIn(login.get(), &QrCodeLogin::signedIn);
  qr->confirm(code, ann);
  // wait sees only a signal that arrives while it waits; the count covers one that was emitted
  // before it began.
  ASSERT_TRUE(signedIn.wait(10000) || signedIn.count() == 1);
  ASSERT_TRUE(loggedInUser().value().user);
  EXPECT_EQ(loggedInUser().value().user->userId, ann);
  // The fake maps the stored token back to the account, which shows that it is the token issued
  // for this user.
  EXPECT_EQ(fx.state.userOfToken(loggedInUser().value().user->token), ann);
}

TEST_F(QrCodeLoginTest, RefusedScanAsksForAFreshCodeThatReplacesTheOld) {
  const QString first = startWaiting();
  qr->refuse(first);
  // The state alone would not do, since it was Waiting before the refusal too; the second request
  // marks the change.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return codeRequests().size() == 2 && login->state() == QrCodeLogin::Waiting; }, 10000));
  EXPECT_EQ(codeRequests()[1].queryValue("reset_code"), first);
  // Closing the old stream and opening the new one are separate connections, so the fake may see
  // them in either order.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !qr->streamOpen(first) && qr->streamOpen(qr->lastCode()); }, 10000));
  EXPECT_NE(qr->lastCode(), first);
  EXPECT_EQ(qr->openStreams(), 1);
}

TEST_F(QrCodeLoginTest, ExpiresInEveryWayTheStreamCanGoWrong) {
  struct Case {
    const char* label;
    std::function<void(fake::QrLoginFake&, const QString&)> act;
    // An event that was read but not understood leaves the stream open; a stream that broke is
    // closed on both sides.
    bool streamStays;
  };
  const std::vector<Case> cases = {
      {"unknown cmd",
       [](fake::QrLoginFake& q, const QString& c) {
         // Only 1 (scan) and 2 (confirmation) have a meaning in these tests, so 3 is unknown.
         q.sendEvent(c, Json{{"cmd", 3}, {"payload", 1}});
       },
       true},
      {"cmd not an integer",
       [](fake::QrLoginFake& q, const QString& c) {
         // The text "2" must not pass for the number 2, which would be a confirmation.
         q.sendEvent(c, Json{{"cmd", "2"}});
       },
       true},
      {"cut", [](fake::QrLoginFake& q, const QString& c) { q.cut(c); }, false},
      {"malformed UTF-8", [](fake::QrLoginFake& q, const QString& c) { q.send(c, "data: {\"cmd\":\xC3\n\n"); }, false},
      {"oversized line", [](fake::QrLoginFake& q, const QString& c) { q.send(c, QByteArray(65 * 1024, 'z')); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QString code = startWaiting();
    c.act(*qr, code);
    ASSERT_TRUE(waitState(QrCodeLogin::Expired));
    EXPECT_FALSE(login->timerActive());
    if (c.streamStays) {
      // A close already on its way needs a moment to reach the fake; checked at once, the stream
      // would look open regardless.
      QTest::qWait(20);
      EXPECT_TRUE(qr->streamOpen(code));
      EXPECT_TRUE(login->streamOpen());
    } else {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !qr->streamOpen(code); }, 10000));
      EXPECT_FALSE(login->streamOpen());
    }
  }
}

TEST_F(QrCodeLoginTest, AnExpiredCodeStillSignsInWhenConfirmed) {
  qr->timeShift = -200;  // issued before its lifetime of 120 s
  login = std::make_unique<QrCodeLogin>();
  login->start();
  // startWaiting cannot be used, as it insists on the Waiting state and this code is expired on
  // arrival: 200 s old with 120 s to live.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !qr->lastCode().isEmpty() && qr->streamOpen(qr->lastCode()); }, 10000));
  EXPECT_EQ(login->state(), QrCodeLogin::Expired);
  QSignalSpy signedIn(login.get(), &QrCodeLogin::signedIn);
  qr->confirm(qr->lastCode(), ann);
  ASSERT_TRUE(QTest::qWaitFor([&] { return signedIn.count() == 1; }, 10000));

  // Refresh on an expired code: a new code and no reset code.
  qr->timeShift = 0;
  login->refresh();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return codeRequests().size() == 2 && login->state() == QrCodeLogin::Waiting; }, 10000));
  EXPECT_EQ(codeRequests()[1].queryValue("reset_code"), "");
}

TEST_F(QrCodeLoginTest, ExpiresByTimeWithTheStreamOpen) {
  // Five seconds left: enough for the stream to open on a loaded machine, which the waiting check needs.
  qr->timeShift = -115;
  qr->expireSeconds = 120;
  login = std::make_unique<QrCodeLogin>();
  login->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !qr->issued().empty() && qr->streamOpen(qr->lastCode()); }, 10000));
  // The limit of 10 s leaves room for the 5 s the code still has.
  ASSERT_TRUE(waitState(QrCodeLogin::Expired));
  // Running out of time does not close the stream, which is what lets a late confirmation still
  // sign in.
  EXPECT_TRUE(qr->streamOpen(qr->lastCode()));
}

TEST_F(QrCodeLoginTest, EventsWithoutAMessageChangeNothing) {
  const QString code = startWaiting();
  // A comment, an array, a number, broken JSON and a lone id: jsonMessageOf makes an empty map of
  // each, and that must not count as an unknown cmd, which would expire the code.
  qr->send(code, ": comment\n\ndata: [1,2]\n\ndata: 7\n\ndata: {broken\n\nid: 3\n\n");
  qr->scan(code, "Ann");
  ASSERT_TRUE(waitState(QrCodeLogin::Scan));  // the events before it left the code waiting and timed
}

TEST_F(QrCodeLoginTest, UnusableAnswersExpireWithoutAStream) {
  const std::vector<std::pair<const char*, fake::Answer>> cases = {
      {"refused", fake::Answer::fail(1001, "no")},
      {"no data", fake::Answer::ok()},
      {"time not decimal", fake::Answer::ok(Json{{"code", "qrx"}, {"time", "12.5"}, {"expire", 60}})},
      {"code not one segment", fake::Answer::ok(Json{{"code", "../users"}, {"time", "1"}, {"expire", 60}})},
      {"dropped",
       [] {
         fake::Answer a;
         a.dropConnection = true;
         return a;
       }()},
  };
  for (const auto& [label, answer] : cases) {
    SCOPED_TRACE(label);
    fx.answer("AuthApi.authQrcode", answer);
    login = std::make_unique<QrCodeLogin>();
    login->start();
    ASSERT_TRUE(waitState(QrCodeLogin::Expired));
    EXPECT_FALSE(login->streamOpen());
  }
  // Neither code may have led to a request. The second path is where "/v1/sse/../users" would end
  // up once its dots are resolved.
  EXPECT_TRUE(fx.fakeOf(fake::Host::main).requests("GET", "/v1/sse/qrx").empty());
  EXPECT_TRUE(fx.fakeOf(fake::Host::main).requests("GET", "/v1/users").empty());
}

TEST_F(QrCodeLoginTest, StopClosesTheStreamAndTheTimer) {
  const QString code = startWaiting();
  login->stop();
  EXPECT_FALSE(login->timerActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !qr->streamOpen(code); }, 10000));
  // A refresh racing the stop never opens a stream.
  fx.clearLog();
  login->refresh();
  // That nothing happens cannot be waited for, so a request gets 50 ms in which to show up.
  QTest::qWait(50);
  EXPECT_TRUE(codeRequests().empty());
}

TEST_F(QrCodeLoginTest, OnlyTheNewestOfTwoRefreshesOpensAStream) {
  // Holding the answers keeps both requests out at the same time, so that the older one is
  // overtaken before its answer arrives.
  fx.fakeOf(fake::Host::main).holdAnswers(true);
  login = std::make_unique<QrCodeLogin>();
  login->start();
  login->refresh();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fx.fakeOf(fake::Host::main).heldAnswers() == 2; }, 10000));
  fx.fakeOf(fake::Host::main).holdAnswers(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return qr->openStreams() == 1 && login->state() == QrCodeLogin::Waiting; }, 10000));
  // Time for the older answer to open a second stream, if it were not dropped.
  QTest::qWait(50);
  EXPECT_EQ(qr->openStreams(), 1);
  EXPECT_TRUE(qr->streamOpen(qr->lastCode()));
  EXPECT_EQ(login->content(), qr->contentOf(qr->lastCode()));
}

TEST_F(QrCodeLoginTest, ABannedAccountIsReportedAndNotStored) {
  // The ban runs for another hour, so it is in force when the code is confirmed.
  fx.state.accounts[ann].banExpire = QDateTime::currentSecsSinceEpoch() + 3600;
  const QString code = startWaiting();
  QSignalSpy banned(login.get(), &QrCodeLogin::accountBanned);
  QSignalSpy signedIn(login.get(), &QrCodeLogin::signedIn);
  qr->confirm(code, ann);
  ASSERT_TRUE(QTest::qWaitFor([&] { return banned.count() == 1; }, 10000));
  EXPECT_EQ(banned[0][0].toString().toStdString(), ann);
  EXPECT_EQ(signedIn.count(), 0);
  EXPECT_FALSE(loggedInUser().value().user);
}

}  // namespace
}  // namespace korvella::bl
