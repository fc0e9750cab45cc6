/*
 * Checks the linked SQLite build through its C API: a database keyed with sqlite3_key_v2 cannot be
 * read back without the key, and full-text search and JSON functions answer. Each Db holds one
 * connection for its scope, so in the first test every block closes the file before the next one
 * reopens it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <string>

namespace {

struct Db {
  sqlite3* handle = nullptr;
  explicit Db(const std::string& path) { sqlite3_open(path.c_str(), &handle); }
  ~Db() { sqlite3_close(handle); }
  int exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }
  // A failed prepare, an empty result and a NULL column all give an empty string.
  std::string one(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      auto text = sqlite3_column_text(stmt, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return out;
  }
};

TEST(Sqlite3mc, CipherPragmaAnswersAndKeyProtectsTheFile) {
  QTemporaryDir dir;
  const std::string path = QDir(dir.path()).filePath("secret.db").toStdString();
  {
    Db db(path);
    EXPECT_FALSE(db.one("pragma cipher").empty());
    const char key[] = "correct horse";
    // The terminating zero is not part of the key: sizeof is 14, so 13 bytes are passed. The key
    // has to be set before the first table is written.
    ASSERT_EQ(sqlite3_key_v2(db.handle, "main", key, int(sizeof key - 1)), SQLITE_OK);
    ASSERT_EQ(db.exec("create table t(x); insert into t values ('hello')"), SQLITE_OK);
  }
  {
    Db db(path);
    // Opening reads nothing yet, so the missing key shows at the first statement.
    EXPECT_NE(db.exec("select * from t"), SQLITE_OK) << "read without the key";
  }
  {
    Db db(path);
    const char key[] = "correct horse";
    sqlite3_key_v2(db.handle, "main", key, int(sizeof key - 1));
    EXPECT_EQ(db.one("select x from t"), "hello");
  }
}

TEST(Sqlite3mc, HasFullTextSearchAndJson) {
  Db db(":memory:");
  ASSERT_EQ(db.exec("create virtual table f using fts5(body); insert into f values ('quick brown fox')"), SQLITE_OK);
  EXPECT_EQ(db.one("select body from f where f match 'brown'"), "quick brown fox");
  EXPECT_EQ(db.one("select json_extract('{\"a\":[1,2]}', '$.a[1]')"), "2");
  EXPECT_EQ(sqlite3_threadsafe(), 1);
}

}  // namespace
