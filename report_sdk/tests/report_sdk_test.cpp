/*
 * Tests the report SDK end to end against a local fake HTTP service, then its SQLite store on its
 * own. In the first test, events are written to the database file, posted in batches after a
 * debounce and deleted once the service accepts them; the test reads that file through a second
 * connection to see when rows leave. The second test checks that stored events map back unchanged
 * and that bad rows are refused.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimeZone>
#include <QtTest/QTest>

#include <sqlite3.h>

#include "report_sdk/src/report_sdk.h"
#include "tools/fake_service/fake_service.h"

using namespace std::chrono_literals;
using korvella::fake::Answer;
using korvella::fake::FakeService;
using korvella::fake::Request;
namespace rp = korvella::report;

namespace {

// Counts the rows through its own read-only connection, apart from the one the SDK holds. A failed
// open or query gives -1, so a wait for 0 rows cannot be met by a file that could not be read.
int rowsIn(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM reports", -1, &st, nullptr);
  const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

}  // namespace

TEST(ReportSdk, SixtyEventsLeaveAsThreeBatchesAndStayUntilAccepted) {
  FakeService service;
  ASSERT_TRUE(service.start());
  int answered = 0;
  QList<qint64> arrivals;
  QElapsedTimer clock;
  clock.start();
  service.route("POST", "/v1/mp/collect", [&](const Request&) {
    arrivals << clock.elapsed();
    // The first two posts are refused and later ones accepted, which exercises the first two retry
    // delays, 40 ms and 120 ms.
    return ++answered <= 2 ? Answer::fail(500, "busy", 500) : Answer::ok();
  });

  const QString path = rp::ReportSdk::defaultDatabasePath();
  EXPECT_TRUE(path.endsWith("/report-3.sqlite"));
  // The 123 ms part matters: the checks below expect it in the body's timestamp and cut to whole
  // seconds in each event's.
  const QDateTime eventTime = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
  rp::ReportSdk::init({.url = QUrl(service.httpUrl().toString() + "/v1/mp/collect"),
                       .clock = [&] { return eventTime; },
                       .debounce = 300ms,
                       .extraHeaders = [] { return rp::HeaderList{{"X-Locale", "en_US"}}; },
                       .retryDelays = {40ms, 120ms, 200ms}});
  auto* sdk = rp::ReportSdk::instance();
  ASSERT_NE(sdk, nullptr);
  // A second init changes nothing.
  rp::ReportSdk::init({.url = QUrl("http://127.0.0.1:1/elsewhere")});
  EXPECT_EQ(rp::ReportSdk::instance(), sdk);

  for (int i = 0; i < 60; ++i) {
    // Set just before the last event, so exactly one of the sixty carries a user id.
    if (i == 59) sdk->setUserId(QString("42"));
    QCoro::waitFor(sdk->reportEvent("user_connected", rp::Json{{"i", i}}));
  }
  EXPECT_EQ(rowsIn(path), 60);
  QTest::qWait(100);  // inside the debounce: nothing posted yet
  EXPECT_TRUE(service.requests().empty());

  ASSERT_TRUE(QTest::qWaitFor([&] { return service.requests().size() >= 1; }, 10000));
  EXPECT_EQ(rowsIn(path), 60);  // the 500 keeps every row
  ASSERT_TRUE(QTest::qWaitFor([&] { return rowsIn(path) == 0; }, 10000));
  // The table can be empty while the reporter is still finishing, so the posts are examined only
  // once it is idle too.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sdk->reporting(); }, 10000));

  const auto posts = service.requests("POST", "/v1/mp/collect");
  ASSERT_EQ(posts.size(), 5u);
  std::vector<size_t> sizes;
  for (const auto& p : posts) sizes.push_back(p.json()["events"].size());
  // Two refused sends of the first batch, its accepted third send, then the rest: 25 + 25 + 10
  // accepted events make 60.
  EXPECT_EQ(sizes, (std::vector<size_t>{25, 25, 25, 25, 10}));
  EXPECT_EQ(posts[0].body.size(), posts[2].body.size());  // the refused batch is sent again
  // Qt's coarse timers may fire up to 5 % early.
  EXPECT_GE(arrivals[1] - arrivals[0], 40 * 9 / 10);
  // The second refusal moves on to the next delay: at least 108 of the 120 ms must pass.
  EXPECT_GE(arrivals[2] - arrivals[1], 120 * 9 / 10);
  EXPECT_EQ(posts[0].header("content-type"), "application/json");
  EXPECT_EQ(posts[0].header("x-locale"), "en_US");

  const auto body = posts.back().json();
  EXPECT_EQ(body["timestamp_micros"], "1700000000123000");
  int withUser = 0;
  for (size_t i = 2; i < posts.size(); ++i) {  // the accepted posts
    const auto json = posts[i].json();
    for (const auto& e : json["events"]) {
      EXPECT_EQ(e["timestamp_micros"], "1700000000000000");
      EXPECT_EQ(e["name"], "user_connected");
      withUser += e.contains("user_id") ? 1 : 0;
    }
  }
  EXPECT_EQ(withUser, 1);
  std::vector<std::string> ids;
  for (size_t p = 2; p < 5; ++p) {
    const auto json = posts[p].json();
    for (const auto& e : json["events"]) ids.push_back(e["params"]["i"].dump());
  }
  EXPECT_EQ(ids.size(), 60u);
  // The ids are sorted as text, so "10" comes before "2"; that is enough, because unique only
  // needs equal values side by side.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());  // every event exactly once
}

// Round-trips one event without a user and one without parameters, so both optional fields are
// covered in their empty and filled states.
TEST(ReportSdkDatabase, RowsMapBackAndIncompleteRowsAreRejected) {
  const QString path = QDir::tempPath() + "/r/report-3.sqlite";
  rp::ReportSdkDatabase db(path);
  const QDateTime t = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
  rp::Event a{rp::timeBasedUuid(), std::nullopt, "circle_view", t, rp::Json{{"post_id", "9"}}};
  rp::Event b{rp::timeBasedUuid(), QString("7"), "user_disconnected", t, std::nullopt};
  db.insertEvent(a);
  db.insertEvent(b);
  // An empty name is refused with an exception, and the count of 2 below shows that no row was
  // left behind.
  EXPECT_THROW(db.insertEvent(rp::Event{rp::timeBasedUuid(), std::nullopt, "", t, std::nullopt}), rp::ReportError);
  EXPECT_THROW(db.insertEvent(a), rp::ReportError);  // same id
  auto rows = db.pendingEvents(25);
  ASSERT_EQ(rows.size(), 2u);
  // Both events share one time, so the test accepts either order.
  if (rows[0].id != a.id) std::swap(rows[0], rows[1]);
  EXPECT_EQ(rows[0], a);
  EXPECT_EQ(rows[1], b);
  EXPECT_FALSE(a.toJson().contains("user_id"));
  EXPECT_TRUE(b.toJson()["params"].is_null());

  // A second database closes the first.
  rp::ReportSdkDatabase again(path);
  EXPECT_FALSE(db.isOpen());
  // Deleting goes through the second database, as the first is closed; only b remains.
  again.deleteEventsByIds({a.id});
  EXPECT_EQ(again.pendingEvents(25).size(), 1u);
}
