// The contact sync over the loopback service and user 42's real database.
#include <QtCore/QTemporaryDir>

#include "business_layer/src/providers/contacts/async_support.h"
#include "business_layer/src/providers/contacts/contact_sync.h"

#include <qcoro/qcorotimer.h>
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "provider/src/microtask.h"
#include "tools/fake_service/routes_social.h"

namespace korvella::bl {
namespace {

using korvella::testing::failure;
using korvella::testing::run;
using provider::Container;
using Hashes = std::vector<std::string>;
using Json = nlohmann::ordered_json;
using Entries = std::vector<ContactCachedLocalEntry>;

// Gives each entry a name derived from its hash unless one is passed, so entry("a") is named "na".
// Two calls with the same hash are equal, and a name passed in makes them differ in the display
// name alone.
ContactCachedLocalEntry entry(const std::string& hash, const std::string& name = "") {
  return {name.empty() ? "n" + hash : name, hash, "+1 " + hash, "N"};
}
Entries entries(const Hashes& hashes) {
  Entries out;
  for (const auto& h : hashes) out.push_back(entry(h));
  return out;
}
// Counts from 10000 so that the hashes are distinct and of one length: "h10000", "h10001" and so
// on.
Hashes manyHashes(size_t n) {
  Hashes out;
  for (size_t i = 0; i < n; ++i) out.push_back("h" + std::to_string(10000 + i));
  return out;
}
Hashes hashesOf(const std::vector<models::ContactListItem>& items) {
  Hashes out;
  for (const auto& i : items) out.push_back(i.phoneHash);
  return out;
}
// The store reads its rows in its own order.
Entries byHash(Entries e) {
  // Compares the hash alone, so the order is only settled for lists that hold each hash once, as
  // the lists passed here do.
  std::sort(e.begin(), e.end(), [](const auto& a, const auto& b) { return a.phoneHash < b.phoneHash; });
  return e;
}
Hashes strings(const Json& array) { return array.get<Hashes>(); }

// Runs the sync against three things a test can inspect or steer: the service's log in fx, the
// database in folder, and the clock in now. The test moves now by hand, so the ten-minute rule is
// exercised without waiting.
class ContactSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    fake::installSocialAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::wallet), fx.state);
    testing::openDatabaseOf42(folder.path());
    testing::signInAs42();
    start = QDateTime(QDate(2026, 3, 2), QTime(12, 0));
    now = start;
    // The clock reads the member on each call, so assigning now takes effect at once. The lambda
    // holds this, which is why TearDown has to put a plain ContactClock back before the fixture
    // goes.
    contactClock().now = [this] { return now; };
    // Only a, b, c and d are known to the service. Any other hash, such as x or the h10000 series,
    // can be uploaded and queried but never comes back as a match.
    for (const char* h : {"a", "b", "c", "d"}) fx.state.tables["phoneHashes"][h] = std::string("7") + h;
  }
  void TearDown() override {
    // The subscription and the container go first, while the database is still open and the user
    // still signed in. The sign-out and the close then find no notifier left to react.
    sub.close();
    container.reset();
    contactClock() = ContactClock{};
    loggedInUser().setValue({});
    run([] { return db::currentDatabase().close(); });
    // The settings are global; put back to their defaults, they no longer refer to this test's
    // temporary folder.
    db::databaseSettings() = db::DatabaseSettings{};
  }
  // Listens to the provider and waits until its first load has ended, so a test starts from a
  // settled state. The notifier returned belongs to container and must not be used after that is
  // reset.
  ContactSync& open() {
    container = std::make_unique<Container>();
    sub = container->listen(contactSyncProvider, [](const auto*, const auto&) {});
    // An EXPECT, because the ASSERT macros return without a value and this method has to return a
    // reference.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !shown().isLoading(); }, 10000));
    return container->notifier(contactSyncProvider);
  }
  const provider::AsyncValue<ContactSyncState>& shown() { return container->read(contactSyncProvider); }
  // Reads through a store of its own rather than through the provider, so a test can tell what was
  // written from what is merely shown.
  ContactSyncState stored(const std::string& user = "42") {
    return run([user] { return ContactSyncStore().load(user); });
  }
  // Collects the JSON bodies of the logged requests whose path ends in path, in log order. The log
  // grows until fx.clearLog(), so a test that wants one sync's requests clears it first.
  std::vector<Json> bodies(const char* path) {
    std::vector<Json> out;
    for (const auto& l : fx.log())
      if (l.request.path.endsWith(path)) out.push_back(l.request.json());
    return out;
  }
  ContactSyncState sync(ContactSync& s, Entries e) {
    return run([&s, e] { return s.sync(e); });
  }

  api::testing::ApiFixture fx;
  QTemporaryDir folder;
  QDateTime start, now;
  std::unique_ptr<Container> container;
  provider::Subscription sub;
};

// The rows build on one another: each sync starts from the state and the store the row before left
// behind, so they cannot be reordered or run alone. Added hashes are uploaded and queried by
// themselves, removed ones are only uploaded, and a full query follows once ten minutes have
// passed since the last sync.
TEST_F(ContactSyncTest, SyncsFollowTheDifferenceAndTheTenMinuteRule) {
  struct Row {
    const char* what;
    int minutesAfterStart;
    Entries entries;
    std::vector<std::pair<Hashes, Hashes>> uploads;  // ("hashes", "deleted_hashes")
    std::vector<Hashes> queries;
    Hashes matched;
    int lastSyncMinute;  // of the stored and shown state
  };
  // Row six differs from row five only in the name of a, which has to reach the local entries and
  // the store without any request and without moving lastSyncAt from minute 13.
  Entries renamed = entries({"a", "b", "c", "x"});
  renamed[0].displayName = "Alice";
  const std::vector<Row> rows = {
      {"first sync", 0, entries({"b", "a", "x"}), {{{"b", "a", "x"}, {}}}, {{"b", "a", "x"}}, {"b", "a"}, 0},
      {"one added", 1, entries({"b", "a", "x", "c"}), {{{"c"}, {}}}, {{"c"}}, {"b", "a", "c"}, 1},
      {"one removed", 2, entries({"a", "x", "c"}), {{{}, {"b"}}}, {}, {"a", "c"}, 2},
      {"ten minutes, unchanged", 12, entries({"a", "x", "c"}), {}, {{"a", "x", "c"}}, {"a", "c"}, 12},
      {"added back after the full refresh", 13, entries({"a", "b", "c", "x"}), {{{"b"}, {}}}, {{"b"}}, {"a", "c", "b"}, 13},
      {"only a name changed", 14, renamed, {}, {}, {"a", "c", "b"}, 13},
      {"identical entries", 15, renamed, {}, {}, {"a", "c", "b"}, 13},
  };
  ContactSync& s = open();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Minutes count from start, not from the row before. Row four at minute 12 is exactly ten
    // minutes after the sync at minute 2, so it pins the limit itself as already due.
    now = start.addSecs(60 * row.minutesAfterStart);
    fx.clearLog();
    const ContactSyncState result = sync(s, row.entries);

    std::vector<std::pair<Hashes, Hashes>> uploads;
    // Both arrays are read from each body, so a side with nothing to send has to be there as an
    // empty array: the removal row sends {} and {"b"}.
    for (const auto& b : bodies("/address-book/sync")) uploads.push_back({strings(b["hashes"]), strings(b["deleted_hashes"])});
    EXPECT_EQ(uploads, row.uploads);
    std::vector<Hashes> queries;
    for (const auto& b : bodies("/address-book/list")) queries.push_back(strings(b["hashes"]));
    EXPECT_EQ(queries, row.queries);

    // The order counts here: matches from a partial query go to the end, so b, removed and added
    // back, comes after a and c although its entry stands between theirs.
    EXPECT_EQ(hashesOf(result.matchedResult), row.matched);
    EXPECT_EQ(result.localEntries, row.entries);
    EXPECT_EQ(result.lastSyncAt, start.addSecs(60 * row.lastSyncMinute));
    ASSERT_TRUE(shown().hasValue());
    EXPECT_EQ(shown().value(), result);
    const ContactSyncState inStore = stored();
    EXPECT_EQ(byHash(inStore.localEntries), byHash(row.entries));
    EXPECT_EQ(inStore.syncedHashes, result.syncedHashes);
    EXPECT_EQ(inStore.lastSyncAt, result.lastSyncAt);
    // The order of the stored matches is not part of what is checked, so both sides are sorted
    // first. The synced hashes above are compared in order.
    Hashes storedMatches = hashesOf(inStore.matchedResult), shownMatches = row.matched;
    std::sort(storedMatches.begin(), storedMatches.end());
    std::sort(shownMatches.begin(), shownMatches.end());
    EXPECT_EQ(storedMatches, shownMatches);
  }
}

TEST_F(ContactSyncTest, IdenticalEntriesWriteNothing) {
  ContactSync& s = open();
  sync(s, entries({"a"}));
  // Empties the stored entries behind the notifier's back. A sync that wrote to the store would
  // bring a back, so finding the list still empty at the end shows that nothing was written.
  run([] { return db::currentDatabase().contactSyncDao().replaceLocalEntries("42", {}); });  // a marker
  // One minute is well inside the ten, so no full refresh is due and the log has to stay empty.
  now = now.addSecs(60);
  fx.clearLog();
  const auto result = sync(s, entries({"a"}));
  EXPECT_TRUE(fx.log().empty());
  EXPECT_EQ(result.lastSyncAt, start);
  EXPECT_TRUE(stored().localEntries.empty());  // the store was not written again
}

// Covers the split of 1700 hashes into requests of at most 800, for uploads and queries alike, and
// then the paging and the merging of repeats within one query.
TEST_F(ContactSyncTest, LargeBooksGoInChunksAndPagesAndRepeatsCollapse) {
  const Hashes many = manyHashes(1700);
  ContactSync& s = open();
  sync(s, entries(many));
  std::vector<size_t> uploads, queries;
  for (const auto& b : bodies("/address-book/sync")) uploads.push_back(b["hashes"].size());
  for (const auto& b : bodies("/address-book/list")) queries.push_back(b["hashes"].size());
  EXPECT_EQ(uploads, (std::vector<size_t>{800, 800, 100}));
  EXPECT_EQ(queries, (std::vector<size_t>{800, 800, 100}));

  // A cursor asks the same chunk again; a hash matched twice keeps its first place with the later item.
  int page = 0;
  // The first call answers with the cursor "p2", and the second with an empty one, which ends the
  // paging. Hash a comes in both pages, first with relation 0 and then with 1.
  fx.answer("ContactApi.list", [&page](const fake::Request& r) {
    const Json body = r.json();
    if (page++ == 0)
      return fake::Answer::ok(Json{{"after", "p2"},
                                   {"list", Json::array({Json{{"phone_hash", "a"}, {"relation_type", 0}},
                                                         Json{{"phone_hash", "b"}}})}});
    EXPECT_EQ(body["after"], "p2");
    EXPECT_EQ(strings(body["hashes"]), (Hashes{"a", "b"}));
    return fake::Answer::ok(Json{{"after", ""}, {"list", Json::array({Json{{"phone_hash", "a"}, {"relation_type", 1}}})}});
  });
  now = now.addSecs(3600);
  Entries twice = {entry("a", "first"), entry("b"), entry("a", "second")};
  // Three entries hold two distinct hashes, so the query asks for a and b only. The result lists a
  // before b, with the relation from the second page.
  const auto result = run([&] { return s.refreshMatchedResults(twice); });
  EXPECT_EQ(page, 2);
  ASSERT_EQ(hashesOf(result.matchedResult), (Hashes{"a", "b"}));
  EXPECT_EQ(result.matchedResult[0].relationType, models::RelationType::friend_);
  EXPECT_EQ(result.localEntries, twice);  // the state keeps them as handed in
  EXPECT_EQ(result.syncedHashes, (Hashes{"a", "b"}));
  // Of the two entries for a, the store has the first one, named "first", while the state still
  // holds both.
  EXPECT_EQ(byHash(stored().localEntries), (Entries{entry("a", "first"), entry("b")}));  // the store once per hash
}

// Fails the sync at two points. A refused upload leaves the shown state and the store untouched; a
// failed query comes after the new hashes and time are shown, so only the store stays as it was.
TEST_F(ContactSyncTest, FailuresLeaveTheStoreAsItWas) {
  ContactSync& s = open();
  sync(s, entries({"a"}));
  // A copy, since shown() returns a reference into the container and the state behind it changes
  // later in the test.
  const ContactSyncState before = shown().value();

  now = now.addSecs(60);
  fx.answer("ContactApi.sync", fake::Answer::fail(1010, "refused"));
  EXPECT_TRUE(failure<dal::HttpBusinessError>([&] { return s.sync(entries({"a", "b"})); }));
  EXPECT_EQ(shown().value(), before);
  EXPECT_EQ(stored(), before);

  fx.clearScriptedAnswers();
  // Puts the usual answers back after the clearing, so that the upload succeeds this time and only
  // the list call scripted next fails.
  fake::installSocialAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::wallet), fx.state);
  fx.answer("ContactApi.list", fake::Answer::fail(1011, "busy"));
  // Now 660 seconds after the one successful sync, which is past the ten minutes.
  now = now.addSecs(600);  // a full refresh: the new hashes are shown before the query
  EXPECT_TRUE(failure<dal::HttpBusinessError>([&] { return s.sync(entries({"a", "b"})); }));
  const ContactSyncState after = shown().value();
  EXPECT_EQ(after.syncedHashes, (Hashes{"a", "b"}));  // what was set before the query stays
  EXPECT_EQ(after.lastSyncAt, now);
  EXPECT_EQ(hashesOf(after.matchedResult), (Hashes{"a"}));
  EXPECT_EQ(stored(), before);
}

// A call made while a sync is running gets that sync's result, and its own entries are not looked
// at. The second half signs out during a sync and checks that the result goes to the first user's
// store but not to the state shown afterwards.
TEST_F(ContactSyncTest, ConcurrentCallsShareOneSyncAndASignOutDropsItsStates) {
  ContactSync& s = open();
  int uploads = 0;
  fx.answer("ContactApi.sync", [&uploads](const fake::Request&) {
    ++uploads;
    fake::Answer a = fake::Answer::ok();
    // Holds the first upload open long enough for the second call to arrive while it is still
    // running.
    a.delay = std::chrono::milliseconds(150);
    return a;
  });
  // Both calls are made before either is awaited; awaiting the first here would turn the second
  // into a sync of its own.
  auto first = s.sync(entries({"a", "b"}));
  auto second = s.sync(entries({"a", "b", "c"}));
  const auto one = run([&] { return std::move(first); });
  const auto two = run([&] { return std::move(second); });
  EXPECT_EQ(uploads, 1);
  EXPECT_EQ(one, two);
  // The c that only the second call passed is missing, which shows that it joined the first sync.
  EXPECT_EQ(two.syncedHashes, (Hashes{"a", "b"}));

  // Signed out while the query is on its way.
  fx.answer("ContactApi.list", [](const fake::Request&) {
    fake::Answer a = fake::Answer::ok(Json{{"list", Json::array({Json{{"phone_hash", "c"}}})}});
    a.delay = std::chrono::milliseconds(150);
    return a;
  });
  now = now.addSecs(60);
  auto third = s.sync(entries({"a", "b", "c"}));
  // The counter goes up when the service takes the upload, before the delayed answer is out, so
  // the sign-out that follows lands before the third sync can finish.
  ASSERT_TRUE(QTest::qWaitFor([&] { return uploads == 2; }, 10000));
  loggedInUser().setValue({});
  run([&] { return std::move(third); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown().hasValue() && !shown().isLoading(); }, 10000));
  EXPECT_EQ(shown().value(), ContactSyncState{});
  // Matches a and b come from the first sync and c from the delayed answer, so the write kept to
  // user 42 although nobody was signed in by then.
  EXPECT_EQ(hashesOf(stored("42").matchedResult), (Hashes{"a", "b", "c"}));  // written for the first user
  EXPECT_EQ(stored("42").lastSyncAt, now);
}

TEST_F(ContactSyncTest, TheStateFollowsTheSignedInUser) {
  ContactSync& s = open();
  sync(s, entries({"a"}));
  auto other = std::make_shared<api::LoggedInUser>();
  other->userId = "43";
  loggedInUser().setValue({other});
  // Asks for a value and for the end of loading, so neither a failed load nor one still under way
  // is taken for the new user's state.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown().hasValue() && !shown().isLoading(); }, 10000));
  EXPECT_EQ(shown().value(), ContactSyncState{});
  testing::signInAs42();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown().hasValue() && !shown().isLoading(); }, 10000));
  // No sync ran after the return to user 42, so these entries can only come from what was stored
  // before.
  EXPECT_EQ(shown().value().localEntries, entries({"a"}));
}

QCoro::Task<int> answerAfter(int ms, bool fail) {
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(ms);
  auto wait = qCoro(timer).waitForTimeout();
  co_await std::move(wait);
  if (fail) throw std::runtime_error("store failed");
  co_return 7;
}

// Store reads and writes that fail or outlast the wait count as nothing.
TEST(ContactStoreWait, SlowOrFailedTasksGiveNothing) {
  using std::chrono::milliseconds;
  EXPECT_EQ(run([] { return contacts::boundedWait(answerAfter(0, false), milliseconds(5000)); }), 7);
  EXPECT_EQ(run([] { return contacts::boundedWait(answerAfter(0, true), milliseconds(5000)); }), std::nullopt);
  // The task needs 5000 ms and the wait allows 10, so the empty result comes from the limit and
  // not from a failure.
  EXPECT_EQ(run([] { return contacts::boundedWait(answerAfter(5000, false), milliseconds(10)); }), std::nullopt);
}

}  // namespace
}  // namespace korvella::bl
