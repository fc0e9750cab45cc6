// Signalling clients for tests: options whose every callback appends a line to a list, so a test compares what
// was raised, in order, with one vector.
#pragma once

#include <string>
#include <vector>

#include "video_room/src/gateway/signaling.h"

namespace korvella::video_room::testing {

// The options keep the addresses of logger and calls rather than copies, so both must outlive the
// options and whatever is built from them.
inline SignalingOptions recordingOptions(const QUrl& uri, const CallLogger& logger, std::vector<std::string>& calls) {
  SignalingOptions o;
  o.uri = uri;
  o.logger = &logger;
  auto* c = &calls;
  // A local, so the callbacks that use it capture it by copy; a reference would dangle once this
  // function returns.
  const auto flag = [](bool v) { return std::string(v ? "true" : "false"); };
  o.onConnected = [c, flag](bool r) { c->push_back("connected " + flag(r)); };
  o.onSessionTimeout = [c] { c->push_back("sessionTimeout"); };
  o.onNewAttendee = [c](const Attendee& a) { c->push_back("attendee " + a.id); };
  o.onNewPublisher = [c](const Attendee& a) { c->push_back("publisher " + a.id); };
  o.onParticipantLeft = [c](const std::string& id, std::optional<LeavingReason> reason,
                            std::optional<std::string> device) {
    // A missing reason or device becomes "-", which keeps the line at four fields: id "8" with
    // neither gives "left 8 - -".
    c->push_back("left " + id + " " + (reason ? wireValue(*reason) : "-") + " " + device.value_or("-"));
  };
  o.onKicked = [c](const std::string& id) { c->push_back("kicked " + id); };
  o.onTalking = [c](const VideoRoomTalking& t) { c->push_back("talking " + t.id); };
  o.onStoppedTalking = [c](const VideoRoomStoppedTalking& t) { c->push_back("stopped " + t.id); };
  o.onAttendeeConfigured = [c](const VideoRoomPluginConfigured& e) { c->push_back("configured " + e.id); };
  o.onMute = [c, flag](bool m) { c->push_back("mute " + flag(m)); };
  o.onDeafen = [c, flag](bool d) { c->push_back("deafen " + flag(d)); };
  // Carries no argument, so repeated events show up as repeated equal lines and a test can still
  // count them.
  o.onSlowLink = [c] { c->push_back("slowLink"); };
  return o;
}

}  // namespace korvella::video_room::testing
