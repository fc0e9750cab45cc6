// Switching the home screen to a community, and optionally one of its channels, from anywhere in the app.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <string>

namespace korvella::home {

// What a jump reaches outside itself; unset members take the running app's own.
struct JumpPorts {
  std::function<void()> backHome;  // back to the home location, or stay on it
  std::function<QString()> currentLocation;
  std::function<void(const QString& location)> go;
  std::function<void(int window)> gotoHomeWindow;  // the home page view's window; nothing on the desktop
  std::function<void(const QString& text)> infoToast;
  std::function<void(const std::string& channelId)> openChannel;
};

// Fires the home-tab change, returns home, then opens the community (unless it is the selected one) or the
// channel ("Already in conversation" when it is the open one), and announces the jump last.
void jumpCommunity(const std::string& communityId, const std::optional<std::string>& channelId = std::nullopt,
                   JumpPorts ports = {});

}  // namespace korvella::home
