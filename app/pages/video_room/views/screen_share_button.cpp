/*
 * Backs the screen-share button: its look, its settings menu and what a press or a menu choice
 * does. Subscriptions to the session, the channel permission and the current shares fill the
 * fields, and the first two also form the key of a further subscription that gives the share
 * permission state. Presses and settings go out as background commands through `runLogging`, so
 * nothing here waits for a result; the fields change when the providers report back.
 */
#include "app/pages/video_room/views/screen_share_button.h"

#include <qcoro/qcorotask.h>

#include "app/pages/video_room/components/screen_share_controls.h"
#include "app/pages/video_room/providers/screen_share_permission_provider.h"
#include "app/pages/video_room/providers/video_room_session_selectors.h"
#include "app/pages/video_room/views/run_logging.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/dms.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "video_room/src/application/video_room_command_service.h"

namespace korvella::call {
namespace {

// These strings travel to QML as `kind` and come back through `selectSetting`, so both places must
// agree on them.
const char* shareSettingKind(ShareSetting s) { return s == ShareSetting::hostOnly ? "hostOnly" : "allowTakeover"; }

}  // namespace

// The blocked state is read at the moment of the press, so the decision does not rest on a stored
// copy. Both blocked cases end in a toast without sending a command.
void pressScreenShareButton(provider::Container& container, const std::string& channelId, bool hasStreamPermission,
                            bool sharing) {
  const bool blocked =
      container.read(screenSharePermissionProvider({channelId, hasStreamPermission, sharing})).isBlocked;
  const auto& t = l10n::tr();
  switch (screenSharePressAction(sharing, blocked, hasStreamPermission)) {
    case ScreenSharePress::blockedDisabled:
      design::Toast::instance()->warning(t.callScreenShareDisabled());
      return;
    case ScreenSharePress::blockedNoPermission:
      design::Toast::instance()->warning(t.circleNoPermission(t.permTitleStream()));
      return;
    case ScreenSharePress::stop:
      // Starting and stopping are the same toggle; only stopping passes a text along. That text is
      // captured as a string of its own because the command may outlive this call.
      runLogging(
          [c = &container, reason = t.screenShareTakenOver().toStdString()] {
            return c->notifier(video_room::videoRoomCommandServiceProvider).toggleContentShare(reason);
          },
          "Stopping the screen share");
      return;
    case ScreenSharePress::start:
      runLogging([c = &container] { return c->notifier(video_room::videoRoomCommandServiceProvider).toggleContentShare(); },
                 "Starting the screen share");
  }
}

ScreenShareButtonModel::ScreenShareButtonModel(QObject* parent)
    : QObject(parent), container_(provider::Container::root()) {}

ScreenShareButtonModel::~ScreenShareButtonModel() = default;

void ScreenShareButtonModel::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  watch();
  emit changed();
}

bool ScreenShareButtonModel::hasStreamPermission() const {
  return bl::PermissionSelector::hasPermission(bl::Permission::stream, permissions_);
}

// Starts from nothing for each channel: old subscriptions are dropped, the stored state is cleared
// and `sessionSeen_` is reset. With an empty channel id the button stays unsubscribed.
void ScreenShareButtonModel::watch() {
  for (auto* w : {&sessionWatch_, &sharesWatch_, &permissionWatch_, &stateWatch_}) *w = {};
  sessionSeen_ = false;
  state_ = {};
  if (!container_ || channelId_.isEmpty()) return;
  // The permission state is keyed by what the other two watches give, so it is watched again when they change.
  const auto followState = [this] {
    // Assigning replaces the subscription held for the previous key. When sharing goes from false
    // to true, the state for the key ending in false is let go and the one ending in true is
    // followed.
    stateWatch_ = container_->listen(
        screenSharePermissionProvider({channelId_.toStdString(), hasStreamPermission(), sharing_}),
        [this](const auto*, const ScreenSharePermissionState& state) {
          state_ = state;
          emit changed();
        },
        true);
  };
  sessionWatch_ = container_->listen(
      bl::currentCallSessionProvider,
      [this, followState](const auto*, const bl::CallSessionState& s) {
        // The session changes for many reasons, and only a flip of the share flag matters here.
        // `sessionSeen_` lets the first report through even if it equals the stored flag, as
        // otherwise a session that is not sharing would never start the state subscription from
        // here.
        if (sessionSeen_ && s.deviceState.screenShareEnabled == sharing_) return;
        sessionSeen_ = true;
        sharing_ = s.deviceState.screenShareEnabled;
        followState();
      },
      true);
  permissionWatch_ = container_->listen(
      bl::permissionProvider(bl::PermissionKey{channelId_.toStdString(), std::nullopt}),
      [this, followState](const auto*, const std::uint64_t& bits) {
        // The bits must be stored before `followState`, which builds its key from them through
        // `hasStreamPermission`.
        permissions_ = bits;
        followState();
      },
      true);
  sharesWatch_ = container_->listen(
      currentContentShareStateProvider,
      [this](const auto*, const CurrentContentShareState& shares) {
        // Without a sharer the id is cleared, so the badge does not keep showing someone who has
        // stopped.
        firstSharerUserId_ = shares.firstParticipant() ? std::optional(shares.firstParticipant()->userId) : std::nullopt;
        emit changed();
      },
      true);
}

int ScreenShareButtonModel::icon() const { return screenShareButtonLook(sharing_).icon; }

QString ScreenShareButtonModel::tooltip() const {
  const auto& t = l10n::tr();
  return sharing_ ? t.stopScreenShare() : t.shareYourScreen();
}

// An empty string tells QML that there is no badge to show.
QString ScreenShareButtonModel::badgeUserId() const {
  return QString::fromStdString(screenShareBadgeUserId(sharing_, firstSharerUserId_).value_or(std::string()));
}

QVariantList ScreenShareButtonModel::settingsEntries() const {
  const auto& t = l10n::tr();
  QVariantList out;
  for (const ShareSettingEntry& e : shareSettingsEntries(state_))
    out.push_back(QVariantMap{{"kind", shareSettingKind(e.setting)},
                              {"label", e.setting == ShareSetting::hostOnly ? t.callOnlyHostsCanShare()
                                                                            : t.apsAllowShareTakeover()},
                              {"ticked", e.ticked},
                              {"enabled", e.enabled}});
  return out;
}

// Uses the watched permission and share flag, the same values that key the state subscription.
void ScreenShareButtonModel::press() {
  if (container_ && !channelId_.isEmpty())
    pressScreenShareButton(*container_, channelId_.toStdString(), hasStreamPermission(), sharing_);
}

// Works out the entries again from the current state and ignores a choice that is absent or
// disabled, so a menu left open while the state changed cannot send an outdated setting. Any
// `kind` other than `hostOnly` is taken as the take-over setting.
void ScreenShareButtonModel::selectSetting(const QString& kind) {
  if (!container_ || channelId_.isEmpty()) return;
  const std::string id = channelId_.toStdString();
  const ScreenSharePermissionState state = state_;
  const ShareSetting setting = kind == QLatin1String("hostOnly") ? ShareSetting::hostOnly : ShareSetting::allowTakeover;
  const auto entries = shareSettingsEntries(state);
  const auto entry = std::find_if(entries.begin(), entries.end(), [setting](const auto& e) { return e.setting == setting; });
  if (entry == entries.end() || !entry->enabled) return;
  const bool next = shareSettingNextValue(state, setting);
  if (state.isGroupChat) {
    // Just one of the two optionals is filled, so the command can tell which setting was chosen.
    // Picking `hostOnly` with a next value of true gives an unset `takeover` and a `hostOnly` of
    // true.
    const std::optional<bool> takeover = setting == ShareSetting::allowTakeover ? std::optional(next) : std::nullopt;
    const std::optional<bool> hostOnly = setting == ShareSetting::hostOnly ? std::optional(next) : std::nullopt;
    runLogging([c = container_, id, takeover, hostOnly] {
      return c->notifier(bl::dmsProvider).updateGroupShareSettings(id, takeover, hostOnly);
    }, "Updating the group's share settings");
  } else {
    // The id and the new value are captured by copy, as the command may still be running after
    // this model has moved to another channel.
    runLogging([c = container_, id, next] { return c->notifier(bl::channelsProvider).updateSharePreemption(id, next); },
               "Updating the channel's share take-over");
  }
}

}  // namespace korvella::call
