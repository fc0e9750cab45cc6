#include "tools/fake_service/demo_data.h"

#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

std::vector<DemoAccount> fillDemo(FakeState& s) {
  std::vector<DemoAccount> printed;
  const std::string password = "demo-password";
  const std::string owner = s.addUser("demo", "demo@korvella.local", password, "2079460958", 44);
  // Sign-in methods and devices for the account settings: a Facebook binding, two devices and a removed one.
  s.accounts[owner].provider = "facebook";
  s.accounts[owner].uid = "fb-demo-1001";
  const auto device = [](const char* id, const char* model, const char* name, const char* os, const char* city) {
    return Json{{"device_id", id}, {"device_model", model}, {"device_name", name}, {"device_os", os},
                {"last_login_region", "United Kingdom"}, {"last_login_city", city}, {"last_login_at", "1765900800"}};
  };
  s.devices[owner] = {device("demo-phone", "Pixel 8", "Demo's phone", "android", "London"),
                      device("demo-laptop", "unknown", "unknown", "windows", "Leeds"),
                      device("demo-old-tablet", "iPad", "Old tablet", "ios", "York")};
  s.devices[owner].back()["deleted_at"] = "1765000000";
  printed.push_back({"ready to use", "demo@korvella.local", "", password});
  const std::string friendId = s.addUser("mira", "mira@korvella.local", password);

  // Sign-in variants: by phone and code, an e-mail still to verify, a changed address, a ban.
  s.addUser("phoebe", "", password, "7400123456", 44);
  printed.push_back({"phone sign-in (code printed here)", "", "+44 7400123456", password});
  s.accounts[s.addUser("ursula", "ursula@korvella.local", password)].emailUnverified = true;
  printed.push_back({"e-mail not verified yet", "ursula@korvella.local", "", password});
  s.accounts[s.addUser("ivan", "ivan@korvella.local", password, "7400123457", 44)].ipCheck = true;
  printed.push_back({"address changed: asks for a code", "ivan@korvella.local", "+44 7400123457", password});
  s.accounts[s.addUser("boris", "boris@korvella.local", password)].banExpire = -1;
  printed.push_back({"banned for good", "boris@korvella.local", "", password});

  // A community both demo users joined, with its first channels (type 0 text, 1 voice).
  const auto addCommunity = [&](const std::string& name, const std::string& description) {
    const std::string id = s.newId();
    s.communities[id] = Json{{"community_id", id}, {"name", name}, {"icon", ""}, {"owner_id", owner},
                             {"description", description}};
    for (const auto& user : {owner, friendId})
      s.members[FakeState::memberKey(id, user)] = Json{{"user_id", user}, {"community_id", id}, {"roles", Json::array()}};
    return id;
  };
  const auto addChannel = [&](const std::string& community, const std::string& name, int type, int position) {
    const std::string id = s.newId();
    s.channels[id] = Json{{"channel_id", id}, {"community_id", community}, {"name", name},
                          {"type", type},     {"parent_id", ""},          {"position", position}};
    return id;
  };

  const std::string community = addCommunity("Korvella Demo", "A small community to try the client with.");
  const std::string channel = addChannel(community, "general", 0, 0);
  // Enough history to page through: 150 messages, the newest few greeting.
  const auto addHistory = [&](const std::string& channelId, const std::string& communityId, int count,
                              std::vector<std::string> newest) {
    for (int i = 0; i < count; ++i) {
      const std::string id = s.newId();
      const int fromNewest = count - 1 - i;
      const std::string text = fromNewest < int(newest.size()) ? newest[newest.size() - 1 - size_t(fromNewest)]
                                                               : "Older message " + std::to_string(i + 1);
      s.messages[id] = Json{{"message_id", id},
                            {"channel_id", channelId},
                            {"community_id", communityId},
                            {"author", chat::userJson(s, i % 2 ? friendId : owner)},
                            {"content", text},
                            {"type", 0}};
    }
  };
  addHistory(channel, community, 150,
             {"Welcome to the demo community!", "Hi there 👋", "Messages here come from the fake service."});

  const std::string studio = addCommunity("Demo Studio", "A second community, with a voice channel.");
  addHistory(addChannel(studio, "chat", 0, 0), studio, 60, {"The studio chat."});
  addChannel(studio, "Lounge", 1, 1);

  // A large community: circle and event channels, categories holding text, announcement, voice and link
  // channels, one channel no member may view, about forty channels and an unread mention far down.
  const std::string guild = addCommunity("Korvella Guild", "Categories and many channels.");
  s.tables["demo"]["guild"] = guild;
  addChannel(guild, "Circle", 5, 0);
  addChannel(guild, "Events", 15, 0);
  const auto inCategory = [&](const std::string& category, const std::string& name, int type, int position) {
    const std::string id = addChannel(guild, name, type, position);
    s.channels[id]["parent_id"] = category;
    return id;
  };
  const std::string welcome = addChannel(guild, "welcome", 0, 0);
  addChannel(guild, "rules", 7, 1);
  const std::string info = addChannel(guild, "INFORMATION", 127, 2);
  inCategory(info, "announcements", 7, 0);
  const std::string site = inCategory(info, "website", 13, 1);
  s.channels[site]["link"] = "https://korvella.local";
  inCategory(info, "staff-only", 0, 2);
  const std::string hidden = inCategory(info, "moderators", 0, 3);
  s.channels[hidden]["overwrites"] = Json::array(
      {Json{{"id", guild}, {"channel_id", hidden}, {"allow", "0"}, {"deny", "1024"}, {"is_user", false}}});
  const std::string voice = addChannel(guild, "VOICE", 127, 3);
  inCategory(voice, "Stage", 1, 0);
  inCategory(voice, "Quiet room", 1, 1);
  std::string farDown;
  for (int category = 0; category < 4; ++category) {
    const std::string cat = addChannel(guild, "TOPICS " + std::to_string(category + 1), 127, 4 + category);
    for (int i = 0; i < 8; ++i)
      farDown = inCategory(cat, "topic-" + std::to_string(category * 8 + i + 1), 0, i);
  }
  s.tables["demo"]["mentionChannel"] = farDown;
  const std::string mention = s.newId();
  s.messages[mention] = Json{{"message_id", mention}, {"channel_id", farDown}, {"community_id", guild},
                             {"user_id", friendId}, {"content", "@{!" + owner + "} have a look here"}, {"type", 0},
                             {"mentions", Json::array({owner})}};
  (void)welcome;

  // Two banned communities: one the demo user owns (until a date), one it only belongs to (for good).
  const std::string bannedOwned = addCommunity("Closed Workshop", "Banned until next year.");
  s.communities[bannedOwned]["ban_expire"] = 1924992000;  // 2031-01-01
  addChannel(bannedOwned, "general", 0, 0);
  const std::string bannedMember = addCommunity("Old Arcade", "Banned for good.");
  s.communities[bannedMember]["owner_id"] = friendId;
  s.communities[bannedMember]["ban_expire"] = -1;
  addChannel(bannedMember, "general", 0, 0);
  s.tables["demo"]["bannedOwned"] = bannedOwned;
  s.tables["demo"]["bannedMember"] = bannedMember;

  fillDemoSearch(s, owner, friendId);
  return printed;
}

}  // namespace korvella::fake
