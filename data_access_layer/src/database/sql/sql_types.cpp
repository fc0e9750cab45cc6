#include "data_access_layer/src/database/sql/sql_types.h"

namespace korvella::db {

const char* storageClassName(const SqlValue& v) {
  switch (v.index()) {
    case 0: return "NULL";
    case 1: return "INTEGER";
    case 2: return "REAL";
    case 3: return "TEXT";
    default: return "BLOB";
  }
}

bool Row::has(std::string_view column) const {
  for (const auto& name : *names_)
    if (name == column) return true;
  return false;
}

const SqlValue& Row::operator[](std::string_view column) const {
  const auto& names = *names_;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == column) return values_[i];
  throw SqlError("The result has no column named " + std::string(column));
}

}  // namespace korvella::db
