// Where the group-chat info and settings pages open, and the routes they lead on to. On the desktop both are
// dialogs over the conversation.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

namespace korvella::chat {

// Unset members use the dialog host and the root router; tests record instead.
struct GroupAdminPorts {
  std::function<void(const std::string& channelId)> showInfo;
  std::function<void(const std::string& channelId)> showSettings;
  std::function<void(const QString& location)> push;
  std::function<void(const std::string& channelId)> inviteFriends;
  std::function<void(const std::string& channelId)> report;
  std::function<void(const std::string& channelId)> pins;
  std::function<void(const std::string& channelId)> showAdmins;
  std::function<void(const std::string& channelId)> showApplications;
  std::function<void(const std::string& channelId)> showInvites;
  std::function<void(const std::string& channelId, const std::vector<std::string>& adminIds)> selectAdmins;
};
GroupAdminPorts& groupAdminPorts();

void showGroupChatInfo(const std::string& channelId);
// On the desktop the settings dialog of the group; elsewhere the group's own settings page.
void showGroupChatSettings(const std::string& channelId);
void showGroupChatSettingsPage(const std::string& channelId);
void showGroupChatAdmins(const std::string& channelId);
void showGroupChatApplications(const std::string& channelId);
void showGroupChatInvites(const std::string& channelId);
void openGroupRoute(const QString& location);
void openGroupInviteFriends(const std::string& channelId);
// The group's report form.
void openGroupReport(const std::string& channelId);
// The group's pinned messages; a tapped one shows the conversation at it.
void openGroupPins(const std::string& channelId);

}  // namespace korvella::chat
