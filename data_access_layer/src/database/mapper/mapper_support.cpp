#include "data_access_layer/src/database/mapper/mapper_support.h"

namespace korvella::db {

std::string inPlaceholders(size_t count) {
  std::string marks;
  marks.reserve(count * 3);
  for (size_t i = 0; i < count; ++i) marks += i ? ", ?" : "?";
  return marks;
}

}  // namespace korvella::db
