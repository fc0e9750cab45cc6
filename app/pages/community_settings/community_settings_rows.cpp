#include "app/pages/community_settings/community_settings_rows.h"

#include <QtCore/QUrlQuery>
#include <QtNetwork/QHostAddress>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"

namespace korvella::app::community_settings {

namespace {

struct HubRowEntry {
  HubRow row;
  int section;
  int icon;
  const char* key;
  std::optional<bl::Permission> needs;
};

// Table order is display order.
constexpr HubRowEntry kHubRows[] = {
    {HubRow::overview, 0, 62077, "overview", bl::Permission::manageCommunity},
    {HubRow::openSettings, 0, 62043, "openSettings", std::nullopt},
    {HubRow::channelSettings, 0, 61893, "channelSettings", std::nullopt},
    {HubRow::appIntegration, 0, 61973, "appIntegration", bl::Permission::manageBot},
    {HubRow::emojiManagement, 0, 62003, "emojiManagement", bl::Permission::manageStickers},
    {HubRow::claimRoles, 0, 61849, "claimRoles", bl::Permission::manageCommunity},
    {HubRow::managementLog, 0, 61824, "managementLog", bl::Permission::manageCommunity},
    {HubRow::badges, 0, 62055, "badges", bl::Permission::manageCommunity},
    {HubRow::members, 1, 62156, "members", std::nullopt},
    {HubRow::roles, 1, 61849, "roles", bl::Permission::manageRoles},
    {HubRow::invitations, 1, 61804, "invitations", bl::Permission::createInstantInvite},
    {HubRow::bannedList, 1, 61951, "bannedList", std::nullopt},
};

QString hubRowText(HubRow row) {
  const auto& t = l10n::tr();
  switch (row) {
    case HubRow::overview:
      return t.csHubOverview();
    case HubRow::openSettings:
      return t.csHubOpenSettings();
    case HubRow::channelSettings:
      return t.csHubChannelSettings();
    case HubRow::appIntegration:
      return t.csHubAppIntegration();
    case HubRow::emojiManagement:
      return t.csHubEmojiManagement();
    case HubRow::claimRoles:
      return t.csHubClaimRoles();
    case HubRow::managementLog:
      return t.csHubManagementLog();
    case HubRow::badges:
      return t.csHubBadges();
    case HubRow::members:
      return t.csHubMembers();
    case HubRow::roles:
      return t.csHubRoles();
    case HubRow::invitations:
      return t.csHubInvitations();
    case HubRow::bannedList:
      return t.csHubBannedList();
  }
  return {};
}

bool isLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

std::vector<HubRowInfo> communitySettingsRows(uint64_t bits) {
  std::vector<HubRowInfo> rows;
  for (const HubRowEntry& entry : kHubRows) {
    if (entry.needs && !bl::PermissionX::hasPermission(*entry.needs, bits)) continue;
    rows.push_back({entry.row, entry.section, entry.icon, QString::fromLatin1(entry.key), hubRowText(entry.row)});
  }
  return rows;
}

std::optional<QUrl> badgeManagerUrl(const QString& robotHost, const QString& token) {
  QUrl url(robotHost, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || token.isEmpty()) return std::nullopt;
  const bool secure = url.scheme() == QLatin1String("https");
  const bool loopback = url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
  if (!secure && !loopback) return std::nullopt;
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  url.setPath(path + QStringLiteral("/badge-manager/badges"));
  url.setFragment(QString());
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(QUrl::toPercentEncoding(token)));
  url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
  return url;
}

QString redactedForLog(const QUrl& url) {
  QUrl shown = url;
  if (shown.hasQuery()) shown.setQuery(QStringLiteral("***"));
  return shown.toString();
}

}  // namespace korvella::app::community_settings
