// Turns the meeting's events (from the meeting page's event handler, or the native plugin's channel) into the
// bridge records and hands them to the registered observers. An event never raises back to its sender: one that
// cannot be read is dropped with a debug line.
#pragma once

#include <string>

#include "chime_bridge/handlers/chime_observer_registry.h"
#include "chime_bridge/models/chime_models.h"

namespace korvella::chime {

class ChimePlatformEventBridge {
 public:
  explicit ChimePlatformEventBridge(ChimeObserverRegistry& registry) : registry_(registry) {}

  void handleMethodCall(const std::string& event, const Json& arguments) const;

  // In place: "id", "display" and default "externals" from the page's flat attendee fields.
  static void decorateAttendeeArguments(Json& arguments);

 private:
  void deliver(const std::string& event, const Json& arguments, bool cameAsMap) const;

  ChimeObserverRegistry& registry_;
};

}  // namespace korvella::chime
