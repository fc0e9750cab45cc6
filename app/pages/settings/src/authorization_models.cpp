/*
 * Feeds two settings lists, the applications the user has authorized and the ones the user owns,
 * and prepares the texts their pages show. The authorized list mirrors one shared provider: user
 * actions such as searching, paging and withdrawing go to its notifier, and the outcome returns
 * through the subscription into apply, which turns each new state into row signals. The owned list
 * is fetched once, when its model is built. Work is started as detached coroutines, so a model may
 * be destroyed while a request is still running; code that touches a model after a wait first
 * checks a QPointer to it.
 */
#include "app/pages/settings/src/authorization_models.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/pages/robot/bot_add.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/downloads.h"
#include "app/utils/src/keyed_debouncer.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/bot_profile.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"

namespace korvella::settings {

namespace {

using bl::authorizationApplicationsProvider;
using bl::AuthorizationApplicationsState;
using bl::AuthorizedApplication;

// The root container must exist before any model here is built or used, since the pointer is
// dereferenced directly.
provider::Container& appsContainer() { return *provider::Container::root(); }

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The result points into the given state, so it holds only until that state is replaced; copy the
// entry to keep it across a wait. Null means the id is not listed.
const AuthorizedApplication* findApplication(const AuthorizationApplicationsState& s, const std::string& appId) {
  for (const auto& a : s.applications)
    if (a.appResult.appId == appId) return &a;
  return nullptr;
}

// The length is passed because ICU's buffer need not end in a zero; both types hold UTF-16 units,
// so no conversion is needed.
QString icuText(const icu::UnicodeString& text) {
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Runs work nobody awaits; its failure has been shown already or is not the user's to see.
QCoro::Task<> runDetachedQuietly(QCoro::Task<> task) {
  // The caller drops the returned task, so an exception leaving this coroutine would reach nobody.
  try {
    co_await std::move(task);
  } catch (...) {
  }
}

// The address is taken by value because the coroutine can outlive the caller's string once it
// suspends.
QCoro::Task<> launchPolicyOrToast(QString url) {
  try {
    co_await utils::launchURL(url);
  } catch (const std::exception& e) {
    design::Toast::instance()->error(QString::fromUtf8(e.what()));
  }
}

}  // namespace

// Strict parsing refuses malformed text instead of repairing it. A bare domain without a scheme, a
// mail address link and a web scheme with no host are refused too; an upper-case scheme passes,
// since QUrl lower-cases it.
bool policyAddressUsable(const QString& address) {
  if (address.isEmpty()) return false;
  const QUrl url(address, QUrl::StrictMode);
  return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty();
}

// The labels keep the order in which fromKeys returns the permission types; nothing is sorted or
// merged here.
QStringList permissionLabels(const std::vector<std::string>& scopes) {
  QStringList out;
  for (const auto& type : robot::PermissionType::fromKeys(scopes)) out.append(type.features());
  return out;
}

// Writes the day in the order and month names of the locale, such as "Mar 5, 2024" for American
// English. An empty localeName means the application's own locale. When ICU fails, the result is
// the ISO form, here 2024-03-05.
QString dayText(const QDateTime& at, const QString& localeName) {
  const QString name = localeName.isEmpty() ? dal::localeName() : localeName;
  const icu::Locale locale(name.toUtf8().constData());
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  QString day;
  if (U_SUCCESS(status)) {
    // The skeleton names only the wanted fields; the generator picks their order and punctuation
    // for the locale.
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString("yMMMd"), status);
    icu::SimpleDateFormat format(pattern, locale, status);
    // ICU calls do nothing once status holds a failure, so this one check covers both the pattern
    // and the formatter.
    if (U_SUCCESS(status)) {
      icu::UnicodeString out;
      format.format(UDate(at.toMSecsSinceEpoch()), out);
      day = icuText(out);
    }
  }
  if (day.isEmpty()) day = at.date().toString(Qt::ISODate);
  return day;
}

QString authorizedOnText(const QDateTime& at, const QString& localeName) {
  return l10n::tr().authAuthorizedOn(dayText(at, localeName));
}

AuthorizedAppsModel::AuthorizedAppsModel(QObject* parent) : QAbstractListModel(parent) {
  auto& c = appsContainer();
  sub_ = std::make_unique<provider::Subscription>(
      c.listen(authorizationApplicationsProvider,
               [this](const auto*, const provider::AsyncValue<AuthorizationApplicationsState>& next) { apply(next); }));
  // The direct read sets the rows and status before the constructor returns, without waiting for a
  // change to be reported.
  apply(c.read(authorizationApplicationsProvider));
}

AuthorizedAppsModel::~AuthorizedAppsModel() { app::utils::KeyedDebouncer::cancel(searchKey()); }

// The model's address keeps the keys of two living models apart, so one cannot cancel or replace
// the other's waiting search.
QString AuthorizedAppsModel::searchKey() const {
  return QStringLiteral("authorization_management_search_") + QString::number(quintptr(this), 16);
}

// Compares application ids to choose the smallest row change, so that views can keep their
// position when a page is added or one entry goes. The old rows must stay in state_ until the
// matching begin call has been made, hence the assignment inside each begin and end pair.
void AuthorizedAppsModel::apply(const provider::AsyncValue<AuthorizationApplicationsState>& next) {
  // Loading is tested before the error, so a retry after a failure shows as loading. In both cases
  // the incoming list is empty, which clears the rows.
  const int nextStatus = next.isLoading() ? Loading : next.hasError() ? Failed : Loaded;
  AuthorizationApplicationsState incoming = nextStatus == Loaded ? next.value() : AuthorizationApplicationsState{};
  auto& rows = state_.applications;
  const auto& fresh = incoming.applications;
  const auto sameId = [](const AuthorizedApplication& a, const AuthorizedApplication& b) {
    return a.appResult.appId == b.appResult.appId;
  };
  // The size test must come first, because std::equal reads as many fresh entries as there are
  // rows. An empty old list counts as extended, so a first page arrives as an insertion.
  const bool extends = fresh.size() >= rows.size() && std::equal(rows.begin(), rows.end(), fresh.begin(), sameId);
  if (extends) {
    // A following page: only the new rows arrive.
    if (fresh.size() > rows.size()) {
      const int first = int(rows.size());
      beginInsertRows({}, first, int(fresh.size()) - 1);
      state_ = std::move(incoming);
      endInsertRows();
    } else {
      state_ = std::move(incoming);
    }
  } else if (fresh.size() + 1 == rows.size()) {
    // A withdrawal: one row goes.
    std::size_t gone = 0;
    while (gone < fresh.size() && sameId(rows[gone], fresh[gone])) ++gone;
    // The loop stopped at the first difference; the rest must match shifted by one. From A, B, C
    // to A, C it stops at 1 and C matches C, so row 1 is removed. From A, B, C to A, D the tails
    // differ and the model is reset.
    if (std::equal(fresh.begin() + long(gone), fresh.end(), rows.begin() + long(gone) + 1, sameId)) {
      beginRemoveRows({}, int(gone), int(gone));
      state_ = std::move(incoming);
      endRemoveRows();
    } else {
      beginResetModel();
      state_ = std::move(incoming);
      endResetModel();
    }
  } else {
    beginResetModel();
    state_ = std::move(incoming);
    endResetModel();
  }
  // Set after the rows have changed, so a listener of stateChanged reads the new status together
  // with the new rows.
  status_ = nextStatus;
  emit stateChanged();
}

int AuthorizedAppsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(state_.applications.size());
}

QVariant AuthorizedAppsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(state_.applications.size())) return {};
  const auto& app = state_.applications[std::size_t(index.row())].appResult;
  switch (role) {
    case AppIdRole:
      return qs(app.appId);
    case NameRole:
      return qs(app.name);
    case IconRole:
      return qs(app.icon);
    default:
      return {};
  }
}

QHash<int, QByteArray> AuthorizedAppsModel::roleNames() const {
  return {{AppIdRole, "appId"}, {NameRole, "name"}, {IconRole, "icon"}};
}

bool AuthorizedAppsModel::landscape() { return router::platform().isLandscape(); }

// The provider's existence is checked first, so that without it the answer is false and the
// notifier is not requested.
bool AuthorizedAppsModel::hasKeyword() const {
  auto& c = appsContainer();
  return c.exists(authorizationApplicationsProvider) && c.notifier(authorizationApplicationsProvider).hasKeyword();
}

void AuthorizedAppsModel::runSearch(const QString& text) {
  runDetachedQuietly(appsContainer().notifier(authorizationApplicationsProvider).search(text.toStdString()));
}

// Each keystroke replaces the waiting search under the same key, so only the last text is searched
// once typing pauses for searchDelay_ milliseconds.
void AuthorizedAppsModel::textChanged(const QString& text) {
  QPointer<AuthorizedAppsModel> self(this);
  app::utils::KeyedDebouncer::debounce(searchKey(), std::chrono::milliseconds(searchDelay_), [self, text] {
    if (self) self->runSearch(text);
  });
}

void AuthorizedAppsModel::submitted(const QString& text) {
  // Without this, the search still waiting from typing would run a second time after the submitted
  // one.
  app::utils::KeyedDebouncer::cancel(searchKey());
  runSearch(text);
}

void AuthorizedAppsModel::loadMore() {
  runDetachedQuietly(appsContainer().notifier(authorizationApplicationsProvider).loadMore());
}

void AuthorizedAppsModel::refresh() {
  runDetachedQuietly(appsContainer().notifier(authorizationApplicationsProvider).refresh());
}

// Drops a search still waiting, then starts one request: a search for empty text if a keyword is
// set, otherwise a refresh.
void AuthorizedAppsModel::restart() {
  app::utils::KeyedDebouncer::cancel(searchKey());
  auto& n = appsContainer().notifier(authorizationApplicationsProvider);
  if (n.hasKeyword())
    runDetachedQuietly(n.search({}));
  else
    runDetachedQuietly(n.refresh());
}

// Gives the detail page a copy of one entry, or an empty map when the id is not listed. Missing
// optional texts become empty strings, so a missing policy address is also marked as not usable.
QVariantMap AuthorizedAppsModel::application(const QString& appId) const {
  const AuthorizedApplication* found = findApplication(state_, appId.toStdString());
  if (!found) return {};
  const auto& r = found->appResult;
  const QString terms = qs(r.termsOfService.value_or(std::string()));
  const QString privacy = qs(r.privacyPolicy.value_or(std::string()));
  return {{QStringLiteral("appId"), qs(r.appId)},
          {QStringLiteral("name"), qs(r.name)},
          {QStringLiteral("icon"), qs(r.icon)},
          {QStringLiteral("description"), qs(r.description.value_or(std::string()))},
          {QStringLiteral("authorizedOn"), authorizedOnText(found->authorizedAt)},
          {QStringLiteral("terms"), terms},
          {QStringLiteral("termsUsable"), policyAddressUsable(terms)},
          {QStringLiteral("privacy"), privacy},
          {QStringLiteral("privacyUsable"), policyAddressUsable(privacy)},
          {QStringLiteral("permissions"), permissionLabels(r.scopes.value_or(std::vector<std::string>{}))}};
}

void AuthorizedAppsModel::openDetail(const QString& appId) const {
  routes::AuthorizationApplicationDetailPageRoute route;
  route.appId = appId;
  if (auto* router = utils::rootRouter()) router->pushLocation(route.location());
}

QString AuthorizedAppsModel::routeAppId() const {
  auto* router = utils::rootRouter();
  if (!router || router->configuration().empty()) return {};
  const auto* route =
      std::any_cast<routes::AuthorizationApplicationDetailPageRoute>(&router->configuration().back().match.route);
  return route ? route->appId : QString();
}

void AuthorizedAppsModel::confirmRevoke(const QString& appId) {
  const AuthorizedApplication* found = findApplication(state_, appId.toStdString());
  if (!found) return;
  QPointer<AuthorizedAppsModel> self(this);
  // The application and the pointer are passed as parameters because a coroutine copies those into
  // its own frame. Captures would live in this temporary lambda, which is gone after the
  // statement. The copy of the application also survives apply replacing state_ while the dialog
  // is open.
  runDetachedQuietly([](AuthorizedApplication app, QPointer<AuthorizedAppsModel> self) -> QCoro::Task<> {
    const auto& t = l10n::tr();
    components::ConfirmationOptions options;
    options.dangerous = true;
    options.barrierDismissible = false;
    const auto withdraw = [app]() -> QCoro::Task<void> {
      auto& c = appsContainer();
      try {
        co_await c.notifier(authorizationApplicationsProvider).revoke(app);
      } catch (const dal::HttpBusinessError& refused) {
        design::Toast::instance()->error(refused.message);
        // Thrown on after the toast, so the dialog learns that the withdrawal failed and the
        // profile update below is skipped.
        throw;
      }
      // A profile open elsewhere shows the bot as no longer added; none is loaded for this.
      if (c.exists(bl::botProfileProvider(app.appResult.botId)))
        c.notifier(bl::botProfileProvider(app.appResult.botId)).updateInstalled(false);
    };
    const std::optional<bool> closed = co_await components::showConfirmationDialog(
        utils::rootRouter(), withdraw, t.authRevokeText(qs(app.appResult.name)), t.authRevoke(), options);
    // No answer counts as a refusal. The model may have been destroyed while the dialog was open,
    // hence the check on self.
    if (closed.value_or(false) && self) emit self->revoked(qs(app.appResult.appId));
  }(*found, self));
}

// Landscape layouts hand the address to launchURL; the others push the application's own web page
// with the given title. An unusable address does nothing, whatever the caller checked before.
void AuthorizedAppsModel::openPolicy(const QString& address, const QString& title) {
  if (!policyAddressUsable(address)) return;
  if (router::platform().isLandscape()) {
    launchPolicyOrToast(address);
    return;
  }
  auto* router = utils::rootRouter();
  if (!router) return;
  routes::WebViewPageRoute route;
  route.webUrl = address;
  route.pageTitle = title;
  router->pushLocation(route.location());
}

QString ownedAppDescription(const std::optional<std::string>& description) {
  return description ? qs(*description) : l10n::tr().ownedAppsNoIntro();
}

// An unknown count and a count of zero both give no text; a count of 3 gives the catalogue's
// phrase for 3.
QString ownedAppCommunities(const std::optional<int64_t>& installedCount) {
  if (!installedCount || *installedCount == 0) return {};
  return l10n::tr().ownedAppsIn(int(*installedCount));
}

OwnedAppsModel::OwnedAppsModel(QObject* parent) : QAbstractListModel(parent) { runDetachedQuietly(load()); }

QCoro::Task<> OwnedAppsModel::load() {
  QPointer<OwnedAppsModel> self(this);
  const api::UserApi api(dal::openApiDio());
  QCoro::Task<std::vector<api::ApplicationResult>> fetched = bl::toastError(api.getAppList());
  // A failed request throws here and ends in runDetachedQuietly, leaving the list empty.
  std::vector<api::ApplicationResult> apps = co_await std::move(fetched);
  // The model may be gone after the wait, so self is tested before any member is used. An empty
  // answer stops here because it would announce rows 0 to -1; three applications in an empty list
  // announce rows 0 to 2.
  if (!self || apps.empty()) co_return;
  beginInsertRows({}, int(apps_.size()), int(apps_.size() + apps.size()) - 1);
  for (auto& a : apps) apps_.push_back(std::move(a));
  endInsertRows();
  emit countChanged();
}

int OwnedAppsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(apps_.size()); }

QVariant OwnedAppsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(apps_.size())) return {};
  const auto& a = apps_[std::size_t(index.row())];
  switch (role) {
    case NameRole:
      return qs(a.name);
    case DescriptionRole:
      return ownedAppDescription(a.description);
    case CommunitiesRole:
      return ownedAppCommunities(a.installedCount);
    case IconRole:
      return qs(a.icon.value_or(std::string()));
    default:
      return {};
  }
}

QHash<int, QByteArray> OwnedAppsModel::roleNames() const {
  return {{NameRole, "name"}, {DescriptionRole, "description"}, {CommunitiesRole, "communities"}, {IconRole, "icon"}};
}

}  // namespace korvella::settings
