#include "tools/fake_service/demo_data.h"

#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace {

// Each line is (index of the speaker, text); the read position is left before the last `unread` lines.
void talk(FakeState& s, const std::string& channel, const std::vector<std::string>& speakers,
          const std::vector<std::pair<size_t, const char*>>& lines, size_t unread) {
  std::string readId;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Json& m = addDemoMessage(s, channel, "", speakers[lines[i].first], lines[i].second);
    if (i + unread < lines.size()) readId = m["message_id"];
  }
  s.dms[channel]["top_sort"] = chat::nowSeconds();
  if (!readId.empty())
    s.tables["read_positions"][channel] = Json{{"id", channel}, {"last_message_id", readId}, {"community_id", ""}};
}

// The three notice channels: titled markdown, a long body, buttons of every style, a home link with a badge, a
// disabled button, an interaction notice; the last two of each are newer than the read position.
void fillDemoNotices(FakeState& s, const std::string& owner) {
  const std::string community = s.tables["demo"]["community"].get<std::string>();
  const std::string general = s.tables["demo"]["general"].get<std::string>();
  const auto button = [](int style, const std::string& label, const std::string& url, bool disable = false) {
    return Json{{"type", 2}, {"style", style}, {"label", label}, {"url", url}, {"disable", disable}};
  };
  struct Notice {
    const char* content;
    Json components;
  };
  const std::string home = "/channel/" + community + "/" + general + "?badge_name=demo&icon=star&from=notice";
  const std::vector<std::pair<int, std::vector<Notice>>> channels{
      {8,
       {{"# Welcome to Korvella\nYour account is ready.\nHave a look around the **demo** community.", Json::array()},
        {"# Security check\nA new device signed in to your account. If this was you, nothing needs doing. "
         "Otherwise change your password at once and sign out of the other devices from the device manager. "
         "We keep a record of every sign-in for thirty days so that you can review them.\n\n"
         "Signed in from: Korvella desktop on Linux.\nPlace: near Berlin.\nTime: a few minutes ago.",
         Json::array({button(0, "Open Demo", home), button(1, "Friends", "/friend"),
                      button(3, "Not me", "https://example.org/help")})},
        {"# Maintenance\nThe service restarts on Sunday at 03:00.",
         Json::array({Json{{"type", 1},
                           {"components",
                            Json::array({button(2, "Got it", "/friend"), button(4, "Details", "https://example.org"),
                                         button(5, "Premium", "https://example.org/premium")})}},
                      button(0, "Expired", "/friend", true)})}}},
      {9,
       {{"# Community update\nThe general channel has a new pinned note.", Json::array({button(0, "Open Demo", home)})},
        {"# New rules\nPlease read the rules before posting.\nThank you for keeping the demo friendly.",
         Json::array()}}},
      {10, {{"liked your post", Json::array()}, {"commented: Great hike!", Json::array()}}},
  };
  for (const auto& [type, notices] : channels) {
    // The system conversations the account already has, else new ones.
    std::string channel;
    for (const auto& [id, dm] : s.dms)
      if (dm.value("type", 0) == type) channel = id;
    if (channel.empty()) {
      channel = s.newId();
      s.dms[channel] = Json{{"channel_id", channel}, {"type", type}, {"flags", 0}, {"peer_ids", Json::array({owner})}};
    }
    s.tables["demo"]["notice:" + std::to_string(type)] = channel;
    // From the service's own account where the conversation names one.
    std::string author = owner;
    for (const auto& peer : s.dms[channel].value("peer_ids", Json::array()))
      if (peer.is_string() && peer.get<std::string>() != owner) author = peer.get<std::string>();
    std::string readId;
    for (size_t i = 0; i < notices.size(); ++i) {
      Json& m = addDemoMessage(s, channel, "", author, notices[i].content);
      if (type == 9) m["community_id"] = community;
      if (!notices[i].components.empty()) m["components"] = notices[i].components;
      if (i == 0) readId = m["message_id"];
    }
    // Below the conversations: the lists and steps that open "the newest conversation" keep their chat.
    s.dms[channel]["top_sort"] = chat::nowSeconds() - 86400 - type;
    s.tables["read_positions"][channel] = Json{{"id", channel}, {"last_message_id", readId}, {"community_id", ""}};
  }
}

}  // namespace

void fillDemoConversations(FakeState& s, const std::string& owner, const std::vector<std::string>& people) {
  const std::string& friendId = people.at(0);
  // A call of "Release Planning" that lists the demo user but runs on another of the user's devices, so the
  // desktop shows its preview above the group. Its call message comes before everything else and is read: the
  // conversations keep their order and their unread counts.
  {
    const std::string planning = s.tables["demo"]["group:Release Planning"].get<std::string>();
    Json& call = addDemoMessage(s, planning, "", friendId, "{\"userIds\":[\"" + friendId + "\"]}");
    call["type"] = 6;
    call["call"] = Json{{"started_at", std::to_string(chat::nowSeconds() - 300)},
                        {"user_ids", Json::array({friendId, owner})}};
    for (const std::string& in : {friendId, owner})
      s.tables["media"][planning + "/" + in] =
          Json{{"user_id", in}, {"channel_id", planning}, {"video_active", 0}, {"audio_active", in == friendId ? 1 : 0}};
    s.tables["read_positions"][planning] =
        Json{{"id", planning}, {"last_message_id", call["message_id"]}, {"community_id", ""}};
  }
  // First of the conversations, so that every conversation's messages are newer than the notices.
  fillDemoNotices(s, owner);
  // One to one with the friend, two unread.
  const std::string withFriend = s.tables["demo"]["friendDm"].get<std::string>();
  talk(s, withFriend, {owner, friendId},
       {{1, "Hey! Did the demo start for you?"},
        {0, "Yes, it signed me straight in."},
        {1, "Try the general channel, there is a pinned note."},
        {0, "Found it, thanks."},
        {1, "I will post a few things in random later."},
        {1, "Also: lunch on Friday?"}},
       2);
  // A call to the friend is answered two seconds after it starts.
  s.tables["callAnswers"][withFriend] = Json{{"user_id", friendId}, {"after_ms", 2000}};

  // One to one with another member of the communities, all read.
  const std::string& other = people.at(1);
  const std::string direct = s.newId();
  s.dms[direct] = Json{{"channel_id", direct}, {"type", 3}, {"flags", 0}, {"peer_ids", Json::array({owner, other})}};
  s.tables["demo"]["otherDm"] = direct;
  talk(s, direct, {owner, other},
       {{1, "Welcome aboard!"}, {0, "Thank you, glad to be here."}, {1, "Ping me if you need anything."}}, 0);

  // A group chat with four people, one unread.
  const std::string group = s.tables["demo"]["group:Weekend Hikers"].get<std::string>();
  s.dms[group]["member_ids"] = Json::array({owner, friendId, people.at(2), people.at(3)});
  talk(s, group, {owner, friendId, people.at(2), people.at(3)},
       {{2, "Saturday looks sunny."},
        {1, "The ridge trail then?"},
        {0, "I am in."},
        {3, "Meet at the station at eight."}},
       1);
  // A call the friend and one more member are in, so the group's list shows its banner.
  Json& call = addDemoMessage(s, group, "", friendId, "{\"userIds\":[\"" + friendId + "\"]}");
  call["type"] = 6;
  // Epoch seconds, as the service sends them: the call began a few minutes before the demo started.
  call["call"] = Json{{"started_at", std::to_string(chat::nowSeconds() - 754)},
                      {"user_ids", Json::array({friendId, people.at(2)})}};
  for (const std::string& in : {friendId, people.at(2)})
    s.tables["media"][group + "/" + in] =
        Json{{"user_id", in}, {"channel_id", group}, {"video_active", 0}, {"audio_active", in == friendId ? 1 : 0}};

  // The "Release Planning" call has a meeting behind it, with the friend present through the relay, so the
  // preview's Join takes this device into it.
  {
    const std::string planning = s.tables["demo"]["group:Release Planning"].get<std::string>();
    const std::string planningMeeting = s.newId();
    s.tables["meetings"][planning] =
        Json{{"meeting_id", planningMeeting}, {"message_id", s.tables["read_positions"][planning]["last_message_id"]}};
    meetingRelay(s).addRelayAttendee(planningMeeting, "att-" + friendId, friendId);
  }
}

}  // namespace korvella::fake
