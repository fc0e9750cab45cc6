// One channel's preferences of the signed-in user: restored from the
// persisted state, replaced by the service's values, changed locally first
// and then sent as a channel override of the settings document.
#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/preference_records.h"
#include "provider/src/provider.h"

namespace korvella::bl {

class UserChannelPrefs : public provider::Notifier<models::UserChannelPrefs> {
 public:
  using State = models::UserChannelPrefs;
  explicit UserChannelPrefs(std::string channelId) : channelId_(std::move(channelId)) {}
  State build(provider::Ref& ref) override;

  // A value pushed by the service; none gives the defaults.
  void set(std::optional<State> prefs);
  // `changes` holds the keys "notification", "mute", "flags" and "translate"
  // in their JSON forms; null clears "notification" or "mute". Only a
  // community channel's change is sent. When the service refuses it or the
  // send fails, each field still holding this change goes back, and the
  // error is raised.
  QCoro::Task<> userUpdate(Json changes);
  // Favourite and hidden exclude each other.
  QCoro::Task<> userUpdateFlags(models::UserChannelFlags flag, bool remove = false);
  QCoro::Task<> userSetAutoTranslate(bool on);
  QCoro::Task<> userSetLang(std::optional<models::TranslationLang> lang);

  const State& current() const { return state(); }

 private:
  std::string channelId_;
};

extern const provider::NotifierFamily<UserChannelPrefs, std::string> userChannelPrefsProvider;

namespace channel_ext {
// Not hidden from the channel list by the user; read without listening.
bool browseable(provider::Container& reader, const models::ChannelStruct& channel);
}  // namespace channel_ext

struct UserChannelPrefsSelector {
  // The channel's language, else the one of the locale (`localeName` like
  // "hi_IN"; the application's when empty), else English.
  static models::TranslationLang translationLang(const models::UserChannelPrefs& prefs,
                                                 const std::string& localeName = {});
};

}  // namespace korvella::bl
