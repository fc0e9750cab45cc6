// Data access to stored messages: channel reads and paging, the writes that
// keep a message's reactions, translation, user operations and full-text
// entry in step with it, trimming, and the searches.
//
// Every delete removes the full-text entries (the delete trigger on
// `messages`), reactions, translations and user operations of the messages
// it removes. Statements are built on the caller's thread, so a row lacking a
// required column fails the task before any SQL runs.
#pragma once

#include <QtCore/QDateTime>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/message_mapper.h"
#include "data_access_layer/src/database/sql/sql_database.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::db {

class MessageDao;

// The database's greatest stored message id of a channel, for the generator
// of local message ids. Blocks the calling thread until it is read (there when
// the worker is idle, else behind the queued jobs); never call it on the worker.
class StoredMessageIds : public models::MessageIdSource {
 public:
  explicit StoredMessageIds(SqlDatabase& database) : database_(database) {}
  std::optional<int64_t> getLastMessageId(const std::string& channelId) override;

 private:
  SqlDatabase& database_;
};

class MessageDao {
 public:
  using Clock = std::function<QDateTime()>;
  using MessageList = std::vector<models::MessagePtr>;
  // Message id -> the plain text the messaging state renders for search.
  using PlainTextMap = std::unordered_map<int64_t, std::string>;

  static constexpr int pageSize = 50;
  static constexpr int keepSize = 200;
  static constexpr size_t deleteChunkSize = 100;

  // `now`: the clock aligned to the service's time; empty: SystemTime.
  explicit MessageDao(SqlDatabase& database, Clock now = {});

  // ---- reads ----
  QCoro::Task<models::MessagePtr> getLastMessage(std::string channelId);
  QCoro::Task<std::optional<int64_t>> getLastMessageId(std::string channelId);
  QCoro::Task<models::MessagePtr> getSingleMessage(int64_t messageId, bool getReactions = true);
  QCoro::Task<MessageList> getMessages(std::string channelId, std::optional<int64_t> startId, bool before = true);
  // (older page, newest first; newer page, oldest first); the message itself is in neither.
  QCoro::Task<std::pair<MessageList, MessageList>> getAroundMessages(std::string channelId, int64_t messageId);
  QCoro::Task<MessageList> getLatestNormalMessages(std::string channelId);
  QCoro::Task<models::MessagePtr> getFirstMessageBeforeId(std::string channelId, int64_t messageId);
  QCoro::Task<models::MessagePtr> getFirstMessageAfterId(std::string channelId, int64_t messageId, std::string userId);
  QCoro::Task<int64_t> getChannelMessageCount(std::string channelId, std::string userId,
                                              std::optional<int64_t> messageId);
  QCoro::Task<MessageList> getSendFailedMessagesBetween(std::string channelId, std::optional<int64_t> upperId,
                                                        std::optional<int64_t> lowerId);
  // The summed rendered size of every stored message: the plainly rendered rows' sizes are kept as they are
  // written (keepRenderedSizes, on the file's connection at open; `refill` sizes every stored row afresh), the
  // others rendered on demand.
  QCoro::Task<int64_t> getMessagesTotalSize();
  static void keepRenderedSizes(Connection& c, bool refill = false);
  // A page as getMessages reads it and, in the same job, the failed sends a window holding it can show: with
  // `latest`, those above the lower of `knownLowest` and the page's oldest; otherwise those below the higher
  // of `knownHighest` and the page's newest. None when neither bound exists (an empty window).
  struct PageWithFailed {
    MessageList page;
    MessageList failed;
  };
  QCoro::Task<PageWithFailed> getMessagesWithSendFailed(std::string channelId, std::optional<int64_t> startId,
                                                        bool before, bool latest, std::optional<int64_t> knownLowest,
                                                        std::optional<int64_t> knownHighest);

  // ---- writes ----
  struct InsertOptions {
    models::MessagePtr reference;  // the message replied to
    std::optional<PlainTextMap> referencePlainTextMap;
    std::optional<models::SendStatus> sendStatus;
  };
  QCoro::Task<> insertMessage(const models::MessageStruct& message, const PlainTextMap& plainTextMap,
                              const InsertOptions& options = {});
  QCoro::Task<> updateMessage(const models::MessageStruct& message, const std::string& plainText);
  QCoro::Task<> batchUpdateMessages(const MessageList& messages, const PlainTextMap& plainTextMap,
                                    const std::vector<std::pair<models::MessagePtr, models::UserStruct>>& references,
                                    const PlainTextMap& referencePlainTextMap);
  QCoro::Task<> batchUpdateOfflineMessages(const MessageList& messages, const PlainTextMap& plainTextMap,
                                           const std::vector<int64_t>& deleteIds,
                                           const std::vector<MessagesCompanion>& recallPatches,
                                           const std::vector<int64_t>& resetIds);
  QCoro::Task<> insertOffTimelineMessageIfAbsent(const models::MessageStruct& message);
  QCoro::Task<> reinsertMessage(int64_t oldId, const models::MessageStruct& message, const std::string& plainText);
  QCoro::Task<> patchMessage(int64_t messageId, const MessagesCompanion& patch);
  // The moment a revealed message goes; only rows that self-destruct change.
  QCoro::Task<> setDestructAt(int64_t messageId, QDateTime destructAt);
  QCoro::Task<> deleteMessage(int64_t messageId);
  // Duplicates dropped, then one transaction per 100 ids.
  QCoro::Task<> deleteMessagesByIds(std::vector<int64_t> messageIds);
  QCoro::Task<> deleteFailedMessagesByNonce(std::string channelId, std::vector<int64_t> nonces);
  // Keeps the 200 newest normal messages (and every row among them); true when rows went.
  QCoro::Task<bool> deleteMessagesKeepSize(std::string channelId);
  QCoro::Task<> deleteMessagesBeforeStartId(std::string channelId, int64_t startId);
  QCoro::Task<> deleteChannel(std::string channelId);
  QCoro::Task<> clear();

  // ---- full-text index ----
  // Each non-ASCII code point a token of its own; whitespace runs to one blank; trimmed.
  static std::string normalizeForSearch(const std::string& text);
  static void addBatchInsertWithConflictUpdateFts(std::vector<SqlStatement>& batch, const MessageList& messages,
                                                  const PlainTextMap& plainTextMap);
  static void addBatchDeleteFts(std::vector<SqlStatement>& batch, const std::vector<int64_t>& ids);

  // ---- searches ----
  QCoro::Task<MessageList> searchContent(std::string query, std::string userId, int page, int pageSize,
                                         std::optional<std::string> channelId = std::nullopt, bool isLink = false);
  static std::string buildWhereClause(const std::optional<std::string>& channelId);
  // The search statement's SQL; its values: the expression, the user, now in
  // seconds, the channel when given, the limit and the offset.
  static std::string searchContentSql(bool isLink, const std::optional<std::string>& channelId);
  // The FTS5 expression of a query: quoted terms joined by " AND "; empty when none.
  static std::string matchExpression(const std::string& query);
  QCoro::Task<MessageList> searchCryptoMessages(std::string channelId, std::string userId, int page,
                                                bool isFile = false, bool isMedia = false);

  StoredMessageIds& idSource() { return idSource_; }

 private:
  int64_t nowSeconds() const;
  QCoro::Task<> submit(std::vector<SqlStatement> statements);

  SqlDatabase& database_;
  // No clock given: SystemTime's, whose seconds are read without a local-time value.
  bool systemClock_;
  Clock now_;
  StoredMessageIds idSource_;
};

}  // namespace korvella::db
