// The Me tab of the mobile home: the signed-in user's header with its collapse geometry, and the settings list
// with the entries of mySettingsEntries, what each opens, and the wallet-loading event while it is shown.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

#include "app/pages/home/tabs/profile/src/my_settings.h"
#include <qcoro/qcorotask.h>

#include "business_layer/src/global_events/global_events.h"
#include "data_access_layer/src/models/common_settings.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"
#include <nlohmann/json.hpp>

namespace korvella::home::profile {

// Header geometry; progress runs from 0 (expanded) to 1 (collapsed).
double headerProgress(double outerOffset, double outerMaxExtent);
double headerExpandedHeight(bool introductionWraps);  // 286 when the introduction needs a second line, else 262
double editButtonOpacity(double progress);            // reacts only above 0.5
// Where a finished scroll settles the header; none while a snap runs or the settings list is scrolled.
std::optional<double> headerSnapTarget(double progress, double outerMaxExtent, bool snapping, double innerOffset);
// The header's introduction: the placeholder for none, line breaks as blanks.
QString headerIntroduction(const std::optional<std::string>& introduction);

// What the wallet-loading event leads to after the loader is shown or hidden.
enum class WalletLoadingStep { openAssets, closeTop, nothing };
WalletLoadingStep walletLoadingStep(int outcome);

// The Chat tab's add menu, top to bottom: "createGroup" (not in a mobile browser), "addFriend", "scan".
QStringList conversationAddMenu(bool mobileBrowser);

// The mobile home's bottom tabs (0 Community, 1 Chat, 2 Me): the tab a start selects from the stored "homeTab"
// (only 0 and 1 are kept; anything else starts on Community), and whether a selection is stored.
int homeTabToRestore(const std::optional<nlohmann::ordered_json>& stored);
inline bool homeTabIsStored(int tab) { return tab == 0 || tab == 1; }

// The home screen's bottom navigation: shown only in the phone layout (read again whenever the location
// changes), selecting through HomeIndexWindow.selectedTab.
class HomeTabs : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged FINAL)
  Q_PROPERTY(int selected READ selected NOTIFY selectedChanged FINAL)
 public:
  explicit HomeTabs(QObject* parent = nullptr);
  bool shown() const { return shown_; }
  int selected() const;
  Q_INVOKABLE void select(int tab);
  // After the home's first frame: the stored tab.
  Q_INVOKABLE void restore();

 signals:
  void shownChanged();
  void selectedChanged();

 private:
  void readLayout();
  bool shown_ = false;
  GlobalEventSubscription logout_;
  GlobalEventSubscription backToCommunity_;
};

// What the Chat tab's bar opens.
class ConversationTabActions : public QObject {
  Q_OBJECT
  QML_ELEMENT
 public:
  using QObject::QObject;
  Q_INVOKABLE static QStringList addMenu(bool mobileBrowser) { return conversationAddMenu(mobileBrowser); }
  Q_INVOKABLE void openFriends();
  Q_INVOKABLE void addFriend();
  // The scanner only once the camera may be used; its result goes to the link handlers.
  Q_INVOKABLE void scan();
};

class MyProfileHeader : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool ready READ ready NOTIFY changed FINAL)
  Q_PROPERTY(QString userId READ userId NOTIFY changed FINAL)
  Q_PROPERTY(QString username READ username NOTIFY changed FINAL)
  Q_PROPERTY(QString introduction READ introduction NOTIFY changed FINAL)
 public:
  explicit MyProfileHeader(QObject* parent = nullptr);
  bool ready() const { return user_.has_value(); }
  QString userId() const;
  QString username() const;
  QString introduction() const;

  Q_INVOKABLE static double progress(double outerOffset, double outerMaxExtent) {
    return headerProgress(outerOffset, outerMaxExtent);
  }
  Q_INVOKABLE static double expandedHeight(bool introductionWraps) { return headerExpandedHeight(introductionWraps); }
  Q_INVOKABLE static double editOpacity(double progress) { return editButtonOpacity(progress); }
  // -1: no snap.
  Q_INVOKABLE static double snapTarget(double progress, double outerMaxExtent, bool snapping, double innerOffset) {
    return headerSnapTarget(progress, outerMaxExtent, snapping, innerOffset).value_or(-1);
  }

  Q_INVOKABLE void scan();
  Q_INVOKABLE void openMyQrCode();
  Q_INVOKABLE void openAvatar();
  Q_INVOKABLE void openEdit();
  Q_INVOKABLE void copyUsername();
  // The full introduction, for the self-introduction dialog ("" when there is none).
  Q_INVOKABLE QString fullIntroduction() const;

 signals:
  void changed();

 private:
  std::optional<provider::Subscription> watch_;
  std::optional<models::UserStruct> user_;
};

class MySettingsListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  // Set by the page from the platform; tests choose.
  Q_PROPERTY(bool mobileBrowser READ mobileBrowser WRITE setMobileBrowser NOTIFY changed FINAL)
  Q_PROPERTY(bool helpBanner READ helpBanner NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  // Whether the rows offer the wallet ("My Assets"): the desktop user bar shows its button by the same rule.
  Q_PROPERTY(bool assetsShown READ assetsShown NOTIFY changed FINAL)
 public:
  enum Role { KeyRole = Qt::UserRole + 1, LabelRole, GlyphRole, BadgeRole, GroupRole, DangerRole };
  explicit MySettingsListModel(QObject* parent = nullptr);
  ~MySettingsListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  bool mobileBrowser() const { return mobileBrowser_; }
  void setMobileBrowser(bool v);
  bool helpBanner() const;
  int count() const { return int(rows_.size()); }

  // The entry's action; "signOut" only after the page's confirmation.
  Q_INVOKABLE void activate(const QString& key);
  bool assetsShown() const;
  // The wallet entry's opener, for the desktop user bar.
  Q_INVOKABLE void openMyAssets();
  Q_INVOKABLE void openHelpBanner();
  // 0 copies the address; 1, 2, 3 hand it to Telegram, Facebook, Twitter.
  Q_INVOKABLE void share(int target);
  Q_INVOKABLE QString shareAddress() const;

  // Where the wallet-loading event leads; tests watch it.
  struct Ports {
    std::function<void(bool)> loading;
    std::function<void()> openAssets, closeTop;
  };
  static Ports& ports();

 signals:
  void changed();

 private:
  void rebuild();
  QCoro::Task<> openAssets();
  QCoro::Task<> signOut();
  std::optional<provider::Subscription> watch_;
  GlobalEventSubscription walletEvents_;
  models::CommonSettingsInfo settings_;
  std::vector<SettingsEntry> rows_;
  bool mobileBrowser_ = false;
};

}  // namespace korvella::home::profile
