// A community's "App Integration" page and the desktop add flow behind it: the store with its search, the
// added apps and one app's detail; then the dialogs that add an app to a community with the permissions
// granted there, or install it into the user's own account. The rules the screens follow are free functions
// here so they can be checked without a screen.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pages/robot/bot_add.h"
#include "app/pages/robot/providers/app_integration.h"
#include "app/mixins/list_indicator.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/permission/permission.h"
#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/community.h"
#include "provider/src/provider.h"
#include "kvl_design/src/components/button/pending.h"


namespace korvella::webpc::settings {

// ---- rules ----

// One group of the permissions an app asks for, holding only what it asks for.
struct AppPermissionGroup {
  QString key;  // "general", "text", "voice", "advanced"
  QString title;
  std::vector<bl::Permission> permissions;
};
// The three named groups filtered to `required`, then every other named permission the app asks for under
// "Advanced Permissions", so no required bit is granted unseen. Empty groups are left out.
std::vector<AppPermissionGroup> appPermissionGroups(uint64_t required);
// Bits that belong to some permission; anything else in a bot's request is never sent.
uint64_t namedPermissionBits();
// What the join request carries: only bits the app asked for, that the user left on and that name a permission.
uint64_t joinPermissions(uint64_t granted, uint64_t required);
// The main window's channel, only when it is a channel of the community the app goes to.
std::optional<std::string> joinChannelId(const bl::CommunityAndChannel& selection, const std::string& communityId);
// `created_at` in seconds or milliseconds; none for 0 or less.
std::optional<QDateTime> appCreationDate(int64_t createdAt);
// The app's own store address on the open platform, a link this client opens itself.
QString appStoreLink(const QString& openPlatformHost, const QString& appId);
// The detail's header shows the compact actions from this scroll offset on.
inline constexpr double kCompactActionsOffset = 156;
inline bool showsCompactActions(double offset) { return offset >= kCompactActionsOffset; }
inline constexpr int kAddedRowLimit = 12;
// A command of the app's features is listed for everyone, or for administrators when the member manages the
// community.
bool commandListed(models::BotCommandScope scope, bool manageCommunity);
// The communities offered in the add dialog, in the given order: addable from where the flow began and where
// the member may manage bots.
std::vector<models::CommunityStruct> offeredCommunities(const std::vector<models::CommunityStruct>& communities,
                                                        robot::AppAddSource source,
                                                        const models::RobotListResult& app,
                                                        const std::function<uint64_t(const std::string&)>& bitsIn);

// ---- the add flow ----

// Opens the authorisation choice for an app that asks for the user's information, else the add dialog;
// `onAddedToCommunity` runs once the add dialog has closed, however it closed.
QCoro::Task<> addApp(models::RobotListResult app, std::string communityId,
                     robot::AppAddSource source = robot::AppAddSource::botProfile,
                     std::function<QCoro::Task<>()> onAddedToCommunity = {});
// The success line as escaped HTML with every occurrence of the app's name in `color`.
QString highlightedAddedLine(const QString& line, const QString& appName, const QColor& color);
// Makes the flow above the desktop's add dialog for a bot profile's "Add App".
void installAppAddFlow();

// ---- the page ----

class AppIntegrationWebModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY stateChanged FINAL)
  // The last finished refresh did not get the store's first page.
  Q_PROPERTY(bool refreshFailed READ refreshFailed NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool showAdded READ showAdded NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool showAllHeading READ showAllHeading NOTIFY stateChanged FINAL)
  Q_PROPERTY(QVariantList addedApps READ addedApps NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  Q_PROPERTY(QVariantMap selected READ selected NOTIFY selectedChanged FINAL)
  Q_PROPERTY(QVariantList features READ features NOTIFY detailChanged FINAL)
  Q_PROPERTY(bool blocked READ blocked NOTIFY detailChanged FINAL)
  Q_PROPERTY(int searchDelay MEMBER searchDelay_ CONSTANT FINAL)
 public:
  enum Role { AppIdRole = Qt::UserRole + 1, NameRole, IconRole, DescriptionRole, AddedRole };
  explicit AppIntegrationWebModel(QObject* parent = nullptr);
  ~AppIntegrationWebModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  bool loading() const { return loading_; }
  bool canLoadMore() const { return canLoadMore_; }
  bool refreshFailed() const { return refreshFailed_; }
  bool showAdded() const;
  bool showAllHeading() const;
  QVariantList addedApps() const;
  int count() const { return int(rows_.size()); }
  QVariantMap selected() const;
  QVariantList features() const;
  bool blocked() const { return blocked_; }

  Q_INVOKABLE void refresh();
  Q_INVOKABLE void loadMore();
  // Every change of the field's text, with whether the field had the focus as the page showed it.
  Q_INVOKABLE void textChanged(const QString& text);
  Q_INVOKABLE void submitted(const QString& text);
  Q_INVOKABLE void focusChanged(bool focus);
  // Opens an app's detail (from the grid or the added row); an empty id goes back to the list.
  Q_INVOKABLE void select(const QString& appId);
  Q_INVOKABLE void addApp(const QString& appId);
  Q_INVOKABLE void copyAppId();
  Q_INVOKABLE void copyLink();
  Q_INVOKABLE void blockApp();
  Q_INVOKABLE void reportApp();
  Q_INVOKABLE void openFeature(int index);
  Q_INVOKABLE bool showsCompactActions(double offset) const { return settings::showsCompactActions(offset); }

 signals:
  void communityIdChanged();
  void stateChanged();
  void selectedChanged();
  void detailChanged();

 private:
  void start();
  void apply();
  void watchDetail();
  std::optional<models::RobotListResult> appOf(const QString& appId) const;
  QCoro::Task<> runRefresh();
  QCoro::Task<> runLoadMore();
  QCoro::Task<> runBlock();

  QString communityId_;
  std::unique_ptr<mixins::ListController> controller_;
  std::unique_ptr<robot::AppMarketPaging> paging_;
  std::unique_ptr<provider::Subscription> marketSub_, profileSub_, relationSub_, userSub_;
  std::vector<std::shared_ptr<const robot::RobotDataState>> rows_;
  std::vector<models::RobotListResult> added_;
  std::string search_;
  bool hasFocus_ = false;
  bool loading_ = true;
  bool canLoadMore_ = false;
  bool refreshFailed_ = false;
  bool loadingMore_ = false;
  uint64_t refreshGeneration_ = 0;
  std::optional<models::RobotListResult> selected_;
  std::vector<models::BotCommand> features_;
  bool blocked_ = false;
  QTimer searchTimer_;
  QString pendingSearch_;
  bool pendingHadFocus_ = false;
  int searchDelay_ = 350;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- the dialogs ----

// The add-to-community dialog: the communities offered, the chosen one, the permission groups and the join.
class AddAppIntegrationModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString appJson READ appJson WRITE setAppJson NOTIFY appChanged FINAL)
  // The bot to add when no store record comes with it (an installation link names only the bot).
  Q_PROPERTY(QString botId READ botId WRITE setBotId NOTIFY appChanged FINAL)
  Q_PROPERTY(QString initialCommunityId MEMBER initialCommunityId_ NOTIFY appChanged FINAL)
  Q_PROPERTY(int source MEMBER source_ NOTIFY appChanged FINAL)
  Q_PROPERTY(QVariantMap app READ app NOTIFY appChanged FINAL)
  Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY appChanged FINAL)
  Q_PROPERTY(QVariantList scopes READ scopes NOTIFY appChanged FINAL)
  Q_PROPERTY(QVariantList communities READ communities NOTIFY communitiesChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool added READ added NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool showCommunityError READ showCommunityError NOTIFY selectionChanged FINAL)
  Q_PROPERTY(QVariantList groups READ groups NOTIFY grantsChanged FINAL)
  Q_PROPERTY(QString granted READ grantedText NOTIFY grantsChanged FINAL)
  Q_PROPERTY(QString activeSince READ activeSince NOTIFY appChanged FINAL)
 public:
  explicit AddAppIntegrationModel(QObject* parent = nullptr);
  ~AddAppIntegrationModel() override;

  QString appJson() const { return appJson_; }
  void setAppJson(const QString& json);
  QString botId() const { return QString::fromStdString(botId_); }
  void setBotId(const QString& id) {
    botId_ = id.toStdString();
    emit appChanged();
  }
  QVariantMap app() const;
  bool loadFailed() const { return loadFailed_; }
  QVariantList scopes() const;
  QVariantList communities() const;
  QString communityId() const { return selected_ ? QString::fromStdString(selected_->communityId) : QString(); }
  bool added() const;
  bool showCommunityError() const { return showError_ && !selected_; }
  QVariantList groups() const;
  QString grantedText() const { return QString::number(granted_); }
  QString activeSince() const;

  // Starts the app fetch (when the caller's copy lacks scopes) and the bot detail.
  Q_INVOKABLE void start();
  Q_INVOKABLE void choose(const QString& communityId);
  Q_INVOKABLE void toggleGroup(const QString& key);
  Q_INVOKABLE void togglePermission(int permission);
  // Resolves true when the app was added (the dialog closes itself then), false otherwise.
  Q_INVOKABLE korvella::design::Pending* join();

  // For the screen test: what was granted, as decimal text.
  uint64_t granted() const { return granted_; }

 signals:
  void appChanged();
  void communitiesChanged();
  void selectionChanged();
  void grantsChanged();
  void joined(const QString& communityId, const QString& communityName, const QString& welcomeChannelId);

 private:
  QCoro::Task<> fetchApp();
  QCoro::Task<> fetchDetail();
  QCoro::Task<bool> runJoin();
  void recomputeCommunities();

  QString appJson_;
  QString initialCommunityId_;
  int source_ = 1;
  std::optional<models::RobotListResult> app_;
  std::string botId_;
  bool loadFailed_ = false;
  bool started_ = false;
  std::vector<models::CommunityStruct> offered_;
  std::optional<models::CommunityStruct> selected_;
  uint64_t required_ = 0, granted_ = 0;
  std::vector<std::string> addedIds_;
  bool showError_ = false;
  QStringList expanded_{QStringLiteral("general")};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// What the app dialogs and the success dialogs reach: the install, the chat with the bot user, the welcome
// channel and the tips block's texts.
class AppDialogs : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // Resolves true when installed; a refusal has shown the service's message.
  Q_INVOKABLE korvella::design::Pending* install(const QString& appJson);
  // The direct conversation with the bot user.
  Q_INVOKABLE void chatWith(const QString& botId);
  Q_INVOKABLE void openChannel(const QString& communityId, const QString& channelId);
  Q_INVOKABLE QString activeSince(const QString& appJson) const;
  Q_INVOKABLE QString signedInUserId() const;
  // The success line as styled text: every occurrence of the app's name in `color`, everything escaped.
  Q_INVOKABLE QString addedLine(const QString& appName, const QString& communityName, const QColor& color) const;
  // Only an http or https address opens, in the in-app web page without its bridge.
  Q_INVOKABLE bool policyOpens(const QString& address) const;
  Q_INVOKABLE void openPolicy(const QString& address, const QString& title) const;
};

}  // namespace korvella::webpc::settings
