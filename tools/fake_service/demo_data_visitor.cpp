/*
 * Fills the shared FakeState with one community, its role, its members, two channels and three
 * messages in the first channel. Records refer to each other by id, so the community and its
 * channels get theirs before anything points at them. The ids of the community and the open
 * channel end up in the "demo" table, where other code can find them by name.
 */
#include "tools/fake_service/demo_data.h"

#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace {

std::string channel(FakeState& s, const std::string& community, const std::string& name, int position) {
  const std::string id = s.newId();
  s.channels[id] = Json{{"channel_id", id}, {"community_id", community}, {"name", name},
                        {"type", 0},        {"parent_id", ""},           {"position", position}};
  return id;
}

}  // namespace

void fillDemoVisitor(FakeState& s, const std::string& owner, const std::vector<std::string>& people) {
  // A public community the demo user has not joined: one channel guests may read, one for members only.
  const std::string host = people.at(0);
  const std::string id = s.newId();
  s.communities[id] = Json{{"community_id", id},
                           {"name", "Quiet Meadow"},
                           {"icon", ""},
                           {"owner_id", host},
                           {"description", "A public community to preview before joining."}};
  // The role is stored under the community's own id, and the overwrite below names that same id.
  s.roles[id] = chat::everyoneRole(id);
  s.roles[id]["permissions"] = "3072";  // view and send
  for (const auto& user : people)
    s.members[FakeState::memberKey(id, user)] = Json{{"user_id", user}, {"community_id", id}, {"roles", Json::array()}};
  const std::string welcome = channel(s, id, "welcome", 0);
  const std::string members = channel(s, id, "members-lounge", 1);
  // The deny takes 1024, one of the two bits in the role's 3072 (1024 + 2048).
  s.channels[members]["overwrites"] =
      Json::array({Json{{"id", id}, {"channel_id", members}, {"allow", "0"}, {"deny", "1024"}, {"is_user", false}}});
  s.communities[id]["guest_visible_channels"] = Json::array({welcome});
  const char* lines[] = {"Welcome, visitors! Have a look around.", "We meet here every Sunday.",
                         "Join us to see the members' lounge."};
  // Authors rotate: with two people, the three lines come from people 0, 1 and 0. The size is not
  // zero here, since at(0) above throws on an empty list.
  for (size_t i = 0; i < std::size(lines); ++i) addDemoMessage(s, welcome, id, people.at(i % people.size()), lines[i]);
  s.tables["demo"]["visitorCommunity"] = id;
  s.tables["demo"]["visitorChannel"] = welcome;
  (void)owner;
}

}  // namespace korvella::fake
