// What the service requires of this session, put in front of the user: the
// update prompt, the wallet's version gate, the verification checks, the
// follow-up of joining or leaving, and the maintenance notice.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/global_events/global_events.h"
#include "data_access_layer/src/models/common_settings.h"
#include "data_access_layer/src/models/community.h"

namespace korvella::provider {
class Container;
}

namespace korvella::global_events {

// Dotted versions compared part by part as integers: <0, 0, >0. Nothing when
// either cannot be read.
std::optional<int> compareVersion(const QString& a, const QString& b);

struct CommonSettingSelector {
  static bool popupUpdateDialog(const models::CommonSettingsInfo& info, const std::optional<QString>& ignoredVersion);
  static bool enableWeb3(const models::CommonSettingsInfo& info, const QString& appVersion);
};

bool showClaimRole(const models::CommunityStruct& community, const std::string& signedInUserId);

// What the checks reach outside themselves; unset members log and do nothing.
struct CheckPorts {
  std::function<void(const models::Upgrade&)> showUpdateDialog;
  std::function<std::optional<QString>()> ignoredUpdateVersion;  // the preference
  std::function<void(std::function<void()>)> afterNextFrame;
  std::function<bool()> homeMounted;
  std::function<void()> showEmailVerifyTips;
  std::function<void()> openIpChangeVerification;
  std::function<int()> homeWindowIndex;
  std::function<void(int)> setHomeWindowIndex;
  std::function<void(const models::CommunityStruct&)> showClaimRoleQuestions;
  // The maintenance notice: the sign-in root page under a dialog that cannot be closed.
  std::function<void(const QString& title, const QString& content)> showMaintenanceDialog;
  std::function<QString()> languageCode;  // "en", "zh", ...
  std::function<qint64()> nowMs;
};
CheckPorts& checkPorts();

// The maintenance dialog on the root router: the notice under no close button, and neither a tap outside nor
// the back action closes it.
void showMaintenanceDialog(const QString& title, const QString& content);

// The update prompt's value over time: true only when it changes to true, so a
// value already true when the watch starts does not prompt.
class UpdatePromptWatch {
 public:
  explicit UpdatePromptWatch(bool initial) : last_(initial) {}
  bool changedToTrue(bool now) {
    const bool rose = now && !last_;
    last_ = now;
    return rose;
  }

 private:
  bool last_;
};

// Watches the update prompt of the common settings; only a change to true prompts.
std::shared_ptr<void> checkAppUpdate(provider::Container& container);
void checkEmailVerifyStatus();
void checkIpChangeVerifyStatus();
void listenerCommunityEvent(std::vector<GlobalEventSubscription>& into);

// The notice for the current language, fetched without credentials; nothing
// when there is none or the transport failed.
QCoro::Task<std::optional<models::SystemAnnouncementResult>> getAnnouncement();
// Started once by the root of the screen tree; never throws.
QCoro::Task<> checkSystemNewAnnouncement();

}  // namespace korvella::global_events
