// The state of one settings dialog: which catalogue it shows (live: the community's owner and the category are
// watched), its title, the selected entry and the footer's version and update link, and the entries' actions.
// The guard against leaving unsaved changes is the QML container's; this model only switches when asked.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QVariantList>

#include <memory>

#include "settings_catalogue.h"

namespace korvella::webpc::settings {

class UserSettingsDialogModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY inputsChanged FINAL)
  Q_PROPERTY(int initialItem READ initialItem WRITE setInitialItem NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY inputsChanged FINAL)
  Q_PROPERTY(int selected READ selected NOTIFY selectedChanged FINAL)
  Q_PROPERTY(QString pageFile READ currentPageFile NOTIFY selectedChanged FINAL)
  Q_PROPERTY(QString pendingName READ pendingName NOTIFY selectedChanged FINAL)
  Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged FINAL)
  Q_PROPERTY(QString title READ title NOTIFY groupsChanged FINAL)
  Q_PROPERTY(int titleGlyph READ glyph NOTIFY groupsChanged FINAL)
  Q_PROPERTY(bool channelTitle READ channelTitle NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QString versionName READ versionName NOTIFY versionNameChanged FINAL)
  Q_PROPERTY(bool showCheckUpdates READ showCheckUpdates NOTIFY upgradeChanged FINAL)
  Q_PROPERTY(QVariantMap upgrade READ upgrade NOTIFY upgradeChanged FINAL)
  // The role editor's target ({roleId, type}); empty while the role list is shown. Kept while other entries
  // are shown, so coming back to "Role" shows the editor again.
  Q_PROPERTY(QVariantMap roleTarget MEMBER roleTarget_ NOTIFY roleTargetChanged FINAL)
 public:
  explicit UserSettingsDialogModel(QObject* parent = nullptr);
  ~UserSettingsDialogModel() override;

  int kind() const { return int(kind_); }
  void setKind(int kind);
  int initialItem() const { return int(initial_); }
  void setInitialItem(int item);
  const QString& communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  const QString& channelId() const { return channelId_; }
  void setChannelId(const QString& id);

  int selected() const { return int(selected_); }
  QString currentPageFile() const { return settings::pageFile(selected_); }
  QString pendingName() const { return pendingPageName(selected_); }
  const QVariantList& groups() const { return groups_; }
  QString title() const;
  int glyph() const;
  bool channelTitle() const { return kind_ == Settings::channelSettings; }
  const QString& versionName() const { return versionName_; }
  bool showCheckUpdates() const;
  QVariantMap upgrade() const;

  // Selects an entry with a page; the caller has asked the guard first. Actions never become selected.
  Q_INVOKABLE void select(int item);
  Q_INVOKABLE double dialogWidth(double windowWidth) const { return settings::dialogWidth(windowWidth); }
  Q_INVOKABLE double dialogMaxHeight(double windowHeight) const { return settings::dialogMaxHeight(windowHeight); }
  // The channel's (or category's) name, empty when it is not in the channel map.
  Q_INVOKABLE QString channelName() const;

  // The entries' actions after the user confirmed them in QML.
  Q_INVOKABLE void signOut();
  Q_INVOKABLE void transferCommunity();
  Q_INVOKABLE void disbandCommunity();
  Q_INVOKABLE void deleteChannel();
  // Leaving or disbanding the dialog's group chat; what the user is asked depends on the user's place in it.
  Q_INVOKABLE void quitGroup(bool disband);

 signals:
  void inputsChanged();
  void selectedChanged();
  void groupsChanged();
  void versionNameChanged();
  void upgradeChanged();
  // The deletion of the dialog's channel went through: the dialog closes.
  void channelDeleted();
  void roleTargetChanged();

 private:
  QVariantMap roleTarget_;
  void rewatch();
  void rebuild();
  CatalogueInputs inputs() const;

  struct Watches;
  std::unique_ptr<Watches> watches_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  SettingsType kind_ = Settings::userSettings;
  SettingsItemType initial_ = Settings::myAccount;
  SettingsItemType selected_ = Settings::myAccount;
  bool selectedByUser_ = false;
  QString communityId_;
  QString channelId_;
  QVariantList groups_;
  QString versionName_;
};

}  // namespace korvella::webpc::settings
