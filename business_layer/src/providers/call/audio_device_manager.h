// Where call audio plays: an external device (Bluetooth or a wired headset) when one is connected, else the
// built-in default, honouring the route the user picked by hand. Each decision goes to the call as the device
// type's index ("0" Bluetooth .. "4" earpiece). The desktop has no earpiece; the meeting page plays route "4"
// on the default output.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/call/call_state_extensions.h"
#include "provider/src/provider.h"

namespace korvella::video_room {
class CallClock;
}

namespace korvella::bl {

using chime::ChimeAudioDevice;

// What the manager reaches outside itself; unset members take the process's own. Set before the provider's
// first build.
struct AudioDeviceParts {
  // Empty: the meeting page's output list through the meeting bridge.
  std::function<QCoro::Task<std::optional<std::vector<ChimeAudioDevice>>>()> listDevices;
  // Calls `onChange` at each device change of the platform's audio outputs and answers the function that stops
  // it. Empty: Qt Multimedia's output list.
  std::function<std::function<void()>(std::function<void()> onChange)> watchDevices;
  std::shared_ptr<video_room::CallClock> clock;  // empty: the system clock
};
AudioDeviceParts& audioDeviceParts();

class AudioDeviceManager : public provider::Notifier<AudioDeviceState> {
 public:
  using State = AudioDeviceState;
  static constexpr std::int64_t kRapidSwitchMs = 250;

  ~AudioDeviceManager() override;
  State build(provider::Ref& ref) override;

  QCoro::Task<> checkAudioDevice();
  QCoro::Task<> setCurrentDeviceType(ChimeAudioDeviceType type, bool isUserAction = false);
  // true: the loudspeaker, false: the earpiece. A manual choice made before does not survive it.
  QCoro::Task<> setDefaultAudioDevice(bool speaker);
  QCoro::Task<> reapplyCurrentRoute();

  ChimeAudioDeviceType defaultDeviceType() const { return defaultDeviceType_; }

 private:
  bool alive() const { return *alive_; }
  // Applies the route to the local audio system; nothing to do on the desktop, where the meeting page routes.
  void applyPlatformRoute(ChimeAudioDeviceType) {}
  std::int64_t nowMs() const;

  ChimeAudioDeviceType defaultDeviceType_ = ChimeAudioDeviceType::builtInEarpiece;
  std::optional<std::int64_t> lastUserSwitchAt_;
  std::function<void()> stopWatching_;
  AudioDeviceParts parts_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const provider::NotifierProvider<AudioDeviceManager> audioDeviceManagerProvider;

}  // namespace korvella::bl
