#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& users() {
  using namespace columns;
  static const TableSpec definition{
      "users",
      {required("user_id", "userId", "TEXT"), required("nickname", "nickname", "TEXT"),
       required("username", "username", "TEXT"), required("avatar", "avatar", "TEXT"),
       withDefault("gender", "gender", "INTEGER", "0"), nullable("banner_image", "bannerImage", "TEXT"),
       nullable("banner_color", "bannerColor", "INTEGER"), nullable("introduction", "introduction", "TEXT"),
       nullable("joined_at", "joinedAt", "INTEGER"), nullable("community_joined_at", "communityJoinedAt", "INTEGER"),
       boolean("bot", "bot", true, "0", false), nullable("role_ids", "roleIds", "TEXT"),
       nullable("bot_commands", "botCommands", "TEXT"), nullable("relation", "relation", "INTEGER"),
       boolean("account_deleted", "accountDeleted", true, "0", false),
       boolean("nft_card_show", "nftCardShow", true, "0", false),
       boolean("phone_discoverable", "phoneDiscoverable", true, "0", false),
       nullable("avatar_nft", "avatarNft", "TEXT"), withDefault("flags", "flags", "INTEGER", "0")},
      {"user_id"}};
  return definition;
}

}  // namespace korvella::db::tables
