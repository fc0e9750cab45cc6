#include "tools/fake_service/demo_data.h"

namespace korvella::fake {

void fillDemoSearch(FakeState& s, const std::string& owner, const std::string& friendId, const DemoOptions& options) {
  // Every third community shows a banner of its own; Gardening Club keeps its old picture but went back to
  // the default banner, so it shows the default one.
  const uint32_t bannerColours[][2] = {{0x5865F2, 0xEB459E}, {0xE67E22, 0xF1C40F}, {0x1ABC9C, 0x34495E},
                                       {0x9B59B6, 0x3498DB}, {0xE91E63, 0xFF9800}};
  const auto banner = [&](int n) {
    const std::string key = "korvella-demo/banner-" + std::to_string(n) + ".png";
    if (options.storeFile) {
      const auto& c = bannerColours[size_t(n / 3) % std::size(bannerColours)];
      options.storeFile("korvella-files-prod/public/" + key, demoBannerPng(800, 400, c[0], c[1]), "image/png");
    }
    return key;
  };
  // 45 public communities, so the explore search has more than two pages of 20.
  const char* topics[] = {"Hiking", "Photography", "Chess",     "Rust", "Gardening",
                          "Jazz",   "Cooking",     "Astronomy", "Film"};
  const char* kinds[] = {"Club", "Circle", "Guild", "Lounge", "Society"};
  int n = 0;
  for (const char* kind : kinds)
    for (const char* topic : topics) {
      const std::string id = s.newId();
      const std::string name = std::string(topic) + " " + kind;
      s.communities[id] = Json{{"community_id", id},
                               {"name", name},
                               {"icon", ""},
                               {"owner_id", friendId},
                               {"description", "People who love " + std::string(topic) + ". All welcome."},
                               {"member_count", 3 + n * 137}};
      if (n % 3 == 0) {
        s.communities[id]["banner_image"] = banner(n);
        s.communities[id]["flags"] = 4;
      } else if (std::string(topic) == "Gardening" && std::string(kind) == "Club") {
        s.communities[id]["banner_image"] = banner(n);
        s.communities[id]["flags"] = 0;
      }
      s.members[FakeState::memberKey(id, friendId)] =
          Json{{"user_id", friendId}, {"community_id", id}, {"roles", Json::array()}};
      if (n % 10 == 0)  // a few the demo user has joined
        s.members[FakeState::memberKey(id, owner)] =
            Json{{"user_id", owner}, {"community_id", id}, {"roles", Json::array()}};
      ++n;
    }

  // Named group chats and the direct message with the friend.
  for (const char* name : {"Weekend Hikers", "Book Club", "Release Planning"}) {
    const std::string id = s.newId();
    s.dms[id] = Json{{"channel_id", id}, {"type", 4},         {"name", name},
                     {"icon", ""},       {"owner_id", owner}, {"admin_ids", Json::array()},
                     {"private", false}, {"invite_mode", 0},  {"member_ids", Json::array({owner, friendId})}};
    s.tables["demo"]["group:" + std::string(name)] = id;
  }
  const std::string direct = s.newId();
  s.dms[direct] = Json{{"channel_id", direct}, {"type", 3}, {"flags", 0}, {"peer_ids", Json::array({owner, friendId})}};
  s.tables["demo"]["friendDm"] = direct;

  // The three system conversations, from the service's own account.
  const std::string team = s.addUser("korvella", "", "unused-password");
  s.users[team]["nickname"] = "Korvella Team";
  for (int type : {8, 9, 10}) {
    const std::string id = s.newId();
    s.dms[id] = Json{{"channel_id", id}, {"type", type}, {"flags", 0}, {"peer_ids", Json::array({owner, team})}};
  }
}

}  // namespace korvella::fake
