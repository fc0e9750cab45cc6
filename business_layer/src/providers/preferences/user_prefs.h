// The signed-in user's account-wide preferences, mirrored from the service's
// settings document and persisted locally; the document's community and
// channel parts go to their own stores. Plus the joined communities in the
// user's order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/preference_records.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using CommunityOrder = std::vector<std::vector<std::string>>;

struct UserPrefsState {
  CommunityOrder communitySort;
  int64_t friendRequest = 7;
  models::AppNotice appNotice;
  models::UserMedia media;
  OrderedMap<models::MutePrefs> dmMute;

  static UserPrefsState fromJson(const Json& json);
  Json toJson() const;
  static UserPrefsState fromHttp(const models::GetUserPrefs& document);
  bool operator==(const UserPrefsState&) const = default;
};

// Bits of AppNotice.flags.
enum class AppNotification : int64_t { notification = 1, system = 2, community = 4, circle = 8 };

class UserPrefs : public provider::AsyncNotifier<UserPrefsState> {
 public:
  QCoro::Task<UserPrefsState> build(provider::Ref& ref) override;

  // Each change is applied once the first build is done, then sent. A
  // refused or failed send puts back each changed key that still holds the
  // change, and raises the error.
  // `fields` by JSON key; a map value is merged into the current map.
  QCoro::Task<> userUpdateFields(Json fields);
  QCoro::Task<> userUpdateDMMute(std::string channelId, models::MutePrefs mute);
  QCoro::Task<> userUpdateAppNotice(bool on, AppNotification notification);
  QCoro::Task<> userAddCommunity(std::string communityId);
  QCoro::Task<> userUpdateCommunityOrder(CommunityOrder order);
  // Local only: the order over the joined communities, one id per group,
  // with the joined ones it lacks in front.
  CommunityOrder updateCommunityOrder(const CommunityOrder& order);

 private:
  QCoro::Task<> change(Json stateChanges, Json body, bool deep);
  QCoro::Task<UserPrefsState> loaded();
  QCoro::Task<> applyWhenLoaded(Json stateChanges);
};

extern const provider::AsyncNotifierProvider<UserPrefs> userPrefsProvider;

// Single values of the preferences: the current value, or the last one kept
// through loading and errors, else the default.
struct UserPrefsSelector {
  static models::AudioInputMethod audioInputMode(const provider::AsyncValue<UserPrefsState>& v);
  static bool notificationFlag(const provider::AsyncValue<UserPrefsState>& v, models::ChannelType type);
  static models::MutePrefs dmMute(const provider::AsyncValue<UserPrefsState>& v, const std::string& channelId);
  static models::AppNotice appNotice(const provider::AsyncValue<UserPrefsState>& v);
  static bool videoEnabledMembers(const provider::AsyncValue<UserPrefsState>& v);
  static int64_t friendRequest(const provider::AsyncValue<UserPrefsState>& v);
};

// The joined ids not named by `order` (the visitor community left out) in
// the map's order, then the joined ids of `order` in its order, each once.
std::vector<std::string> sortCommunityIds(const std::vector<std::string>& joined,
                                          const std::optional<std::string>& visitor, const CommunityOrder& order);

extern const provider::Provider<std::vector<models::CommunityStruct>> sortedCommunitiesProvider;

// Fills the community store's order slots (the settings sync's order and
// the first place of a joined community) with this store's operations.
void installUserPrefsLinks();

}  // namespace korvella::bl
