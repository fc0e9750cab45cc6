// The full-text index statements and the searches of MessageDao.
#include <QtCore/QString>

#include <algorithm>

#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/dao/message_read.h"

namespace korvella::db {

namespace {

// A statement holds at most this many entries, far below SQLite's bound-parameter limit.
constexpr size_t kFtsRowsPerStatement = 1000;

bool searchIsWhitespace(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

QCoro::Task<MessageDao::MessageList> searchNoResults() { co_return MessageDao::MessageList{}; }

}  // namespace

std::string MessageDao::normalizeForSearch(const std::string& text) {
  const QString in = QString::fromStdString(text);
  // Code points with every non-ASCII one set apart by blanks.
  std::u32string spaced;
  spaced.reserve(size_t(in.size()) * 2);
  for (qsizetype i = 0; i < in.size(); ++i) {
    char32_t cp = in.at(i).unicode();
    if (QChar::isHighSurrogate(cp) && i + 1 < in.size() && in.at(i + 1).isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(in.at(i), in.at(i + 1));
      ++i;
    }
    if (cp > 127) {
      spaced += U' ';
      spaced += cp;
      spaced += U' ';
    } else {
      spaced += cp;
    }
  }
  std::u32string out;
  out.reserve(spaced.size());
  bool pendingSpace = false;
  for (char32_t cp : spaced) {
    if (searchIsWhitespace(cp)) {
      pendingSpace = true;
      continue;
    }
    if (pendingSpace && !out.empty()) out += U' ';
    pendingSpace = false;
    out += cp;
  }
  return QString::fromUcs4(out.data(), qsizetype(out.size())).toStdString();
}

void MessageDao::addBatchInsertWithConflictUpdateFts(std::vector<SqlStatement>& batch, const MessageList& messages,
                                                     const PlainTextMap& plainTextMap) {
  // OR REPLACE: indexing a message again replaces its entry, old terms included.
  for (size_t i = 0; i < messages.size(); i += kFtsRowsPerStatement) {
    const size_t n = std::min(kFtsRowsPerStatement, messages.size() - i);
    SqlStatement s{"    INSERT OR REPLACE INTO messages_fts(rowid, content, content_links)\n    VALUES ", {}};
    s.args.reserve(n * 3);
    for (size_t k = 0; k < n; ++k) {
      const auto& m = *messages[i + k];
      s.sql += k ? ",(?, ?, ?)" : "(?, ?, ?)";
      const auto plain = plainTextMap.find(m.messageId);
      s.args.emplace_back(m.messageId);
      s.args.emplace_back(plain == plainTextMap.end() ? std::string() : normalizeForSearch(plain->second));
      s.args.emplace_back(MessageStructX::extractLinks(m));
    }
    s.sql += "\n  ";
    batch.push_back(std::move(s));
  }
}

void MessageDao::addBatchDeleteFts(std::vector<SqlStatement>& batch, const std::vector<int64_t>& ids) {
  // A contentless-delete table removes an entry by its row id alone.
  for (size_t i = 0; i < ids.size(); i += kFtsRowsPerStatement) {
    const size_t n = std::min(kFtsRowsPerStatement, ids.size() - i);
    SqlStatement s{"        DELETE FROM messages_fts WHERE rowid IN (", {}};
    for (size_t k = 0; k < n; ++k) {
      s.sql += k ? ", ?" : "?";
      s.args.emplace_back(ids[i + k]);
    }
    s.sql += ")\n      ";
    batch.push_back(std::move(s));
  }
}

std::string MessageDao::matchExpression(const std::string& query) {
  const std::string normalized = normalizeForSearch(query);
  std::string expression;
  size_t start = 0;
  while (start <= normalized.size()) {
    size_t end = normalized.find(' ', start);
    if (end == std::string::npos) end = normalized.size();
    if (end > start) {
      std::string term = "\"";
      for (size_t i = start; i < end; ++i) {
        if (normalized[i] == '"') term += '"';
        term += normalized[i];
      }
      term += '"';
      expression += (expression.empty() ? "" : " AND ") + term;
    }
    start = end + 1;
  }
  return expression;
}

std::string MessageDao::buildWhereClause(const std::optional<std::string>& channelId) {
  std::vector<std::string> terms;
  if (channelId) terms.emplace_back("m.channel_id = ?");
  if (terms.empty()) return {};
  std::string out = "AND ";
  for (size_t i = 0; i < terms.size(); ++i) out += (i ? " AND " : "") + terms[i];
  return out;
}

namespace {

std::string searchBuildContentSql(bool isLink, const std::optional<std::string>& channelId) {
  // The full-text table leads (CROSS JOIN keeps that order) and yields its
  // matches newest first by rowid, which the join equates with message_id:
  // the LIMIT then stops the scan after one page, with no sort of every match.
  return std::string(
             "SELECT m.* FROM messages_fts fts "
             "CROSS JOIN messages m ON m.message_id = fts.rowid "
             "CROSS JOIN dm_channels dc ON dc.channel_id = m.channel_id WHERE ") +
         (isLink ? "fts.content_links" : "fts.content") +
         " MATCH ? AND m.type IN (0, 7) AND m.retract_id IS NULL AND (m.destruct_ttl IS NULL OR "
         "m.destruct_ttl = 0 OR (m.destruct_at IS NULL AND m.author = ?) OR m.destruct_at > ?) " +
         MessageDao::buildWhereClause(channelId) + " ORDER BY fts.rowid DESC LIMIT ? OFFSET ?";
}

}  // namespace

std::string MessageDao::searchContentSql(bool isLink, const std::optional<std::string>& channelId) {
  // Four texts in all (content or links, with or without a channel), built once.
  static const std::string texts[4] = {
      searchBuildContentSql(false, std::nullopt), searchBuildContentSql(false, std::string()),
      searchBuildContentSql(true, std::nullopt), searchBuildContentSql(true, std::string())};
  return texts[(isLink ? 2 : 0) + (channelId ? 1 : 0)];
}

QCoro::Task<MessageDao::MessageList> MessageDao::searchContent(std::string query, std::string userId, int page,
                                                               int pageSize, std::optional<std::string> channelId,
                                                               bool isLink) {
  const std::string expression = matchExpression(query);
  if (expression.empty()) return searchNoResults();
  SqlStatement s{searchContentSql(isLink, channelId), {expression, userId, nowSeconds()}};
  if (channelId) s.args.emplace_back(*channelId);
  s.args.emplace_back(int64_t(pageSize));
  s.args.emplace_back(int64_t(pageSize) * (page - 1));
  // A page of results the search screen waits for: LIMIT ends the scan
  // after it, so it is read at once when the worker is idle.
  return message_read::msgDaoRecordsOf(
      database_.runHere([s = std::move(s), query = std::move(query),
                     room = message_read::msgDaoRoom(size_t(std::clamp(pageSize, 0, int(MessageDao::pageSize))))](
                        Connection& c) mutable {
        message_read::MsgDaoRows out;
        // Every result is highlighted with the query as the user typed it.
        out.highlight = std::move(query);
        out.records = std::move(room);
        message_read::msgDaoReadInto(c, s, out, message_read::MsgReactions::read, false);
        return out;
      }));
}

QCoro::Task<MessageDao::MessageList> MessageDao::searchCryptoMessages(std::string channelId, std::string userId,
                                                                      int page, bool isFile, bool isMedia) {
  SqlStatement s{
      "SELECT * FROM \"messages\" WHERE \"channel_id\" = ? AND (\"destruct_ttl\" IS NULL OR "
      "\"destruct_ttl\" = 0 OR (\"destruct_at\" IS NULL AND \"author\" = ?) OR \"destruct_at\" > ?)",
      {channelId, userId, nowSeconds()}};
  if (isFile) s.sql += " AND \"type\" = 13";
  if (isMedia)
    s.sql +=
        " AND ((\"type\" = 0 AND json_array_length(\"attachments\") > 0) OR (\"type\" = 7 AND "
        "(\"content\" LIKE '%\"image/%\"%' OR \"content\" LIKE '%\"video/%\"%')))";
  s.sql += " ORDER BY \"message_id\" DESC LIMIT 50 OFFSET ?";
  s.args.emplace_back(int64_t(50) * (page - 1));
  return database_.run([s = std::move(s)](Connection& c) {
    MessageList out;
    c.each(s.sql, s.args,
           [&](const Row& row) { out.push_back(MessageEntityX::toMessage(MessageEntityX::fromData(row))); });
    return out;
  });
}

}  // namespace korvella::db
