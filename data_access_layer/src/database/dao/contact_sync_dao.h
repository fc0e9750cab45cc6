// The address-book sync state and the invitation counters of each signed-in
// user: `contact_local_entries`, `contact_matched_results` and
// `contact_sync_metas`, every operation scoped to one owner id.
//
// Phone hashes identify phone numbers: the text forms of these records name
// the owner and hide the phone fields.
#pragma once

#include <QtCore/QDateTime>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/mapper_support.h"
#include "data_access_layer/src/database/sql/sql_database.h"
#include "data_access_layer/src/models/contact_records.h"
#include "data_access_layer/src/models/relation_type.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::db {

// NULL is no relation; a code no relation type carries reads as stranger.
struct ContactRelationTypeConverter {
  using Value = std::optional<models::RelationType>;
  static SqlValue toSql(const Value& v);
  static Value fromSql(const SqlValue& c);
};

// The user's JSON text; NULL, the empty text and anything unreadable read as no user.
struct ContactUserStructConverter {
  using Value = std::optional<models::UserStruct>;
  static SqlValue toSql(const Value& v);
  static Value fromSql(const SqlValue& c);
};

struct ContactLocalEntry {
  std::string userId;
  std::string phoneHash;
  std::string displayName;
  std::string phoneNumber;
  std::string tagIndex;

  bool operator==(const ContactLocalEntry&) const = default;
  std::string toString() const;
  Json toJson() const;
  static ContactLocalEntry fromRow(const Row& row);
};

struct ContactMatchedResult {
  std::string userId;
  std::string phoneHash;
  std::optional<models::RelationType> relationType;
  std::optional<models::UserStruct> user;

  bool operator==(const ContactMatchedResult&) const = default;
  std::string toString() const;
  Json toJson() const;
  static ContactMatchedResult fromRow(const Row& row);
};

struct ContactSyncMeta {
  std::string userId;
  std::optional<QDateTime> lastSyncAt;
  std::optional<std::string> inviteDayKey;
  std::optional<int64_t> inviteCountToday;
  std::optional<std::vector<int64_t>> recentInviteTimestamps;  // ms since the epoch
  std::optional<std::vector<std::string>> invitedPhoneHashesToday;

  bool operator==(const ContactSyncMeta&) const = default;
  std::string toString() const;
  Json toJson() const;
  static ContactSyncMeta fromRow(const Row& row);
};

struct ContactLocalEntriesCompanion {
  Slot<std::string> userId;
  Slot<std::string> phoneHash;
  Slot<std::string> displayName;
  Slot<std::string> phoneNumber;
  Slot<std::string> tagIndex;

  static ContactLocalEntriesCompanion insert(std::string userId, std::string phoneHash, std::string displayName,
                                             std::string phoneNumber, std::string tagIndex);
  bool operator==(const ContactLocalEntriesCompanion&) const = default;
  RowValues toValues() const;
};

struct ContactMatchedResultsCompanion {
  Slot<std::string> userId;
  Slot<std::string> phoneHash;
  Slot<models::RelationType> relationType;
  Slot<models::UserStruct> user;

  static ContactMatchedResultsCompanion insert(std::string userId, std::string phoneHash,
                                               Slot<models::RelationType> relationType = {},
                                               Slot<models::UserStruct> user = {});
  bool operator==(const ContactMatchedResultsCompanion&) const = default;
  RowValues toValues() const;
};

struct ContactSyncMetasCompanion {
  Slot<std::string> userId;
  Slot<QDateTime> lastSyncAt;
  Slot<std::string> inviteDayKey;
  Slot<int64_t> inviteCountToday;
  Slot<std::vector<int64_t>> recentInviteTimestamps;
  Slot<std::vector<std::string>> invitedPhoneHashesToday;

  static ContactSyncMetasCompanion insert(std::string userId);
  bool operator==(const ContactSyncMetasCompanion&) const = default;
  RowValues toValues() const;
};

// One address-book entry as the contact sync gives it.
struct ContactLocalRecord {
  std::string displayName;
  std::string phoneHash;
  std::string phoneNumber;
  std::string tagIndex;
  bool operator==(const ContactLocalRecord&) const = default;
};

struct InviteLimitState {
  int64_t inviteCountToday = 0;
  std::optional<std::string> inviteDayKey;
  std::set<std::string> invitedPhoneHashesToday;
  std::vector<QDateTime> recentInviteTimestamps;  // ascending
  bool operator==(const InviteLimitState&) const = default;
};

class ContactSyncDao {
 public:
  explicit ContactSyncDao(SqlDatabase& database) : database_(database) {}

  QCoro::Task<std::optional<ContactSyncMeta>> getMeta(std::string owner);
  // Writes last_sync_at (NULL for none); the invitation columns keep their values.
  QCoro::Task<> upsertMeta(std::string owner, std::optional<QDateTime> lastSyncAt);
  QCoro::Task<std::vector<ContactMatchedResult>> getMatchedResults(std::string owner);
  // One batch of upserts in list order; an empty list runs nothing.
  QCoro::Task<> upsertMatchedResults(std::string owner, std::vector<models::ContactListItem> items);
  // Deletes the owner's matches, then upserts the list, in one transaction.
  QCoro::Task<> replaceMatchedResults(std::string owner, std::vector<models::ContactListItem> items);
  // Deletes the owner's matches with these hashes, in chunks under one transaction.
  QCoro::Task<> deleteMatchedResults(std::string owner, std::vector<std::string> phoneHashes);
  QCoro::Task<std::vector<ContactLocalEntry>> getLocalEntries(std::string owner);
  // Deletes the owner's entries, then inserts the list, in one transaction.
  QCoro::Task<> replaceLocalEntries(std::string owner, std::vector<ContactLocalRecord> records);
  // replaceLocalEntries, replaceMatchedResults and upsertMeta in one transaction.
  QCoro::Task<> replaceAll(std::string owner, std::optional<QDateTime> lastSyncAt,
                           std::vector<ContactLocalRecord> records, std::vector<models::ContactListItem> items);
  QCoro::Task<InviteLimitState> getInviteLimitState(std::string owner);
  // Writes the four invitation columns; last_sync_at keeps its value.
  QCoro::Task<> upsertInviteLimitState(std::string owner, std::optional<std::string> dayKey, int64_t count,
                                       std::set<std::string> invitedPhoneHashes,
                                       std::vector<QDateTime> recentInviteTimes);

  // The same operations on the worker's connection, so a caller's own
  // transaction (the delta sync) can combine them: run them inside
  // SqlDatabase::run and Connection::transaction.
  static void upsertMetaOn(Connection& c, const std::string& owner, const std::optional<QDateTime>& lastSyncAt);
  static void upsertMatchedResultsOn(Connection& c, const std::string& owner,
                                     const std::vector<models::ContactListItem>& items);
  static void replaceMatchedResultsOn(Connection& c, const std::string& owner,
                                      const std::vector<models::ContactListItem>& items);
  static void deleteMatchedResultsOn(Connection& c, const std::string& owner,
                                     const std::vector<std::string>& phoneHashes);
  static void replaceLocalEntriesOn(Connection& c, const std::string& owner,
                                    const std::vector<ContactLocalRecord>& records);

  // Hashes per DELETE statement.
  static constexpr size_t kDeleteChunk = 100;

  SqlDatabase& database() { return database_; }

 private:
  SqlDatabase& database_;
};

}  // namespace korvella::db
