// The rows of a community's settings hub: which administration pages the signed-in user's community
// permission bits open, in the hub's order, and the badge manager's address.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvella::app::community_settings {

enum class HubRow {
  overview,
  openSettings,
  channelSettings,
  appIntegration,
  emojiManagement,
  claimRoles,
  managementLog,
  badges,
  members,
  roles,
  invitations,
  bannedList,
};

struct HubRowInfo {
  HubRow row;
  int section;  // 0: "Community Overview", 1: "Member Management"
  int icon;     // code point of the design icon font
  QString key;  // what the page hands back to open the row
  QString text;
};

// The rows the bits allow, in the hub's order; rows without a bit are always there.
std::vector<HubRowInfo> communitySettingsRows(uint64_t bits);

// The bot host's "/badge-manager/badges" with the single query parameter "token". The token travels only
// to an https host (or a loopback one, which never leaves the machine); nothing for any other host.
std::optional<QUrl> badgeManagerUrl(const QString& robotHost, const QString& token);

// The address as it may be written to a log: the query is masked.
QString redactedForLog(const QUrl& url);

}  // namespace korvella::app::community_settings
