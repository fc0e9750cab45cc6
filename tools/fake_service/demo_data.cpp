#include "tools/fake_service/demo_data.h"

#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

std::vector<DemoAccount> fillDemo(FakeState& s) {
  std::vector<DemoAccount> printed;
  const std::string password = "demo-password";
  const std::string owner = s.addUser("demo", "demo@korvella.local", password);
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
  return printed;
}

}  // namespace korvella::fake
