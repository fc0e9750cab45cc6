// What the desktop settings dialog shows for each kind of settings: the side bar's groups and entries, the title,
// the page behind each entry and the dialog's size in the window. Pure functions over what the caller read from
// the state, so every rule is a table test; the dialog's model feeds them live values.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/QQmlPropertyMap>

#include <optional>
#include <vector>

namespace korvella::webpc::settings {

// The kinds of settings and the side-bar entries.
class Settings {
  Q_GADGET
 public:
  enum SettingsType {
    userSettings,
    communitySettings,
    circleSettings,
    channelSettings,
    groupSettings,
    categorySettings
  };
  Q_ENUM(SettingsType)
  enum SettingsItemType {
    none = -1,
    myAccount,
    userProfile,
    deviceManager,
    authorizationManagement,
    notificationSettings,
    voiceSettings,
    appearance,
    helpCenter,
    userFeedback,
    aboutUs,
    communityBasicSettings,
    communityChannelSettings,
    communityStickerManagement,
    appIntegration,
    claimRoleSettings,
    communityPublicSettings,
    banningUsers,
    managementLog,
    member,
    role,
    invite,
    circleChannelInfo,
    permissions,
    setRecommendedTopics,
    channelInfo,
    channelInvite,
    appCommandSet,
    groupBasic,
    groupInviteMode,
    groupInviteManage,
    groupApplyManage,
    categoryInfo,
    categoryDelete,
  };
  Q_ENUM(SettingsItemType)
};

// For QML as Settings.userSettings, Settings.myAccount, ...: QML reads enumerations only by capitalised keys,
// so the values are a constant map under their own names.
class SettingsValues : public QQmlPropertyMap {
  Q_OBJECT
  QML_NAMED_ELEMENT(Settings)
  QML_SINGLETON
 public:
  explicit SettingsValues(QObject* parent = nullptr);
};

using SettingsType = Settings::SettingsType;
using SettingsItemType = Settings::SettingsItemType;

// Entries that run something instead of showing a page.
enum class EntryAction { none, signOut, transferCommunity, disbandCommunity, deleteChannel, disbandGroup, exitGroup };

struct SettingsEntry {
  QString label;
  int icon = 0;  // code point of the design icon font; 0 for none
  SettingsItemType value = Settings::none;
  bool dangerous = false;
  EntryAction action = EntryAction::none;
  bool applyDot = false;  // the join-application dot of the group catalogue
};

struct SettingsGroup {
  QString title;  // empty: untitled
  std::vector<SettingsEntry> entries;
};

// What the catalogues depend on, as the dialog read it.
struct CatalogueInputs {
  bool desktopApp = true;
  // The community's owner is the signed-in user (false when the community is unknown).
  bool communityOwner = false;
  // The channel (or category) of the channel and category kinds; unset when it is not in the channel map.
  std::optional<int> channelType;  // models::ChannelType code
};

std::vector<SettingsGroup> settingsGroups(SettingsType kind, const CatalogueInputs& in);

// The groups as QML's NavigationSideBar takes them, each entry with "action" naming its EntryAction ("" for none).
QVariantList groupsForQml(const std::vector<SettingsGroup>& groups);
QString actionName(EntryAction a);

// The fixed title of a kind; empty for the channel and category kinds, whose title is the channel's own.
QString fixedTitle(SettingsType kind);
// The glyph shown before the title: the circle and category kinds have one.
int titleGlyph(SettingsType kind);

// The page of an entry: a file of this module or a full "qrc:" address of another module's page; empty when the
// entry has no page. A page is loaded anew per selection; its root is its primary scroll view (or names one as
// `primaryScroll`), and a `dialogModel` property, when it has one, receives the dialog's model. Adding a page is
// one row here.
QString pageFile(SettingsItemType item);
// The name a page not built yet shows in its stead; empty for pages that are built.
QString pendingPageName(SettingsItemType item);

// 90 % of the window, at most 1440 wide; the height is at most 90 % of the window's.
double dialogWidth(double windowWidth);
double dialogMaxHeight(double windowHeight);

}  // namespace korvella::webpc::settings
