#include "data_access_layer/src/database/sql/sql_types.h"

#include <utility>

namespace korvella::db {

const char* storageClassName(const SqlValue& v) {
  switch (v.index()) {
    case 0:
      return "NULL";
    case 1:
      return "INTEGER";
    case 2:
      return "REAL";
    case 3:
      return "TEXT";
    default:
      return "BLOB";
  }
}

Columns::Columns(std::vector<std::string> names) : names_(std::move(names)) {
  index_.reserve(names_.size());
  for (size_t i = 0; i < names_.size(); ++i) index_.emplace(std::string_view(names_[i]), int(i));
}

void Row::missing(std::string_view column) { throw SqlError("The result has no column named " + std::string(column)); }

const SqlValue& Row::operator[](std::string_view column) const {
  const int i = columns_->find(column);
  if (i < 0) missing(column);
  return values_[size_t(i)];
}

SqlValue Row::takeAt(int index, std::string_view column) {
  if (index < 0) missing(column);
  return std::exchange(values_[size_t(index)], SqlValue(nullptr));
}

}  // namespace korvella::db
