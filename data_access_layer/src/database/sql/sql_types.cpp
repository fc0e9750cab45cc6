#include "data_access_layer/src/database/sql/sql_types.h"

#include <atomic>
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

SqlText::SqlText(std::string text) : text_(std::make_shared<std::string>(std::move(text))) {}

const std::string& SqlText::none() {
  static const std::string none;
  return none;
}

SqlText& SqlText::operator+=(std::string_view more) {
  if (!text_) {
    text_ = std::make_shared<std::string>(more);
  } else if (text_.use_count() != 1) {
    auto own = std::make_shared<std::string>();
    own->reserve(text_->size() + more.size());
    *own += *text_;
    *own += more;
    text_ = std::move(own);
  } else {
    // Alone now: the other holders' reads (on any thread) come before their releases of the text.
    std::atomic_thread_fence(std::memory_order_acquire);
    *text_ += more;
  }
  return *this;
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
