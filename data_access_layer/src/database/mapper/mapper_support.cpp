#include "data_access_layer/src/database/mapper/mapper_support.h"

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
  // Each id once, as an IN list would take it.
  std::unordered_set<int64_t> seen;
  std::string list = "[";
  for (int64_t id : ids) {
    if (!seen.insert(id).second) continue;
    if (list.size() > 1) list += ',';
    list += std::to_string(id);
  }
  list += ']';
  // The list leads the join (CROSS JOIN keeps the order); each id is then
  // one index lookup, with no temporary table of the values.
  std::string sql = "SELECT t.* FROM json_each(?) AS ids CROSS JOIN " + quoteIdentifier(table.name) + " AS t ON t." +
                    quoteIdentifier(idColumn) + " = ids.value";
  c.each(sql, {std::move(list)}, onRow);
}

}  // namespace korvella::db
