/*
 * Keeps contact-sync data per owner: address-book entries, matched results, and a meta row holding
 * the last sync time and the invite counters. The functions ending in On work directly on a
 * Connection, so they can be combined inside one transaction; the asynchronous methods move their
 * arguments into a callable and pass it to database_.run. The meta row has two writers that fill
 * different slots, one for the sync time and one for the invite state. Records are read through
 * fromRow and written through companions.
 */
#include "data_access_layer/src/database/dao/contact_sync_dao.h"

#include <algorithm>

#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db {

namespace {

using Int64List = ListConverter<int64_t>;
using TextList = ListConverter<std::string>;

// An absent value and the text "null" print alike, so the result suits display but not parsing.
std::string contactOptionalText(const std::optional<std::string>& v) { return v ? *v : "null"; }

Json contactRelationJson(const std::optional<models::RelationType>& r) {
  return r ? Json(models::relationTypeValue(*r)) : Json(nullptr);
}

// Initialised at program start, so tables::contactSyncMetas() has to work during static
// initialisation. Both readers of the meta row share this query.
const std::string kSelectMeta = tables::contactSyncMetas().selectAllSql() + " WHERE \"user_id\" = ?";

}  // namespace

SqlValue ContactRelationTypeConverter::toSql(const Value& v) {
  if (!v) return nullptr;
  return int64_t(models::relationTypeValue(*v));
}

// NULL stays absent, while an integer that matches no relation becomes stranger instead of failing
// the row. A cell that is neither NULL nor an integer still throws.
ContactRelationTypeConverter::Value ContactRelationTypeConverter::fromSql(const SqlValue& c) {
  if (isNull(c)) return std::nullopt;
  return models::relationTypeFromValue(convert::requireInteger(c, "ContactRelationTypeConverter"))
      .value_or(models::RelationType::stranger);
}

SqlValue ContactUserStructConverter::toSql(const Value& v) {
  if (!v) return nullptr;
  return v->toJson().dump();
}

// More lenient than the shared converters: a user that cannot be read becomes absent, so the rest
// of the row survives. This covers NULL, a non-text cell, empty text, broken JSON such as "{",
// JSON that is no object such as "[1]", and errors thrown by UserStruct::fromJson.
ContactUserStructConverter::Value ContactUserStructConverter::fromSql(const SqlValue& c) {
  const auto* text = std::get_if<std::string>(&c);
  if (!text || text->empty()) return std::nullopt;
  try {
    const Json json = Json::parse(*text);
    if (!json.is_object()) return std::nullopt;
    return models::UserStruct::fromJson(json);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Hash, name and number stay masked in this text, and a new personal field needs the same
// treatment. toJson below writes them in full, so its result must not stand in for this one in a
// log.
std::string ContactLocalEntry::toString() const {
  return "ContactLocalEntry(userId: " + userId + ", phoneHash: <hidden>, displayName: <hidden>, " +
         "phoneNumber: <hidden>, tagIndex: " + tagIndex + ")";
}

Json ContactLocalEntry::toJson() const {
  return Json{{"userId", userId},
              {"phoneHash", phoneHash},
              {"displayName", displayName},
              {"phoneNumber", phoneNumber},
              {"tagIndex", tagIndex}};
}

ContactLocalEntry ContactLocalEntry::fromRow(const Row& row) {
  // Values fill the fields by position. All five are texts, so swapping two would still compile
  // and silently mix up the data.
  return {row.get<TextColumn>("user_id"), row.get<TextColumn>("phone_hash"), row.get<TextColumn>("display_name"),
          row.get<TextColumn>("phone_number"), row.get<TextColumn>("tag_index")};
}

// The relation prints as its number, and of the user only the id is shown.
std::string ContactMatchedResult::toString() const {
  return "ContactMatchedResult(userId: " + userId + ", phoneHash: <hidden>, relationType: " +
         (relationType ? std::to_string(models::relationTypeValue(*relationType)) : "null") +
         ", user: " + (user ? user->userId : "null") + ")";
}

// All four keys are present in the result; an absent relation or user becomes JSON null, not a
// missing key.
Json ContactMatchedResult::toJson() const {
  return Json{{"userId", userId},
              {"phoneHash", phoneHash},
              {"relationType", contactRelationJson(relationType)},
              {"user", user ? user->toJson() : Json(nullptr)}};
}

ContactMatchedResult ContactMatchedResult::fromRow(const Row& row) {
  // The last two cells differ in strictness: an unreadable user leaves the match without one,
  // whereas a relation of the wrong storage class throws.
  return {row.get<TextColumn>("user_id"), row.get<TextColumn>("phone_hash"),
          row.get<ContactRelationTypeConverter>("relation_type"), row.get<ContactUserStructConverter>("user")};
}

std::string ContactSyncMeta::toString() const {
  // Timestamps print as the JSON text they are stored as, for example [5,7]; ListConverter::toSql
  // returns text, so the std::get holds. The invited hashes are reduced to their number, such as
  // "2 hashes".
  return "ContactSyncMeta(userId: " + userId +
         ", lastSyncAt: " + (lastSyncAt ? lastSyncAt->toString(Qt::ISODateWithMs).toStdString() : "null") +
         ", inviteDayKey: " + contactOptionalText(inviteDayKey) +
         ", inviteCountToday: " + (inviteCountToday ? std::to_string(*inviteCountToday) : "null") +
         ", recentInviteTimestamps: " +
         (recentInviteTimestamps ? std::get<std::string>(Int64List::toSql(*recentInviteTimestamps)) : "null") +
         ", invitedPhoneHashesToday: " +
         (invitedPhoneHashesToday ? std::to_string(invitedPhoneHashesToday->size()) + " hashes" : "null") + ")";
}

Json ContactSyncMeta::toJson() const {
  Json out{{"userId", userId}};
  // Milliseconds here, but the column keeps whole seconds: a time of 1999 ms is stored as 1 and,
  // once read back, appears here as 1000.
  out["lastSyncAt"] = lastSyncAt ? Json(lastSyncAt->toMSecsSinceEpoch()) : Json(nullptr);
  out["inviteDayKey"] = inviteDayKey ? Json(*inviteDayKey) : Json(nullptr);
  out["inviteCountToday"] = inviteCountToday ? Json(*inviteCountToday) : Json(nullptr);
  out["recentInviteTimestamps"] = recentInviteTimestamps ? Json(*recentInviteTimestamps) : Json(nullptr);
  out["invitedPhoneHashesToday"] = invitedPhoneHashesToday ? Json(*invitedPhoneHashesToday) : Json(nullptr);
  return out;
}

ContactSyncMeta ContactSyncMeta::fromRow(const Row& row) {
  // For the two lists NULL and "[]" differ: the first reads as absent, the second as an empty
  // list. A list element of the wrong type throws, which fails the read of the whole meta row.
  return {row.get<TextColumn>("user_id"),
          row.get<NullableDate>("last_sync_at"),
          row.get<NullableText>("invite_day_key"),
          row.get<NullableInt>("invite_count_today"),
          row.get<NullableListConverter<int64_t>>("recent_invite_timestamps"),
          row.get<NullableListConverter<std::string>>("invited_phone_hashes_today")};
}

ContactLocalEntriesCompanion ContactLocalEntriesCompanion::insert(std::string userId, std::string phoneHash,
                                                                  std::string displayName, std::string phoneNumber,
                                                                  std::string tagIndex) {
  return {std::move(userId), std::move(phoneHash), std::move(displayName), std::move(phoneNumber),
          std::move(tagIndex)};
}

RowValues ContactLocalEntriesCompanion::toValues() const {
  RowValues v;
  v.put<TextColumn>("user_id", userId)
      .put<TextColumn>("phone_hash", phoneHash)
      .put<TextColumn>("display_name", displayName)
      .put<TextColumn>("phone_number", phoneNumber)
      .put<TextColumn>("tag_index", tagIndex);
  return v;
}

// Relation and user arrive as slots, so the caller states whether each is set; the two ids are
// required.
ContactMatchedResultsCompanion ContactMatchedResultsCompanion::insert(std::string userId, std::string phoneHash,
                                                                      Slot<models::RelationType> relationType,
                                                                      Slot<models::UserStruct> user) {
  return {std::move(userId), std::move(phoneHash), std::move(relationType), std::move(user)};
}

RowValues ContactMatchedResultsCompanion::toValues() const {
  RowValues v;
  v.put<TextColumn>("user_id", userId)
      .put<TextColumn>("phone_hash", phoneHash)
      .put<ContactRelationTypeConverter>("relation_type", relationType)
      .put<ContactUserStructConverter>("user", user);
  return v;
}

// Sets just the owner and leaves the other slots at their defaults. Each writer of the meta row
// then fills the slots it is responsible for.
ContactSyncMetasCompanion ContactSyncMetasCompanion::insert(std::string userId) {
  ContactSyncMetasCompanion c;
  c.userId = std::move(userId);
  return c;
}

RowValues ContactSyncMetasCompanion::toValues() const {
  RowValues v;
  // Units differ within this row: last_sync_at is in whole seconds, while recent_invite_timestamps
  // is a JSON list that upsertInviteLimitState fills with milliseconds.
  v.put<TextColumn>("user_id", userId)
      .put<SqlDateConverter>("last_sync_at", lastSyncAt)
      .put<TextColumn>("invite_day_key", inviteDayKey)
      .put<IntColumn>("invite_count_today", inviteCountToday)
      .put<Int64List>("recent_invite_timestamps", recentInviteTimestamps)
      .put<TextList>("invited_phone_hashes_today", invitedPhoneHashesToday);
  return v;
}

// ---- worker-side operations

void ContactSyncDao::upsertMetaOn(Connection& c, const std::string& owner, const std::optional<QDateTime>& lastSyncAt) {
  // Fills the sync time only. The invite slots are left alone, since upsertInviteLimitState is
  // their writer.
  auto row = ContactSyncMetasCompanion::insert(owner);
  row.lastSyncAt = Slot<QDateTime>::of(lastSyncAt);
  c.execute(upsertStatement(tables::contactSyncMetas(), row.toValues()));
}

void ContactSyncDao::upsertMatchedResultsOn(Connection& c, const std::string& owner,
                                            const std::vector<models::ContactListItem>& items) {
  // Returns before opening a transaction. replaceMatchedResultsOn relies on an empty list being
  // accepted here: its delete then stands alone and the owner ends up with no matches.
  if (items.empty()) return;
  // May already run inside a transaction: replaceAll opens one, replaceMatchedResultsOn a second
  // and this a third, so Connection::transaction has to support nesting.
  c.transaction([&] {
    for (const auto& item : items) {
      // Every column is written, so a match that lost its relation or user loses it here too.
      const auto row = ContactMatchedResultsCompanion::insert(owner, item.phoneHash,
                                                              Slot<models::RelationType>::of(item.relationType),
                                                              Slot<models::UserStruct>::of(item.user));
      c.execute(upsertStatement(tables::contactMatchedResults(), row.toValues()));
    }
  });
}

void ContactSyncDao::replaceMatchedResultsOn(Connection& c, const std::string& owner,
                                             const std::vector<models::ContactListItem>& items) {
  c.transaction([&] {
    // The delete selects by owner alone, so it must come before the upserts or it would remove
    // them. Sharing one transaction means a failed upsert also undoes the delete.
    c.execute("DELETE FROM \"contact_matched_results\" WHERE \"user_id\" = ?", {owner});
    upsertMatchedResultsOn(c, owner, items);
  });
}

void ContactSyncDao::deleteMatchedResultsOn(Connection& c, const std::string& owner,
                                            const std::vector<std::string>& phoneHashes) {
  if (phoneHashes.empty()) return;
  // One statement per chunk: a single IN list would pass SQLite's parameter
  // limit for a large address book. The transaction keeps it all-or-nothing.
  c.transaction([&] {
    for (size_t start = 0; start < phoneHashes.size(); start += kDeleteChunk) {
      // The last chunk may be short. If kDeleteChunk were 500, then 1200 hashes would give starts
      // 0, 500 and 1000 with counts 500, 500 and 200.
      const size_t count = std::min(kDeleteChunk, phoneHashes.size() - start);
      // The owner goes first because it binds to the first question mark. Each statement therefore
      // takes count + 1 parameters, which kDeleteChunk has to allow for.
      std::vector<SqlValue> args{owner};
      args.insert(args.end(), phoneHashes.begin() + long(start), phoneHashes.begin() + long(start + count));
      c.execute("DELETE FROM \"contact_matched_results\" WHERE \"user_id\" = ? AND \"phone_hash\" IN (" +
                    inPlaceholders(count) + ")",
                args);
    }
  });
}

void ContactSyncDao::replaceLocalEntriesOn(Connection& c, const std::string& owner,
                                           const std::vector<ContactLocalRecord>& records) {
  c.transaction([&] {
    // Clears the owner's old entries before the new ones go in; other owners' rows are untouched.
    // An empty record list leaves this owner with no entries.
    c.execute("DELETE FROM \"contact_local_entries\" WHERE \"user_id\" = ?", {owner});
    for (const auto& r : records) {
      const auto row = ContactLocalEntriesCompanion::insert(owner, r.phoneHash, r.displayName, r.phoneNumber, r.tagIndex);
      c.execute(insertStatement(tables::contactLocalEntries(), row.toValues()));
    }
  });
}

// ---- asynchronous operations

QCoro::Task<std::optional<ContactSyncMeta>> ContactSyncDao::getMeta(std::string owner) {
  // The return type is spelled out because the two returns have different types. Nothing found
  // means the owner has no meta row, which differs from a row whose fields are absent.
  return database_.run([owner = std::move(owner)](Connection& c) -> std::optional<ContactSyncMeta> {
    const auto rows = c.query(kSelectMeta, {owner});
    if (rows.empty()) return std::nullopt;
    return ContactSyncMeta::fromRow(rows.front());
  });
}

QCoro::Task<> ContactSyncDao::upsertMeta(std::string owner, std::optional<QDateTime> lastSyncAt) {
  // The callable owns its arguments and does not capture this, so the On functions it calls have
  // to stay static.
  return database_.run(
      [owner = std::move(owner), lastSyncAt = std::move(lastSyncAt)](Connection& c) { upsertMetaOn(c, owner, lastSyncAt); });
}

QCoro::Task<std::vector<ContactMatchedResult>> ContactSyncDao::getMatchedResults(std::string owner) {
  return database_.run([owner = std::move(owner)](Connection& c) {
    std::vector<ContactMatchedResult> out;
    c.each(tables::contactMatchedResults().selectAllSql() + " WHERE \"user_id\" = ?", {owner},
           [&](const Row& row) { out.push_back(ContactMatchedResult::fromRow(row)); });
    return out;
  });
}

QCoro::Task<> ContactSyncDao::upsertMatchedResults(std::string owner, std::vector<models::ContactListItem> items) {
  return database_.run([owner = std::move(owner), items = std::move(items)](Connection& c) {
    upsertMatchedResultsOn(c, owner, items);
  });
}

QCoro::Task<> ContactSyncDao::replaceMatchedResults(std::string owner, std::vector<models::ContactListItem> items) {
  return database_.run([owner = std::move(owner), items = std::move(items)](Connection& c) {
    replaceMatchedResultsOn(c, owner, items);
  });
}

QCoro::Task<> ContactSyncDao::deleteMatchedResults(std::string owner, std::vector<std::string> phoneHashes) {
  // The moved list lives in the callable, so the reference passed on remains valid for all chunks.
  return database_.run([owner = std::move(owner), hashes = std::move(phoneHashes)](Connection& c) {
    deleteMatchedResultsOn(c, owner, hashes);
  });
}

QCoro::Task<std::vector<ContactLocalEntry>> ContactSyncDao::getLocalEntries(std::string owner) {
  return database_.run([owner = std::move(owner)](Connection& c) {
    std::vector<ContactLocalEntry> out;
    c.each(tables::contactLocalEntries().selectAllSql() + " WHERE \"user_id\" = ?", {owner},
           [&](const Row& row) { out.push_back(ContactLocalEntry::fromRow(row)); });
    return out;
  });
}

QCoro::Task<> ContactSyncDao::replaceLocalEntries(std::string owner, std::vector<ContactLocalRecord> records) {
  return database_.run([owner = std::move(owner), records = std::move(records)](Connection& c) {
    replaceLocalEntriesOn(c, owner, records);
  });
}

QCoro::Task<> ContactSyncDao::replaceAll(std::string owner, std::optional<QDateTime> lastSyncAt,
                                         std::vector<ContactLocalRecord> records,
                                         std::vector<models::ContactListItem> items) {
  return database_.run([owner = std::move(owner), lastSyncAt = std::move(lastSyncAt), records = std::move(records),
                        items = std::move(items)](Connection& c) {
    // The outer transaction ties the three steps together: if a later one throws, the earlier ones
    // are undone too, so the sync time is not advanced without the data it describes.
    c.transaction([&] {
      replaceLocalEntriesOn(c, owner, records);
      replaceMatchedResultsOn(c, owner, items);
      upsertMetaOn(c, owner, lastSyncAt);
    });
  });
}

QCoro::Task<InviteLimitState> ContactSyncDao::getInviteLimitState(std::string owner) {
  return database_.run([owner = std::move(owner)](Connection& c) {
    InviteLimitState state;
    const auto rows = c.query(kSelectMeta, {owner});
    // An owner without a meta row gets a default-constructed state, not an error.
    if (rows.empty()) return state;
    const auto meta = ContactSyncMeta::fromRow(rows.front());
    // The day key is handed over as stored and is not compared with the current day. The count
    // belongs to the day this key names, so a caller must compare the key before relying on the
    // count.
    state.inviteDayKey = meta.inviteDayKey;
    state.inviteCountToday = meta.inviteCountToday.value_or(0);
    if (meta.recentInviteTimestamps)
      for (int64_t ms : *meta.recentInviteTimestamps) state.recentInviteTimestamps.push_back(QDateTime::fromMSecsSinceEpoch(ms));
    // The stored order is whatever the writer was given, so it is sorted here: 30, 10, 20 comes
    // back as 10, 20, 30.
    std::sort(state.recentInviteTimestamps.begin(), state.recentInviteTimestamps.end());
    if (meta.invitedPhoneHashesToday)
      state.invitedPhoneHashesToday.insert(meta.invitedPhoneHashesToday->begin(), meta.invitedPhoneHashesToday->end());
    return state;
  });
}

// An ordinary function that returns a task, not a coroutine: the row is converted and the
// statement built before run is called, so an error in that part is thrown by the call itself.
// Only the finished statement goes to the worker. The sync time slot is not set here.
QCoro::Task<> ContactSyncDao::upsertInviteLimitState(std::string owner, std::optional<std::string> dayKey,
                                                     int64_t count, std::set<std::string> invitedPhoneHashes,
                                                     std::vector<QDateTime> recentInviteTimes) {
  auto row = ContactSyncMetasCompanion::insert(std::move(owner));
  row.inviteDayKey = Slot<std::string>::of(std::move(dayKey));
  row.inviteCountToday = count;
  std::vector<int64_t> times;
  times.reserve(recentInviteTimes.size());
  // Kept in milliseconds, matching the fromMSecsSinceEpoch in getInviteLimitState; a change of
  // unit has to be made in both.
  for (const auto& t : recentInviteTimes) times.push_back(t.toMSecsSinceEpoch());
  // An empty list is stored as "[]", not as NULL, because the slot is given a value either way.
  row.recentInviteTimestamps = std::move(times);
  // A std::set is already in ascending text order.
  row.invitedPhoneHashesToday = std::vector<std::string>(invitedPhoneHashes.begin(), invitedPhoneHashes.end());
  auto statement = upsertStatement(tables::contactSyncMetas(), row.toValues());
  return database_.run([statement = std::move(statement)](Connection& c) { c.execute(statement); });
}

}  // namespace korvella::db
