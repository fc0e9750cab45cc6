/*
 * Holds the logic behind the notification and voice settings pages. The notification switch is
 * tied to the system permission: turning it on first asks for the permission, and the outcome is
 * written to the local preferences. The voice settings keep no copy of their own; getters read the
 * stored user preferences, setters start an update, and a subscription tells QML when to read
 * again. Coroutines that touch a model after an await first check that it still exists.
 */
#include "settings_pages.h"

#include "app/utils/call/video_room.h"
#include "app/utils/permissions/permissions.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/preferences.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::webpc::settings {

namespace {

using app::permissions::Permission;
using app::permissions::PermissionService;
using app::permissions::PermissionsManager;
using app::permissions::PermissionStatus;

// Granted now, or after the one request.
QCoro::Task<PermissionStatus> notificationPermission() {
  auto& service = PermissionService::current();
  PermissionStatus status = co_await service.status(Permission::notification);
  // A permission already granted is returned without asking the user.
  if (status == PermissionStatus::granted) co_return status;
  // Only denied leads to a request; any other status goes back to the caller unasked.
  if (status == PermissionStatus::denied) status = co_await service.request(Permission::notification);
  co_return status;
}

// Returns a copy, with default media settings while the preferences have no value yet, so the
// getters work before they are loaded.
models::UserMedia storedMedia(provider::Container& root) {
  const auto& v = root.read(bl::userPrefsProvider);
  return v.hasValue() ? v.value().media : models::UserMedia{};
}

// The preference update raises refusals and transport failures without a word: they get the service layer's
// toast here, as every service call of a page does.
QCoro::Task<> swallowPrefsFailure(QCoro::Task<> task, const char* what) {
  // Refusals and transport failures each get their toast and a log line, other exceptions only the
  // log line. None of these leaves the coroutine, so a caller's code after the await still runs.
  try {
    co_await std::move(task);
  } catch (const dal::HttpBusinessError& e) {
    bl::detail::toastRefusal(e.code, e.message, {});
    log::info(std::string(what) + e.what());
  } catch (const dal::HttpError& e) {
    bl::toastTransportError(e);
    log::info(std::string(what) + e.what());
  } catch (const std::exception& e) {
    // The operation has put the stored value back.
    log::info(std::string(what) + e.what());
  }
}

}  // namespace

// The signal is sent only on a change, but the flag is written each time, so the stored value
// matches on_ even when on_ already had it.
void NotificationSettingsModel::store(bool on) {
  if (on_ != on) {
    on_ = on;
    emit onChanged();
  }
  dal::Preferences::instance().set(QStringLiteral("openNotificationFlag"), on);
}

// Brings the switch in line with the system permission, which may prompt the user. A status other
// than granted or denied leaves both the switch and the stored flag alone.
void NotificationSettingsModel::start() {
  std::weak_ptr<bool> alive = alive_;
  [](std::weak_ptr<bool> alive, NotificationSettingsModel* self) -> QCoro::Task<> {
    const PermissionStatus status = co_await notificationPermission();
    if (alive.expired()) co_return;
    if (status == PermissionStatus::granted)
      self->store(true);
    else if (status == PermissionStatus::denied)
      self->store(false);
  }(alive, this);
}

void NotificationSettingsModel::toggle(bool on) {
  // Switching off needs no permission, so it is stored at once without a coroutine.
  if (!on) {
    store(false);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  [](std::weak_ptr<bool> alive, NotificationSettingsModel* self) -> QCoro::Task<> {
    const PermissionStatus status = co_await notificationPermission();
    if (alive.expired()) co_return;
    if (status == PermissionStatus::granted) {
      self->store(true);
      co_return;
    }
    if (status == PermissionStatus::denied) {
      self->store(false);
      emit self->warning(l10n::tr().wpsEnableSystemPermission());
    } else {
      // The switch was never on: make the view show it off again.
      emit self->onChanged();
    }
    // Reached for each status but granted, which returned above. The model is not touched after
    // this await, so no second check for its life is needed.
    co_await PermissionsManager::openAppSettings();
  }(alive, this);
}

struct VoiceSettingsModel::Watch {
  provider::Subscription prefs;
};

VoiceSettingsModel::VoiceSettingsModel(QObject* parent) : QObject(parent), watch_(std::make_unique<Watch>()) {
  // Fires on a change of any user preference, not just media; QML then reads both getters again.
  if (auto* root = provider::Container::root())
    watch_->prefs = root->listen(bl::userPrefsProvider, [this](const auto*, const auto&) { emit mediaChanged(); });
}

VoiceSettingsModel::~VoiceSettingsModel() { *alive_ = false; }

int VoiceSettingsModel::inputMode() const {
  auto* root = provider::Container::root();
  return root ? models::audioInputMethodValue(storedMedia(*root).inputMode) : 0;
}

bool VoiceSettingsModel::muteHeadphone() const {
  auto* root = provider::Container::root();
  return root && storedMedia(*root).muteHeadphone;
}

void VoiceSettingsModel::chooseInputMode(int mode) {
  auto* root = provider::Container::root();
  const auto method = models::audioInputMethodFromValue(mode);
  // A code without a matching input method is ignored, and choosing the stored mode again sends no
  // request.
  if (!root || !method) return;
  const models::UserMedia stored = storedMedia(*root);
  if (*method == stored.inputMode) return;
  Json fields = Json::object();
  // The whole media object is sent, built from the stored one, so the other media settings go
  // along with the new mode.
  fields["media"] = stored.copyWith(*method).toJson();
  std::weak_ptr<bool> alive = alive_;
  // The update is started as an argument of this call and does not depend on the model; only the
  // signal after it does.
  [](QCoro::Task<> update, std::weak_ptr<bool> alive, VoiceSettingsModel* self) -> QCoro::Task<> {
    co_await swallowPrefsFailure(std::move(update), "userUpdateFields media error: ");
    // A refusal has restored the stored mode: the radio group shows it again.
    if (!alive.expired()) emit self->mediaChanged();
  }(root->notifier(bl::userPrefsProvider).userUpdateFields(std::move(fields)), alive, this);
}

void VoiceSettingsModel::setDeafen(bool deafen) {
  auto* root = provider::Container::root();
  if (!root) return;
  const auto room = root->read(bl::currentRoomIdProvider);
  // The returned task is dropped: QCoro runs it to its end, and failures are dealt with inside the
  // wrapper.
  swallowPrefsFailure(call::toggleMuteHeadphone(*root, room, deafen), "toggleMuteHeadphone error: ");
}

}  // namespace korvella::webpc::settings
