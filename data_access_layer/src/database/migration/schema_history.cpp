/*
 * Rebuilds in memory the SQLite schema as it stood at a version from 2 to 17 and writes CREATE
 * TABLE text for it. One static registry lists the tables and columns with the version that
 * introduced them, and the SchemaShapes constructor copies out the entries no newer than the
 * version asked for. The resulting TableShape objects answer lookups by name and produce their SQL
 * with the help of ColumnShape::definition. Nothing here runs a statement; callers receive text.
 */
#include "data_access_layer/src/database/migration/schema_history.h"

#include <stdexcept>

namespace korvella::db::migration {

namespace {

// A column and the version that first had it.
struct HistoryColumn {
  const char* name;
  const char* type;
  // Goes after the type exactly as written, so it must be valid SQLite column syntax. An empty
  // string adds nothing: claim_role comes out as a name and a type alone.
  const char* constraint;
  // Inclusive: destruct_at has 9 here, so it is in the messages shape for version 9 and missing
  // from the one for version 8.
  int since;
};

// The table's version is tested before those of its columns, so a column marked older than its
// table still appears only once the table does.
struct HistoryTable {
  const char* name;
  int since;
  // A complete table-level clause, inserted unquoted. It cannot be empty, because createSql always
  // leaves a comma in front of it.
  const char* primaryKey;
  // Tables marked true have no implicit rowid column, so a query on them cannot use one. SQLite
  // also demands a primary key for such tables.
  bool withoutRowid;
  std::vector<HistoryColumn> columns;
};

constexpr const char* kNull = "NULL";
constexpr const char* kNotNull = "NOT NULL";

// Registry order; every column in declaration order with its first version.
const std::vector<HistoryTable>& historyTables() {
  // Built once, on the first call, and shared afterwards. An entry can say when something was
  // added but not when it was dropped or altered: editing a type or constraint changes the shape
  // of each version from that entry's number onward, including ones already in use. A new column
  // therefore needs its own entry with the new version. Its place in the list sets its place in
  // the CREATE TABLE text.
  static const std::vector<HistoryTable> history{
      {"users", 1, "PRIMARY KEY (user_id)", false,
       {{"user_id", "TEXT", kNotNull, 1},
        {"nickname", "TEXT", kNotNull, 1},
        {"username", "TEXT", kNotNull, 1},
        {"avatar", "TEXT", kNotNull, 1},
        {"gender", "INTEGER", "NOT NULL DEFAULT 0", 1},
        {"banner_image", "TEXT", kNull, 1},
        {"banner_color", "INTEGER", kNull, 1},
        {"introduction", "TEXT", kNull, 1},
        {"joined_at", "INTEGER", kNull, 1},
        {"community_joined_at", "INTEGER", kNull, 1},
        {"bot", "INTEGER", "NOT NULL DEFAULT 0 CHECK (bot IN (0, 1))", 1},
        {"role_ids", "TEXT", kNull, 1},
        {"bot_commands", "TEXT", kNull, 1},
        {"relation", "INTEGER", kNull, 1},
        {"account_deleted", "INTEGER", "NOT NULL DEFAULT 0 CHECK (account_deleted IN (0, 1))", 1},
        {"nft_card_show", "INTEGER", "NOT NULL DEFAULT 0 CHECK (nft_card_show IN (0, 1))", 1},
        {"phone_discoverable", "INTEGER", "NOT NULL DEFAULT 0 CHECK (phone_discoverable IN (0, 1))", 15},
        {"avatar_nft", "TEXT", kNull, 1},
        {"flags", "INTEGER", "NOT NULL DEFAULT 0", 14}}},
      {"drafts", 1, "PRIMARY KEY (key)", false,
       {{"key", "TEXT", kNotNull, 1},
        {"content", "TEXT", kNotNull, 1},
        {"extra", "TEXT", kNull, 17},
        {"update_at", "INTEGER", kNull, 10}}},
      {"messages", 1, "PRIMARY KEY (message_id)", false,
       {{"message_id", "INTEGER", kNotNull, 1},
        {"channel_id", "TEXT", kNotNull, 1},
        {"community_id", "TEXT", kNull, 1},
        {"content", "TEXT", kNotNull, 1},
        {"content_links", "TEXT", kNull, 1},
        {"type", "INTEGER", kNotNull, 1},
        {"author", "TEXT", kNotNull, 1},
        {"attachments", "TEXT", kNull, 1},
        {"pin_id", "TEXT", kNull, 1},
        {"retract_id", "TEXT", kNull, 1},
        {"reference_id", "INTEGER", kNull, 1},
        {"send_status", "INTEGER", kNotNull, 1},
        {"status", "INTEGER", kNull, 1},
        {"nonce", "INTEGER", kNull, 1},
        {"is_edited", "INTEGER", "NOT NULL DEFAULT 0 CHECK (is_edited IN (0, 1))", 1},
        {"flags", "INTEGER", kNotNull, 1},
        {"call_data", "TEXT", kNull, 1},
        {"components", "TEXT", kNull, 1},
        {"in_timeline", "INTEGER", "NOT NULL DEFAULT 1 CHECK (in_timeline IN (0, 1))", 1},
        {"cross", "TEXT", kNull, 1},
        {"destruct_at", "INTEGER", kNull, 9},
        {"destruct_ttl", "INTEGER", kNull, 9},
        {"msg_time", "INTEGER", kNull, 16}}},
      {"reactions", 1, "PRIMARY KEY (message_id, name)", false,
       {{"channel_id", "TEXT", kNotNull, 1},
        {"message_id", "INTEGER", kNotNull, 1},
        {"name", "TEXT", kNotNull, 1},
        {"me", "INTEGER", "NOT NULL DEFAULT 0 CHECK (me IN (0, 1))", 1},
        {"count", "INTEGER", "NOT NULL DEFAULT 1", 1}}},
      {"communities", 1, "PRIMARY KEY (community_id)", false,
       {{"community_id", "TEXT", kNotNull, 1},
        {"description", "TEXT", kNotNull, 1},
        {"icon", "TEXT", kNotNull, 1},
        {"name", "TEXT", kNotNull, 1},
        {"owner_id", "TEXT", kNotNull, 1},
        {"member_count", "INTEGER", kNull, 1},
        {"banner_image", "TEXT", kNull, 1},
        {"welcome_channel", "TEXT", kNull, 1},
        {"send_random_welcome_msg", "INTEGER", "NOT NULL DEFAULT 1 CHECK (send_random_welcome_msg IN (0, 1))", 1},
        {"invite_pause", "INTEGER", kNull, 1},
        {"onboarding_steps", "INTEGER", "NOT NULL DEFAULT (-1)", 1},
        {"claim_role", "INTEGER", "", 4},
        {"joined_at", "INTEGER", "", 4},
        {"flags", "INTEGER", "NOT NULL DEFAULT 0", 5},
        {"ban_expiry_time", "INTEGER", kNull, 8},
        {"exclusive_code", "TEXT", kNull, 17}}},
      {"channels", 1, "PRIMARY KEY (channel_id)", false,
       {{"channel_id", "TEXT", kNotNull, 1},
        {"community_id", "TEXT", kNotNull, 1},
        {"name", "TEXT", "NOT NULL DEFAULT ''", 1},
        {"type", "INTEGER", kNotNull, 1},
        {"parent_id", "TEXT", "NOT NULL DEFAULT '0'", 1},
        {"position", "INTEGER", "NOT NULL DEFAULT 0", 1},
        {"description", "TEXT", "NOT NULL DEFAULT ''", 1},
        {"rate_limit_per_user", "INTEGER", kNull, 1},
        {"media_properties", "TEXT", kNull, 1},
        {"link", "TEXT", kNull, 1},
        {"flags", "INTEGER", kNotNull, 1},
        {"ban_expiry_time", "INTEGER", kNull, 6}}},
      {"dm_channels", 1, "PRIMARY KEY (channel_id)", false,
       {{"channel_id", "TEXT", "NOT NULL DEFAULT '1'", 1},
        {"recipient", "TEXT", "NOT NULL DEFAULT ''", 1},
        {"type", "INTEGER", kNotNull, 1},
        {"dm_mute_message", "INTEGER", "NOT NULL DEFAULT 0", 1},
        {"flags", "INTEGER", "NOT NULL DEFAULT 0", 1},
        {"clear_history_message_id", "TEXT", kNull, 1},
        {"icon", "TEXT", kNull, 1},
        {"name", "TEXT", kNull, 1},
        {"members", "TEXT", kNull, 1},
        {"owner_id", "TEXT", kNull, 1},
        {"group_count", "INTEGER", kNull, 1},
        {"group_joined", "INTEGER", "NULL CHECK (group_joined IN (0, 1))", 1},
        {"close_invite", "INTEGER", "NULL CHECK (close_invite IN (0, 1))", 1},
        {"hide", "INTEGER", "NOT NULL DEFAULT 0 CHECK (hide IN (0, 1))", 11},
        {"private", "INTEGER", "NOT NULL DEFAULT 0 CHECK (private IN (0, 1))", 1},
        {"security", "TEXT", kNull, 1},
        {"invite_mode", "INTEGER", kNotNull, 1},
        {"host_only_share", "INTEGER", "NOT NULL DEFAULT 0 CHECK (host_only_share IN (0, 1))", 12},
        {"preemptive_disabled", "INTEGER", "NOT NULL DEFAULT 0 CHECK (preemptive_disabled IN (0, 1))", 12},
        {"last_update_time", "INTEGER", kNull, 13},
        {"admin_ids", "TEXT", "", 2},
        {"ban_expiry_time", "INTEGER", kNull, 7}}},
      {"roles", 1, "PRIMARY KEY (role_id)", false,
       {{"role_id", "TEXT", kNotNull, 1},
        {"community_id", "TEXT", kNotNull, 1},
        {"name", "TEXT", kNotNull, 1},
        {"color", "INTEGER", kNotNull, 1},
        {"mentionable", "INTEGER", "NOT NULL CHECK (mentionable IN (0, 1))", 1},
        {"visible", "INTEGER", "NOT NULL CHECK (visible IN (0, 1))", 1},
        {"permissions", "TEXT", kNotNull, 1},
        {"position", "INTEGER", kNotNull, 1},
        {"type", "INTEGER", kNotNull, 1}}},
      {"channel_overwrite_entity", 1, "PRIMARY KEY (id, channel_id)", false,
       {{"allow", "TEXT", kNotNull, 1},
        {"deny", "TEXT", kNotNull, 1},
        {"is_user", "INTEGER", "NOT NULL CHECK (is_user IN (0, 1))", 1},
        {"channel_id", "TEXT", "NOT NULL DEFAULT ''", 1},
        {"id", "TEXT", kNotNull, 1}}},
      {"community_users", 1, "PRIMARY KEY (user_id, community_id)", false,
       {{"user_id", "TEXT", kNotNull, 1},
        {"community_id", "TEXT", kNotNull, 1},
        {"nickname", "TEXT", kNull, 1},
        {"roles", "TEXT", kNull, 1},
        {"communication_disable_expire", "INTEGER", kNull, 1}}},
      {"translate_messages", 1, "PRIMARY KEY (message_id)", false,
       {{"message_id", "INTEGER", kNotNull, 1},
        {"channel_id", "TEXT", kNotNull, 1},
        {"content", "TEXT", kNotNull, 1},
        {"translate", "TEXT", kNotNull, 1}}},
      {"user_random_nickname", 1, "PRIMARY KEY (community_id, user_id)", false,
       {{"community_id", "TEXT", kNotNull, 1}, {"user_id", "TEXT", kNotNull, 1}, {"name", "TEXT", kNotNull, 1}}},
      {"user_operation", 1, "PRIMARY KEY (message_id, key)", false,
       {{"channel_id", "TEXT", kNotNull, 1},
        {"message_id", "INTEGER", kNotNull, 1},
        {"key", "TEXT", kNotNull, 1},
        {"user", "TEXT", kNull, 1},
        {"me", "INTEGER", "NOT NULL DEFAULT 0 CHECK (me IN (0, 1))", 1},
        {"count", "INTEGER", "NOT NULL DEFAULT 0", 1}}},
      {"provider_storage", 3, "PRIMARY KEY (key)", true,
       {{"key", "TEXT", kNotNull, 3},
        {"json", "TEXT", kNotNull, 3},
        {"expire_at", "INTEGER", kNull, 3},
        {"destroy_key", "TEXT", kNull, 3}}},
      {"contact_local_entries", 15, "PRIMARY KEY (user_id, phone_hash)", true,
       {{"user_id", "TEXT", kNotNull, 15},
        {"phone_hash", "TEXT", kNotNull, 15},
        {"display_name", "TEXT", kNotNull, 15},
        {"phone_number", "TEXT", kNotNull, 15},
        {"tag_index", "TEXT", kNotNull, 15}}},
      {"contact_matched_results", 15, "PRIMARY KEY (user_id, phone_hash)", true,
       {{"user_id", "TEXT", kNotNull, 15},
        {"phone_hash", "TEXT", kNotNull, 15},
        {"relation_type", "INTEGER", kNull, 15},
        {"user", "TEXT", kNull, 15}}},
      {"contact_sync_metas", 15, "PRIMARY KEY (user_id)", true,
       {{"user_id", "TEXT", kNotNull, 15},
        {"last_sync_at", "INTEGER", kNull, 15},
        {"invite_day_key", "TEXT", kNull, 15},
        {"invite_count_today", "INTEGER", kNull, 15},
        {"recent_invite_timestamps", "TEXT", kNull, 15},
        {"invited_phone_hashes_today", "TEXT", kNull, 15}}},
  };
  return history;
}

// Wraps an identifier in double quotes for SQL, so names that are also keywords, such as key, can
// be used as column names.
std::string historyQuote(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    // A quote inside the name is doubled, the SQL escape: a"b becomes "a""b". Without it the
    // identifier would end early.
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string ColumnShape::definition() const {
  // For flags of users this gives "flags" INTEGER NOT NULL DEFAULT 0. The space before the
  // constraint is added only when there is one.
  std::string out = historyQuote(name) + " " + type;
  if (!constraint.empty()) out += " " + constraint;
  return out;
}

// Returns a reference into this shape's own list, so it must not outlive the shape. The comparison
// is case-sensitive, although SQLite itself ignores ASCII case in column names.
const ColumnShape& TableShape::column(const std::string& columnName) const {
  for (const auto& c : columns)
    if (c.name == columnName) return c;
  // Also reached for a column that exists only in a later version, such as extra of drafts in a
  // version 16 shape. Call hasColumn first where absence is expected.
  throw std::out_of_range("The table " + name + " has no column " + columnName + " at this version");
}

bool TableShape::hasColumn(const std::string& columnName) const {
  for (const auto& c : columns)
    if (c.name == columnName) return true;
  return false;
}

// Writes the statement for this shape, under its own name or, if asName is not empty, under that
// one; columns and key stay the same. The drafts table at version 2 gives CREATE TABLE IF NOT
// EXISTS "drafts" ("key" TEXT NOT NULL, "content" TEXT NOT NULL, PRIMARY KEY (key)).
std::string TableShape::createSql(const std::string& asName) const {
  // With IF NOT EXISTS, a table already present under that name is left as it is and the statement
  // still succeeds, even if its columns differ from this shape.
  std::string sql = "CREATE TABLE IF NOT EXISTS " + historyQuote(asName.empty() ? name : asName) + " (";
  // Columns follow registry order, not order of arrival: at version 17 extra stands before
  // update_at, though it came later. A table extended by ALTER TABLE ADD COLUMN has the newer
  // column last, so the two can differ in position. The comma after the last column is completed
  // by the key clause.
  for (const auto& c : columns) sql += c.definition() + ", ";
  sql += primaryKey + ")";
  if (withoutRowid) sql += " WITHOUT ROWID";
  return sql;
}

// Filters the registry once and keeps the result, so later lookups do not consult it again.
// Version 2 yields 13 tables, versions 3 to 14 yield 14 with provider_storage, and from version 15
// the three contact tables make it 17.
SchemaShapes::SchemaShapes(int version) : version_(version) {
  // Version 1 is refused, so a registry entry marked 1 is in effect part of every shape that can
  // be built. The upper bound has to rise together with the first entry for a newer version, or
  // that version throws here.
  if (version < 2 || version > 17) throw std::invalid_argument("No schema shapes for version " + std::to_string(version));
  for (const auto& t : historyTables()) {
    if (t.since > version) continue;
    // Filled by position: name, an empty column list, key clause and rowid flag. The columns are
    // added below.
    TableShape shape{t.name, {}, t.primaryKey, t.withoutRowid};
    // Keeps declaration order while skipping newer columns. For users at version 14, flags (14) is
    // kept and phone_discoverable (15) is left out, giving 18 of the 19 columns.
    for (const auto& c : t.columns)
      if (c.since <= version) shape.columns.push_back({c.name, c.type, c.constraint});
    tables_.push_back(std::move(shape));
  }
}

// The reference points into this object's list and is valid only while the object lives. A table
// newer than the version throws, as contact_sync_metas does at version 14; hasTable answers the
// same question without throwing.
const TableShape& SchemaShapes::table(const std::string& name) const {
  for (const auto& t : tables_)
    if (t.name == name) return t;
  throw std::out_of_range("Schema version " + std::to_string(version_) + " has no table " + name);
}

bool SchemaShapes::hasTable(const std::string& name) const {
  for (const auto& t : tables_)
    if (t.name == name) return true;
  return false;
}

// The same list serves each version, since the three tables and the indexed columns all date from
// version 1. SQLite drops a table's indexes along with the table, so after one of these tables is
// dropped and rebuilt its statement has to run again.
const std::vector<std::string>& SchemaShapes::indexStatements() {
  static const std::vector<std::string> statements{
      "CREATE INDEX indices ON messages (channel_id)",
      "CREATE INDEX channel_id ON reactions (channel_id)",
      "CREATE INDEX community_id ON user_random_nickname (community_id)",
  };
  return statements;
}

}  // namespace korvella::db::migration
