/*
 * Describes the settings dialog as data: which groups and entries each kind of settings offers,
 * which QML file shows an entry, and the dialog's titles and size. settingsGroups() picks the
 * groups by kind, with CatalogueInputs deciding the conditional ones, and groupsForQml() turns the
 * result into variant maps. A page entry carries a value that pageFile() maps to a file name; an
 * action entry carries an action that actionName() maps to a string. Labels are read from the
 * localizations on each call, so nothing is cached here.
 */
#include "settings_catalogue.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QVariantMap>

#include <algorithm>

#include "business_layer/src/l10n/app_localizations.h"
#include "data_access_layer/src/models/channel_type.h"

namespace korvella::webpc::settings {

namespace {

using S = Settings;

// Icons are glyphs of our icon font: where it lacks the design's own glyph, the nearest one it has.

SettingsEntry page(QString label, SettingsItemType value, int icon = 0) { return {std::move(label), icon, value}; }
// An entry that does something instead of opening a page; its value stays S::none unless one is
// given. Here and in page() the fields are filled by position, so reordering those of
// SettingsEntry would shift them.
SettingsEntry act(QString label, EntryAction action, int icon = 0, SettingsItemType value = S::none) {
  return {std::move(label), icon, value, true, action};
}

std::vector<SettingsGroup> userGroups(const CatalogueInputs& in) {
  const auto& t = l10n::tr();
  std::vector<SettingsEntry> app;
  // Offered in the desktop app only and placed before the voice entry, which is why this group is
  // built step by step and moved in below.
  if (in.desktopApp) app.push_back(page(t.wpsNotificationSettings(), S::notificationSettings, 0xF11E));
  app.push_back(page(t.wpsVoiceSettings(), S::voiceSettings, 0xF10A));
  app.push_back(page(t.wpsAppearance(), S::appearance, 0xF1B4));
  return {{t.wpsUserSettings(),
           {page(t.wpsMyAccount(), S::myAccount, 0xF2AE), page(t.wpsUserProfile(), S::userProfile, 0xF12F),
            page(t.wpsEquipmentManagement(), S::deviceManager, 0xF19D),
            page(t.wpsAuthorizationManagement(), S::authorizationManagement, 0xF299)}},
          {t.wpsAppSettings(), std::move(app)},
          {t.wpsHelpCenter(),
           {page(t.wpsHelpCenter(), S::helpCenter, 0xF1FD), page(t.wpsFeedback(), S::userFeedback, 0xF253),
            page(t.wpsAboutUs(), S::aboutUs, 0xF196)}},
          {{}, {act(t.wpsSignOut(), EntryAction::signOut, 0xF2DD)}}};
}

// The three page groups do not depend on the inputs; only the closing group of actions does.
std::vector<SettingsGroup> communityGroups(const CatalogueInputs& in) {
  const auto& t = l10n::tr();
  std::vector<SettingsGroup> groups{
      {t.wpsCommunitySettings(),
       {page(t.wpsCommunityOverview(), S::communityBasicSettings, 0xF27D),
        page(t.wpsChannelSettings(), S::communityChannelSettings, 0xF1C5),
        page(t.wpsClaimRoleSettings(), S::claimRoleSettings, 0xF199),
        page(t.wpsCommunityOpenSettings(), S::communityPublicSettings, 0xF299),
        page(t.wpsAppIntegration(), S::appIntegration, 0xF215),
        page(t.wpsCommunityEmojiManagement(), S::communityStickerManagement, 0xF233)}},
      {t.wpsCommunityManagement(),
       {page(t.wpsBannedList(), S::banningUsers, 0xF1FF), page(t.wpsManagementLog(), S::managementLog, 0xF180)}},
      {t.wpsMemberManagement(),
       {page(t.wpsMembers(), S::member, 0xF2CC), page(t.wpsRole(), S::role, 0xF199),
        page(t.wpsInvite(), S::invite, 0xF16C)}}};
  // Transferring and disbanding are for the owner; for others the list ends after member
  // management, with three groups instead of four.
  if (in.communityOwner)
    groups.push_back({{},
                      {act(t.wpsTransferCommunity(), EntryAction::transferCommunity, 0xF232),
                       act(t.wpsDisbandCommunity(), EntryAction::disbandCommunity, 0xF102)}});
  return groups;
}

std::vector<SettingsGroup> channelGroups(const CatalogueInputs& in) {
  // Without a channel type the result has no groups at all, rather than one group without entries.
  if (!in.channelType) return {};
  const auto& t = l10n::tr();
  using models::ChannelType;
  const auto type = models::channelTypeFromValue(*in.channelType);
  std::vector<SettingsEntry> entries{page(t.wpsChannelInfo(), S::channelInfo),
                                     page(t.wpsChannelPermissions(), S::permissions),
                                     page(t.wpsInvitationManagementChannel(), S::channelInvite)};
  // Text and announcement channels get five entries, other types four. The command entry goes in
  // before the delete action is appended, which keeps deletion last.
  if (type == ChannelType::text || type == ChannelType::announcement)
    entries.push_back(page(t.wpsAppQuickCommandSettings(), S::appCommandSet));
  entries.push_back(act(t.wpsDeleteChannel(), EntryAction::deleteChannel));
  return {{{}, std::move(entries)}};
}

std::vector<SettingsGroup> groupChatGroups() {
  const auto& t = l10n::tr();
  // Built on its own because page() has no parameter for the dot; applyDot has to be set before
  // the entry is moved into its group.
  SettingsEntry apply = page(t.wpsGroupEntryApplication(), S::groupApplyManage, 0xF2AE);
  apply.applyDot = true;
  return {{t.wpsGroupChatSettings(), {page(t.wpsBasicSettings(), S::groupBasic, 0xF27D)}},
          {t.wpsGroupChatManagement(),
           {page(t.wpsInactiveSettings(), S::groupInviteMode, 0xF16C),
            page(t.wpsInvitationManagementGroup(), S::groupInviteManage, 0xF167), std::move(apply)}},
          {{},
           {act(t.wpsDisbandGroupChat(), EntryAction::disbandGroup, 0xF102),
            act(t.wpsExitGroupChat(), EntryAction::exitGroup, 0xF2DD)}}};
}

}  // namespace

// Makes the enum names readable as properties in QML, one map for both enums. The keys come from
// the meta-object, so a new enumerator shows up without a change here. SettingsItemType is
// inserted second, so its value would win should a name occur in both.
SettingsValues::SettingsValues(QObject* parent) : QQmlPropertyMap(this, parent) {
  for (const QMetaEnum e : {QMetaEnum::fromType<SettingsType>(), QMetaEnum::fromType<SettingsItemType>()})
    for (int i = 0; i < e.keyCount(); ++i) insert(QString::fromLatin1(e.key(i)), e.value(i));
  // After this no key can be added, so the set of names is fixed once the object is constructed.
  freeze();
}

// An empty vector means there is nothing to list: a channel or category without its type, or a
// kind outside the enum.
std::vector<SettingsGroup> settingsGroups(SettingsType kind, const CatalogueInputs& in) {
  const auto& t = l10n::tr();
  switch (kind) {
    case S::userSettings:
      return userGroups(in);
    case S::communitySettings:
      return communityGroups(in);
    case S::circleSettings:
      return {{{},
               {page(t.wpsChannelInfo(), S::circleChannelInfo), page(t.wpsPermissions(), S::permissions),
                page(t.wpsSetRecommendedTopics(), S::setRecommendedTopics)}}};
    case S::channelSettings:
      return channelGroups(in);
    case S::groupSettings:
      return groupChatGroups();
    case S::categorySettings:
      // Only the presence of a type counts here, its value is not looked at. Deleting a category
      // uses the same action as deleting a channel.
      if (!in.channelType) return {};
      // The delete entry carries its value but, being an action, is never selected.
      return {{{},
               {page(t.wpsCategoryInformation(), S::categoryInfo),
                act(t.wpsDeleteCategory(), EntryAction::deleteChannel, 0, S::categoryDelete)}}};
  }
  return {};
}

// These strings are how QML learns of an action, so changing one also means changing any QML that
// compares it. An empty string marks a plain page entry.
QString actionName(EntryAction a) {
  switch (a) {
    case EntryAction::none:
      return {};
    case EntryAction::signOut:
      return QStringLiteral("signOut");
    case EntryAction::transferCommunity:
      return QStringLiteral("transferCommunity");
    case EntryAction::disbandCommunity:
      return QStringLiteral("disbandCommunity");
    case EntryAction::deleteChannel:
      return QStringLiteral("deleteChannel");
    case EntryAction::disbandGroup:
      return QStringLiteral("disbandGroup");
    case EntryAction::exitGroup:
      return QStringLiteral("exitGroup");
  }
  return {};
}

// Enums are converted on the way: the value goes as an int, matching the numbers in
// SettingsValues, and the action as its name. The sign-out entry, for example, arrives with the
// int of S::none and the action "signOut".
QVariantList groupsForQml(const std::vector<SettingsGroup>& groups) {
  QVariantList out;
  for (const auto& g : groups) {
    QVariantList items;
    for (const auto& e : g.entries)
      items.push_back(QVariantMap{{QStringLiteral("label"), e.label},
                                  {QStringLiteral("icon"), e.icon},
                                  {QStringLiteral("value"), int(e.value)},
                                  {QStringLiteral("dangerous"), e.dangerous},
                                  {QStringLiteral("action"), actionName(e.action)},
                                  {QStringLiteral("applyDot"), e.applyDot}});
    out.push_back(QVariantMap{{QStringLiteral("title"), g.title}, {QStringLiteral("items"), items}});
  }
  return out;
}

// Channel and category settings have no constant title here and give an empty string. There is no
// default case, so a compiler that checks enum switches can point out a new kind.
QString fixedTitle(SettingsType kind) {
  const auto& t = l10n::tr();
  switch (kind) {
    case S::userSettings:
      return t.wpsUserSettings();
    case S::communitySettings:
      return t.wpsCommunitySettings();
    case S::circleSettings:
      return t.wpsCircle();
    case S::groupSettings:
      return t.wpsGroupChatSettings();
    case S::channelSettings:
    case S::categorySettings:
      return {};
  }
  return {};
}

// A code point of the icon font, or 0 for the kinds without a glyph.
int titleGlyph(SettingsType kind) {
  if (kind == S::circleSettings) return 0xF2A6;
  if (kind == S::categorySettings) return 0xF211;
  return 0;
}

// There are three sorts of answer: the file of an item's own page, an empty string for values that
// open nothing, and the placeholder page for the rest. pendingPageName() compares against the
// placeholder's name, so the two must change together.
QString pageFile(SettingsItemType item) {
  switch (item) {
    case S::myAccount:
      return QStringLiteral("MyAccountWebPage.qml");
    case S::userProfile:
      return QStringLiteral("UserProfileWebPage.qml");
    case S::deviceManager:
      return QStringLiteral("DevicesManagerWebPage.qml");
    case S::helpCenter:
      return QStringLiteral("HelpCenterWebPage.qml");
    case S::userFeedback:
      return QStringLiteral("UserFeedbackSettingsPage.qml");
    case S::aboutUs:
      return QStringLiteral("AboutUsWebPage.qml");
    case S::notificationSettings:
      return QStringLiteral("NotificationSettingsWebPage.qml");
    case S::voiceSettings:
      return QStringLiteral("VoiceSettingsWebPage.qml");
    case S::appearance:
      return QStringLiteral("AppearanceWebPage.qml");
    case S::groupBasic:
      return QStringLiteral("GroupBasicWebPage.qml");
    case S::groupInviteMode:
      return QStringLiteral("GroupInviteModeWebPage.qml");
    case S::groupApplyManage:
      return QStringLiteral("GroupApplyManagementWebPage.qml");
    case S::appIntegration:
      return QStringLiteral("AppIntegrationWebPage.qml");
    case S::permissions:
      return QStringLiteral("ChannelPermissionsWebPage.qml");
    case S::communityChannelSettings:
      return QStringLiteral("CommunityChannelSettingsWebPage.qml");
    case S::channelInfo:
      return QStringLiteral("ChannelInfoWebPage.qml");
    case S::categoryInfo:
      return QStringLiteral("CategorySettingsWebPage.qml");
    case S::appCommandSet:
      return QStringLiteral("AppCommandSetWebPage.qml");
    case S::role:
      return QStringLiteral("RoleSettingsWebPage.qml");
    case S::communityStickerManagement:
      return QStringLiteral("CommunityStickerManagementWebPage.qml");
    case S::authorizationManagement:
      // A full resource path, unlike the bare file names of most cases, because the page sits
      // under another import directory.
      return QStringLiteral("qrc:/qt-project.org/imports/Korvella/Settings/AuthorizationManagementPage.qml");
    case S::communityBasicSettings:
      return QStringLiteral("CommunitySettingsWebPage.qml");
    case S::communityPublicSettings:
      return QStringLiteral("CommunityOpenSettingsWebPage.qml");
    case S::claimRoleSettings:
      return QStringLiteral("ClaimRoleSettingsWebPage.qml");
    case S::member:
      return QStringLiteral("CommunityMembersSettingsWebPage.qml");
    case S::banningUsers:
      return QStringLiteral("CommunityBansWebPage.qml");
    case S::managementLog:
      return QStringLiteral("CommunityManagementLogWebPage.qml");
    case S::circleChannelInfo:
      return QStringLiteral("CommunityCircleInfoWebPage.qml");
    case S::setRecommendedTopics:
      return QStringLiteral("qrc:/qt-project.org/imports/Korvella/Circle/RecommendedTopicsPage.qml");
    // One page serves the invitations of a community, a channel and a group chat, so the file name
    // alone does not tell which is meant.
    case S::invite:
    case S::channelInvite:
    case S::groupInviteManage:
      return QStringLiteral("CommunityInviteWebPage.qml");
    case S::none:
    case S::categoryDelete:
      return {};
    // An item without a case lands here, including one added to the enum later, and opens the
    // placeholder.
    default:
      return QStringLiteral("PendingSettingsPage.qml");
  }
}

// Finds the placeholder's label by searching the catalogue for the entry with this value, so the
// text is not kept twice. Items with a page of their own, and those that open nothing, give an
// empty string at once.
QString pendingPageName(SettingsItemType item) {
  if (pageFile(item) != QLatin1String("PendingSettingsPage.qml")) return {};
  // Both flags are on so that the entries depending on them are searched too. These four kinds
  // need no channel type, and the first match wins.
  for (SettingsType kind : {S::userSettings, S::communitySettings, S::circleSettings, S::groupSettings})
    for (const auto& g : settingsGroups(kind, {true, true, {}}))
      for (const auto& e : g.entries)
        if (e.value == item) return e.label;
  // Channel and category groups are empty without a type. Text is used because it gives the
  // fullest channel list, the command entry included.
  const CatalogueInputs text{true, false, int(models::ChannelType::text)};
  for (SettingsType kind : {S::channelSettings, S::categorySettings})
    for (const auto& g : settingsGroups(kind, text))
      for (const auto& e : g.entries)
        if (e.value == item) return e.label;
  return {};
}

// The cap takes over from a window width of 1600: 1200 gives 1080, while 2000 would give 1800 and
// is held at 1440.
double dialogWidth(double windowWidth) { return std::min(windowWidth * 0.9, 1440.0); }
// Unlike the width, the height has no fixed cap: 1000 gives 900.
double dialogMaxHeight(double windowHeight) { return windowHeight * 0.9; }

}  // namespace korvella::webpc::settings
