#include <algorithm>
#include <set>
#include "tools/fake_service/demo_data.h"

#include "tools/fake_service/meeting_relay.h"
#include "tools/fake_service/routes_community_extras.h"

#include <QtCore/QDateTime>

#include <ctime>

#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_member_list.h"

namespace korvella::fake {

namespace {

// What members of the demo say, in turn.
const char* const kChatter[] = {
    "Good morning, everyone!",
    "Has anyone tried the new build yet?",
    "The dark theme looks great on my screen.",
    "I am putting the agenda together for Thursday.",
    "Can we move the call half an hour later?",
    "Works for me.",
    "Here is what I found while testing the composer.",
    "Thanks, that fixed it!",
    "Lunch break, back in thirty minutes.",
    "Does anyone know where the style guide lives?",
    "It is pinned in this channel.",
    "Nice work on the release notes.",
    "I will take the first review.",
    "Reminder: keep the channel friendly.",
    "Who is up for a quick game later?",
    "Coffee first.",
    "The meeting notes are in the help channel.",
    "Great idea, let us try it next week.",
};

struct Builder {
  FakeState& s;
  const DemoOptions& options;
  std::string owner;

  std::string addCommunity(const std::string& name, const std::string& description,
                           const std::vector<std::string>& memberIds) {
    const std::string id = s.newId();
    s.communities[id] =
        Json{{"community_id", id}, {"name", name}, {"icon", ""}, {"owner_id", owner}, {"description", description}};
    for (const auto& user : memberIds) addMember(id, user, {});
    return id;
  }
  void addMember(const std::string& community, const std::string& user, const std::vector<std::string>& roles) {
    s.members[FakeState::memberKey(community, user)] =
        Json{{"user_id", user}, {"community_id", community}, {"roles", roles}};
  }
  void addEveryoneRole(const std::string& community) { s.roles[community] = chat::everyoneRole(community); }
  std::string addRole(const std::string& community, const std::string& name, int64_t color, int position) {
    const std::string id = s.newId();
    s.roles[id] = Json{{"community_id", community},
                       {"role_id", id},
                       {"name", name},
                       {"color", color},
                       {"mentionable", true},
                       {"visible", true},
                       {"permissions", "0"},
                       {"position", position},
                       {"type", 0}};
    return id;
  }
  // Type 0 text, 1 voice, 7 announcements, 127 category.
  std::string addChannel(const std::string& community, const std::string& name, int type, int position,
                         const std::string& parent = {}) {
    const std::string id = s.newId();
    s.channels[id] = Json{{"channel_id", id}, {"community_id", community}, {"name", name},
                          {"type", type},     {"parent_id", parent},       {"position", position}};
    return id;
  }
  Json& addMessage(const std::string& channel, const std::string& community, const std::string& author,
                   const std::string& content) {
    return addDemoMessage(s, channel, community, author, content);
  }
  // Plain chatter, `count` messages by `authors` in turn; the newest ones carry `newest` (oldest of them first).
  std::vector<std::string> addHistory(const std::string& channel, const std::string& community, int count,
                                      const std::vector<std::string>& authors, const std::vector<std::string>& newest) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
      const int fromNewest = count - 1 - i;
      const std::string text = fromNewest < int(newest.size()) ? newest[newest.size() - 1 - size_t(fromNewest)]
                                                               : std::string(kChatter[size_t(i) % std::size(kChatter)]);
      ids.push_back(addMessage(channel, community, authors[size_t(i) % authors.size()], text)["message_id"]);
    }
    return ids;
  }
  // Reactions are named as the client's emoji set names them ("thumbs_up"); it shows no other names.
  void react(Json& message, const std::string& name, const std::vector<std::string>& users) {
    s.tables["reactors"][message["message_id"].get<std::string>() + "/" + name] = users;
    if (!message.contains("reactions")) message["reactions"] = Json::object();
    const bool me = std::find(users.begin(), users.end(), owner) != users.end();
    message["reactions"][name] = Json{{"name", name}, {"count", users.size()}, {"me", me}, {"avatar", ""}};
  }
  // The wire form carries the quoted message itself, one level deep.
  void replyTo(Json& message, const Json& quoted) {
    message["reference_id"] = quoted["message_id"];
    Json copy = quoted;
    copy.erase("reference");
    message["reference"] = std::move(copy);
  }
  void pin(Json& message) {
    message["pin_list_id"] = s.newId();
    message["pin_id"] = owner;
  }
  void readUpTo(const std::string& channel, const std::string& community, const std::string& messageId) {
    s.tables["read_positions"][channel] =
        Json{{"id", channel}, {"last_message_id", messageId}, {"community_id", community}};
  }
  std::string storeFile(const std::string& key, const QByteArray& bytes, const QByteArray& type) {
    return options.storeFile ? options.storeFile(key, bytes, type) : "http://127.0.0.1/" + key;
  }
  // A picture the client finds in its file service's public folder (its default bucket), named by its key
  // alone: the address stays good when the service restarts on other ports and the client keeps the records.
  std::string storePublicFile(const std::string& key, const QByteArray& bytes, const QByteArray& type) {
    storeFile("korvella-files-prod/public/" + key, bytes, type);
    return key;
  }
};


// "Korvella Demo"'s management log: 45 entries over every kind of operation, newest first, by three operators
// (the third in a role group without a name).
void seedManagementLog(FakeState& s, const std::string& community, const std::vector<std::string>& operators) {
  struct Kind {
    int targetType, operate;
    const char* iconType;
    const char* title;
    const char* detail;
  };
  static const Kind kinds[] = {
      {5, 3, "BanUser", "Banned Boris", "Reason: spam links in #general"},
      {2, 2, "UpdateChannelSettings", "Updated channel #help", "Slow mode: 10 seconds"},
      {5, 1, "MuteUser", "Muted Eli", "Duration: 1 hour"},
      {4, 1, "CreateRole", "Created role Artists", "Colour: #9B59B6"},
      {2, 1, "CreateChannel", "Created channel #showcase", "Category: CHAT"},
      {1, 2, "UpdateCommunitySettings", "Updated the community description", ""},
      {3, 1, "CreateCategory", "Created category VOICE", ""},
      {3, 2, "UpdateCategorySettings", "Renamed category CHAT", "From: Talk"},
      {2, 3, "UpdateChannelPermissions", "Changed permissions of #random", "Helpers: may manage messages"},
      {4, 2, "UpdateRoleSettings", "Updated role Helpers", "Mentionable: on"},
      {5, 2, "KickUser", "Kicked Gus", ""},
      {5, 4, "UnbanUser", "Unbanned Hana", ""},
      {5, 5, "UpdateMemberRoles", "Changed the roles of Chen", "Added: Artists"},
      {6, 1, "UpdateInviteSettings", "Updated invitation settings", "Members may invite: on"},
      {6, 2, "CreateInviteLink", "Created an invitation link", "Valid for 7 days"},
      {6, 3, "UpdateInviteLink", "Updated an invitation link", "Uses: unlimited"},
      {7, 1, "UpdateCircleChannelSettings", "Updated the circle channel", ""},
      {7, 2, "UpdateCircleChannelPermissions", "Changed circle permissions", "Everyone: may comment"},
      {8, 1, "UpdatePostSettings", "Updated post settings", "Review posts: off"},
      {9, 1, "ManageApp", "Added the app Dice", ""},
      {10, 1, "ManageEmoji", "Uploaded the emoji party", ""},
      {1, 1, "CreateCommunity", "Created the community", ""},
  };
  const Json groups[] = {Json("Owner"), Json("Moderators"), Json(nullptr)};
  Json& list = s.tables["operationLogs"][community];
  list = Json::array();
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  for (int i = 0; i < 45; ++i) {
    const Kind& k = kinds[size_t(i) % std::size(kinds)];
    const size_t who = size_t(i) % std::min<size_t>(3, operators.size());
    const Json& user = s.users[operators[who]];
    Json items = Json::array();
    if (*k.detail) items.push_back(Json{{"text", k.detail}});
    items.push_back(Json{{"text", std::string("By ") + user.value("nickname", "")}});
    list.push_back(Json{{"id", s.newId()}, {"community_id", community}, {"user_id", operators[who]},
                        {"nickname", user.value("nickname", "")}, {"avatar", user.value("avatar", "")},
                        {"username", user.value("username", "")}, {"title", k.title}, {"icon_type", k.iconType},
                        {"created_at", now - qint64(i) * 40000}, {"items", items}, {"target_type", k.targetType},
                        {"operate", k.operate}, {"role_group", groups[who]}});
  }
}

}  // namespace

Json& addDemoMessage(FakeState& s, const std::string& channelId, const std::string& communityId,
                     const std::string& authorId, const std::string& content) {
  const std::string id = s.newMessageId();
  Json& m = s.messages[id];
  m = Json{{"message_id", id},
           {"channel_id", channelId},
           {"community_id", communityId},
           {"author", chat::userJson(s, authorId)},
           {"content", content},
           {"type", 0}};
  return m;
}

// The collectibles: six of the demo phrase's Ethereum address (the ERC-721 token 1 on the demo chain, and
// pictures as an inline SVG, an SVG file and PNGs), a fourth card of Mira's and the addresses she shows.
void demoCollectibles(FakeState& s, Builder& b, const std::string& owner, const std::string& friendId) {
  const std::string eth = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";
  const auto png = [&](const std::string& name, uint32_t from, uint32_t to) {
    return b.storeFile("korvella-files-prod/public/nft/" + name + ".png", demoBannerPng(480, 480, from, to), "image/png");
  };
  const QByteArray moth =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'><rect width='100' height='100' fill='#2E4053'/>"
      "<circle cx='50' cy='46' r='22' fill='#F4D03F'/><path d='M20 80 Q50 55 80 80' stroke='#F8F9F9' stroke-width='5' "
      "fill='none'/></svg>";
  const QByteArray chart =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'><rect width='100' height='100' fill='#D6EAF8'/>"
      "<path d='M0 60 Q25 40 50 60 T100 60 V100 H0 Z' fill='#2874A6'/><circle cx='75' cy='25' r='10' "
      "fill='#F5B041'/></svg>";
  const std::string chartUrl = b.storeFile("korvella-files-prod/public/nft/tide-chart.svg", chart, "image/svg+xml");
  const auto nft = [&](const std::string& id, const char* name, const char* collection, const char* contract,
                       const char* standard, const char* tokenId, const std::string& url) {
    return Json{{"identifier", id},        {"wallet_address", eth}, {"blockchain", "ethereum"},
                {"collection", collection}, {"contract", contract},  {"token_standard", standard},
                {"name", name},             {"description", ""},     {"token_id", tokenId},
                {"cloudfront_url", url}};
  };
  const char* harbour = "0x39529fda4cbb4f8bfca2858f9bfaeb28b904adc0";  // the demo chain's ERC-721
  const char* gallery = "0x7a16ff8270133f063aab6c9977183d9e72835428";
  Json& mine = s.tables["walletNfts"]["0x9858effd232b4033e47d90003d41ec34ecaeda94"];
  mine = Json::array({nft("harbour-key-1", "Harbour Key #1", "Harbour Keys", harbour, "ERC721", "1",
                          png("harbour-key-1", 0x154360, 0x5DADE2)),
                      nft("lantern-moth-4", "Lantern Moth #4", "Night Garden", gallery, "ERC1155", "4",
                          "data:image/svg+xml;base64," + moth.toBase64().toStdString()),
                      nft("tide-chart-9", "Tide Chart #9", "Night Garden", gallery, "ERC1155", "9", chartUrl),
                      nft("copper-gull-2", "Copper Gull #2", "Harbour Birds", gallery, "ERC721", "2",
                          png("copper-gull-2", 0x935116, 0xF0B27A)),
                      nft("fog-signal-5", "Fog Signal #5", "Harbour Birds", gallery, "ERC721", "5",
                          png("fog-signal-5", 0x566573, 0xD5DBDB)),
                      nft("pier-lamp-8", "Pier Lamp #8", "Harbour Keys", gallery, "ERC721", "8",
                          png("pier-lamp-8", 0x7D6608, 0xF9E79F))});
  s.users[owner]["nft_card_show"] = true;
  s.users[owner]["show_nft_address"] = Json::array({Json{{"address", eth}, {"chain", "ethereum"}}}).dump();

  // Mira's fourth card, and the collectibles of the addresses she shows.
  const std::string lighthouse = png("mira-3", 0x6C3483, 0xD2B4DE);
  s.tables["shownNfts"][friendId].push_back(Json{{"address", "0x2CfF890f0378a11913B6129B2E97417a2c302683"},
                                                 {"chain", "ethereum"},
                                                 {"name", "Lighthouse #1"},
                                                 {"identifier", "1203"},
                                                 {"cloudfront_url", lighthouse}});
  Json shown = Json::array();
  for (const Json& card : s.tables["shownNfts"][friendId]) {
    std::string address = card.value("address", "");
    shown.push_back(Json{{"address", address}, {"chain", card.value("chain", "")}});
    std::transform(address.begin(), address.end(), address.begin(), [](unsigned char c) { return std::tolower(c); });
    Json& owned = s.tables["walletNfts"][address];
    if (!owned.is_array()) owned = Json::array();
    owned.push_back(Json{{"identifier", card.value("identifier", "")},
                         {"wallet_address", card.value("address", "")},
                         {"blockchain", card.value("chain", "")},
                         {"collection", "Mira's harbour"},
                         {"contract", gallery},
                         {"token_standard", "ERC721"},
                         {"name", card.value("name", "")},
                         {"token_id", card.value("identifier", "")},
                         {"cloudfront_url", card.value("cloudfront_url", "")}});
  }
  s.users[friendId]["show_nft_address"] = shown.dump();
}

std::vector<DemoAccount> fillDemo(FakeState& s, const DemoOptions& options) {
  std::vector<DemoAccount> printed;
  const DemoIds deterministic(s);
  s.channelStartMessages = true;
  const std::string password = "demo-password";
  const std::string owner = s.addUser("demo", "demo@korvella.local", password, "2079460958", 44);
  Builder b{s, options, owner};
  // Sign-in methods and devices for the account settings: a Facebook binding, two devices and a removed one.
  s.accounts[owner].provider = "facebook";
  s.accounts[owner].uid = "fb-demo-1001";
  const auto device = [](const char* id, const char* model, const char* name, const char* os, const char* city) {
    return Json{{"device_id", id},
                {"device_model", model},
                {"device_name", name},
                {"device_os", os},
                {"last_login_region", "United Kingdom"},
                {"last_login_city", city},
                {"last_login_at", "1765900800"}};
  };
  s.devices[owner] = {device("demo-phone", "Pixel 8", "Demo's phone", "android", "London"),
                      device("demo-laptop", "unknown", "unknown", "windows", "Leeds"),
                      device("demo-old-tablet", "iPad", "Old tablet", "ios", "York")};
  s.devices[owner].back()["deleted_at"] = "1765000000";
  // The wallet address book the transfer screens offer.
  s.tables["walletContacts"][owner] =
      Json::array({Json{{"id", "contact-1"}, {"name", "Mira"}, {"address", "0x2CfF890f0378a11913B6129B2E97417a2c302680"},
                        {"network", "ethereum"}},
                   Json{{"id", "contact-2"}, {"name", "Savings"},
                        {"address", "7EcDhSYGxXyscszYEp35KHN8vvw3svAuLKTzXwCFLtV"}, {"network", "solana"}}});
  // The wallet service's Solana history of the phrase's address, newest first.
  const auto solTransfer = [](const char* hash, const char* type, const char* direction, const char* from,
                              const char* to, const char* symbol, const char* value, qint64 at) {
    return Json{{"hash", hash},        {"transfer_type", "token"}, {"token_type", type}, {"transfer_direction", direction},
                {"sending_state", "success"}, {"from_address", from}, {"to_address", to}, {"timestamp", at},
                {"token_symbol", symbol}, {"value", value},  {"gas_value", "0.000005"}};
  };
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  s.tables["walletTransfers"]["HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk"] = Json::array(
      {solTransfer("5VfydnLu4XwV2H2dLHPv22JxhLbYJruaM9YTaGY30TZjd4re6Qe7ydhTsvvBGPBGWcBHwYhNfDjCuaYaH5Jp8ZEm", "spl",
                   "sent", "HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk", "7EcDhSYGxXyscszYEp35KHN8vvw3svAuLKTzXwCFLtV",
                   "DUSD", "10", now - 3600),
       solTransfer("3kE2aNgWWfpN4zHpHXKc7uTHVrGkMmhmLJwAXZQbxVbzQBiDMfHSvmGeBDQqaEhiRwHgtmbcPrW5EXfUQmkKjvjB", "solana",
                   "received", "9WzDXwBbmkg8ZTbNMqUxvQRAyrZzDsGYdLVL9zYtAWWM",
                   "HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk", "SOL", "2.5", now - 86400)});
  // The coins' dollar prices; Bitcoin's is the demo explorer's.
  s.tables["coinPrices"] = Json{{"bitcoin", 95000.0}, {"ethereum", 3412.55}, {"solana", 182.40}, {"wbnb", 612.30},
                                {"polygon", 0.52}};
  printed.push_back({"ready to use", "demo@korvella.local", "", password});
  const std::string friendId = s.addUser("mira", "mira@korvella.local", password);
  s.users[friendId]["nickname"] = "Mira";
  // Friends both ways (relation 1).
  s.tables["relations"][owner + "/" + friendId] = 1;
  s.tables["relations"][friendId + "/" + owner] = 1;

  // Sign-in variants: by phone and code, an e-mail still to verify, a changed address, a ban.
  s.addUser("phoebe", "", password, "7400123456", 44);
  printed.push_back({"phone sign-in (code printed here)", "", "+44 7400123456", password});
  s.accounts[s.addUser("ursula", "ursula@korvella.local", password)].emailUnverified = true;
  printed.push_back({"e-mail not verified yet", "ursula@korvella.local", "", password});
  s.accounts[s.addUser("ivan", "ivan@korvella.local", password, "7400123457", 44)].ipCheck = true;
  printed.push_back({"address changed: asks for a code", "ivan@korvella.local", "+44 7400123457", password});
  s.accounts[s.addUser("boris", "boris@korvella.local", password)].banExpire = -1;
  printed.push_back({"banned for good", "boris@korvella.local", "", password});
  // Someone to find by user name on the add-friend page.
  s.users[s.addUser("nova", "nova@korvella.local", password)]["nickname"] = "Nova";

  // The people of the two communities.
  std::vector<std::string> people;
  for (const char* name : {"Alex", "Bea", "Chen", "Dara", "Eli", "Farah", "Gus", "Hana", "Ivo", "Juno"}) {
    std::string username(name);
    username[0] = char(std::tolower(username[0]));
    const std::string id = s.addUser(username, username + "@korvella.local", password);
    s.users[id]["nickname"] = name;
    people.push_back(id);
  }
  // Bea is a friend as well, so that a group chat can be created with two friends.
  s.tables["relations"][owner + "/" + people[1]] = 1;
  s.tables["relations"][people[1] + "/" + owner] = 1;
  // The friend pages: Farah waits for an answer to her request, Lena for one to the demo user's, Kira is blocked
  // (relations 5 received, 4 sent, 3 blocked by me, 2 blocked by the other).
  auto request = [&s](const std::string& from, const std::string& to, const std::string& validation, int at) {
    const std::string id = s.newId();
    s.tables["friendRequests"][id] = Json{{"id", id},   {"from", from}, {"to", to}, {"type", 0}, {"source", 1},
                                          {"validation", validation}, {"created_at", 1765900800 + at}};
  };
  request(people[5], owner, "Hi, it's Farah from the studio", 5);
  s.tables["relations"][owner + "/" + people[5]] = 5;
  s.tables["relations"][people[5] + "/" + owner] = 4;
  const std::string lena = s.addUser("lena", "lena@korvella.local", password);
  s.users[lena]["nickname"] = "Lena";
  request(owner, lena, "", 6);
  s.tables["relations"][owner + "/" + lena] = 4;
  s.tables["relations"][lena + "/" + owner] = 5;
  const std::string kira = s.addUser("kira", "kira@korvella.local", password);
  s.users[kira]["nickname"] = "Kira";
  s.tables["relations"][owner + "/" + kira] = 3;
  s.tables["relations"][kira + "/" + owner] = 2;

  // Pictures for the people one talks to, where the client can download them (tests without files keep none).
  if (options.storeFile) {
    const uint32_t palette[] = {0x5865F2, 0xE67E22, 0x3BA55C, 0x9B59B6, 0xE91E63, 0x1ABC9C, 0xF1C40F, 0x34495E};
    std::vector<std::string> pictured{owner, friendId};
    pictured.insert(pictured.end(), people.begin(), people.end());
    for (size_t i = 0; i < pictured.size(); ++i)
      s.users[pictured[i]]["avatar"] = b.storePublicFile("korvella-demo/avatar-" + std::to_string(i) + ".png",
                                                         demoAvatarPng(96, palette[i % std::size(palette)]),
                                                         "image/png");
    // Communities without their own banner show the default one: without it every explore card and profile
    // showed an empty band.
    b.storePublicFile("images/banners/20241213-175952.jpg", demoBannerPng(800, 400), "image/png");
  }

  // The main community: "general" at the top, a category of topics and one of voice rooms, roles with colours.
  const std::string community =
      b.addCommunity("Korvella Demo", "A small community to try the client with.", {owner, friendId});
  b.addEveryoneRole(community);
  const std::string moderators = b.addRole(community, "Moderators", 0x3BA55C, 3);
  const std::string helpers = b.addRole(community, "Helpers", 0xE67E22, 2);
  const std::string artists = b.addRole(community, "Artists", 0x9B59B6, 1);
  b.addMember(community, friendId, {moderators});
  for (size_t i = 0; i < people.size(); ++i)
    b.addMember(community, people[i],
                i < 2   ? std::vector<std::string>{helpers}
                : i < 4 ? std::vector<std::string>{artists}
                        : std::vector<std::string>{});
  // Kai holds two roles: the administrator's view lists both, with the permissions each grants.
  {
    const std::string kai = s.addUser("kai", "kai@korvella.local", password);
    s.users[kai]["nickname"] = "Kai";
    b.addMember(community, kai, {helpers, artists});
    s.tables["demo"]["kai"] = kai;
  }
  // One member may not speak for the next hour: the member table counts it down.
  if (people.size() > 4)
    s.members[FakeState::memberKey(community, people[4])]["communication_disable_expire"] =
        QDateTime::currentSecsSinceEpoch() + 3600;
  const std::string channel = b.addChannel(community, "general", 0, 0);
  s.channels[channel]["description"] = "Say hello, ask anything and meet the others here.";
  const std::string chatCategory = b.addChannel(community, "CHAT", 127, 1);
  const std::string random = b.addChannel(community, "random", 0, 0, chatCategory);
  const std::string showcase = b.addChannel(community, "showcase", 0, 1, chatCategory);
  const std::string help = b.addChannel(community, "help", 0, 2, chatCategory);
  const std::string voiceCategory = b.addChannel(community, "VOICE", 127, 2);
  b.addChannel(community, "Hangout", 1, 0, voiceCategory);
  b.addChannel(community, "Music room", 1, 1, voiceCategory);
  // Three published events above the channels, the first of them under way.
  {
    const std::string events = b.addChannel(community, "events", 15, 3);
    s.tables["demo"]["events"] = events;
    const std::int64_t at = std::time(nullptr);
    const auto event = [&](const char* title, std::int64_t start, int status) {
      return Json{{"activity_id", s.newId()}, {"channel_id", events}, {"title", title}, {"start_time", start},
                  {"end_time", start + 7200}, {"status", status}, {"type", 0}, {"target", events}};
    };
    s.tables["events_exposed"][events] =
        Json{{"activity_count", 3},
             {"list", Json::array({event("Open studio night", at - 1800, 1), event("Sketch jam", at + 86400, 0),
                                   event("Community Q&A", at + 3 * 86400, 0)})}};
  }
  // Two bots with slash commands, so "/" in the composer has something to list.
  {
    const auto option = [](const char* name, int type, bool required) {
      return Json{{"name", name}, {"type", type}, {"required", required}};
    };
    const auto command = [](const char* id, const char* name, const char* appId, const char* description,
                            Json options) {
      Json c{{"command_id", id}, {"name", name}, {"type", 3}, {"app_id", appId}, {"visible_level", 0},
             {"options", std::move(options)}, {"version", "1"}};
      if (description[0] != 0) c["description"] = description;
      return c;
    };
    Json sides = option("sides", 4, false);
    for (const int n : {4, 6, 8, 12, 20, 100})
      sides["choices"].push_back(Json{{"name", "d" + std::to_string(n)}, {"value", n}});
    const Json apps[] = {
        Json{{"app_id", "700000000000000001"}, {"name", "Weather Bot"}, {"bot_id", "700000000000000101"},
             {"bot_username", "weather"}, {"icon", ""}, {"owner_id", owner}, {"status", 0}, {"created_at", 0},
             {"commands", Json::array({command("710000000000000001", "weather", "700000000000000001",
                                               "The forecast for a city",
                                               Json::array({option("city", 3, true), option("days", 4, false)})),
                                       command("710000000000000002", "alerts", "700000000000000001",
                                               "", Json::array()),
                                       command("710000000000000003", "about", "700000000000000001",
                                               "What this bot can do", Json::array())})}},

        // Dice asks for channel, text and voice rights and, outside those groups, to manage bots; it is on the
        // market, so its installation link may add it to any community.
        Json{{"app_id", "700000000000000002"}, {"name", "Dice"}, {"bot_id", "700000000000000102"},
             {"bot_username", "dice"}, {"icon", ""}, {"owner_id", owner}, {"status", 0}, {"created_at", 0},
             {"permissions", "1068352"}, {"market", true},
             {"commands", Json::array({command("720000000000000001", "roll", "700000000000000002",
                                               "Roll some dice",
                                               Json::array({option("count", 4, true), option("flag", 5, false),
                                                            sides})),
                                       command("720000000000000002", "coin", "700000000000000002",
                                               "Heads or tails", Json::array())})}},
    };
    for (Json app : apps) {
      // Each bot's icon, where the client can download it.
      if (options.storeFile) {
        const std::string id = app["app_id"];
        app["icon"] = b.storeFile("korvella-files-prod/public/korvella-demo/app-" + id + ".png",
                                  demoAvatarPng(96, id == "700000000000000001" ? 0x2E86C1 : 0xE74C3C), "image/png");
      }
      // The forecast opens the service's demo mini program in its own window.
      if (!options.miniProgramBase.empty() && app["app_id"] == "700000000000000001") {
        Json forecast = command("710000000000000004", "forecast", "700000000000000001",
                                "This week's forecast in a mini program", Json::array());
        forecast["type"] = 0;
        forecast["content"] = Json{{"url", options.miniProgramBase + "/mini-programs/forecast?mode=fullsize"}};
        app["commands"].push_back(std::move(forecast));
        // The radar is an ordinary web page of the service, opened in the in-app web page.
        Json radar = command("710000000000000005", "radar", "700000000000000001", "The rain radar, as a web page",
                             Json::array());
        radar["type"] = 1;
        const std::string base = options.miniProgramBase;
        const std::string web = base.rfind("mp://", 0) == 0 ? "http://" + base.substr(5) : base;
        radar["content"] = Json{{"url", web + "/web-pages/radar"}};
        app["commands"].push_back(std::move(radar));
      }
      s.tables["appStore"][app["app_id"].get<std::string>()] = app;
      Json& added = s.tables["addedApps"][community];
      if (added.is_null()) added = Json::array();
      added.push_back(Json{{"appid", app["app_id"]}, {"user_id", owner}, {"community_id", community},
                           {"created_at", "2026-12-01T10:00:00Z"}, {"app_type", "bot"}});
    }
  }
  // 21 more apps in the store, six of them with commands; "general" carries 18 of those, two short of the limit.
  {
    const Json storeCommands = seedStoreApps(s, owner, 21, community);
    Json pinnedOnGeneral = Json::array();
    for (size_t i = 0; i < storeCommands.size() && i < 18; ++i) pinnedOnGeneral.push_back(storeCommands[i]);
    s.tables["quickCommands"][community][channel] = pinnedOnGeneral;
    s.channels[channel]["commands"] = pinnedOnGeneral;
    // "Reminder" asks for general and text channel rights and none of the voice ones.
    s.tables["appStore"]["700000000000000004"]["permissions"] = "117840";
  }
  // Shortcut commands over the composer of "help".
  s.tables["quickCommands"][community][help] =
      Json::array({Json{{"command_id", "710000000000000003"}, {"app_id", "700000000000000001"}},
                   Json{{"command_id", "720000000000000002"}, {"app_id", "700000000000000002"}}});
  s.tables["demo"]["community"] = community;
  s.tables["demo"]["general"] = channel;
  s.tables["demo"]["random"] = random;
  s.tables["demo"]["friend"] = friendId;

  // 300 messages in "general", the newest three greeting; among the newest page a pinned note, replies,
  // reactions, an image and mentions of the demo user and of a role.
  std::vector<std::string> talkers{friendId, owner};
  talkers.insert(talkers.end(), people.begin(), people.end());
  const std::vector<std::string> history =
      b.addHistory(channel, community, 300, talkers,
                   {"Welcome to the demo community!", "Hi there 👋", "Messages here come from the fake service."});
  const auto fromNewest = [&](size_t n) -> Json& { return s.messages[history[history.size() - 1 - n]]; };
  for (size_t n = 0; n < 12; ++n)  // the newest page is by others, so it can be unread
    if (fromNewest(n)["author"]["user_id"] == owner) fromNewest(n)["author"] = chat::userJson(s, people[n % 10]);

  Json& pinned = fromNewest(10);
  pinned["author"] = chat::userJson(s, owner);
  pinned["content"] = "The weekly call is on Thursdays at 18:00. Everyone is welcome.";
  b.pin(pinned);
  b.react(pinned, "thumbs_up", {friendId, people[0], people[1], people[2]});

  // A rich-text link: the plain-text linkifier takes no loopback address.
  if (!options.miniProgramBase.empty()) {
    const Json link{{"link", options.miniProgramBase + "/mini-programs/forecast?mode=fullsize"}};
    fromNewest(11)["type"] = 7;
    fromNewest(11)["content"] =
        Json{{"title", "Forecast"},
             {"content", Json::array({Json{{"insert", "This week's forecast is in the Weather Bot's mini program: "}},
                                      Json{{"insert", "open the forecast"}, {"attributes", link}},
                                      Json{{"insert", "\n"}}})}}
            .dump();
  }

  // A web site's sign-in link, as its QR code would carry it: opening it asks to confirm the sign-in.
  fromNewest(12)["content"] =
      "Sign in to the Weather Site with your account: "
      "https://korvella.app/open-platform/login?c=demo-login-qr&g=demo&site_name=Weather%20Site";

  Json& image = fromNewest(8);
  image["author"] = chat::userJson(s, people[1]);
  image["content"] = "The new banner for the community:";
  const QByteArray png = demoPng(320, 180);
  image["attachments"] = Json::array({Json{{"filename", "banner.png"},
                                           {"url", b.storeFile("korvella-demo/banner.png", png, "image/png")},
                                           {"size", png.size()},
                                           {"content_type", "image/png"},
                                           {"width", 320},
                                           {"height", 180}}});
  b.react(image, "confetti", {owner, friendId});
  b.react(image, "heart", {people[3]});

  // Three pictures (one larger than any window) and a two-second clip: the gallery's pages. Their bytes are
  // made only where the client can download them.
  Json& album = fromNewest(7);
  album["author"] = chat::userJson(s, people[3]);
  album["content"] = "Photos from the meetup, and a short clip:";
  album["attachments"] = Json::array();
  const auto addPicture = [&](const std::string& name, int w, int h, uint32_t from, uint32_t to) {
    const QByteArray bytes = options.storeFile ? demoBannerPng(w, h, from, to) : QByteArray();
    album["attachments"].push_back(Json{{"filename", name},
                                        {"url", b.storeFile("korvella-demo/" + name, bytes, "image/png")},
                                        {"size", bytes.size()},
                                        {"content_type", "image/png"},
                                        {"width", w},
                                        {"height", h}});
  };
  addPicture("meetup-hall.png", 3000, 2000, 0x5865F2, 0x1ABC9C);
  addPicture("meetup-stage.png", 400, 300, 0xE67E22, 0xE91E63);
  addPicture("meetup-crowd.png", 1200, 900, 0x9B59B6, 0xF1C40F);
  const QByteArray clip = options.storeFile ? demoClipMp4() : QByteArray();
  if (!options.storeFile || !clip.isEmpty())
    album["attachments"].push_back(Json{{"filename", "meetup.mp4"},
                                        {"url", b.storeFile("korvella-demo/meetup.mp4", clip, "video/mp4")},
                                        {"size", clip.size()},
                                        {"content_type", "video/mp4"},
                                        {"width", 320},
                                        {"height", 240},
                                        {"duration_secs", 2.0}});

  // A file and a web link further up, for the conversation search's file and link tabs.
  Json& guide = fromNewest(25);
  guide["author"] = chat::userJson(s, people[5]);
  guide["content"] = "The meetup guide, for anyone who missed it:";
  const QByteArray pdf = QByteArray("%PDF-1.4 demo guide\n").repeated(64);
  guide["attachments"] = Json::array({Json{{"filename", "meetup-guide.pdf"},
                                           {"url", b.storeFile("korvella-demo/meetup-guide.pdf", pdf, "application/pdf")},
                                           {"size", pdf.size()},
                                           {"content_type", "application/pdf"}}});
  Json& eventLink = fromNewest(26);
  eventLink["author"] = chat::userJson(s, people[6]);
  eventLink["content"] = "The event page is up: https://events.example.org/korvella-meetup";
  // A bot installation link: its card leads to adding Dice to a community.
  Json& diceLink = fromNewest(17);
  diceLink["author"] = chat::userJson(s, people[7]);
  diceLink["content"] = "Add Dice to your community: https://open.korvella.app/oauth2/authorize?client_id=700000000000000102";

  Json& mentionRole = fromNewest(6);
  mentionRole["author"] = chat::userJson(s, people[4]);
  mentionRole["content"] = "@{&" + moderators + "} could one of you look at the help channel?";
  mentionRole["mention_roles"] = Json::array({moderators});

  Json& reply = fromNewest(5);
  reply["author"] = chat::userJson(s, friendId);
  reply["content"] = "On it. And see the pinned note for the call.";
  b.replyTo(reply, pinned);

  Json& mentionMe = fromNewest(4);
  mentionMe["author"] = chat::userJson(s, people[2]);
  mentionMe["content"] = "@{!" + owner + "} did you see the new banner?";
  mentionMe["mentions"] = Json::array({owner});
  b.replyTo(mentionMe, image);
  b.react(fromNewest(1), "smile", {friendId, people[5]});
  // Older stretches have their replies and reactions too.
  for (size_t n = 20; n + 3 < history.size(); n += 20) {
    b.replyTo(fromNewest(n), fromNewest(n + 3));
    b.react(fromNewest(n + 1), n % 40 ? "laugh" : "thumbs_up", {people[n / 20 % 10]});
  }
  b.readUpTo(channel, community, history[history.size() - 6]);  // the newest five are unread

  const auto randomIds = b.addHistory(random, community, 24, {people[5], people[6], friendId, people[7]},
                                      {"Anyone watching the match tonight?", "Count me in."});
  b.readUpTo(random, community, randomIds[randomIds.size() - 4]);
  b.addHistory(showcase, community, 12, {people[2], people[3]}, {"A sketch of the new icons."});
  b.addHistory(help, community, 8, {people[0], friendId}, {"Ask here when something does not work."});

  // The second community: a chat at the top, a voice lounge, categories of projects and booths.
  const std::vector<std::string> studioPeople{owner, friendId, people[1], people[3], people[5], people[7], people[9]};
  const std::string studio = b.addCommunity("Demo Studio", "A second community, with a voice channel.", studioPeople);
  // Mira's studio: the demo user is a member there, not its owner, though one who hosts its calls and may open
  // its settings (a member without a managing right is offered none).
  s.communities[studio]["owner_id"] = friendId;
  b.addEveryoneRole(studio);
  const std::string hosts = b.addRole(studio, "Hosts", 0xF1C40F, 3);
  s.roles[hosts]["permissions"] = "8";  // administrator
  b.addMember(studio, owner, {hosts});
  const std::string producers = b.addRole(studio, "Producers", 0x1ABC9C, 2);
  const std::string listeners = b.addRole(studio, "Listeners", 0xE91E63, 1);
  b.addMember(studio, friendId, {producers});
  b.addMember(studio, people[1], {producers});
  b.addMember(studio, people[5], {listeners});
  const std::string studioChat = b.addChannel(studio, "chat", 0, 0);
  const auto studioIds =
      b.addHistory(studioChat, studio, 60, {friendId, people[1], people[5], people[7]}, {"The studio chat."});
  // One of the unread messages mentions the demo user, so the studio's rail entry shows a count.
  Json& studioMention = s.messages[studioIds[studioIds.size() - 2]];
  studioMention["content"] = "@{!" + owner + "} the new mix is up, have a listen.";
  studioMention["mentions"] = Json::array({owner});
  b.readUpTo(studioChat, studio, studioIds[studioIds.size() - 5]);
  // A call runs in the lounge: the service's media flag and one member in it.
  const std::string lounge = b.addChannel(studio, "Lounge", 1, 1);
  s.channels[lounge]["media_active"] = 1;
  s.tables["media"][lounge + "/" + people[1]] = Json{{"user_id", people[1]}, {"channel_id", lounge}};
  // The lounge's meeting: Bea is in it through the relay, present and answering, with no media.
  const std::string loungeMeeting = s.newId();
  s.tables["meetings"][lounge] = Json{{"meeting_id", loungeMeeting}, {"message_id", nullptr}};
  meetingRelay(s).addRelayAttendee(loungeMeeting, "att-" + people[1], people[1]);
  const std::string projects = b.addChannel(studio, "PROJECTS", 127, 2);
  b.addHistory(b.addChannel(studio, "critique", 0, 0, projects), studio, 10, {people[3], people[9]}, {});
  b.addChannel(studio, "releases", 7, 1, projects);
  const std::string booths = b.addChannel(studio, "BOOTHS", 127, 3);
  // The booth is full: its user limit is two and two members are in it.
  const std::string booth = b.addChannel(studio, "Recording booth", 1, 0, booths);
  s.channels[booth]["media_properties"] = Json{{"bitrate", 64}, {"user_limit", 2}};
  s.channels[booth]["media_active"] = 1;
  for (const std::string& in : {people[3], people[7]})
    s.tables["media"][booth + "/" + in] = Json{{"user_id", in}, {"channel_id", booth}};

  // A large community: circle and event channels, categories holding text, announcement, voice and link
  // channels, one channel no member may view, about forty channels and an unread mention far down.
  const std::string guild = b.addCommunity("Korvella Guild", "Categories and many channels.", {owner, friendId});
  s.tables["demo"]["guild"] = guild;
  // The owner's guide has its first step done, so the guild shows the guide at 1/3.
  s.communities[guild]["onboarding_steps"] = 1;
  // Officially verified with its own invitation code in force.
  s.communities[guild]["flags"] = 0x40 | 0x100;
  s.communities[guild]["exclusive_code"] = "korvella-guild";
  fillDemoMembers(s, guild);
  // Mira and the guild's bot are in the lounge's call too, both without cameras; the bot joins the studio for it.
  {
    const std::string bot = s.tables["demo"]["bot"];
    s.members[FakeState::memberKey(studio, bot)] =
        Json{{"user_id", bot}, {"community_id", studio}, {"roles", Json::array()}};
    for (const std::string& in : {friendId, bot}) {
      s.tables["media"][lounge + "/" + in] = Json{{"user_id", in}, {"channel_id", lounge}};
      meetingRelay(s).addRelayAttendee(loungeMeeting, "att-" + in, in);
    }
  }
  const std::string circle = b.addChannel(guild, "Circle", 5, 0);
  // "welcome" first in id order, so opening the community without a remembered channel lands on a chat.
  const std::string guildWelcome = b.addChannel(guild, "welcome", 0, 0);
  const std::string guildEvents = b.addChannel(guild, "Events", 15, 0);
  b.addChannel(guild, "rules", 7, 1);
  const std::string info = b.addChannel(guild, "INFORMATION", 127, 2);
  const std::string announcements = b.addChannel(guild, "announcements", 7, 0, info);
  const std::string site = b.addChannel(guild, "website", 13, 1, info);
  s.channels[site]["link"] = "https://korvella.local";
  b.addChannel(guild, "staff-only", 0, 2, info);
  const std::string hidden = b.addChannel(guild, "moderators", 0, 3, info);
  s.channels[hidden]["overwrites"] =
      Json::array({Json{{"id", guild}, {"channel_id", hidden}, {"allow", "0"}, {"deny", "1024"}, {"is_user", false}}});
  const std::string voice = b.addChannel(guild, "VOICE", 127, 3);
  b.addChannel(guild, "Stage", 1, 0, voice);
  b.addChannel(guild, "Quiet room", 1, 1, voice);
  std::string farDown;
  std::string firstTopic;
  for (int category = 0; category < 4; ++category) {
    const std::string cat = b.addChannel(guild, "TOPICS " + std::to_string(category + 1), 127, 4 + category);
    for (int i = 0; i < 8; ++i) {
      farDown = b.addChannel(guild, "topic-" + std::to_string(category * 8 + i + 1), 0, i, cat);
      if (firstTopic.empty()) firstTopic = farDown;
    }
  }
  // Also public, with two channels guests may read.
  s.communities[guild]["flags"] = 0x40 | 0x100 | 0x10;
  s.communities[guild]["guest_visible_channels"] = Json::array({guildWelcome, firstTopic});
  s.tables["demo"]["mentionChannel"] = farDown;
  const std::string mention = s.newMessageId();
  s.messages[mention] = Json{{"message_id", mention},
                             {"channel_id", farDown},
                             {"community_id", guild},
                             {"user_id", friendId},
                             {"content", "@{!" + owner + "} have a look here"},
                             {"type", 0},
                             {"mentions", Json::array({owner})}};

  // The newest message of the demo's showcase came from the guild's announcements, which it follows: its
  // author line names the guild, whose card it opens.
  {
    const std::string original = s.newMessageId();
    Json& shared = b.addMessage(showcase, community, friendId, "The guild's spring meetup is on!");
    shared["cross"] = Json{{"channel_id", announcements},     {"message_id", original},
                           {"channel_name", "announcements"}, {"community_id", guild},
                           {"community_name", "Korvella Guild"}, {"community_icon", ""}};
  }

  // Two banned communities: one the demo user owns (until a date), one it only belongs to (for good).
  const std::string bannedOwned = b.addCommunity("Closed Workshop", "Banned until next year.", {owner, friendId});
  s.communities[bannedOwned]["ban_expire"] = 1924992000;  // 2031-01-01
  b.addChannel(bannedOwned, "general", 0, 0);
  const std::string bannedMember = b.addCommunity("Old Arcade", "Banned for good.", {owner, friendId});
  s.communities[bannedMember]["owner_id"] = friendId;
  s.communities[bannedMember]["ban_expire"] = -1;
  b.addChannel(bannedMember, "general", 0, 0);
  s.tables["demo"]["bannedOwned"] = bannedOwned;
  s.tables["demo"]["bannedMember"] = bannedMember;

  fillDemoSearch(s, owner, friendId, options);
  fillDemoVisitor(s, owner, people);
  std::vector<std::string> conversationPeople{friendId};
  conversationPeople.insert(conversationPeople.end(), people.begin(), people.end());
  fillDemoConversations(s, owner, conversationPeople);
  // Made last, so the ids of everything above stay those of earlier runs.
  const std::string questions = b.addChannel(guild, "Questions", 6, 1);
  s.tables["demo"]["circle"] = circle;
  s.tables["demo"]["questions"] = questions;
  fillDemoContent(s, circle, questions, owner, options);
  fillDemoPanes(s, owner, community, fromNewest(15)["message_id"], options);
  s.tables["demo"]["guildEvents"] = guildEvents;
  fillDemoActivities(s, guildEvents, circle, owner, options);
  fillDemoInvites(s, owner, friendId, people, community, {channel, random, showcase});
  fillDemoClaimRoles(s, community, {moderators, helpers, artists});
  // An invitation into "Demo Open House" and the QR code of the same invitation, among the newest in "general".
  fromNewest(13)["content"] = "Come and visit the open house: https://invite.korvella.app/DemoOpen1";
  fromNewest(14)["content"] = "Scan it from your phone: https://korvella.app/qr-code/invite/DemoOpen1";
  // The circle post with the liveliest thread, shared into "general".
  fromNewest(30)["content"] = "The harbour thread is lively: https://share.korvella.app/circle/" + circle + "/post/" +
                              s.tables["demo"]["circlePost"].get<std::string>();
  // The circle's search, reached by its address alone.
  fromNewest(43)["content"] = "Look through the circle: https://korvella.app/circle_search_page?circle-id=" + circle;
  // Three applications the user authorised (none of them in the store, so no bot profile changes) and two the
  // account owns.
  {
    Json& authorized = s.tables["userApps"][owner];
    if (authorized.is_null()) authorized = Json::array();
    const auto app = [&owner](const char* id, const char* name, const char* bot, int64_t createdAt) {
      return Json{{"app_id", id}, {"name", name}, {"icon", ""}, {"owner_id", "1"}, {"user_id", owner},
                  {"bot_id", bot}, {"created_at", createdAt}};
    };
    Json planner = app("760000000000000001", "Event Planner", "760000000000000101", 1764547200);
    planner["description"] = "Plans community events, sends reminders and collects replies.";
    planner["scopes"] = Json::array({"communities", "user.info", "commands"});
    planner["terms_of_service"] = "https://planner.example.org/terms";
    planner["privacy_policy"] = "https://planner.example.org/privacy";
    Json translator = app("760000000000000002", "Translator", "760000000000000102", 1765843200000);
    translator["description"] = "Translates messages into your language.";
    translator["scopes"] = Json::array({"user.info"});
    translator["terms_of_service"] = "ftp://translator.example.org/terms";
    Json poll = app("760000000000000003", "Quick Poll", "760000000000000103", 1766448000);
    authorized.push_back(planner);
    authorized.push_back(translator);
    authorized.push_back(poll);
    s.apps["770000000000000001"] = Json{{"app_id", "770000000000000001"}, {"name", "Harbour Helper"},
                                        {"description", "Answers questions about the harbour."}, {"icon", ""},
                                        {"owner_id", owner}, {"installed_count", 3}};
    s.apps["770000000000000002"] = Json{{"app_id", "770000000000000002"}, {"name", "Draft Bot"}, {"icon", ""},
                                        {"owner_id", owner}, {"installed_count", 0}};
  }
  // A video post of the same circle, shared a little further up.
  if (s.tables["demo"].contains("circleVideoPost"))
    fromNewest(33)["content"] = "Watch the trailer cut: https://share.korvella.app/circle/" + circle + "/post/" +
                                s.tables["demo"]["circleVideoPost"].get<std::string>();
  // Mira's links: a web page of the service, the harbour post, the studio's chat and her friend invitation, each
  // with its card; and one whose author asked for no cards (flags 2).
  if (!options.webPageBase.empty()) {
    s.tables["invites"]["DemoStudio1"] = Json{{"code", "DemoStudio1"}, {"inviter", friendId},
                                              {"channel_id", studioChat}, {"community_id", studio},
                                              {"created_at", chat::nowSeconds()}, {"uses", 4}, {"max_uses", 0},
                                              {"max_age", 0}, {"expired_at", 0}, {"type", 0}};
    s.tables["demo"]["studioChat"] = studioChat;
    Json& links = fromNewest(38);
    links["author"] = chat::userJson(s, friendId);
    links["content"] = "Four things for the weekend: " + options.webPageBase + "/pages/harbour-guide " +
                       "https://share.korvella.app/circle/" + circle + "/post/" +
                       s.tables["demo"]["circlePost"].get<std::string>() +
                       " https://invite.korvella.app/DemoStudio1 https://invite.korvella.app/DemoFriend1";
    Json& plain = fromNewest(39);
    plain["content"] = "No card for this one: " + options.webPageBase + "/pages/harbour-guide";
    plain["flags"] = 2;
  }
  // Last of all: its ids come after every earlier one.
  fillDemoCryptoConversation(s, owner, friendId, options);
  // Mira's full profile: her posts in the guild's circle, with the circle's own pictures, and three collectibles
  // she shows. After everything else, so no earlier id moves.
  {
    const char* texts[] = {"Morning light over the harbour", "Sketches from the night market",
                           "The lighthouse, finally finished", "Rainy day palette",
                           "Street corner study",           "Boats at rest",
                           "A quiet bench by the water",    "First try at gouache",
                           "Ferry crossing at dusk"};
    std::vector<Json> pictures;
    auto& posts = s.tables["circle_posts"];
    for (const auto& [id, post] : posts)
      if (post.contains("attachments") && post["attachments"].is_string() && post["attachments"] != "[]")
        pictures.push_back(Json{{"attachments", post["attachments"]}, {"cover", post.value("cover", "")}});
    Json& mine = s.tables["userPosts"][circle + "/" + friendId];
    mine = Json::array();
    const int64_t now = chat::nowSeconds();
    for (size_t i = 0; i < std::size(texts); ++i) {
      // Ids shorter than the service's own sort below every other post: the circle shows them last, as the
      // oldest, and the feed's first pages stay as they were.
      Json p{{"post_id", "99000000000000" + std::to_string(200 - i)}, {"channel_id", circle},
             {"community_id", guild},     {"author", Json{{"user_id", friendId}}},
             {"title", texts[i]},         {"content", texts[i]},
             {"post_type", "image"},      {"created_at", now - 30 * 86400 - int64_t(i + 1) * 86400},
             {"like_number", 0},          {"comment_number", 0}};
      if (!pictures.empty()) p.update(pictures[i % pictures.size()]);
      posts[p["post_id"].get<std::string>()] = p;
      mine.push_back(std::move(p));
    }
    const struct {
      const char* name;
      const char* chain;
      uint32_t from, to;
    } nfts[] = {{"Harbour Owl #12", "ethereum", 0x1F618D, 0xAED6F1},
                {"Paper Crane #7", "polygon", 0xB03A2E, 0xFADBD8},
                {"Night Tram #3", "ethereum", 0x117A65, 0xA2D9CE}};
    s.users[friendId]["nft_card_show"] = true;  // her card shows them too
    Json& shown = s.tables["shownNfts"][friendId];
    shown = Json::array();
    for (size_t i = 0; i < std::size(nfts); ++i) {
      const std::string key = "korvella-files-prod/public/nft/mira-" + std::to_string(i) + ".png";
      const std::string url = b.storeFile(key, demoBannerPng(480, 480, nfts[i].from, nfts[i].to), "image/png");
      shown.push_back(Json{{"address", "0x2CfF890f0378a11913B6129B2E97417a2c30268" + std::to_string(i)},
                           {"chain", nfts[i].chain},
                           {"name", nfts[i].name},
                           {"identifier", std::to_string(1200 + i)},
                           {"cloudfront_url", url}});
    }
    demoCollectibles(s, b, owner, friendId);
  }
  // "Korvella Crowd", after even that: sixty members with roles, one muted for the next hour, for the member
  // table's pages.
  {
    const std::string crowd = b.addCommunity("Korvella Crowd", "Sixty members to page through.", {owner});
    b.addEveryoneRole(crowd);
    const std::string leads = b.addRole(crowd, "Leads", 0x3BA55C, 2);
    const std::string regulars = b.addRole(crowd, "Regulars", 0x5865F2, 1);
    b.addChannel(crowd, "general", 0, 0);
    for (int i = 1; i < 60; ++i) {
      const std::string id = s.newId();
      s.users.emplace(id, Json{{"user_id", id},
                               {"username", "crowd" + std::to_string(i)},
                               {"nickname", "Crowd " + std::to_string(i)},
                               {"avatar", ""},
                               {"gender", 0},
                               {"bot", 0},
                               {"introduction", ""}});
      std::vector<std::string> roles;
      if (i % 10 == 0) roles.push_back(leads);
      if (i % 3 == 0) roles.push_back(regulars);
      b.addMember(crowd, id, roles);
      if (i == 7)
        s.members[FakeState::memberKey(crowd, id)]["communication_disable_expire"] =
            QDateTime::currentSecsSinceEpoch() + 3600;
    }
    s.tables["demo"]["crowd"] = crowd;
    // Twelve added apps, more than the phone market's strip shows, so its "View All" has more to list.
    Json& added = s.tables["addedApps"][crowd];
    added = Json::array();
    for (int n = 1; n <= 12; ++n) {
      const std::string number = std::to_string(n);
      added.push_back(Json{{"appid", "7000000000000000" + std::string(n < 10 ? "0" : "") + number},
                           {"user_id", owner}, {"community_id", crowd},
                           {"created_at", "2026-12-01T10:00:00Z"}, {"app_type", "bot"}});
    }
  }
  // Two apps' data cards on the demo user in the guild, for the profile card's carousel and its management sheet.
  {
    const std::string art = b.storeFile("korvella-files-prod/public/cards/forecast.png",
                                        demoBannerPng(240, 160, 0x2E86C1, 0xD6EAF8), "image/png");
    auto stat = [](const char* label, const char* value) { return Json{{"upper", label}, {"lower", value}}; };
    // The publishing apps' bot users, as a first command in a channel would make them.
    for (const auto& [id, username, name] : {std::tuple{"700000000000000101", "weather", "Weather Bot"},
                                             std::tuple{"700000000000000102", "dice", "Dice"}})
      if (!s.users.count(id))
        s.users[id] = Json{{"user_id", id}, {"username", username}, {"nickname", name}, {"avatar", ""},
                           {"gender", 0},   {"bot", 1}};
    Json& cards = s.tables["dataCards"][guild + "/" + owner];
    cards = Json::array(
        {Json{{"app_id", "700000000000000101"},
              {"provider_user_id", "wx-" + owner},
              {"rank", 1},
              {"updated_at", chat::nowSeconds() - 3600},
              {"data", Json{{"primary", Json{{"upper", "Forecast streak"}, {"lower", "12 days of asking for the weather"},
                                             {"image", Json{{"url", art}, {"width", 240}, {"height", 160},
                                                            {"content_type", "image/png"}}}}},
                            {"secondary", Json::array({stat("Cities", "5"), stat("Alerts", "2"), stat("Days", "12"),
                                                       stat("Rainy", "4"), stat("Sunny", "7"), stat("Snow", "1"),
                                                       stat("Fog", "0")})}}}},
         Json{{"app_id", "700000000000000102"},
              {"rank", 2},
              {"updated_at", 0},
              {"data", Json{{"primary", Json{{"upper", "Dice rolls"}}},
                            {"secondary", Json::array({stat("Rolls", "48"), stat("Best", "6 × 6"),
                                                       stat("Coins", "9")})}}}}});
  }
  // A conversation with Lena, whose answer to the demo user's request is still awaited: her overview offers no
  // group chat and no private conversation. No messages yet, and older than every other conversation, so it lies
  // last in the list and the lists' counts and order stay.
  {
    const std::string withLena = s.newId();
    s.dms[withLena] = Json{{"channel_id", withLena},
                           {"type", 3},
                           {"flags", 0},
                           {"peer_ids", Json::array({owner, lena})},
                           {"top_sort", chat::nowSeconds() - 3 * 86400}};
    s.tables["demo"]["pendingDm"] = withLena;
  }
  // An article in the guild's circle: rich text with headings, lists, a quote, a link and a picture in place. Its
  // id is shorter than every other, so it lies last in the feed and the feed's pages stay; shared far up "general".
  // Not Mira's: her profile lists exactly her nine posts.
  {
    std::string picture;
    for (const auto& [id, post] : s.tables["circle_posts"]) {
      if (!picture.empty() || !post.contains("cover") || !post["cover"].is_string()) continue;
      const Json cover = Json::parse(post["cover"].get<std::string>(), nullptr, false);
      if (cover.is_object()) picture = cover.value("url", "");
    }
    const auto line = [](const char* text, Json attributes = nullptr) {
      Json end{{"insert", "\n"}};
      if (!attributes.is_null()) end["attributes"] = std::move(attributes);
      return Json::array({Json{{"insert", text}}, end});
    };
    Json ops = Json::array();
    const auto add = [&ops](const Json& part) { ops.insert(ops.end(), part.begin(), part.end()); };
    add(line("Six kilometres by the water", {{"header", 1}}));
    ops.push_back({{"insert", "The walk starts at the "}});
    ops.push_back({{"insert", "north gate"}, {"attributes", {{"bold", true}}}});
    ops.push_back({{"insert", " and follows the water for six kilometres. The "}});
    ops.push_back({{"insert", "route map"}, {"attributes", {{"link", "https://korvella.test/harbour-walk"}}}});
    ops.push_back({{"insert", " has the benches and the cafés.\n"}});
    if (!picture.empty()) {
      ops.push_back({{"insert", {{"image", picture}}}});
      ops.push_back({{"insert", "\n"}});
    }
    add(line("What to bring", {{"header", 2}}));
    add(line("Water and a light jacket", {{"list", "bullet"}}));
    add(line("A camera for the lighthouse", {{"list", "bullet"}}));
    add(line("The way", {{"header", 2}}));
    add(line("Start at the north gate", {{"list", "ordered"}}));
    add(line("Rest at the old pier", {{"list", "ordered"}}));
    add(line("End at the lighthouse before sunset", {{"list", "ordered"}}));
    add(line("The light over the water at dusk is worth the whole walk.", {{"blockquote", true}}));
    const std::string article = "9900000000000100";
    s.tables["circle_posts"][article] = Json{{"post_id", article},
                                             {"channel_id", circle},
                                             {"community_id", guild},
                                             {"author", Json{{"user_id", people[3]}}},
                                             {"title", "A weekend on the harbour walk"},
                                             {"content", ops.dump()},
                                             {"post_type", "richText"},
                                             {"created_at", chat::nowSeconds() - 40 * 86400},
                                             {"like_number", 0},
                                             {"comment_number", 0}};
    s.tables["demo"]["circleArticle"] = article;
    fromNewest(36)["content"] =
        "A guide to the harbour walk: https://share.korvella.app/circle/" + circle + "/post/" + article;
  }
  // Moderation: two users banned from "Korvella Demo" for its banned list, and one guild member who may not
  // speak for a day.
  for (const char* name : {"Quill", "Rook"}) {
    const std::string id = s.newId();
    s.users[id] = Json{{"user_id", id}, {"username", std::string(name) + "_banned"}, {"nickname", name},
                       {"avatar", ""},  {"gender", 0},                              {"bot", 0}};
    s.tables["bans"][community + "/" + id] = Json{{"community_id", community}, {"user_id", id}};
  }
  for (const auto& [key, member] : s.members) {
    if (key.rfind(guild + "/", 0) != 0 || member.value("user_id", "") == owner || member.value("user_id", "") == friendId)
      continue;
    if (s.users[member.value("user_id", "")].value("bot", 0) == 1) continue;
    s.members[key]["communication_disable_expire"] = QDateTime::currentSecsSinceEpoch() + 86400;
    break;
  }
  // The demo user's own settings of "Korvella Demo": the voice category muted for good and "showcase" with a
  // level of its own; and "Demo Studio"'s announcement channel subscribed into "general".
  {
    Json& doc = s.tables["userSettings"][owner];
    if (!doc.is_object()) doc = Json::object();
    Json& overrides = doc["communities"][community]["channel_override"];
    overrides[voiceCategory]["mute"] = Json{{"duration", -1}};
    overrides[showcase]["notification"] = 1;
    for (const auto& [id, ch] : s.channels) {
      if (ch.value("community_id", "") != studio || ch.value("name", "") != "releases") continue;
      s.tables["subscriptions"][id + "/" + channel] =
          Json{{"id", s.newId()}, {"source_channel_id", id}, {"source_channel_name", "releases"},
               {"target_channel_id", channel}, {"target_channel_name", "general"},
               {"source_community_name", "Demo Studio"}, {"source_community_icon", ""}};
      s.tables["demo"]["studioReleases"] = id;
    }
    fromNewest(42)["content"] = "Category notification page: https://korvella.app/category-notification-settings-page";
  }
  // Two pages reached by their address alone.
  fromNewest(40)["content"] = "Security level page: https://korvella.app/security-level-management-page?community-id=" + community;
  fromNewest(41)["content"] = "Organisation wizard: https://korvella.app/tissue-transformation-page?community-id=" + community;
  // The user's saved emojis have no opener in the client but their location.
  fromNewest(44)["content"] = "Your saved emojis: https://korvella.app/my-stickers";
  // Bea signs in with her verified e-mail alone: My Account refuses to unbind it.
  printed.push_back({"e-mail only: it cannot be unbound", "bea@korvella.local", "", password});
  // Mira holds an Apple account: binding "apple-mira" to another account is refused as already bound.
  s.accounts[friendId].provider = "apple";
  s.accounts[friendId].uid = "apple-mira";
  seedManagementLog(s, community, {owner, friendId, people[0]});
  // "staff", last of CHAT: private, seen by the helpers and by Mira through their own overwrites.
  {
    const std::string staff = b.addChannel(community, "staff", 0, 3, chatCategory);
    s.channels[staff]["overwrites"] = Json::array(
        {Json{{"id", community}, {"channel_id", staff}, {"allow", "0"}, {"deny", "1024"}, {"is_user", false}},
         Json{{"id", helpers}, {"channel_id", staff}, {"allow", "3072"}, {"deny", "0"}, {"is_user", false}},
         Json{{"id", friendId}, {"channel_id", staff}, {"allow", "1024"}, {"deny", "8192"}, {"is_user", true}}});
    s.tables["demo"]["staff"] = staff;
  }
  // The "Role" settings page: three roles above the others, kept out of the member list's groups: one nobody
  // holds, a bot role, and one whose 1,234 holders the demo does not list (the service counts them). Bea's
  // "Helpers", in the middle, may manage the roles below it.
  {
    const std::string supporters = b.addRole(community, "Supporters", 0x1ABC9C, 6);
    const std::string newcomers = b.addRole(community, "Newcomers", 0x3498DB, 5);
    const std::string botRole = b.addRole(community, "Weather Bot", 0x95A5A6, 4);
    for (const auto& id : {supporters, newcomers, botRole}) s.roles[id]["visible"] = false;
    s.roles[botRole]["type"] = 4;
    s.tables["roleUnlistedHolders"][supporters] = 1234;
    s.roles[helpers]["permissions"] = "268435456";  // manage roles
  }
  // A post in the guild's circle that only its author, the demo user, may see (and the circle's managers). Its id
  // sorts below the article's, so it lies last of all in the feed.
  {
    const std::string hidden = "9900000000000099";
    s.tables["circle_posts"][hidden] = Json{{"post_id", hidden},
                                            {"channel_id", circle},
                                            {"community_id", guild},
                                            {"author", Json{{"user_id", owner}}},
                                            {"title", "Notes to self"},
                                            {"content", "Route ideas for next month, not ready to share yet."},
                                            {"post_type", "image"},
                                            {"display", 1},
                                            {"created_at", chat::nowSeconds() - 41 * 86400},
                                            {"like_number", 0},
                                            {"comment_number", 0}};
    s.tables["demo"]["circleHiddenPost"] = hidden;
  }
  // A media post of the guild's circle: a clip first (the one the dialog plays), then three of the circle's
  // pictures, 25 comments (more than a page) and 3 likes, none of them the demo user's. Its id sorts between
  // Mira's posts and the article, so the feed's first pages stay.
  {
    const auto& posts = s.tables["circle_posts"];
    Json media = Json::array();
    const auto attachmentsOf = [&posts](const std::string& id) {
      const auto it = posts.find(id);
      return it == posts.end() ? Json::array() : Json::parse(it->second.value("attachments", "[]"), nullptr, false);
    };
    std::string cover;
    if (s.tables["demo"].contains("circleVideoPost")) {
      const std::string clip = s.tables["demo"]["circleVideoPost"].get<std::string>();
      for (const auto& a : attachmentsOf(clip)) media.push_back(a);
      if (posts.count(clip)) cover = posts.at(clip).value("cover", "");
    }
    std::set<std::string> seen;
    for (const auto& [id, post] : posts) {
      if (post.value("post_type", "") != "image" || post.value("channel_id", "") != circle) continue;
      const Json attached = Json::parse(post.value("attachments", "[]"), nullptr, false);
      if (!attached.is_array()) continue;
      for (const auto& a : attached)
        if (seen.size() < 3 && seen.insert(a.value("url", "")).second) media.push_back(a);
    }
    std::vector<std::string> members;
    for (const auto& [key, member] : s.members)
      if (member.value("community_id", "") == guild && member.value("user_id", "") != owner &&
          s.users[member.value("user_id", "")].value("bot", 0) != 1)
        members.push_back(member.value("user_id", ""));
    const std::string id = "9900000000000101";
    Json likers = Json::array();
    for (size_t k = 0; k < 3 && k < members.size(); ++k) likers.push_back(members[k]);
    s.tables["circle_posts"][id] = Json{{"post_id", id},
                                        {"channel_id", circle},
                                        {"community_id", guild},
                                        {"author", Json{{"user_id", people[3]}}},
                                        {"title", "A morning on the pier"},
                                        {"content", "A short clip from the end of the pier and three pictures of the way there."},
                                        {"post_type", "image"},
                                        {"attachments", media.dump()},
                                        {"cover", cover},
                                        {"created_at", chat::nowSeconds() - 39 * 86400},
                                        {"comment_number", 25},
                                        {kContentLikers, likers},
                                        {"like_number", likers.size()}};
    const char* lines[] = {"What a light!", "The clip is lovely.", "Which end of the pier is this?",
                           "I walked there last week.", "The second picture is my favourite."};
    for (int k = 0; k < 25 && !members.empty(); ++k) {
      const std::string comment = s.newId();
      s.tables["circle_comments"][comment] = Json{{"comment_id", comment},
                                                  {"post_id", id},
                                                  {"channel_id", circle},
                                                  {"author", Json{{"user_id", members[size_t(k) % members.size()]}}},
                                                  {"content", lines[k % std::size(lines)]},
                                                  {"created_at", chat::nowSeconds() - 39 * 86400 + k * 600},
                                                  {"like_number", 0}};
    }
    s.tables["demo"]["circleMediaPost"] = id;
  }
  return printed;
}

}  // namespace korvella::fake
