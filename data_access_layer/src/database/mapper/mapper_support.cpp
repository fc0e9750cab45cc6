#include "data_access_layer/src/database/mapper/mapper_support.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace korvella::db {

std::string inPlaceholders(size_t count) {
  std::string marks;
  marks.reserve(count * 3);
  for (size_t i = 0; i < count; ++i) marks += i ? ", ?" : "?";
  return marks;
}

void eachRowUnderIds(Connection& c, const TableSpec& table, const std::string& idColumn,
                     const std::vector<int64_t>& ids, const std::function<void(const Row&)>& onRow) {
  if (ids.empty()) return;
  // Each id once, as an IN list would take it. A page's ids are distinct:
  // one sorted copy shows it, with no set built for them.
  std::vector<int64_t> sorted(ids);
  std::sort(sorted.begin(), sorted.end());
  const bool distinct = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
  std::unordered_set<int64_t> seen;
  std::string list;
  list.reserve(ids.size() * 21 + 2);
  list += '[';
  char digits[24];
  for (int64_t id : ids) {
    if (!distinct && !seen.insert(id).second) continue;
    if (list.size() > 1) list += ',';
    const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
    list.append(digits, size_t(end - digits));
  }
  list += ']';
  // The list leads the join (CROSS JOIN keeps the order); each id is then
  // one index lookup, with no temporary table of the values.
  std::string sql = "SELECT t.* FROM json_each(?) AS ids CROSS JOIN " + quoteIdentifier(table.name) + " AS t ON t." +
                    quoteIdentifier(idColumn) + " = ids.value";
  c.each(sql, {std::move(list)}, onRow);
}

}  // namespace korvella::db
