// What the authorisation-management screens bind to: the authorised
// applications as a list model over their shared state, the search that waits
// for a pause in typing, and the rules of the detail view.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <memory>
#include <string>
#include <vector>

#include "business_layer/src/providers/user/authorization_applications.h"
#include "data_access_layer/src/api/user_api.h"
#include "kvl_design/src/components/button/pending.h"

namespace korvella::provider {
class Subscription;
}

namespace korvella::settings {

// Only an http or https address with a host opens; any other disables its row.
bool policyAddressUsable(const QString& address);
// The permission lines of `scopes`, in their order; keys outside the known three are left out.
QStringList permissionLabels(const std::vector<std::string>& scopes);
// The day in the locale's yMMMd form.
QString dayText(const QDateTime& at, const QString& localeName = {});
// "Authorized on " and the day in the locale's yMMMd form.
QString authorizedOnText(const QDateTime& at, const QString& localeName = {});

class AuthorizedAppsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int status READ status NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasKeyword READ hasKeyword NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasLoadMoreError READ hasLoadMoreError NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  // The desktop look: the layout the routes choose by.
  Q_PROPERTY(bool landscape READ landscape CONSTANT FINAL)
  // The pause after the last change of the search text before it is searched.
  Q_PROPERTY(int searchDelay MEMBER searchDelay_ NOTIFY searchDelayChanged FINAL)
 public:
  enum Status { Loading, Failed, Loaded };
  Q_ENUM(Status)
  enum Role { AppIdRole = Qt::UserRole + 1, NameRole, IconRole };

  explicit AuthorizedAppsModel(QObject* parent = nullptr);
  ~AuthorizedAppsModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int status() const { return status_; }
  bool hasKeyword() const;
  bool hasMore() const { return state_.hasMore; }
  bool isLoadingMore() const { return state_.isLoadingMore; }
  bool hasLoadMoreError() const { return state_.hasLoadMoreError; }
  int count() const { return int(state_.applications.size()); }
  static bool landscape();

  // Every change of the field's text; the search runs after the pause.
  Q_INVOKABLE void textChanged(const QString& text);
  // Enter: the search runs now and the pending one is dropped.
  Q_INVOKABLE void submitted(const QString& text);
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE void refresh();
  // The list shown afresh: no keyword, the first page again.
  Q_INVOKABLE void restart();
  // The detail of a listed application: appId, name, icon, description, authorizedOn, terms, termsUsable,
  // privacy, privacyUsable, permissions; empty when it is not listed.
  Q_INVOKABLE QVariantMap application(const QString& appId) const;
  // The phone pushes the application's own page.
  Q_INVOKABLE void openDetail(const QString& appId) const;
  // The id of the detail page's route, when that page is the one on top.
  Q_INVOKABLE QString routeAppId() const;
  // Asks, then withdraws; `revoked` follows when it went through.
  Q_INVOKABLE void confirmRevoke(const QString& appId);
  // The policy address: the system browser on the desktop, the in-app web page elsewhere.
  Q_INVOKABLE void openPolicy(const QString& address, const QString& title);

 signals:
  void stateChanged();
  void searchDelayChanged();
  void revoked(const QString& appId);

 private:
  void apply(const provider::AsyncValue<bl::AuthorizationApplicationsState>& next);
  void runSearch(const QString& text);
  QString searchKey() const;
  std::unique_ptr<provider::Subscription> sub_;
  bl::AuthorizationApplicationsState state_;
  int status_ = Loading;
  int searchDelay_ = 300;
};

// The account's own applications, loaded once as the page opens; a failure toasts and leaves the list empty.
class OwnedAppsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)
 public:
  enum Role { NameRole = Qt::UserRole + 1, DescriptionRole, CommunitiesRole, IconRole };
  explicit OwnedAppsModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 private:
  QCoro::Task<> load();
  std::vector<api::ApplicationResult> apps_;
};

// An owned application's second line: its description (an empty one stays empty), else the fallback.
QString ownedAppDescription(const std::optional<std::string>& description);
// "In N communities", or nothing when the count is absent or zero.
QString ownedAppCommunities(const std::optional<int64_t>& installedCount);

}  // namespace korvella::settings
