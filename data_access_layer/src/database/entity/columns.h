// Short forms for writing table definitions.
#pragma once

#include <string>

#include "data_access_layer/src/database/sql/table.h"

namespace korvella::db::columns {

// NOT NULL without a default: an insert must give it.
inline ColumnSpec required(std::string name, std::string field, std::string type) {
  return {std::move(name), std::move(field), std::move(type), true, "", "", true};
}
// NOT NULL that an insert may leave out (a default, or the row id).
inline ColumnSpec withDefault(std::string name, std::string field, std::string type, std::string defaultSql) {
  return {std::move(name), std::move(field), std::move(type), true, std::move(defaultSql), "", false};
}
inline ColumnSpec nullable(std::string name, std::string field, std::string type) {
  return {std::move(name), std::move(field), std::move(type), false, "", "", false};
}
// Booleans are INTEGER 0/1 with a CHECK naming the column.
inline std::string boolCheck(const std::string& name) { return "CHECK (\"" + name + "\" IN (0, 1))"; }
inline ColumnSpec boolean(std::string name, std::string field, bool notNull, std::string defaultSql, bool isRequired) {
  std::string check = boolCheck(name);
  return {std::move(name), std::move(field), "INTEGER", notNull, std::move(defaultSql), std::move(check), isRequired};
}

}  // namespace korvella::db::columns
