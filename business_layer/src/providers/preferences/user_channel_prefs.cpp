/*
 * Keeps one channel's preferences as a persisted notifier per channel id. The flag and translation
 * setters only work out a JSON change and hand it to userUpdate, which applies it locally, sends
 * it as an override under the channel's community, and rolls back on failure. The community comes
 * from the store links, so a channel they cannot resolve changes locally without a request.
 */
#include "business_layer/src/providers/preferences/user_channel_prefs.h"

#include <QtCore/QLocale>

#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/preferences/prefs_json.h"
#include "business_layer/src/providers/preferences/prefs_send.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/persisted_state.h"

namespace korvella::bl {


const provider::NotifierFamily<UserChannelPrefs, std::string> userChannelPrefsProvider{"userChannelPrefsProvider"};

// Returns the defaults, with persistence wired up under a key that contains the channel id.
UserChannelPrefs::State UserChannelPrefs::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  provider::persist(
      ref, userChannelPrefsProvider(channelId_), watchStorage(ref), "UserChannelPrefs_" + channelId_,
      [](const std::string& json) { return State::fromJson(Json::parse(json)); },
      [](const State& s) { return s.toJson().dump(); });
  return State{};
}

void UserChannelPrefs::set(std::optional<State> prefs) { setState(prefs.value_or(State{})); }

QCoro::Task<> UserChannelPrefs::userUpdate(Json changes) {
  const Json before = state().toJson();
  const State next = State::fromJson(prefs_json::merged(before, changes));
  // Taken from the parsed state and not from the raw changes, so that the rollback compares values
  // in the same normalised form.
  const Json applied = next.toJson();
  setState(next);

  const models::ChannelPtr channel = channelOf(channelId_);
  // A direct-message channel, or a channel of no community: local only.
  if (!channel || channel->communityId.empty()) co_return;
  Json body = Json::object();
  body["communities"][channel->communityId]["channel_override"][channelId_] = changes;
  try {
    co_await sendUserPref(std::move(body));
  } catch (...) {
    // Starts from the state as it is now, not from before: a key is put back only if it still
    // holds the applied value.
    setState(State::fromJson(prefs_json::restored(state().toJson(), applied, before, prefs_json::keysOf(changes))));
    throw;
  }
}

QCoro::Task<> UserChannelPrefs::userUpdateFlags(models::UserChannelFlags flag, bool remove) {
  using models::UserChannelFlags;
  // With flags 2, adding favourite first clears hidden, 2 to 0, then sets its own bit, giving 1.
  int64_t flags = state().flags;
  if (!remove && flag == UserChannelFlags::favorited) flags &= ~models::userChannelFlagsValue(UserChannelFlags::hideFromChannelList);
  if (!remove && flag == UserChannelFlags::hideFromChannelList) flags &= ~models::userChannelFlagsValue(UserChannelFlags::favorited);
  if (remove) {
    flags &= ~models::userChannelFlagsValue(flag);
  } else {
    flags |= models::userChannelFlagsValue(flag);
  }
  Json changes = Json::object();
  changes["flags"] = flags;
  co_await userUpdate(std::move(changes));
}

QCoro::Task<> UserChannelPrefs::userSetAutoTranslate(bool on) {
  Json changes = Json::object();
  changes["translate"] = state().translate.copyWith(on).toJson();
  co_await userUpdate(std::move(changes));
}

QCoro::Task<> UserChannelPrefs::userSetLang(std::optional<models::TranslationLang> lang) {
  Json changes = Json::object();
  // The record is built whole so that an empty lang clears the language while the automatic
  // setting is kept.
  changes["translate"] = models::TranslationPrefs{state().translate.autoTranslate, lang}.toJson();
  co_await userUpdate(std::move(changes));
}

bool channel_ext::browseable(provider::Container& reader, const models::ChannelStruct& channel) {
  return reader.read(userChannelPrefsProvider(channel.channelId)).displayInChannelList();
}

models::TranslationLang UserChannelPrefsSelector::translationLang(const models::UserChannelPrefs& prefs,
                                                                  const std::string& localeName) {
  if (prefs.translate.lang) return *prefs.translate.lang;
  std::string name = localeName.empty() ? QLocale().name().toStdString() : localeName;
  // Without a separator the search gives npos and the whole name is kept, so de stays de.
  name = name.substr(0, name.find_first_of("_-"));
  return models::translationLangFromCode(name).value_or(models::TranslationLang::english);
}

}  // namespace korvella::bl
