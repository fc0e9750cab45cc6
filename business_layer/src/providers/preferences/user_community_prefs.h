// One community's preferences of the signed-in user: notification level,
// mass-mention suppression, mute, direct messages from members, claimed role.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/preference_records.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct UserCommunityPrefsState {
  models::NotificationSettingType communityNotification = models::NotificationSettingType::allMessage;
  bool suppressEveryone = true;
  bool suppressAllMentions = true;
  models::MutePrefs communityMute;
  bool allowDm = true;
  std::optional<bool> claimedRole;

  // Lenient: an unknown level reads as allMessage, missing booleans as true.
  static UserCommunityPrefsState fromJson(const Json& json);
  Json toJson() const;
  static UserCommunityPrefsState fromHttp(const models::GetUserCommunityPrefs& prefs);
  bool operator==(const UserCommunityPrefsState&) const = default;
  std::string toString() const;
};

class UserCommunityPrefs : public provider::Notifier<UserCommunityPrefsState> {
 public:
  using State = UserCommunityPrefsState;
  explicit UserCommunityPrefs(std::string communityId) : communityId_(std::move(communityId)) {}
  State build(provider::Ref& ref) override;

  void set(State value) { setState(std::move(value)); }
  void updateCommunityPrefs(const std::function<State(const State&)>& change) { setState(change(state())); }
  // `values` keyed by the JSON keys, in their JSON forms. Every key is sent;
  // the five of the state change it first. A refused or failed send puts
  // back each field still holding this change and raises the error.
  QCoro::Task<> userUpdate(Json values);

 private:
  std::string communityId_;
};

extern const provider::NotifierFamily<UserCommunityPrefs, std::string> userCommunityPrefsProvider;

}  // namespace korvella::bl
