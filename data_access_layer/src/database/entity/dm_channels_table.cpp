#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& dmChannels() {
  using namespace columns;
  static const TableSpec definition{
      "dm_channels",
      {withDefault("channel_id", "channelId", "TEXT", "'1'"), withDefault("recipient", "recipient", "TEXT", "''"),
       required("type", "type", "INTEGER"), withDefault("dm_mute_message", "dmMuteMessage", "INTEGER", "0"),
       withDefault("flags", "flags", "INTEGER", "0"),
       nullable("clear_history_message_id", "clearHistoryMessageId", "TEXT"), nullable("icon", "icon", "TEXT"),
       nullable("name", "name", "TEXT"), nullable("members", "avatarMembers", "TEXT"),
       nullable("owner_id", "ownerId", "TEXT"), nullable("group_count", "groupCount", "INTEGER"),
       boolean("group_joined", "groupJoined", false, "", false),
       boolean("close_invite", "closeInvite", false, "", false), boolean("hide", "hide", true, "0", false),
       boolean("private", "isAnonymous", true, "0", false), nullable("security", "security", "TEXT"),
       required("invite_mode", "inviteMode", "INTEGER"),
       boolean("host_only_share", "hostOnlyShare", true, "0", false),
       boolean("preemptive_disabled", "preemptiveDisabled", true, "0", false),
       nullable("last_update_time", "lastUpdateTime", "INTEGER"), nullable("admin_ids", "adminIds", "TEXT"),
       nullable("ban_expiry_time", "banExpiryTime", "INTEGER")},
      {"channel_id"}};
  return definition;
}

}  // namespace korvella::db::tables
