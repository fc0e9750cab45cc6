/*
 * Holds one community's preferences as a persisted notifier per community id, with lenient
 * conversion to and from JSON. An update changes the state first and sends the caller's values
 * afterwards; when the send fails, a comparison of the JSON forms before, after and now decides
 * what goes back. The same JSON form serves storage and this comparison, so a key must be read and
 * written alike.
 */
#include "business_layer/src/providers/preferences/user_community_prefs.h"

#include <sstream>

#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/preferences/prefs_json.h"
#include "business_layer/src/providers/preferences/prefs_send.h"
#include "business_layer/src/providers/user/persisted_state.h"

namespace korvella::bl {


namespace {
// A value of another type counts as missing: "allow_dm": "no" gives the fallback, not an error.
bool boolOr(const Json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
// The keys userUpdate may change locally. A new state field needs its key here, or its change
// would be sent without showing in the state.
constexpr const char* kStateKeys[] = {"community_notification", "community_mute", "suppress_all_mentions",
                                      "suppress_everyone", "allow_dm"};
}  // namespace

// Anything but an object gives the defaults, and an empty community_mute object leaves the default
// mute.
UserCommunityPrefsState UserCommunityPrefsState::fromJson(const Json& json) {
  UserCommunityPrefsState s;
  if (!json.is_object()) return s;
  if (auto it = json.find("community_notification"); it != json.end() && it->is_number_integer())
    s.communityNotification =
        models::notificationSettingTypeFromValue(it->get<int64_t>()).value_or(models::NotificationSettingType::allMessage);
  s.suppressEveryone = boolOr(json, "suppress_everyone", true);
  s.suppressAllMentions = boolOr(json, "suppress_all_mentions", true);
  if (auto it = json.find("community_mute"); it != json.end() && it->is_object() && !it->empty())
    s.communityMute = models::MutePrefs::fromJson(*it);
  s.allowDm = boolOr(json, "allow_dm", true);
  if (auto it = json.find("claimed_role"); it != json.end() && it->is_boolean()) s.claimedRole = it->get<bool>();
  return s;
}

Json UserCommunityPrefsState::toJson() const {
  Json out = Json::object();
  out["community_notification"] = models::notificationSettingTypeValue(communityNotification);
  out["suppress_everyone"] = suppressEveryone;
  out["suppress_all_mentions"] = suppressAllMentions;
  out["community_mute"] = communityMute.toJson();
  out["allow_dm"] = allowDm;
  // Left out when unset, so that unset survives a round trip and does not turn into false.
  if (claimedRole) out["claimed_role"] = *claimedRole;
  return out;
}

UserCommunityPrefsState UserCommunityPrefsState::fromHttp(const models::GetUserCommunityPrefs& p) {
  // Filled by position: the order must follow the struct's declaration, as swapped neighbouring
  // booleans would still compile.
  return {p.communityNotification, p.suppressEveryone, p.suppressAllMentions, p.communityMute, p.allowDm, p.claimedRole};
}

std::string UserCommunityPrefsState::toString() const {
  std::ostringstream out;
  out << "UserCommunityPrefsState(communityNotification: " << models::notificationSettingTypeValue(communityNotification)
      << ", suppressEveryone: " << (suppressEveryone ? "true" : "false")
      << ", suppressAllMentions: " << (suppressAllMentions ? "true" : "false")
      << ", communityMute: " << communityMute.toString() << ", allowDm: " << (allowDm ? "true" : "false")
      << ", claimedRole: " << (claimedRole ? (*claimedRole ? "true" : "false") : "null") << ")";
  return out.str();
}

const provider::NotifierFamily<UserCommunityPrefs, std::string> userCommunityPrefsProvider{"userCommunityPrefsProvider"};

UserCommunityPrefs::State UserCommunityPrefs::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  provider::persist(
      ref, userCommunityPrefsProvider(communityId_), watchStorage(ref), "UserCommunityPrefs_" + communityId_,
      [](const std::string& json) { return State::fromJson(Json::parse(json)); },
      [](const State& s) { return s.toJson().dump(); });
  return State{};
}

QCoro::Task<> UserCommunityPrefs::userUpdate(Json values) {
  const Json before = state().toJson();
  Json changes = Json::object();
  for (const char* key : kStateKeys)
    if (values.contains(key)) changes[key] = values[key];
  State next = State::fromJson(prefs_json::merged(before, changes));
  next.claimedRole = state().claimedRole;
  const Json applied = next.toJson();
  setState(next);

  Json body = Json::object();
  // Sends values and not the filtered changes, so a key such as claimed_role still reaches the
  // service.
  body["communities"][communityId_] = values;
  try {
    co_await sendUserPref(std::move(body));
  } catch (...) {
    // Only the keys in changes can be rolled back, so fields this update did not touch keep their
    // current values.
    State back = State::fromJson(prefs_json::restored(state().toJson(), applied, before, prefs_json::keysOf(changes)));
    setState(back);
    throw;
  }
}

}  // namespace korvella::bl
