// Snowflakes, local message ids, masked nicknames and the server-aligned clock.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include <QtCore/QUuid>

#include <sqlite3.h>

#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/system_time.h"

using namespace korvella::models;

namespace {

// The two tables the database layer will own, on a real in-memory SQLite.
class SqliteStore : public MessageIdSource, public RandomNicknameSource {
public:
    SqliteStore() {
        sqlite3_open(":memory:", &db_);
        // The primary key on the pair is what lets insertName replace a row; without it a second
        // insert for the same user would add another one.
        exec("CREATE TABLE message(channel_id TEXT, message_id INTEGER);"
             "CREATE TABLE nickname(community_id TEXT, user_id TEXT, name TEXT, PRIMARY KEY(community_id, user_id));");
    }
    // sqlite3_close refuses to close while prepared statements remain, so each method here
    // finalizes its statement before it returns.
    ~SqliteStore() override { sqlite3_close(db_); }
    // Just marks the store as closed. The connection lives on until the destructor, and the next
    // prepare() throws, which is how the tests simulate a failing database.
    void close() { open_ = false; }

    void addMessage(const std::string& channel, int64_t id) {
        auto* st = prepare("INSERT INTO message VALUES(?, ?)");
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the string need not
        // outlive the call.
        sqlite3_bind_text(st, 1, channel.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, id);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    std::optional<int64_t> getLastMessageId(const std::string& channelId) override {
        auto* st = prepare("SELECT MAX(message_id) FROM message WHERE channel_id = ?");
        sqlite3_bind_text(st, 1, channelId.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<int64_t> out;
        // MAX over no rows still returns one row, holding NULL. Without the type check an empty
        // channel would report 0 as its last id instead of nothing.
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) out = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return out;
    }
    std::map<std::string, std::string> getCommunityNicknames(const std::string& communityId) override {
        auto* st = prepare("SELECT user_id, name FROM nickname WHERE community_id = ?");
        sqlite3_bind_text(st, 1, communityId.c_str(), -1, SQLITE_TRANSIENT);
        std::map<std::string, std::string> out;
        // The text pointers are valid only until the next step, so they are copied into the map's
        // strings right away.
        while (sqlite3_step(st) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
        return out;
    }
    void insertName(const std::string& communityId, const std::string& userId, const std::string& name) override {
        auto* st = prepare("INSERT OR REPLACE INTO nickname VALUES(?, ?, ?)");
        sqlite3_bind_text(st, 1, communityId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, userId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }

private:
    void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepare(const char* sql) {
        // Every query method comes through here, so this one check makes them all fail after
        // close().
        if (!open_) throw std::runtime_error("database closed");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        return st;
    }
    sqlite3* db_ = nullptr;
    bool open_ = true;
};

TEST(Snowflake, LayoutAndTime) {
    const int64_t t = 1733047200123LL;
    int64_t id = Snowflake::generateIdAtMs(t);
    EXPECT_EQ(Snowflake::getTime(id), t);
    // Bits 12 to 21 lie between the sequence and the time, and all ten of them are set.
    EXPECT_EQ((id >> 12) & 1023, 1023);
    EXPECT_EQ(Snowflake::dateTimeFromId(id).toMSecsSinceEpoch(), t);
    // The sequence is 12 bits: the 4097th id of one millisecond repeats the first.
    std::vector<int64_t> ids;
    for (int i = 0; i < 4097; ++i) ids.push_back(Snowflake::generateIdAtMs(t));
    EXPECT_EQ(ids.front(), ids.back());
    // The sequence may start anywhere, since an id was already drawn above, but any 4096 in a row
    // cover each value once. The last id is left out because it is the repeat.
    EXPECT_EQ(std::set<int64_t>(ids.begin(), ids.end() - 1).size(), 4096u);
}

TEST(Snowflake, LocalMessageIdsNeverRepeat) {
    SqliteStore store;
    int64_t before = Snowflake::generateId();
    // This channel has no rows, so the id comes from the clock and must lie just after the one
    // drawn before it.
    int64_t fresh = generateMessageId(store, "empty");
    EXPECT_GT(fresh, before);
    EXPECT_LE(Snowflake::getTime(fresh) - Snowflake::getTime(before), 1000);

    // Far above every id handed out so far, so the stored maximum decides.
    const int64_t stored = Snowflake::generateIdAtMs(QDateTime::currentMSecsSinceEpoch() + 86400000LL);
    store.addMessage("c", stored);
    // The third argument is added on top of the usual step of one: stored + 1 + 5.
    EXPECT_EQ(generateMessageId(store, "c", 5), stored + 6);
    // Two sends before either is stored: the second still gets a new id.
    int64_t a = generateMessageId(store, "c");
    int64_t b = generateMessageId(store, "c");
    // The store still holds just the one row, so passing stored + 6 shows that the ids handed out
    // earlier are remembered outside it.
    EXPECT_GT(a, stored + 6);
    EXPECT_GT(b, a);
    std::set<int64_t> seen;
    // 5000 is more than the 4096 ids one millisecond can hold, so a bare clock and sequence could
    // repeat within this loop.
    for (int i = 0; i < 5000; ++i) EXPECT_TRUE(seen.insert(generateMessageId(store, "empty")).second);

    store.close();
    // A failing store is passed on to the caller; falling back to the clock could give an id below
    // the stored maximum.
    EXPECT_THROW(generateMessageId(store, "c"), std::runtime_error);
}

TEST(Identifiers, RandomString) {
    std::string s = randomString();
    EXPECT_EQ(s.size(), 16u);
    for (char c : s) EXPECT_TRUE(c >= 'a' && c <= 'z');
    EXPECT_NE(randomString(), s);
}

TEST(Identifiers, RandomUuidTextIsAVersionFourUuid) {
    const std::string s = randomUuidText();
    const QUuid parsed = QUuid::fromString(QString::fromStdString(s));
    // Text that does not parse gives a null UUID, which prints as zeros, so this comparison fails
    // for malformed text too.
    EXPECT_EQ(parsed.toString(QUuid::WithoutBraces).toStdString(), s);  // lower-case, dashes in place
    EXPECT_EQ(parsed.version(), QUuid::Random);
    EXPECT_EQ(parsed.variant(), QUuid::DCE);
    EXPECT_NE(randomUuidText(), s);
}

TEST(Nicknames, MaskedByGraphemeClusters) {
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"A", "A"},
        {"Al", "A*"},
        {"Ann", "A*n"},
        {"Alice", "A***e"},
        {QString::fromUtf8("👍🏽🎉"), QString::fromUtf8("👍🏽*")},
        {QString::fromUtf8("e\u0301ab"), QString::fromUtf8("e\u0301*b")},
    };
    for (const auto& [name, masked] : cases) EXPECT_EQ(maskNickname(name), masked) << name.toStdString();
}

TEST(Nicknames, StoredNamesWin) {
    auto store = std::make_shared<SqliteStore>();
    store->insertName("g", "u1", "S***d");
    RandomNicknames names(store);
    names.loadRandomNicknames("g");
    // The name passed in is ignored because a mask is already stored for u1.
    EXPECT_EQ(names.getRandomNickname("g", "u1", "Renamed"), "S***d");
    // Nothing is stored for u2, so the mask is made from Bob and written to the store, as the next
    // check shows.
    EXPECT_EQ(names.getRandomNickname("g", "u2", "Bob"), "B*b");
    EXPECT_EQ(store->getCommunityNicknames("g").at("u2"), "B*b");
    // A later rename does not change the stored mask.
    EXPECT_EQ(names.getRandomNickname("g", "u2", "Robert"), "B*b");

    store->close();
    // A new object has no names loaded, so loading "h" has to reach the closed store and meet its
    // exception.
    RandomNicknames closed(store);
    closed.loadRandomNicknames("h");  // swallowed
    EXPECT_THROW(RandomNicknames(nullptr).getRandomNickname("g", "u", "x"), std::runtime_error);
}

TEST(SystemTime, FollowsTheServerNotTheDevice) {
    int64_t mono = 1000;
    QDateTime device = QDateTime::fromMSecsSinceEpoch(1600000000000LL);
    // Both clocks are captured by reference, so the test moves time by changing mono and device.
    SystemTime clock([&] { return mono; }, [&] { return device; });
    EXPECT_EQ(clock.now().toMSecsSinceEpoch(), 1600000000000LL);
    // The device clock stands still here, so the 250 ms can come only from the monotonic one.
    mono += 250;
    EXPECT_EQ(clock.now().toMSecsSinceEpoch(), 1600000000250LL);

    clock.updateServerTime(1733047200);
    EXPECT_EQ(clock.now().toMSecsSinceEpoch(), 1733047200000LL);
    device = QDateTime::fromMSecsSinceEpoch(0);  // the device clock jumps
    mono += 40;
    // Server seconds times 1000 plus the 40 ms that passed since the update; the device's jump to
    // 1970 has no effect.
    EXPECT_EQ(clock.now().toMSecsSinceEpoch(), 1733047200040LL);
    clock.updateServerTime(1733047300);
    // A new server time replaces the old base, and the 40 ms counted so far are not added to it.
    EXPECT_EQ(clock.now().toMSecsSinceEpoch(), 1733047300000LL);

    SystemTime::instance().updateServerTime(1733047200);
    // The shared instance is not given the test's clocks, so just an upper bound on the elapsed
    // time can be checked.
    EXPECT_LT(SystemTime::instance().now().toMSecsSinceEpoch() - 1733047200000LL, 1000);
}

}  // namespace
