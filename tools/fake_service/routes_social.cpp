/*
 * Answers social and wallet operations out of the in-memory tables of one FakeState. Each handler
 * is registered under an operation name on the main or the wallet router, reads the request, finds
 * the caller with userOf() where the data is personal, and reads or changes a table before it
 * returns an Answer. The helpers in social_routes keep the shared table layouts in one place.
 * Relations are stored once per direction and friend requests as separate records, so handlers
 * that change a friendship through a request have to update both. Changes last as long as the
 * state object and are seen by the next request.
 */
#include "tools/fake_service/routes_social.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <set>

#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace social_routes {

// Table keys are std::string while the request hands out Qt strings, so both helpers convert here
// once.
std::string param(const Request& r, const char* name) { return r.params.value(name).toStdString(); }
std::string query(const Request& r, const char* key) { return r.queryValue(key).toStdString(); }

// Returns a reference into the table, so a change to the result is a change to the state. A
// missing row is created as an empty array, which is why a user with no data gets [] in an answer
// and not null. Existing rows are left as they are.
Json& arrayAt(FakeState& state, const std::string& table, const std::string& key) {
  Json& list = state.tables[table][key];
  if (list.is_null()) list = Json::array();
  return list;
}

// Splits a comma-separated list and drops empty parts. The comma added at the end flushes the last
// id without extra code after the loop: "a,,b" gives a and b, and an empty string gives an empty
// list.
std::vector<std::string> splitIds(const std::string& ids) {
  std::vector<std::string> out;
  std::string current;
  for (char c : ids + ",") {
    if (c != ',') {
      current += c;
    } else if (!current.empty()) {
      out.push_back(current);
      current.clear();
    }
  }
  return out;
}

// Relation codes as the service sends them.
constexpr int kStranger = 0, kFriend = 1, kBlockedByOther = 2, kBlockedByMe = 3, kSent = 4, kReceived = 5;

// The code as seen by the first user. It looks up with find(), so asking about two strangers adds
// no row; a missing row and a stored kStranger mean the same.
int relationOf(FakeState& s, const std::string& me, const std::string& other) {
  auto& table = s.tables["relations"];
  auto it = table.find(me + "/" + other);
  return it == table.end() ? kStranger : it->second.get<int>();
}
// Writes both directions together, since each user's view is read from their own row. When a sends
// b a request, "a/b" becomes kSent and "b/a" becomes kReceived. Going back to kStranger stores 0
// and keeps the rows, so code that walks the table has to skip them.
void setRelation(FakeState& s, const std::string& me, const std::string& other, int mine, int theirs) {
  s.tables["relations"][me + "/" + other] = mine;
  s.tables["relations"][other + "/" + me] = theirs;
}
// An unknown id still gets a record with the id and empty texts, so lists built from relations
// have an object in each place.
Json userJson(const FakeState& s, const std::string& id) {
  auto it = s.users.find(id);
  return it != s.users.end() ? it->second : Json{{"user_id", id}, {"nickname", ""}, {"username", ""}, {"avatar", ""}};
}
// Walks the whole table and keeps the rows whose key starts with "me/". The slash belongs to the
// prefix: without it, user u1 would also match the rows of u10. The friend's id is the rest of the
// key.
std::vector<std::string> friendsOf(FakeState& s, const std::string& me) {
  std::vector<std::string> out;
  for (const auto& [key, type] : s.tables["relations"])
    if (key.rfind(me + "/", 0) == 0 && type == kFriend) out.push_back(key.substr(me.size() + 1));
  return out;
}
// Sets the status of the pending request between the two users.
void settleRequest(FakeState& s, const std::string& from, const std::string& to, int status) {
  // Type 0 marks a pending request. The handlers below settle with 1 for accepted, 2 for refused
  // or blocked and -1 for withdrawn. Records already settled keep their status, so older requests
  // between the same users stay in the history as they were.
  for (auto& [id, req] : s.tables["friendRequests"])
    if (req["from"] == from && req["to"] == to && req["type"] == 0) req["type"] = status;
}

}  // namespace social_routes

// Stores the offer that CommonApi.getCommonSettingsInfo adds to its answer from then on. A second
// call replaces the first offer.
void offerUpgrade(FakeState& state, const std::string& version, const std::string& content) {
  state.tables["settings"]["upgrade"] =
      Json{{"is_upgrade", true}, {"version", version}, {"is_enforce", false}, {"content", content}};
}

void installSocialAnswers(OperationRouter& main, OperationRouter& wallet, FakeState& state) {
  using namespace social_routes;
  // The handlers run after this function has returned and hold a copy of this pointer, so the
  // state has to outlive both routers.
  FakeState* s = &state;

  // ---- reports, feedback, message lifetime ----
  main.answer("ReportApi.report", [s](const Request& r) {
    // Bodies are kept as received, in order of arrival, in one list for all users.
    arrayAt(*s, "reports", "tips_off").push_back(r.json());
    return Answer::ok();
  });
  main.answer("ReportApi.feedback", [s](const Request& r) {
    arrayAt(*s, "reports", "feedback").push_back(r.json());
    return Answer::ok();
  });
  main.answer("ReportApi.feedbackReasonList", [](const Request&) {
    return Answer::ok(Json::array({Json{{"id", 1}, {"text", "Account problem"}},
                                   Json{{"id", 2}, {"text", "Suggestion"}}, Json{{"id", 3}, {"text", "Other"}}}));
  });
  main.answer("SecurityApi.setSelfDestructTtl", [s](const Request& r) {
    const std::string channelId = param(r, "channelId");
    const Json body = r.json();
    // The order of the tests matters: the key must exist before it is read, and be an integer
    // before it is compared. So 0 and 60 pass, while 1.5, "60" and -1 are refused before any
    // channel is touched.
    if (!body.contains("ttl") || !body["ttl"].is_number_integer() || body["ttl"].get<int64_t>() < 0)
      return Answer::fail(1001, "ttl must be whole seconds");
    auto dm = s->dms.find(channelId);
    if (dm == s->dms.end()) return Answer::fail(1004, "no such channel");
    dm->second["security"]["ttl"] = body["ttl"];
    return Answer::ok();
  });

  // ---- settings ----
  main.answer("CommonApi.getCommonSettingsInfo", [s](const Request&) {
    // The settings are built anew for each request. The upgrade key is added only if an offer is
    // stored, and the lookup uses find() so that reading the settings doesn't create an empty
    // offer.
    Json settings{
        {"application_display", true},
        {"help_center_display", true},
        {"discovery_display", true},
        {"media_enable", true},
        {"web3_display", Json{{"enable", true}, {"version", "99.0.0"}}},
        {"limit", Json{{"group_member", 100}}},
        {"upload_limit",
         Json{{"image", Json{{"size", 20480}}}, {"video", Json{{"size", 512000}}}, {"file", Json{{"size", 102400}}}}}};
    // A client update on offer: tables["settings"]["upgrade"].
    if (const auto t = s->tables.find("settings"); t != s->tables.end())
      if (const auto u = t->second.find("upgrade"); u != t->second.end()) settings["upgrade"] = u->second;
    return Answer::ok(settings);
  });
  // One module and key pair is known, and its value is sent as text, not as a number.
  main.answer("ConfigTagApi.keySetting", [](const Request& r) {
    if (r.queryValue("module") == "global" && r.queryValue("key") == "register_age_limit") return Answer::ok("13");
    return Answer::fail(1004, "no such setting");
  });

  // ---- personal stickers: tables["myStickers"][userId] ----
  main.answer("StickerApi.getStickers",
              [s](const Request& r) { return Answer::ok(arrayAt(*s, "myStickers", s->userOf(r))); });
  main.answer("StickerApi.addSticker", [s](const Request& r) {
    const Json body = r.json();
    Json& list = arrayAt(*s, "myStickers", s->userOf(r));
    // Tested before the insert, so the 200th sticker is still accepted and the 201st is refused.
    if (list.size() >= 200) return Answer::fail(1007, "The number of emojis has reached the limit");
    Json sticker{
        {"image", body.value("image", "")}, {"sticker_id", s->newId()}, {"position", body.value("position", 0)}};
    list.push_back(sticker);
    return Answer::ok(sticker);
  });
  main.answer("StickerApi.reorderEmoji", [s](const Request& r) {
    const Json body = r.json();
    if (!body.is_array()) return Answer::fail(1001, "a list is expected");
    // Only the position numbers change; the array keeps its order. Stickers the request doesn't
    // name keep their position, and ids the user doesn't own are ignored.
    for (auto& sticker : arrayAt(*s, "myStickers", s->userOf(r)))
      for (const auto& item : body)
        if (item.value("sticker_id", "") == sticker["sticker_id"]) sticker["position"] = item.value("position", 0);
    return Answer::ok();
  });
  main.answer("StickerApi.deleteEmoji", [s](const Request& r) {
    const auto ids = splitIds(query(r, "sticker_ids"));
    Json& list = arrayAt(*s, "myStickers", s->userOf(r));
    // remove_if moves the kept stickers to the front and erase cuts off the rest. Ids that match
    // nothing are skipped, and the answer is still ok.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Json& st) {
                                return std::find(ids.begin(), ids.end(), st["sticker_id"].get<std::string>()) !=
                                       ids.end();
                              }),
               list.end());
    return Answer::ok();
  });

  // ---- relations: tables["relations"]["me/other"] = code; tables["friendRequests"][id] ----
  main.answer("UserRelationApi.getRelation", [s](const Request& r) {
    const std::string me = s->userOf(r);
    const bool onlyId = r.queryValue("only_id") == "true";
    Json out = Json::array();
    for (const auto& [key, type] : s->tables["relations"]) {
      // Rows of other users and rows set back to kStranger are left out, so a removed friend or a
      // lifted block disappears from the list.
      if (key.rfind(me + "/", 0) != 0 || type == kStranger) continue;
      const std::string other = key.substr(me.size() + 1);
      Json entry{{"type", type}, {"user_id", other}};
      // With only_id=true the client gets just type and id, without the user record.
      if (!onlyId) entry["user"] = userJson(*s, other);
      out.push_back(entry);
    }
    return Answer::ok(out);
  });
  main.answer("UserRelationApi.getRelationRecords", [s](const Request& r) {
    const std::string me = s->userOf(r);
    const bool sender = r.queryValue("is_sender") == "true";
    // toInt() gives 0 for missing or unreadable text, so both values are raised to at least 1. A
    // request without a limit therefore gets one record per page.
    const int page = std::max(1, r.queryValue("page").toInt()), limit = std::max(1, r.queryValue("limit").toInt());
    std::vector<Json> mine;
    for (const auto& [id, req] : s->tables["friendRequests"])
      if (req[sender ? "from" : "to"] == me) mine.push_back(req);
    Json list = Json::array();
    // Pages count from 1: page 2 with limit 10 starts at index 10. A page past the end gives an
    // empty list.
    for (size_t i = size_t(page - 1) * limit; i < mine.size() && list.size() < size_t(limit); ++i) {
      const Json& req = mine[i];
      // The user shown is the other side of the request. The stored "source" goes out as "from",
      // because inside the record "from" already holds the sender's id.
      list.push_back(Json{{"type", req["type"]},
                          {"user", userJson(*s, req[sender ? "to" : "from"])},
                          {"id", req["id"]},
                          {"from", req["source"]},
                          {"created_at", req["created_at"]},
                          {"validation", req["validation"]}});
    }
    return Answer::ok(Json{{"list", list}});
  });
  main.answer("UserRelationApi.getNumFriendRequest", [s](const Request& r) {
    const std::string me = s->userOf(r);
    int received = 0, sent = 0;
    for (const auto& [id, req] : s->tables["friendRequests"]) {
      // Settled requests stay in the table, so they have to be skipped for the counts to show only
      // what is pending.
      if (req["type"] != 0) continue;
      if (req["to"] == me) ++received;
      if (req["from"] == me) ++sent;
    }
    return Answer::ok(Json{{"get_nums", received}, {"send_nums", sent}});
  });
  main.answer("UserRelationApi.getMutualFriends", [s](const Request& r) {
    // The result is the overlap of the two friend lists, in the order of the other user's list.
    const auto mine = friendsOf(*s, s->userOf(r));
    Json out = Json::array();
    for (const auto& f : friendsOf(*s, param(r, "userId")))
      if (std::find(mine.begin(), mine.end(), f) != mine.end()) out.push_back(userJson(*s, f));
    return Answer::ok(out);
  });
  main.answer("UserRelationApi.addFriend", [s](const Request& r) {
    const std::string me = s->userOf(r);
    const Json body = r.json();
    const std::string other = body.value("user_id", "");
    if (other.empty() || other == me) return Answer::fail(1001, "invalid user");
    const int relation = relationOf(*s, me, other);
    // Refused before anything is stored, so a failed attempt leaves neither a request nor a
    // changed relation.
    if (relation == kBlockedByOther || relation == kFriend) return Answer::fail(1302, "cannot add this user");
    const std::string id = s->newId();
    // The record keeps the history and the relation rows below keep the current state. Type 0 is
    // what settleRequest() later looks for.
    s->tables["friendRequests"][id] = Json{{"id", id},
                                           {"from", me},
                                           {"to", other},
                                           {"type", 0},
                                           {"source", body.value("from", 0)},
                                           {"validation", body.value("validation", "")},
                                           {"created_at", QDateTime::currentSecsSinceEpoch()}};
    setRelation(*s, me, other, kSent, kReceived);
    return Answer::ok(Json::object());  // the client reads the answer's "data"
  });
  main.answer("UserRelationApi.handleFriendRequest", [s](const Request& r) {
    const std::string me = s->userOf(r);
    const Json body = r.json();
    const std::string other = body.value("user_id", "");
    // Blocking comes before the test for a pending request, so it works on any user, whatever the
    // relation. The other user's pending request is settled as refused, and the caller's own
    // requests to that user are removed altogether.
    if (body.value("block", false)) {
      settleRequest(*s, other, me, 2);
      auto& requests = s->tables["friendRequests"];
      // erase() invalidates the iterator it is given and returns the next one, so the loop has no
      // increment of its own.
      for (auto it = requests.begin(); it != requests.end();)
        it = (it->second["from"] == me && it->second["to"] == other) ? requests.erase(it) : std::next(it);
      setRelation(*s, me, other, kBlockedByMe, kBlockedByOther);
      return Answer::ok(Json::object());  // the client reads the answer's "data"
    }
    // Only the receiver has kReceived, so the sender can't accept their own request, and a second
    // answer to the same request fails.
    if (relationOf(*s, me, other) != kReceived) return Answer::fail(1301, "no pending request");
    const bool accept = body.value("accept", false);
    // Record and relation change together: accepting gives 1 and kFriend on both sides, refusing
    // gives 2 and kStranger on both sides.
    settleRequest(*s, other, me, accept ? 1 : 2);
    setRelation(*s, me, other, accept ? kFriend : kStranger, accept ? kFriend : kStranger);
    return Answer::ok(Json::object());
  });
  main.answer("UserRelationApi.cancelAdd", [s](const Request& r) {
    const std::string me = s->userOf(r), other = query(r, "user_id");
    // Only the sender has kSent, so a receiver has to use handleFriendRequest instead.
    if (relationOf(*s, me, other) != kSent) return Answer::fail(1301, "no pending request");
    settleRequest(*s, me, other, -1);
    setRelation(*s, me, other, kStranger, kStranger);
    return Answer::ok();
  });
  main.answer("UserRelationApi.deleteFriend", [s](const Request& r) {
    const std::string me = s->userOf(r), other = query(r, "user_id");
    if (relationOf(*s, me, other) != kFriend) return Answer::fail(1303, "not a friend");
    // The friendship ends for both users at once; the accepted request stays in the records.
    setRelation(*s, me, other, kStranger, kStranger);
    return Answer::ok();
  });
  main.answer("UserRelationApi.deleteBlocks", [s](const Request& r) {
    const std::string me = s->userOf(r), other = query(r, "user_id");
    // Only the user who blocked can lift the block. Both sides then become strangers, even if they
    // were friends before it.
    if (relationOf(*s, me, other) != kBlockedByMe) return Answer::fail(1304, "not blocked");
    setRelation(*s, me, other, kStranger, kStranger);
    return Answer::ok();
  });

  // ---- contact sync: tables["phoneHashes"][hash] = user id of a registered user ----
  main.answer("ContactApi.list", [s](const Request& r) {
    const Json body = r.json();
    const std::string me = s->userOf(r);
    const size_t limit = size_t(std::max<int64_t>(1, body.value("limit", int64_t(800))));
    // "after" is the index of the next hash to look at, as text, taken from the previous answer.
    // The client has to send the same hashes in the same order for it to fit.
    size_t start = body.contains("after") ? size_t(std::stoul(body["after"].get<std::string>())) : 0;
    Json list = Json::array();
    size_t i = start;
    const Json hashes = body.value("hashes", Json::array());
    // The limit counts matches, not hashes read. With limit 2 and matches at 0, 3 and 4 of five
    // hashes, the loop stops at i = 4 and the answer carries after "4"; the next call finds the
    // last match and sends no "after".
    for (; i < hashes.size() && list.size() < limit; ++i) {
      auto it = s->tables["phoneHashes"].find(hashes[i].get<std::string>());
      if (it == s->tables["phoneHashes"].end()) continue;
      const std::string uid = it->second.get<std::string>();
      list.push_back(
          Json{{"phone_hash", hashes[i]}, {"relation_type", relationOf(*s, me, uid)}, {"user", userJson(*s, uid)}});
    }
    Json page{{"list", list}};
    if (i < hashes.size()) page["after"] = std::to_string(i);
    return Answer::ok(page);
  });
  main.answer("ContactApi.sync", [s](const Request& r) {
    const Json body = r.json();
    Json& stored = arrayAt(*s, "addressBook", s->userOf(r));
    // The set removes duplicates and leaves the stored list sorted. Deletions are applied before
    // additions, so a hash named in both lists stays: a and b stored, b deleted, b and c added
    // gives a, b, c.
    std::set<std::string> hashes;
    for (const auto& h : stored) hashes.insert(h.get<std::string>());
    for (const auto& h : body.value("deleted_hashes", Json::array())) hashes.erase(h.get<std::string>());
    for (const auto& h : body.value("hashes", Json::array())) hashes.insert(h.get<std::string>());
    stored = Json(std::vector<std::string>(hashes.begin(), hashes.end()));
    return Answer::ok();
  });

  // ---- wallet back end ----
  wallet.answer("WalletApi.getTokenPrice", [s](const Request& r) {
    Json data = Json::array();
    // tables["coinPrices"][id]: a coin's dollar price; 1.0 for any other.
    const Json& prices = s->tables["coinPrices"];
    for (const auto& id : splitIds(query(r, "ids"))) {
      // value() confirms that a number is there before prices[id] is read. With only "x" priced at
      // 2.5, ids=x,y gives 2.5 and 1.0.
      const double usd = prices.is_object() && prices.value(id, Json()).is_number() ? prices[id].get<double>() : 1.0;
      data.push_back(Json{{"id", id}, {"data", Json{{"usd", usd}, {"usd_24h_change", 0.0}}}});
    }
    return Answer::ok(Json{{"price_data", data}, {"last_updated_at", QDateTime::currentSecsSinceEpoch()}});
  });
  wallet.answer("WalletApi.getTokenAddressPriceBatch", [](const Request& r) {
    Json data = Json::array();
    // Named: items() only points into the object it is called on.
    const Json networks = r.json().value("networks", Json::object());
    // The addresses of all networks go into one flat list, each at a price of 1.0.
    for (const auto& [chain, addresses] : networks.items())
      for (const auto& a : addresses) data.push_back(Json{{"id", a}, {"data", Json{{"usd", 1.0}}}});
    return Answer::ok(Json{{"price_data", data}});
  });
  wallet.answer("WalletApi.getTokenInfoByContract", [](const Request& r) {
    // Any contract is known: address and chain are echoed from the query, the rest is fixed.
    return Answer::ok(Json{
        {"currency",
         Json{{"address", query(r, "contract_address")}, {"blockchain", query(r, "blockchain")}, {"decimals", 6},
              {"name", "Demo Token"}, {"symbol", "DTK"}}}});
  });
  // A user's posts in a circle, under tables["userPosts"][circle id + "/" + user id], by 1-based page.
  main.answer("CircleApi.getUserPostList", [s](const Request& r) {
    // Registered on the main router although it stands among the wallet handlers. The total counts
    // all posts, not those on the page, and a missing size means 20.
    const Json& all = arrayAt(*s, "userPosts", param(r, "circleId") + "/" + param(r, "userId"));
    const std::string sizeText = query(r, "size");
    return Answer::ok(Json{{"list", chat::pageOf(all.get<std::vector<Json>>(), query(r, "page"),
                                           sizeText.empty() ? 20 : std::stoll(sizeText))},
                           {"total", all.size()}});
  });
  wallet.answer("WalletApi.getShowNfts",
                [s](const Request& r) { return Answer::ok(arrayAt(*s, "shownNfts", param(r, "userId"))); });
  wallet.answer("WalletApi.setShowNfts", [s](const Request& r) {
    // Replaces the whole list, so a body without "nfts" clears it.
    arrayAt(*s, "shownNfts", s->userOf(r)) = r.json().value("nfts", Json::array());
    return Answer::ok();
  });
  wallet.answer("WalletApi.setShowNftWallets", [s](const Request& r) {
    // The refusal switch: tables["walletRefusals"]["showNftWallets"] set to a message.
    const Json& refusal = s->tables["walletRefusals"]["showNftWallets"];
    // The lookup above leaves a null entry when the switch isn't set, so only a text counts as a
    // refusal. It returns before anything is stored.
    if (refusal.is_string()) return Answer::fail(1002, QString::fromStdString(refusal.get<std::string>()));
    const std::string me = s->userOf(r);
    const Json wallets = r.json().value("wallets", Json::array());
    arrayAt(*s, "shownNftWallets", me) = wallets;
    // The user record then shows these addresses, as the service's own record does.
    Json shown = Json::array();
    for (const auto& w : wallets)
      shown.push_back(Json{{"address", w.value("address", "")}, {"chain", w.value("chain_type", "")}});
    // The list is stored as JSON text inside a string field. The count() test keeps users[me] from
    // creating a record for an unknown user.
    if (s->users.count(me)) s->users[me]["show_nft_address"] = shown.dump();
    return Answer::ok();
  });
  // tables["walletNfts"][lower-case address]: the collectibles of an address, in pages by offset tokens.
  wallet.answer("WalletApi.getMyNftList", [s](const Request& r) {
    const Json body = r.json();
    const size_t limit = size_t(std::max<int64_t>(1, body.value("limit", int64_t(50))));
    Json pages = Json::array();
    for (const auto& t : body.value("tokens", Json::array())) {
      std::string address = t.value("address", "");
      // The table is keyed by lower-case address, so the spelling in the request doesn't matter;
      // the answer echoes it as sent. The unsigned char is needed because tolower() is undefined
      // for negative values.
      std::transform(address.begin(), address.end(), address.begin(), [](unsigned char c) { return std::tolower(c); });
      // One address serves every EVM chain: each chain answers only its own collectibles.
      const std::string chain = t.value("chain", "");
      // Filtered by chain before paging, so offsets and the total count only this chain's
      // collectibles.
      Json owned = Json::array();
      for (const auto& n : arrayAt(*s, "walletNfts", address))
        if (n.value("blockchain", "") == chain) owned.push_back(n);
      const Json token = t.value("page_token", Json());
      // The leading "0" lets an empty token parse as 0 instead of throwing, and changes no other
      // number: "050" is still 50.
      const size_t from = token.is_string() ? size_t(std::stoull("0" + token.get<std::string>())) : 0;
      Json nfts = Json::array();
      for (size_t i = from; i < owned.size() && nfts.size() < limit; ++i) nfts.push_back(owned[i]);
      // With 120 owned and limit 50 the tokens run "50", "100" and then null, since 120 isn't
      // below 120. An offset past the end gives an empty page and null too.
      const size_t next = from + nfts.size();
      pages.push_back(Json{{"nfts", nfts},
                           {"next_page_token", next < owned.size() ? Json(std::to_string(next)) : Json()},
                           {"total", owned.size()},
                           {"chain", t.value("chain", "")},
                           {"wallet_address", t.value("address", "")}});
    }
    return Answer::ok(pages);
  });
  wallet.answer("WalletApi.updateWalletGroupName", [s](const Request& r) {
    const Json body = r.json();
    // The demo's refusal: one name is held by another wallet group.
    if (body.value("wallet_name", "") == "Taken") return Answer::fail(1001, "The wallet name is already in use");
    s->tables["walletGroups"][body.value("wallet_group_id", "")] = body.value("wallet_name", "");
    return Answer::ok();
  });
  wallet.answer("WalletApi.getContacts",
                [s](const Request& r) { return Answer::ok(arrayAt(*s, "walletContacts", s->userOf(r))); });
  wallet.answer("WalletApi.addContact", [s](const Request& r) {
    const Json body = r.json();
    Json contact{{"address", body.value("address", "")}, {"name", body.value("name", "")}, {"id", s->newId()}};
    Json& list = arrayAt(*s, "walletContacts", s->userOf(r));
    // New contacts go to the front, so the list is newest first.
    list.insert(list.begin(), contact);
    return Answer::ok(contact);
  });
  wallet.answer("WalletApi.updateContact", [s](const Request& r) {
    const Json body = r.json();
    for (auto& c : arrayAt(*s, "walletContacts", s->userOf(r)))
      if (c["id"] == body.value("id", "")) {
        // Only the fields present in the body are changed; the id and the place in the list stay.
        for (const char* key : {"name", "address"})
          if (body.contains(key)) c[key] = body[key];
        return Answer::ok();
      }
    return Answer::fail(1004, "no such contact");
  });
  wallet.answer("WalletApi.deleteContact", [s](const Request& r) {
    Json& list = arrayAt(*s, "walletContacts", s->userOf(r));
    const std::string id = query(r, "id");
    // An unknown id removes nothing and is still answered with ok.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Json& c) { return c["id"] == id; }), list.end());
    return Answer::ok();
  });
  // tables["walletTransfers"][address], newest first: the page after the transfer named by "after".
  wallet.answer("WalletApi.getTransactions", [s](const Request& r) {
    const Json& all = arrayAt(*s, "walletTransfers", query(r, "wallet_address"));
    const std::string after = query(r, "after");
    const std::string limitText = query(r, "limit");
    // A missing limit means 25, and zero or less is raised to 1. The literal is 1LL because
    // std::max needs both arguments of one type and stoll() returns long long.
    const size_t limit = limitText.empty() ? 25 : size_t(std::max(1LL, std::stoll(limitText)));
    // Stays 0 when "after" is empty or matches no hash, which gives the first page. For hashes a,
    // b, c and after=b it becomes 2, so the page starts at c.
    size_t from = 0;
    if (!after.empty())
      for (size_t i = 0; i < all.size(); ++i)
        if (all[i].value("hash", std::string()) == after) from = i + 1;
    Json page = Json::array();
    for (size_t i = from; i < all.size() && page.size() < limit; ++i) page.push_back(all[i]);
    return Answer::ok(page);
  });
}

}  // namespace korvella::fake
