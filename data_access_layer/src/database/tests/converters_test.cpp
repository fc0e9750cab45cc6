#include <gtest/gtest.h>
#include <QtCore/QTimeZone>

#include <ctime>
#include <functional>

#include "data_access_layer/src/database/converter/converters.h"
#include "data_access_layer/src/database/sql/connection.h"

namespace korvella::db {
namespace {

enum class Status { sendingWithoutLoading, sending, sent, failed, incomplete, reset };
using StatusConverter = EnumIndexConverter<Status, 6>;

// Stores a cell in a real SQLite column without affinity and reads it back,
// so each case also checks what SQLite keeps.
SqlValue convertersThroughSqlite(const SqlValue& cell) {
  static Connection& c = *[] {
    auto* conn = new Connection;
    conn->open(":memory:");
    conn->exec("CREATE TABLE cells (v)");
    return conn;
  }();
  c.execute("DELETE FROM cells");
  c.execute("INSERT INTO cells (v) VALUES (?)", {cell});
  return c.query("SELECT v FROM cells").at(0)["v"];
}

struct RoundTrip {
  std::string name;
  SqlValue stored;                                 // the cell the value must store as
  std::function<SqlValue()> write;                 // value -> cell
  std::function<bool(const SqlValue&)> readsBack;  // cell -> value, compared with the original
};

template <typename C>
RoundTrip trip(std::string name, typename C::Value value, SqlValue stored,
               std::optional<typename C::Value> expectedBack = std::nullopt) {
  auto back = expectedBack ? *expectedBack : value;
  return {std::move(name), std::move(stored), [value] { return C::toSql(value); },
          [back](const SqlValue& cell) { return C::fromSql(cell) == back; }};
}

TEST(Converters, ValueToStoredCellAndBack) {
  const QDateTime withFraction = QDateTime::fromMSecsSinceEpoch(1'700'000'000'789, Qt::LocalTime);
  const QDateTime whole = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::LocalTime);
  const std::vector<RoundTrip> cases{
      trip<SqlBigIntConverter<>>("big integer", 9'007'199'254'740'993, std::string("9007199254740993")),
      trip<SqlBigIntConverter<>>("negative big integer", -42, std::string("-42")),
      trip<SqlBigIntConverter<>>("smallest int64", INT64_MIN, std::string("-9223372036854775808")),
      trip<SqlBigIntConverter<uint64_t>>("bit 63 set", 0x8000000000000001ull, std::string("9223372036854775809")),
      trip<Nullable<SqlBigIntConverter<>>>("null big integer", std::nullopt, nullptr),
      trip<SqlDateConverter>("date with fraction", withFraction, int64_t(1'700'000'000), whole),
      trip<Nullable<SqlDateConverter>>("null date", std::nullopt, nullptr),
      trip<SqlColorConverter>("opaque white", 0xFFFFFFFFu, int64_t(0xFFFFFFFF)),
      trip<SqlColorConverter>("transparent black", 0u, int64_t(0)),
      trip<Nullable<SqlColorConverter>>("null colour", std::nullopt, nullptr),
      trip<ListConverter<std::string>>("empty list", {}, std::string("[]")),
      trip<ListConverter<std::string>>("texts", {"1", "x\"y"}, std::string("[\"1\",\"x\\\"y\"]")),
      trip<NullableListConverter<int64_t>>("integers", std::vector<int64_t>{3, -1}, std::string("[3,-1]")),
      trip<NullableListConverter<Json>>("objects", std::vector<Json>{Json{{"b", 1}, {"a", 2}}},
                                        std::string("[{\"b\":1,\"a\":2}]")),
      trip<NullableListConverter<std::string>>("null list", std::nullopt, nullptr),
      trip<StatusConverter>("enum by index", Status::sent, int64_t(2)),
      trip<Nullable<StatusConverter>>("null enum", std::nullopt, nullptr),
      trip<PlainConverter<bool>>("boolean", true, int64_t(1)),
  };
  for (const auto& c : cases) {
    const SqlValue cell = c.write();
    EXPECT_EQ(cell, c.stored) << c.name;
    const SqlValue kept = convertersThroughSqlite(cell);
    EXPECT_EQ(kept, c.stored) << c.name;
    EXPECT_TRUE(c.readsBack(kept)) << c.name;
  }
  // Reading gives local time: the user's zone, at its offset for that instant.
  const QDateTime read = SqlDateConverter::fromSql(int64_t(5));
  EXPECT_EQ(read.timeZone(), QTimeZone::systemTimeZone());
  EXPECT_EQ(read.offsetFromUtc(), QDateTime::fromSecsSinceEpoch(5, Qt::LocalTime).offsetFromUtc());
}

// Dates read back at the local time the C library gives for the same
// instant, in a zone that is not UTC, and follow a change of TZ at once.
TEST(Converters, DatesReadInTheUsersZone) {
  const bool hadTz = qEnvironmentVariableIsSet("TZ");
  const QByteArray oldTz = qgetenv("TZ");
  struct Case {
    const char* tz;
    const char* local;  // of 1'700'000'000
  } const cases[] = {{"Europe/Berlin", "2023-11-14T23:13:20"},
                     {"America/New_York", "2023-11-14T17:13:20"},
                     {"Asia/Kolkata", "2023-11-15T03:43:20"}};
  for (const auto& c : cases) {
    qputenv("TZ", c.tz);
    tzset();
    EXPECT_EQ(SqlDateConverter::fromSql(int64_t(1'700'000'000)).toString(Qt::ISODate).left(19).toStdString(), c.local)
        << c.tz;
    // Summer and winter, the epoch, before it, and a far date.
    for (const int64_t seconds : {int64_t(1'700'000'000), int64_t(1'719'766'800), int64_t(0), int64_t(-1'000'000'000),
                                  int64_t(4'102'444'800)}) {
      const QDateTime read = SqlDateConverter::fromSql(seconds);
      const QDateTime expected = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
      EXPECT_EQ(read.toSecsSinceEpoch(), seconds) << c.tz;
      EXPECT_EQ(read.date(), expected.date()) << c.tz << " " << seconds;
      EXPECT_EQ(read.time(), expected.time()) << c.tz << " " << seconds;
      EXPECT_EQ(read.offsetFromUtc(), expected.offsetFromUtc()) << c.tz << " " << seconds;
    }
  }
  if (hadTz) {
    qputenv("TZ", oldTz);
  } else {
    qunsetenv("TZ");
  }
  tzset();
}

// A read keeps the zone it began with; the read after it takes the new one,
// and a nested read ending does not end the outer one's zone.
TEST(Converters, DatesKeepTheZoneOfTheirRead) {
  const bool hadTz = qEnvironmentVariableIsSet("TZ");
  const QByteArray oldTz = qgetenv("TZ");
  const auto hour = [] { return SqlDateConverter::fromSql(int64_t(1'700'000'000)).time().hour(); };
  qputenv("TZ", "Europe/Berlin");
  tzset();
  {
    const SqlDateConverter::ReadScope read;
    EXPECT_EQ(hour(), 23);
    qputenv("TZ", "America/New_York");
    tzset();
    { const SqlDateConverter::ReadScope nested; }
    EXPECT_EQ(hour(), 23);
  }
  EXPECT_EQ(hour(), 17);
  {
    const SqlDateConverter::ReadScope read;
    EXPECT_EQ(hour(), 17);
  }
  if (hadTz) {
    qputenv("TZ", oldTz);
  } else {
    qunsetenv("TZ");
  }
  tzset();
}

TEST(Converters, StoredTextNullReadsAsEmptyList) {
  EXPECT_EQ(ListConverter<std::string>::fromSql(std::string("null")), std::vector<std::string>{});
  const auto nullable = NullableListConverter<std::string>::fromSql(std::string("null"));
  ASSERT_TRUE(nullable.has_value());
  EXPECT_TRUE(nullable->empty());
}

TEST(Converters, BadCellsFailTheRead) {
  const std::vector<std::pair<std::string, std::function<void()>>> cases{
      {"big integer from an integer cell", [] { SqlBigIntConverter<>::fromSql(int64_t(5)); }},
      {"big integer not decimal", [] { SqlBigIntConverter<>::fromSql(std::string("12x")); }},
      {"big integer empty", [] { SqlBigIntConverter<>::fromSql(std::string("")); }},
      {"big integer plus sign", [] { SqlBigIntConverter<>::fromSql(std::string("+1")); }},
      {"big integer overflow", [] { SqlBigIntConverter<>::fromSql(std::string("9223372036854775808")); }},
      {"unsigned negative", [] { SqlBigIntConverter<uint64_t>::fromSql(std::string("-1")); }},
      {"date from text", [] { SqlDateConverter::fromSql(std::string("1700000000")); }},
      {"colour from real", [] { SqlColorConverter::fromSql(1.5); }},
      {"list not JSON", [] { ListConverter<std::string>::fromSql(std::string("[1,")); }},
      {"list not an array", [] { ListConverter<std::string>::fromSql(std::string("{}")); }},
      {"list element of another type", [] { ListConverter<std::string>::fromSql(std::string("[1]")); }},
      {"integer list with a real", [] { ListConverter<int64_t>::fromSql(std::string("[1.5]")); }},
      {"object list with a text", [] { ListConverter<Json>::fromSql(std::string("[\"a\"]")); }},
      {"enum index outside", [] { StatusConverter::fromSql(int64_t(6)); }},
      {"enum index negative", [] { StatusConverter::fromSql(int64_t(-1)); }},
      {"non-null column holding NULL", [] { SqlDateConverter::fromSql(nullptr); }},
  };
  for (const auto& [name, read] : cases) EXPECT_THROW(read(), SqlError) << name;
}

// A date cell is the value Qt builds from the zone itself, daylight flag and
// all, whichever value came before it: a zone that kept summer time all year
// at the epoch (London), a half-hour shift (Lord Howe), and UTC. Read twice,
// as a value made before may be handed out again.
TEST(Converters, DateCellsMatchQtsOwnValueInTheZone) {
  const bool hadTz = qEnvironmentVariableIsSet("TZ");
  const QByteArray oldTz = qgetenv("TZ");
  for (const char* tz : {"Europe/London", "Australia/Lord_Howe", "UTC"}) {
    qputenv("TZ", tz);
    tzset();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (int pass = 0; pass < 2; ++pass) {
      for (const int64_t seconds : {int64_t(0), int64_t(1'719'766'800), int64_t(1'700'000'000), int64_t(-86'400),
                                    int64_t(1'711'846'800), int64_t(4'102'444'800)}) {
        const QDateTime read = SqlDateConverter::fromSql(seconds);
        const QDateTime expected = QDateTime::fromMSecsSinceEpoch(seconds * 1000, zone);
        EXPECT_EQ(read, expected) << tz << " " << seconds;
        EXPECT_EQ(read.timeZone(), zone) << tz << " " << seconds;
        EXPECT_EQ(read.isDaylightTime(), expected.isDaylightTime()) << tz << " " << seconds;
        EXPECT_EQ(read.toString(Qt::ISODate), expected.toString(Qt::ISODate)) << tz << " " << seconds;
      }
    }
  }
  if (hadTz) {
    qputenv("TZ", oldTz);
  } else {
    qunsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace korvella::db
