#include "tools/fake_service/demo_data.h"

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

  const std::string community = s.newId();
  s.communities[community] = Json{{"community_id", community}, {"name", "Korvella Demo"}, {"owner_id", owner},
                                  {"description", "A small community to try the client with."}};
  for (const auto& user : {owner, friendId})
    s.members[FakeState::memberKey(community, user)] =
        Json{{"user_id", user}, {"community_id", community}, {"roles", Json::array()}};
  const std::string channel = s.newId();
  s.channels[channel] = Json{{"channel_id", channel}, {"community_id", community}, {"name", "general"},
                             {"type", 0}, {"parent_id", ""}, {"position", 0}};
  const char* lines[] = {"Welcome to the demo community!", "Hi there 👋", "Messages here come from the fake service."};
  int i = 0;
  for (const char* text : lines) {
    const std::string id = s.newId();
    s.messages[id] = Json{{"message_id", id}, {"channel_id", channel}, {"community_id", community},
                          {"user_id", i % 2 ? friendId : owner}, {"content", text}, {"type", 0}};
    ++i;
  }
  return printed;
}

}  // namespace korvella::fake
