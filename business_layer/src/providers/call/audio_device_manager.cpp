/*
 * Keeps a call's audio output in step with the devices present and the user's choice. A build
 * fills in its platform parts, then starts the device watch and a first check from the event loop;
 * a change reported by the watch runs the check again. The check compares the device list with the
 * stored state and picks a target, and setCurrentDeviceType records it, tells the room service and
 * applies the platform route. An alive token, replaced at each build, stops late callbacks from
 * using a manager that is gone.
 */
#include "business_layer/src/providers/call/audio_device_manager.h"

#include <QtCore/QTimer>
#include <QtMultimedia/QMediaDevices>

#include "chime_bridge/src/method_channel_coordinator.h"
#include "extensions/src/logger.h"
#include "video_room/src/application/video_room_command_service.h"
#include "video_room/src/domain/call_clock.h"

namespace korvella::bl {

namespace {

using Type = ChimeAudioDeviceType;

// No type gives false, so an unset override does not count as built in.
bool isBuiltIn(std::optional<Type> type) { return type == Type::builtInSpeaker || type == Type::builtInEarpiece; }

// A device change nobody awaits: a failing device list ends that check, the state keeps what it had.
void runDetached(QCoro::Task<> task) {
  // The lambda captures nothing and takes the task as a parameter, so the coroutine frame owns it
  // after the caller returns.
  [](QCoro::Task<> t) -> QCoro::Task<> {
    try {
      co_await std::move(t);
    } catch (const std::exception& e) {
      log::warning(std::string("AudioDeviceManager: device check failed: ") + e.what());
    }
  }(std::move(task));
}

std::function<void()> watchQtOutputs(std::function<void()> onChange) {
  auto* devices = new QMediaDevices();
  QObject::connect(devices, &QMediaDevices::audioOutputsChanged, devices, std::move(onChange));
  return [devices] { delete devices; };
}

}  // namespace

AudioDeviceParts& audioDeviceParts() {
  static AudioDeviceParts parts;
  return parts;
}

AudioDeviceManager::~AudioDeviceManager() {
  *alive_ = false;
  if (stopWatching_) stopWatching_();
}

AudioDeviceManager::State AudioDeviceManager::build(provider::Ref& ref) {
  parts_ = audioDeviceParts();
  if (!parts_.listDevices)
    parts_.listDevices = [] { return chime::MethodChannelCoordinator::instance().listAudioDevices(); };
  if (!parts_.watchDevices) parts_.watchDevices = watchQtOutputs;
  if (!parts_.clock) parts_.clock = video_room::CallClock::system();
  defaultDeviceType_ = Type::builtInEarpiece;
  ref.onDispose([this] {
    *alive_ = false;
    // Emptied before the call, so the destructor cannot stop the same watch twice.
    if (auto stop = std::exchange(stopWatching_, {})) stop();
  });
  // The audio session is reached after the build, as the platform's comes asynchronously.
  *alive_ = false;
  alive_ = std::make_shared<bool>(true);
  QTimer::singleShot(0, [this, alive = std::weak_ptr<bool>(alive_)] {
    const auto held = alive.lock();
    if (!held || !*held) return;
    stopWatching_ = parts_.watchDevices([this, alive] {
      const auto still = alive.lock();
      if (still && *still) runDetached(checkAudioDevice());
    });
    runDetached(checkAudioDevice());
  });
  return State{};
}

std::int64_t AudioDeviceManager::nowMs() const { return parts_.clock->nowMs(); }

QCoro::Task<> AudioDeviceManager::checkAudioDevice() {
  if (!alive()) co_return;
  // This copy of the token outlives the manager, so it can be read after the wait below when
  // members may be gone.
  const auto alive = alive_;
  const auto listed = co_await parts_.listDevices();
  if (!*alive) co_return;
  const std::vector<ChimeAudioDevice> devices = listed.value_or(std::vector<ChimeAudioDevice>{});
  if (devices.empty()) {
    setState(state().copyWith(std::nullopt, false, [] { return std::optional<Type>(); }));
    co_await setCurrentDeviceType(defaultDeviceType_);
    co_return;
  }
  const auto external = chime::externalDevices(devices);
  const bool now = !external.empty();
  const bool before = state().hasOutputDevice;
  // An empty argument leaves a field as it is; a function returning nullopt clears the override.
  const auto clearOverride = [this] { setState(state().copyWith({}, {}, [] { return std::optional<Type>(); })); };
  const Type fallback = now ? external.front().type : defaultDeviceType_;
  const auto changeIfDifferent = [this](Type target) -> QCoro::Task<> {
    if (target != state().audioDeviceType) co_await setCurrentDeviceType(target);
  };
  // A newly connected external device wins over an earlier choice: with the speaker chosen by
  // hand, plugging one in drops that choice and switches to the first external device.
  if (!before && now) {
    clearOverride();
    co_await setCurrentDeviceType(external.front().type);
  } else if (before && !now) {
    clearOverride();
    co_await setCurrentDeviceType(defaultDeviceType_);
  } else if (const auto chosen = state().userManualOverride; !chosen) {
    co_await changeIfDifferent(fallback);
  } else if (std::any_of(devices.begin(), devices.end(),
                         [&chosen = chosen](const ChimeAudioDevice& d) { return d.type == *chosen; })) {
    co_await changeIfDifferent(*chosen);
  } else {
    // The chosen device is no longer listed, so the choice gives way to the first external device
    // or, with none, the default.
    clearOverride();
    co_await setCurrentDeviceType(fallback);
  }
  if (*alive && state().hasOutputDevice != now) setState(state().copyWith({}, now));
}

QCoro::Task<> AudioDeviceManager::setCurrentDeviceType(Type type, bool isUserAction) {
  if (isUserAction) {
    const std::int64_t at = nowMs();
    // With the 250 ms the log names, switches at 1000 and 1200 keep only the first; one at 1260
    // passes, as ignored attempts do not move the mark.
    if (lastUserSwitchAt_ && at - *lastUserSwitchAt_ < kRapidSwitchMs) {
      log::info("AudioDeviceManager: ignore rapid user switch action within 250ms");
      co_return;
    }
    lastUserSwitchAt_ = at;
  }
  // Only a user action sets the override; an automatic switch leaves it as it was.
  setState(isUserAction ? state().copyWith(type, {}, [type] { return std::optional<Type>(type); })
                        : state().copyWith(type));
  ref()
      .container()
      .notifier(video_room::videoRoomCommandServiceProvider)
      .setAudioDevice(std::to_string(static_cast<int>(type)));
  applyPlatformRoute(type);
}

QCoro::Task<> AudioDeviceManager::setDefaultAudioDevice(bool speaker) {
  if (!alive()) co_return;
  setState(state().copyWith({}, {}, [] { return std::optional<Type>(); }));
  // Stored even while an external device is active, so the check falls back to it once that device
  // is gone.
  defaultDeviceType_ = speaker ? Type::builtInSpeaker : Type::builtInEarpiece;
  if (state().hasOutputDevice) {
    log::info("AudioDeviceManager: skip setDefaultAudioDevice because external device is active");
    co_return;
  }
  co_await setCurrentDeviceType(defaultDeviceType_);
}

QCoro::Task<> AudioDeviceManager::reapplyCurrentRoute() {
  // An external route is left alone unless the user chose a built-in device over it.
  if (state().hasOutputDevice && !isBuiltIn(state().userManualOverride)) {
    log::info("AudioDeviceManager: skip reapplyCurrentRoute because external device is active and not overridden");
    co_return;
  }
  if (!isBuiltIn(state().audioDeviceType)) co_return;
  applyPlatformRoute(state().audioDeviceType);
}

const provider::NotifierProvider<AudioDeviceManager> audioDeviceManagerProvider{"audioDeviceManagerProvider",
                                                                                provider::Lifetime::keepAlive};

}  // namespace korvella::bl
