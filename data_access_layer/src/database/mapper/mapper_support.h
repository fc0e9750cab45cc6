// Shared pieces of the table mappers: converters over the shared records'
// value types and the readable text of companion slots.
#pragma once

#include <QtCore/QDateTime>

#include <optional>
#include <string>
#include <string_view>

#include "data_access_layer/src/database/converter/converters.h"
#include "data_access_layer/src/database/sql/connection.h"
#include "data_access_layer/src/database/sql/table.h"
#include "data_access_layer/src/json_converter/converters.h"
#include "data_access_layer/src/models/record_support.h"

namespace korvella::db {

// A record colour as its 32-bit ARGB value, alpha kept.
struct ColorConvert {
  using Value = korvella::Color;
  static SqlValue toSql(const Value& v) { return SqlColorConverter::toSql(v.argb); }
  static Value fromSql(const SqlValue& c) { return Value{SqlColorConverter::fromSql(c)}; }
};

using TextColumn = PlainConverter<std::string>;
using NullableText = Nullable<PlainConverter<std::string>>;
using IntColumn = PlainConverter<int64_t>;
using NullableInt = Nullable<PlainConverter<int64_t>>;
using BoolColumn = PlainConverter<bool>;
using NullableBool = Nullable<PlainConverter<bool>>;
using NullableDate = Nullable<SqlDateConverter>;

// Cells of a statement's row read straight into their fields. A cell of
// another storage class (or a missing column) goes through the column's
// converter, so these read what the converter reads from a Row.
inline void readTextInto(const StatementRow& r, int at, std::string_view column, std::string& out) {
  if (!r.textAt(at, out)) out = TextColumn::fromSql(r.at(at, column));
}
inline void readOptTextInto(const StatementRow& r, int at, std::string_view column, std::optional<std::string>& out) {
  if (!r.optTextAt(at, out)) out = NullableText::fromSql(r.at(at, column));
}
inline int64_t readInt(const StatementRow& r, int at, std::string_view column) {
  int64_t v = 0;
  return r.intAt(at, v) ? v : IntColumn::fromSql(r.at(at, column));
}
inline std::optional<int64_t> readOptInt(const StatementRow& r, int at, std::string_view column) {
  std::optional<int64_t> v;
  return r.optIntAt(at, v) ? v : NullableInt::fromSql(r.at(at, column));
}
inline bool readBool(const StatementRow& r, int at, std::string_view column) {
  int64_t v = 0;
  return r.intAt(at, v) ? v != 0 : BoolColumn::fromSql(r.at(at, column));
}

namespace mapper_text {
inline std::string valueText(const QDateTime& v) { return v.toString(Qt::ISODateWithMs).toStdString(); }
template <class T>
std::string valueText(const T& v) {
  return korvella::RecordText::text(v);
}
}  // namespace mapper_text

// "absent", "null" or the value's text.
template <class T>
std::string slotText(const Slot<T>& s) {
  if (!s.present()) return "absent";
  if (s.isNull()) return "null";
  return mapper_text::valueText(s.value());
}

// Builds "Name(a: x, b: y)" from slot texts.
class CompanionText {
 public:
  explicit CompanionText(const std::string& name) : out_(name + "(") {}
  template <class T>
  CompanionText& add(const char* field, const Slot<T>& slot) {
    out_ += (first_ ? "" : ", ") + std::string(field) + ": " + slotText(slot);
    first_ = false;
    return *this;
  }
  std::string str() const { return out_ + ")"; }

 private:
  std::string out_;
  bool first_ = true;
};

// Splits a list of values for "IN (?, ...)" so no statement passes SQLite's
// limit on bound parameters.
inline constexpr size_t kMaxInListParameters = 30000;
std::string inPlaceholders(size_t count);

// Calls `onRow` for every row of `table` whose `idColumn` is one of `ids`,
// in one statement for up to 512 ids: the ids are bound as a VALUES list
// padded to a power of two, so a few prepared statements serve every list.
// Ids come in the order given, and the rows of each id in the order of the
// table's index on `idColumn`.
void eachRowUnderIds(Connection& c, const TableSpec& table, const std::string& idColumn,
                     const std::vector<int64_t>& ids, const std::function<void(const Row&)>& onRow);

}  // namespace korvella::db
