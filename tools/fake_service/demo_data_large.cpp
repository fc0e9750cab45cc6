/*
 * Builds one account that owns a hundred communities, with thousands of channels and twenty
 * thousand users, to measure start-up against. Users, roles, members and channels are written into
 * the state at once, but message history is only noted down per text channel. A hook on history
 * reads makes a channel's messages when it is first opened, which keeps the filling itself short.
 * The state must outlive that hook, as it holds a plain pointer to it.
 */
#include <memory>
#include <set>

#include "tools/fake_service/demo_data.h"

#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace {

// Together these give 100 x 5 x 8 = 4000 text channels, 500 voice channels and 500 categories, and
// 4000 x 50 = 200000 messages once every channel has been read.
constexpr int kCommunities = 100;
constexpr int kCategoriesPerCommunity = 5;
constexpr int kTextPerCategory = 8;
constexpr int kVoicePerCategory = 1;
constexpr int kUsers = 20000;  // the account included
constexpr int kMessagesPerChannel = 50;

}  // namespace

LargeDemo fillLargeDemo(FakeState& s) {
  LargeDemo out;
  // Lives until the function returns and so spans every id made below; messages made later by the
  // hook come after its end.
  const DemoIds deterministic(s);
  out.account = {"large account for start-up measurement", "large@korvella.local", "", "demo-password"};
  const std::string me = s.addUser("large", out.account.email, out.account.password);
  out.userId = me;

  // The users carry no password of their own: nobody signs in as them.
  std::vector<std::string> users;
  users.reserve(kUsers - 1);
  for (int i = 1; i < kUsers; ++i) {
    const std::string id = s.newId();
    const std::string name = "member-" + std::to_string(i);
    s.users.emplace(id, Json{{"user_id", id},
                             {"username", name},
                             {"nickname", "Member " + std::to_string(i)},
                             {"avatar", ""},
                             {"gender", 0},
                             {"bot", 0},
                             {"introduction", ""}});
    users.push_back(id);
  }

  // The text channels whose history is still to make, and who talks in each.
  struct Pending {
    std::string community;
    std::vector<std::string> authors;
  };
  // Shared, because the hook needs the map after this function has returned and copies of the hook
  // must see the same entries.
  auto pending = std::make_shared<std::map<std::string, Pending>>();
  for (int c = 0; c < kCommunities; ++c) {
    const std::string community = s.newId();
    s.communities[community] = Json{{"community_id", community},
                                    {"name", "Large " + std::to_string(c + 1)},
                                    {"icon", ""},
                                    {"owner_id", me},
                                    {"description", "A community of the large demo account."}};
    s.roles[community] = chat::everyoneRole(community);
    std::vector<std::string> roles;
    for (int r = 0; r < 3; ++r) {
      const std::string role = s.newId();
      // Colours step from 0x3366CC through 0x5577CC to 0x7788CC, and positions fall from 3 to 1.
      s.roles[role] = Json{{"community_id", community},
                           {"role_id", role},
                           {"name", "Role " + std::to_string(r + 1)},
                           {"color", 0x3366CC + r * 0x221100},
                           {"mentionable", true},
                           {"visible", true},
                           {"permissions", "0"},
                           {"position", 3 - r},
                           {"type", 0}};
      roles.push_back(role);
    }
    s.members[FakeState::memberKey(community, me)] =
        Json{{"user_id", me}, {"community_id", community}, {"roles", Json::array()}};
    std::vector<std::string> authors;
    // Walking in steps of kCommunities puts each of these users in exactly one community:
    // community 3 takes indices 3, 103, 203 and so on. The last community gets 199 of them and the
    // others 200, as the account itself is not in the list.
    for (size_t u = size_t(c); u < users.size(); u += kCommunities) {
      Json memberRoles = Json::array();
      // Every seventh index carries a role: 14 gets roles[2], "Role 3".
      if (u % 7 == 0) memberRoles.push_back(roles[u % roles.size()]);
      s.members[FakeState::memberKey(community, users[u])] =
          Json{{"user_id", users[u]}, {"community_id", community}, {"roles", std::move(memberRoles)}};
      if (authors.size() < 20) authors.push_back(users[u]);
    }
    // With the account added there are 21 authors, who take turns, so messages 21 and 42 of a
    // channel are its own.
    authors.push_back(me);
    for (int k = 0; k < kCategoriesPerCommunity; ++k) {
      const std::string category = s.newId();
      s.channels[category] = Json{{"channel_id", category},
                                  {"community_id", community},
                                  {"name", "CATEGORY " + std::to_string(k + 1)},
                                  {"type", 127},
                                  {"parent_id", ""},
                                  {"position", k}};
      // The voice channel comes last in its category, at t = 8.
      for (int t = 0; t < kTextPerCategory + kVoicePerCategory; ++t) {
        const bool voice = t >= kTextPerCategory;
        const std::string id = s.newId();
        // Ten numbers are set aside per category and at most nine used, so names stay distinct
        // within a community: k = 2 and t = 3 give "text-24", and that category's voice channel is
        // "voice-29".
        s.channels[id] = Json{{"channel_id", id},
                              {"community_id", community},
                              {"name", (voice ? "voice-" : "text-") + std::to_string(k * 10 + t + 1)},
                              {"type", voice ? 1 : 0},
                              {"parent_id", category},
                              {"position", t}};
        if (!voice) {
          (*pending)[id] = Pending{community, authors};
          // Counts messages still to be made, so the total is known before any exist.
          out.messages += kMessagesPerChannel;
        }
      }
    }
  }

  // A channel's messages are made on its first read, newer than anything made before.
  FakeState* st = &s;
  // A hook set earlier is kept and called first, so this one adds to it instead of replacing it.
  auto earlier = std::move(s.beforeHistoryRead);
  s.beforeHistoryRead = [st, pending, earlier](const std::string& channelId) {
    if (earlier) earlier(channelId);
    const auto it = pending->find(channelId);
    if (it == pending->end()) return;
    // The entry is taken out before the messages are added, so a channel is filled once and later
    // reads find nothing pending. The move has to come before the erase, which destroys the entry.
    const Pending p = std::move(it->second);
    pending->erase(it);
    for (int i = 0; i < kMessagesPerChannel; ++i) {
      addDemoMessage(*st, channelId, p.community, p.authors[size_t(i) % p.authors.size()],
                     "Message " + std::to_string(i + 1) + " of this channel.");
    }
  };
  return out;
}

}  // namespace korvella::fake
