// Which operations the community sheet offers the signed-in user for one community, and what each does: the
// row of operation buttons and the sections of menu rows, from the user's permissions at build time.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <memory>
#include <vector>

#include "data_access_layer/src/models/community.h"
#include "provider/src/provider.h"

namespace korvella::community_menus {

enum class CommunityMenuAction {
  invite,
  notification,
  settings,
  appIntegration,
  createChannel,
  createCategory,
  channelVisibility,
  editProfile,
  allowDm,
  reportCommunity,
  leaveCommunity,
  // The desktop header menu's own entries.
  divider,
  exclusiveInviteLink,
  privacySettings,
};

struct CommunityMenuFacts {
  bool createInstantInvite = false;
  bool administrator = false;
  bool manageChannels = false;
  bool manageCommunity = false;
  bool manageRoles = false;
  bool manageBot = false;
  bool changeNickname = false;
  bool owner = false;
  bool mobileBrowser = false;
  bool notificationsNothing = false;  // the user's community level is "nothing": the button's glyph changes
  bool exclusiveInvite = false;       // official, with an exclusive invitation and its code
};

struct CommunityMenuItem {
  CommunityMenuAction action;
  int glyph = 0;
  bool isSwitch = false;
  bool dangerous = false;
  bool operator==(const CommunityMenuItem&) const = default;
};

std::vector<CommunityMenuItem> operationLines(const CommunityMenuFacts& facts);
// Up to four sections; the second is present with manageChannels even when it is empty.
std::vector<std::vector<CommunityMenuItem>> menuItems(const CommunityMenuFacts& facts);

// The menu under the community's name on the desktop, in order. Its dividers stand where they are, even first.
std::vector<CommunityMenuItem> headerMenuEntries(const CommunityMenuFacts& facts);

QString itemTitle(CommunityMenuAction action);
// The header menu's label of an entry, where it differs from the sheet's.
QString headerItemTitle(CommunityMenuAction action);
QString itemSubtitle(CommunityMenuAction action);

// The sheet's header for a community record and its member count.
struct CommunitySheetHeader {
  QString name;
  QString icon;
  QString description;     // one line: line feeds become blanks
  QString memberCount;     // "no members", "1 member", "1,234 Members"
  QString invitationLink;  // only for an active exclusive invitation
  bool operator==(const CommunitySheetHeader&) const = default;
};
CommunitySheetHeader communitySheetHeader(const models::CommunityStruct& community, int64_t memberCount);

// The facts of the signed-in user in a community, read once.
CommunityMenuFacts communityMenuFacts(const std::string& communityId);
// "Community invitation link": the exclusive link of a community whose exclusive invitation is active.
void showExclusiveLinkDialog(const std::string& communityId);
// "Privacy Settings" of the header menu: the member's "Allow Direct Message" for the community.
void showCommunityPrivacySettingsDialog(const std::string& communityId);

// The privacy dialog's switch: a draft until "Save", which waits for the service before the dialog closes; a
// refusal toasts, keeps the dialog and shows the stored value again.
class CommunityPrivacyForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(bool allowDm READ allowDm WRITE setAllowDm NOTIFY allowDmChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
 public:
  using QObject::QObject;
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  bool allowDm() const { return allowDm_; }
  void setAllowDm(bool on);
  bool busy() const { return busy_; }
  Q_INVOKABLE void save();

 signals:
  void communityIdChanged();
  void allowDmChanged();
  void busyChanged();
  void saved();

 private:
  void setBusy(bool on);
  bool stored() const;
  QString communityId_;
  bool allowDm_ = true;
  bool busy_ = false;
  // Holds the preferences while the dialog is open, so the update's store outlives its request.
  provider::Subscription prefsWatch_;
};

// The community sheet's controller for QML.
class CommunityMenus : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  // [{action, title, glyph}]
  Q_PROPERTY(QVariantList operationLines READ operationLinesList NOTIFY changed FINAL)
  // [[{action, title, subtitle, glyph, isSwitch, dangerous, field}]]
  Q_PROPERTY(QVariantList menuItems READ menuItemsList NOTIFY changed FINAL)
  // The desktop header menu: [{action, title, glyph, dangerous, divider}]
  Q_PROPERTY(QVariantList headerEntries READ headerEntriesList NOTIFY changed FINAL)
  // Whether members may message the user directly: the "Allow Direct Message" switch.
  Q_PROPERTY(bool allowDm READ allowDm NOTIFY allowDmChanged FINAL)
  // The desktop header menu's leave: named in its text, and for the owner the disbanding instead.
  Q_PROPERTY(bool header MEMBER header_ NOTIFY changed FINAL)
  // The sheet's header; empty (`found` false) while the community is not held.
  Q_PROPERTY(bool found READ found NOTIFY headerChanged FINAL)
  Q_PROPERTY(QString name READ name NOTIFY headerChanged FINAL)
  Q_PROPERTY(QString icon READ icon NOTIFY headerChanged FINAL)
  Q_PROPERTY(QString description READ description NOTIFY headerChanged FINAL)
  Q_PROPERTY(QString memberCount READ memberCount NOTIFY headerChanged FINAL)
  Q_PROPERTY(QString invitationLink READ invitationLink NOTIFY headerChanged FINAL)
 public:
  using QObject::QObject;
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QVariantList operationLinesList() const;
  QVariantList menuItemsList() const;
  QVariantList headerEntriesList() const;
  // Rebuilds the lists from the present permissions.
  Q_INVOKABLE void refresh();
  // Runs an entry. The sheet closes first (`closeRequested`) where the entry leaves it.
  Q_INVOKABLE void run(int action);
  bool allowDm() const { return allowDm_; }
  bool found() const { return found_; }
  QString name() const { return header2_.name; }
  QString icon() const { return header2_.icon; }
  QString description() const { return header2_.description; }
  QString memberCount() const { return header2_.memberCount; }
  QString invitationLink() const { return header2_.invitationLink; }
  // The member count anew from the service: each time a sheet opens.
  Q_INVOKABLE void fetchMemberCount();
  // Copies the invitation link ("Copied").
  Q_INVOKABLE void copyInvitationLink() const;
  // The switch flipped: the preference changes at once and is sent; a refused send puts it back.
  Q_INVOKABLE void setAllowDm(bool on);

 signals:
  void changed();
  void allowDmChanged();
  void headerChanged();
  void closeRequested();
  // A screen this sheet does not hold: "invite", "notificationSettings", "communitySettings", "appIntegration",
  // "createChannel", "createCategory", "browseChannels", "editCommunityProfile", "leaveCommunity".
  void screenRequested(const QString& what, const QString& communityId);

 private:
  // A dangerous confirmation; on OK the user leaves and the sheet closes.
  void leaveCommunity();
  QString communityId_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  CommunityMenuFacts facts_;
  bool allowDm_ = true;
  bool header_ = false;
  provider::Subscription prefsWatch_;
  // The sheet's header, redrawn on a change of the record or the count.
  void rebuildHeader();
  bool found_ = false;
  CommunitySheetHeader header2_;
  provider::Subscription communityWatch_;
  provider::Subscription countWatch_;
};

}  // namespace korvella::community_menus
