// Values, errors, statements and result rows of the SQL layer.
//
// Every value reaches SQLite as a bound parameter: a SqlStatement is SQL text
// with "?" placeholders plus its arguments, never text spliced from values.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace korvella::db {

// A BLOB cell; kept apart from text so the two never mix.
struct Blob {
  std::string bytes;
  bool operator==(const Blob&) const = default;
};

// One SQL cell: NULL, INTEGER, REAL, TEXT or BLOB.
using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string, Blob>;

inline bool isNull(const SqlValue& v) { return std::holds_alternative<std::nullptr_t>(v); }
// "NULL", "INTEGER", "REAL", "TEXT" or "BLOB": for error texts.
const char* storageClassName(const SqlValue& v);

// Every failure of the SQL layer: SQLite's own errors (with its result codes),
// a closed database, a value of the wrong storage class, a missing column.
class SqlError : public std::runtime_error {
 public:
  explicit SqlError(const std::string& message, int code = 0, int extendedCode = 0)
      : std::runtime_error(message), code_(code), extendedCode_(extendedCode) {}
  int code() const { return code_; }                  // SQLite primary result code, 0 if none
  int extendedCode() const { return extendedCode_; }  // SQLite extended result code, 0 if none

 private:
  int code_;
  int extendedCode_;
};

// The SQLite library lacks something the database needs (no cipher support).
class UnsupportedOperationError : public SqlError {
 public:
  using SqlError::SqlError;
};

// An insert lacks a column the table requires; raised before any SQL runs.
class MissingFieldError : public SqlError {
 public:
  MissingFieldError(const std::string& table, const std::string& field)
      : SqlError("Missing required field '" + field + "' for a row of " + table), field_(field) {}
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

// A statement's SQL text. Copies share one string: the many rows of one
// shape in a batch hold one text between them rather than a copy each. A
// change to a shared text copies it first. Reads as a const std::string&.
class SqlText {
 public:
  SqlText() = default;
  SqlText(std::string text);                                 // NOLINT: implicit, as the std::string it replaces
  SqlText(const char* text) : SqlText(std::string(text)) {}  // NOLINT

  const std::string& str() const { return text_ ? *text_ : none(); }
  operator const std::string&() const { return str(); }  // NOLINT

  SqlText& operator+=(std::string_view more);
  friend bool operator==(const SqlText& a, const SqlText& b) { return a.text_ == b.text_ || a.str() == b.str(); }
  // Whether the two hold the same string, not only equal ones.
  bool shares(const SqlText& other) const { return text_ && text_ == other.text_; }

 private:
  static const std::string& none();

  std::shared_ptr<std::string> text_;  // never changed while another SqlText holds it
};

// One statement: SQL text with "?" placeholders and the values bound to them.
struct SqlStatement {
  SqlText sql;
  std::vector<SqlValue> args;
};

// The column names of one prepared statement, resolved to positions once for
// every row it yields. A name given twice resolves to its first position.
class Columns {
 public:
  explicit Columns(std::vector<std::string> names);
  Columns(const Columns&) = delete;
  Columns& operator=(const Columns&) = delete;

  const std::vector<std::string>& names() const { return names_; }
  // The position of `column`, or -1 when the statement has none.
  int find(std::string_view column) const {
    const auto it = index_.find(column);
    return it == index_.end() ? -1 : it->second;
  }

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string_view, int> index_;  // views into names_
};

// One result row. Columns are looked up by name, never by position, because
// upgraded files may hold columns in another physical order.
class Row {
 public:
  Row(std::shared_ptr<const Columns> columns, std::vector<SqlValue> values)
      : columns_(std::move(columns)), values_(std::move(values)) {}

  // The cell of `column`; SqlError when the row has no such column.
  const SqlValue& operator[](std::string_view column) const;
  bool has(std::string_view column) const { return columns_->find(column) >= 0; }
  const std::vector<std::string>& names() const { return columns_->names(); }
  const std::vector<SqlValue>& values() const { return values_; }
  // The statement's columns, shared by all its rows: a reader may resolve
  // its names once and then read cells by position.
  const std::shared_ptr<const Columns>& columns() const { return columns_; }
  // The cell at `index` (from columns()->find(column)); SqlError naming
  // `column` when the index is -1.
  const SqlValue& at(int index, std::string_view column) const {
    if (index < 0) missing(column);
    return values_[size_t(index)];
  }
  // The cell of `column` for a reader that keeps it (e.g. a text moved into
  // a record); the row's cell is left empty.
  SqlValue take(std::string_view column) { return takeAt(columns_->find(column), column); }
  SqlValue takeAt(int index, std::string_view column);

  // The cell read through a converter (see converter/converters.h), e.g.
  // row.get<SqlBigIntConverter<>>("permissions"). Conversion failures throw.
  template <typename Converter>
  typename Converter::Value get(std::string_view column) const {
    return Converter::fromSql((*this)[column]);
  }

 private:
  friend class Connection;  // refills one row in place for each step of a statement
  [[noreturn]] static void missing(std::string_view column);

  std::shared_ptr<const Columns> columns_;
  std::vector<SqlValue> values_;
};

}  // namespace korvella::db
