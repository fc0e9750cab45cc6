// The phone layout's app market of one community as QML sees it: the catalogue rows of the market state, the
// added apps (the strip's first ten with their names cut, the view-all sheet's filtered list), the search as
// the debounced field delivers it, the add flow and the bot's profile. The paging rules are the market
// state's; this model only follows its lists, inserting rows a load-more appended and re-marking rows in place.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/mixins/list_indicator.h"
#include "app/pages/robot/providers/app_integration.h"
#include "data_access_layer/src/models/app_store.h"
#include "provider/src/provider.h"

namespace korvella::robot {

// The strip shows at most this many added apps, each name cut to its first `kStripNameLength` characters.
inline constexpr int kStripLimit = 10;
inline constexpr int kStripNameLength = 15;
QString stripName(const QString& name);
// The added apps whose name holds `filter`, letter case aside; all of them for an empty filter.
std::vector<models::RobotListResult> filterAddedApps(const std::vector<models::RobotListResult>& added,
                                                     const QString& filter);
// An app as the phone's pages read it: appId, botId, name, icon, description, official, json.
QVariantMap appValue(const models::RobotListResult& app);

class AppMarketModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool canLoadMore READ canLoadMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool showAdded READ showAdded NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool showAllButton READ showAllButton NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool isSearch READ isSearch NOTIFY stateChanged FINAL)
  Q_PROPERTY(QVariantList stripApps READ stripApps NOTIFY stateChanged FINAL)
  Q_PROPERTY(int addedCount READ addedCount NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
 public:
  enum Role { AppIdRole = Qt::UserRole + 1, BotIdRole, NameRole, IconRole, DescriptionRole, OfficialRole, AddedRole };
  explicit AppMarketModel(QObject* parent = nullptr);
  ~AppMarketModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString communityId() const { return communityId_; }
  // A page passes its community; a sheet that only watches the market passes `watchOnly` first.
  void setCommunityId(const QString& id);
  bool loading() const { return loading_; }
  bool loadingMore() const { return loadingMore_; }
  bool canLoadMore() const { return canLoadMore_; }
  bool showAdded() const { return state().isShowAddedList; }
  bool showAllButton() const { return state().isShowAllButton; }
  bool isSearch() const { return state().isSearch; }
  QVariantList stripApps() const;
  int addedCount() const { return int(state().addedList.size()); }
  int count() const { return int(rows_.size()); }

  // Pages drive the paging; the view-all sheet only watches the state.
  Q_PROPERTY(bool watchOnly MEMBER watchOnly_ FINAL)

  Q_INVOKABLE void refresh();
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE void focusChanged(bool focus);
  // A debounced text of the search field: a search only while the field has the focus.
  Q_INVOKABLE void searchDelivered(const QString& text);
  Q_INVOKABLE QVariantList addedApps(const QString& filter) const;
  // Writes the app's name, username, avatar and bot flag into the local record of its bot user.
  // The bot's id; empty for an app it does not know.
  Q_INVOKABLE QString prepareProfile(const QString& appId);
  Q_INVOKABLE void refreshAddedApp();
  // The add flow from the catalogue; the added apps are reloaded when its page closes.
  Q_INVOKABLE void add(const QString& appId);

 signals:
  void communityIdChanged();
  void stateChanged();

 private:
  const AppIntegrationPageState& state() const;
  void apply();
  std::optional<models::RobotListResult> appOf(const QString& appId) const;
  QCoro::Task<> runRefresh();
  QCoro::Task<> runLoadMore();

  QString communityId_;
  bool watchOnly_ = false;
  std::unique_ptr<mixins::ListController> controller_;
  std::unique_ptr<AppMarketPaging> paging_;
  std::unique_ptr<provider::Subscription> marketSub_;
  std::vector<RobotRow> rows_;
  bool loading_ = true;
  bool loadingMore_ = false;
  bool canLoadMore_ = false;
  bool hasFocus_ = false;
  uint64_t refreshGeneration_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::robot
