#include "data_access_layer/src/database/dao/translation_dao.h"

#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db {

QCoro::Task<> TranslationDao::updateTranslateMessage(TranslateMessagesCompanion row) {
  // Built before the await, so a missing field fails before any SQL.
  SqlStatement s = upsertStatement(tables::translateMessages(), row.toValues());
  co_await database_.execute(std::move(s));
}

QCoro::Task<std::optional<TranslateMessageEntity>> TranslationDao::getTranslation(int64_t messageId) {
  SqlStatement s{tables::translateMessages().selectAllSql() + " WHERE \"message_id\" = ?", {messageId}};
  const auto rows = co_await database_.query(std::move(s));
  if (rows.empty()) co_return std::nullopt;
  co_return TranslateMessageEntity::fromRow(rows.front());
}

QCoro::Task<> TranslationDao::deleteTranslateMessagesById(int64_t messageId) {
  SqlStatement s{"DELETE FROM \"translate_messages\" WHERE \"message_id\" = ?", {messageId}};
  co_await database_.execute(std::move(s));
}

}  // namespace korvella::db
