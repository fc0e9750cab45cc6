/*
 * Fills the invitation table and creates what some of the codes lead to: an open community with a
 * lobby, and people waiting to join a group. Records are stored under their code, so a code used
 * twice would replace the earlier invitation. The "Weekend Hikers" group must already be noted in
 * the demo table, and at least two people and three channels must be passed in, since they are
 * read with at(), which throws otherwise.
 */
#include "tools/fake_service/demo_data.h"

#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace {

// A maxUses or maxAge of 0 means no limit. The expiry is worked out here from the age in seconds:
// created at 1000 with an age of 86400 it is 87400, while an age of 0 stores 0.
void invite(FakeState& s, const std::string& code, const std::string& inviter, const std::string& channelId,
            const std::string& communityId, int64_t maxUses, int64_t uses, int64_t maxAge, int type = 0) {
  const int64_t now = chat::nowSeconds();
  s.tables["invites"][code] = Json{{"code", code},
                                   {"inviter", inviter},
                                   {"channel_id", channelId},
                                   {"community_id", communityId},
                                   {"created_at", now},
                                   {"uses", uses},
                                   {"max_uses", maxUses},
                                   {"max_age", maxAge},
                                   {"expired_at", maxAge ? now + maxAge : 0},
                                   {"type", type}};
}

}  // namespace

void fillDemoInvites(FakeState& s, const std::string& owner, const std::string& friendId,
                     const std::vector<std::string>& people, const std::string& community,
                     const std::vector<std::string>& channels) {
  // A public community the demo user has not joined, reached by the invitation in "general".
  const std::string house = s.newId();
  // The member count is a figure for show and is not derived from the member records below.
  s.communities[house] = Json{{"community_id", house},
                              {"name", "Demo Open House"},
                              {"icon", ""},
                              {"owner_id", friendId},
                              {"member_count", 1234},
                              {"description", "Everyone is welcome: come in and say hello."}};
  // The role for everyone is stored under the community's own id.
  s.roles[house] = chat::everyoneRole(house);
  s.roles[house]["permissions"] = "3072";  // view and send
  for (const std::string& user : {friendId, people.at(0), people.at(1)})
    s.members[FakeState::memberKey(house, user)] =
        Json{{"user_id", user}, {"community_id", house}, {"roles", Json::array()}};
  const std::string lobby = s.newId();
  s.channels[lobby] = Json{{"channel_id", lobby}, {"community_id", house}, {"name", "lobby"},
                           {"type", 0},           {"parent_id", ""},       {"position", 0}};
  // Set only now because the lobby's id did not exist when the community was written.
  s.communities[house]["welcome_channel"] = lobby;
  addDemoMessage(s, lobby, house, friendId, "Welcome to the open house! Grab a seat.");
  addDemoMessage(s, lobby, house, people.at(0), "Hello, newcomers 👋");
  invite(s, "DemoOpen1", friendId, lobby, house, 0, 41, 0);
  s.tables["demo"]["openHouse"] = house;
  s.tables["demo"]["openHouseLobby"] = lobby;

  // The friends' group chat and the friend's own invitation.
  const std::string group = s.tables["demo"]["group:Weekend Hikers"].get<std::string>();
  invite(s, "DemoHikers1", friendId, group, "", 10, 3, 7 * 86400);
  // A friend invitation names neither channel nor community and is told apart by type 2.
  invite(s, "DemoFriend1", friendId, "", "", 0, 0, 0, 2);
  // Three people wait for the demo user, who runs the group, to let them in.
  for (std::size_t i = 2; i < 5 && i < people.size(); ++i)
    s.tables["group_applies"][group + "/" + people[i]] = Json{{"channel_id", group}, {"user_id", people[i]}};

  // Five codes of the demo community by two inviters, with and without limits.
  const int64_t day = 86400;
  invite(s, "DemoGeneral1", owner, channels.at(0), community, 0, 12, 0);
  invite(s, "DemoGeneral2", owner, channels.at(0), community, 25, 7, 7 * day);
  // Five of five uses are spent, so the table also has a used-up code.
  invite(s, "DemoRandom1", friendId, channels.at(1), community, 5, 5, day);
  invite(s, "DemoRandom2", friendId, channels.at(1), community, 0, 2, 30 * day);
  invite(s, "DemoVoice1", owner, channels.at(2), community, 100, 0, 0);
  // Enough further codes for three pages of the invitation table.
  for (int i = 1; i <= 55; ++i) {
    // Padded to two digits, so that sorting as text keeps the order of the numbers: 7 gives
    // DemoMore07.
    const std::string code = "DemoMore" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    // The remainders mix the cases. For 7: the owner invites, 15 uses at most, 1 used, two days.
    // For 20: the friend invites, with no limit of either kind. Uses stay at 2 or below and the
    // smallest limit is 5, so none of these is used up.
    invite(s, code, i % 2 ? owner : friendId, channels.at(0), community, (i % 4) * 5, i % 3, (i % 5) * day);
  }
}

}  // namespace korvella::fake
