// What every flow that adds a bot app shares: where it began (`AppAddSource`, the routes' enumeration), the
// scopes an app asks for, which page comes first, and installing an app into the user's own account.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "app/routes/generated/app_routes.h"
#include "data_access_layer/src/models/app_store.h"

namespace korvella::provider {
class Container;
}

namespace korvella::robot {

using routes::AppAddSource;

// From the market any app may be added; from a bot's profile only a market app or one that lists the community.
bool canAddToCommunity(AppAddSource source, const models::RobotListResult& app, const std::string& communityId);

// A scope an app may request, with the line of text shown for it.
class PermissionType {
 public:
  enum Value { userInfo, commands, communities };
  constexpr PermissionType(Value v) : value_(v) {}  // NOLINT: a value of the enumeration
  static const std::array<PermissionType, 3>& values();
  // None for a key that is none of the three.
  static std::optional<PermissionType> fromKey(std::string_view key);
  // In order; keys that are none of the three are left out.
  static std::vector<PermissionType> fromKeys(const std::vector<std::string>& keys);

  Value value() const { return value_; }
  std::string_view key() const;
  QString features() const;  // in the current language
  bool operator==(const PermissionType&) const = default;

 private:
  Value value_;
};

// The page an add flow opens first: the authorisation options when the app asks for the user's information.
bool opensAuthorizationOptions(const std::optional<models::RobotListResult>& app);

// Pushes the authorisation options page or the add page with the app beside the location; completes when the
// pushed page is closed.
QCoro::Task<> pushBotAppAddRoute(std::optional<models::RobotListResult> app, std::string botId,
                                 std::optional<std::string> initialCommunityId = std::nullopt,
                                 AppAddSource source = AppAddSource::botProfile);

// The desktop's add dialog, handed the store entry and the community the flow began in (and the channel, when
// one was open). The app integration settings install theirs; until then the confirmation flow below serves.
using DesktopAddApp = std::function<QCoro::Task<>(models::RobotListResult app, std::optional<std::string> communityId,
                                                  std::optional<std::string> channelId)>;
DesktopAddApp& desktopAddAppPort();

// Whether a member holding `permissions` in the community may add the app from its profile there.
bool botAppAddableTo(const models::RobotListResult& app, const std::string& communityId, uint64_t permissions);
// Asks to confirm, then adds the app to the community with the permissions its bot requests; a refusal shows
// the service's message. Without the right to manage bots there, a warning instead.
QCoro::Task<> confirmBotAppAdd(models::RobotListResult app, std::optional<std::string> communityId,
                               std::optional<std::string> channelId);

// A bot's "Add App": looks the bot up in the store, then on a phone layout closes the current sheet and pushes
// the first page; on the desktop hands the entry to the add dialog (nothing for a bot the store does not list).
// Stops when `context` is gone by the time the store answered. A failed store read fails, nothing pushed.
QCoro::Task<> startAddBotAppFlow(QObject* context, std::string botId,
                                 std::optional<std::string> initialCommunityId = std::nullopt,
                                 std::optional<std::string> channelId = std::nullopt);

// Installs the app into the signed-in user's account and marks its bot's profile installed. False, with the
// service's message as an error toast, when the service refused; other failures reach the caller.
QCoro::Task<bool> installBotToUserApp(provider::Container& container, models::RobotListResult app);

}  // namespace korvella::robot
