#include "data_access_layer/src/database/mapper/mapper_support.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <unordered_set>

namespace korvella::db {

std::string inPlaceholders(size_t count) {
  std::string marks;
  marks.reserve(count * 3);
  for (size_t i = 0; i < count; ++i) marks += i ? ", ?" : "?";
  return marks;
}

namespace {

// Lists are padded with NULL (which matches nothing) to the next power of
// two, so a few prepared statements serve every list.
constexpr size_t kLongestIdList = 512;

const std::string& idListSql(const TableSpec& table, const std::string& idColumn, size_t length) {
  // One text per table, column and length for the life of the program.
  thread_local std::unordered_map<std::string, std::string> texts;
  std::string key = table.name + '\0' + idColumn + '\0' + std::to_string(length);
  auto it = texts.find(key);
  if (it != texts.end()) return it->second;
  // The VALUES rows lead the join (CROSS JOIN keeps the order); each id is
  // then one index lookup, with no temporary index of the values and no
  // text to parse.
  std::string sql = "WITH ids(value) AS (VALUES (?)";
  for (size_t i = 1; i < length; ++i) sql += ",(?)";
  sql += ") SELECT t.* FROM ids CROSS JOIN " + quoteIdentifier(table.name) + " AS t ON t." +
         quoteIdentifier(idColumn) + " = ids.value";
  return texts.emplace(std::move(key), std::move(sql)).first->second;
}

}  // namespace

void eachRowUnderIds(Connection& c, const TableSpec& table, const std::string& idColumn,
                     const std::vector<int64_t>& ids, const std::function<void(const Row&)>& onRow) {
  if (ids.empty()) return;
  // Each id once, as an IN list would take it. A page's ids are distinct:
  // one sorted copy shows it, with no set built for them.
  std::vector<int64_t> sorted(ids);
  std::sort(sorted.begin(), sorted.end());
  const bool distinct = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
  std::vector<int64_t> unique;
  if (!distinct) {
    std::unordered_set<int64_t> seen;
    for (int64_t id : ids)
      if (seen.insert(id).second) unique.push_back(id);
  }
  const std::vector<int64_t>& list = distinct ? ids : unique;
  std::vector<SqlValue> args;
  for (size_t i = 0; i < list.size(); i += kLongestIdList) {
    const size_t n = std::min(kLongestIdList, list.size() - i);
    const size_t length = std::bit_ceil(n);
    args.assign(list.begin() + i, list.begin() + i + n);
    args.resize(length, SqlValue(nullptr));
    c.each(idListSql(table, idColumn, length), args, onRow);
  }
}

}  // namespace korvella::db
