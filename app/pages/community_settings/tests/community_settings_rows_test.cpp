#include "app/pages/community_settings/community_settings_rows.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"

namespace {

using namespace korvella::app::community_settings;
using korvella::bl::PermissionX;

QStringList texts(const std::vector<HubRowInfo>& rows, int section) {
  QStringList out;
  for (const auto& r : rows)
    if (r.section == section) out << r.text;
  return out;
}

struct HubCase {
  const char* who;
  uint64_t bits;
  QStringList first;
  QStringList second;
};

TEST(CommunitySettingsRows, RowsFollowTheBits) {
  korvella::l10n::setLanguage(korvella::l10n::Language::en);
  const HubCase cases[] = {
      {"plain member",
       PermissionX::sendContent | PermissionX::viewChannel,
       {"Community Open Settings", "Channel Settings"},
       {"Members", "Banned list"}},
      {"only manageCommunity",
       PermissionX::manageCommunity,
       {"Community Overview", "Community Open Settings", "Channel Settings", "Claim role Settings", "Management log",
        "Community Badges"},
       {"Members", "Banned list"}},
      {"bots, emojis, roles and invites",
       PermissionX::manageBot | PermissionX::manageEmojis | PermissionX::manageRoles | PermissionX::createInstantInvite,
       {"Community Open Settings", "Channel Settings", "App Integration", "Community Emoji Management"},
       {"Members", "Roles", "Invitation Management", "Banned list"}},
      {"owner",
       korvella::bl::permissionAll,
       {"Community Overview", "Community Open Settings", "Channel Settings", "App Integration",
        "Community Emoji Management", "Claim role Settings", "Management log", "Community Badges"},
       {"Members", "Roles", "Invitation Management", "Banned list"}},
  };
  for (const auto& c : cases) {
    const auto rows = communitySettingsRows(c.bits);
    EXPECT_EQ(texts(rows, 0), c.first) << c.who;
    EXPECT_EQ(texts(rows, 1), c.second) << c.who;
  }
}

TEST(CommunitySettingsRows, RolesAndClaimRolesShareTheirGlyph) {
  int roles = 0, claim = 0;
  for (const auto& r : communitySettingsRows(korvella::bl::permissionAll)) {
    if (r.row == HubRow::roles) roles = r.icon;
    if (r.row == HubRow::claimRoles) claim = r.icon;
  }
  EXPECT_EQ(roles, 61849);
  EXPECT_EQ(claim, 61849);
}

TEST(BadgeManagerUrl, CarriesExactlyTheTokenOnASecureHost) {
  const auto url = badgeManagerUrl("https://bot.example.com/base/?old=1#x", "a b&c=d");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme(), "https");
  EXPECT_EQ(url->path(), "/base/badge-manager/badges");
  EXPECT_TRUE(url->fragment().isEmpty());
  const QUrlQuery query(*url);
  ASSERT_EQ(query.queryItems().size(), 1);
  EXPECT_EQ(query.queryItemValue("token", QUrl::FullyDecoded), "a b&c=d");
}

TEST(BadgeManagerUrl, TheTokenGoesNowhereElse) {
  struct Case {
    const char* host;
    bool opens;
  };
  const Case cases[] = {
      {"http://bot.example.com", false},
      {"ftp://bot.example.com", false},
      {"https://", false},
      {"https://u:p@bot.example.com", false},
      {"not a url", false},
      {"http://127.0.0.1:8123", true},
      {"http://localhost:9000/", true},
      {"https://bot.example.com", true},
  };
  for (const auto& c : cases) EXPECT_EQ(badgeManagerUrl(c.host, "t").has_value(), c.opens) << c.host;
  EXPECT_FALSE(badgeManagerUrl("https://bot.example.com", ""));
}

TEST(BadgeManagerUrl, LogsNeverShowTheToken) {
  const auto url = badgeManagerUrl("https://bot.example.com", "secret-token");
  ASSERT_TRUE(url);
  const QString line = redactedForLog(*url);
  EXPECT_FALSE(line.contains("secret-token"));
  EXPECT_TRUE(line.contains("bot.example.com/badge-manager/badges"));
}

}  // namespace
