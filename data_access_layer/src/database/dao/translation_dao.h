// Data access to `translate_messages`: the last translation of a message.
#pragma once

#include <cstdint>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/message_satellites.h"
#include "data_access_layer/src/database/sql/sql_database.h"

namespace korvella::db {

class TranslationDao {
 public:
  explicit TranslationDao(SqlDatabase& database) : database_(database) {}

  // Upsert on `message_id` of the present slots.
  QCoro::Task<> updateTranslateMessage(TranslateMessagesCompanion row);
  QCoro::Task<std::optional<TranslateMessageEntity>> getTranslation(int64_t messageId);
  QCoro::Task<> deleteTranslateMessagesById(int64_t messageId);

 private:
  SqlDatabase& database_;
};

}  // namespace korvella::db
