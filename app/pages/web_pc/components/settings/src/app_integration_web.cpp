/*
 * Drives the desktop app market of a community: a searchable, paged list, the detail of the
 * selected app, and the dialogs that add an app to a community or to the user's own account. The
 * list model copies shared provider state into its rows through a subscription, while refreshing
 * and loading run as detached coroutines. The free addApp chains the dialogs and acts on what each
 * closes with; inside the add dialog a second model holds the community and permission choices and
 * sends the join. Detached work can outlive its object, so coroutines that touch members after an
 * await first test a shared alive flag.
 */
#include "app_integration_web.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtQml/QJSValue>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <algorithm>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/components/im/input/components/command_actions.h"
#include "app/components/sheets/report/src/report_sheet.h"
#include "app/pages/robot/providers/app_integration.h"
#include "app/pages/settings/src/authorization_models.h"
#include "app/permissions/permission_ext.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/bot_profile.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/button/pending.h"
#include "kvl_design/src/components/toast/toast.h"
#include "app/mixins/list_indicator.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::webpc::settings {

using models::RobotListResult;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The app crosses into QML as JSON text and returns through fromJsonText, so dialogs get the
// record and not just the fields shown.
QString toJsonText(const RobotListResult& app) { return qs(app.toJson().dump()); }

// Text that does not parse or convert yields no app instead of an exception; callers test the
// optional.
std::optional<RobotListResult> fromJsonText(const QString& text) {
  try {
    return RobotListResult::fromJson(Json::parse(text.toStdString()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Absent optional texts become empty strings, so a page can test them all the same way. The json
// entry carries the record on to the dialogs.
QVariantMap appMap(const RobotListResult& a, bool added = false) {
  return {{QStringLiteral("appId"), qs(a.appId)},
          {QStringLiteral("name"), qs(a.name)},
          {QStringLiteral("icon"), qs(a.icon)},
          {QStringLiteral("botId"), qs(a.botId)},
          {QStringLiteral("description"), a.description ? qs(*a.description) : QString()},
          {QStringLiteral("added"), added},
          {QStringLiteral("privacyPolicy"), a.privacyPolicy ? qs(*a.privacyPolicy) : QString()},
          {QStringLiteral("termsOfService"), a.termsOfService ? qs(*a.termsOfService) : QString()},
          {QStringLiteral("json"), toJsonText(a)}};
}

// The index must match the titles and keys in appPermissionGroups: 0 is general, 1 is text,
// anything else is voice. The order within a list is the order of the rows.
const std::vector<bl::Permission>& groupOf(int i) {
  static const std::vector<bl::Permission> general{bl::Permission::viewChannels,       bl::Permission::manageChannels,
                                               bl::Permission::moderateMembers,    bl::Permission::manageCommunity,
                                               bl::Permission::createInstantInvite, bl::Permission::manageStickers,
                                               bl::Permission::manageRoles};
  static const std::vector<bl::Permission> text{bl::Permission::sendContent,       bl::Permission::attachFiles,
                                            bl::Permission::embedLinks,        bl::Permission::addReactions,
                                            bl::Permission::readMessageHistory, bl::Permission::manageMessages,
                                            bl::Permission::sendVoiceMessage,  bl::Permission::useApplicationCommands};
  static const std::vector<bl::Permission> voice{bl::Permission::connect,     bl::Permission::speak,         bl::Permission::stream,
                                             bl::Permission::moveMembers, bl::Permission::deafenMembers, bl::Permission::muteMembers};
  return i == 0 ? general : i == 1 ? text : voice;
}

// Empty when the creation time is unusable, so the page has no line to show.
QString activeSinceText(int64_t createdAt) {
  const auto date = appCreationDate(createdAt);
  if (!date) return {};
  return l10n::tr().wpiActiveSince(korvella::settings::dayText(*date));
}

// Runs work nobody awaits; its failure has been shown already.
QCoro::Task<> quietly(QCoro::Task<> task) {
  // Everything is caught, not just std::exception, so nothing escapes into the detached runner.
  // Pass only tasks that report their own failures.
  try {
    co_await std::move(task);
  } catch (...) {
  }
}

}  // namespace

// ---- rules ----

std::vector<AppPermissionGroup> appPermissionGroups(uint64_t required) {
  // Sorts the requested bits into three fixed groups and puts what is left into an advanced one.
  // Groups without a requested permission are dropped, and a requested bit that no permission
  // names gets no row.
  const auto& t = l10n::tr();
  const QString titles[] = {t.wpiGeneralPermissions(), t.wpiTextPermissions(), t.wpiVoicePermissions()};
  const QString keys[] = {QStringLiteral("general"), QStringLiteral("text"), QStringLiteral("voice")};
  std::vector<AppPermissionGroup> out;
  uint64_t shown = 0;
  for (int i = 0; i < 3; ++i) {
    AppPermissionGroup g{keys[i], titles[i], {}};
    for (bl::Permission p : groupOf(i)) {
      // Marked whether or not the app asks for it, so the advanced pass below cannot list a
      // grouped permission a second time.
      shown |= bl::PermissionX::value(p);
      if (bl::PermissionX::hasPermission(p, required)) g.permissions.push_back(p);
    }
    if (!g.permissions.empty()) out.push_back(std::move(g));
  }
  AppPermissionGroup advanced{QStringLiteral("advanced"), t.wpiAdvancedPermissions(), {}};
  // Relies on the permission enum running from 0 to kPermissionCount - 1 without gaps.
  for (int n = 0; n < bl::kPermissionCount; ++n) {
    const auto p = bl::Permission(n);
    const uint64_t bit = bl::PermissionX::value(p);
    // With required 0b110 and 0b010 already shown, only the permission holding 0b100 gets a row.
    if ((shown & bit) != 0 || (required & bit) == 0) continue;
    shown |= bit;  // two permissions share a bit: one row
    advanced.permissions.push_back(p);
  }
  if (!advanced.permissions.empty()) out.push_back(std::move(advanced));
  return out;
}

// The union of the bits that the enum names, used to strip unknown bits before a join.
uint64_t namedPermissionBits() {
  uint64_t bits = 0;
  for (int n = 0; n < bl::kPermissionCount; ++n) bits |= bl::PermissionX::value(bl::Permission(n));
  return bits;
}

// A bit is sent only if it is switched on, asked for and named: granted 0b0111, required 0b0110
// and named 0b0011 give 0b0010.
uint64_t joinPermissions(uint64_t granted, uint64_t required) { return granted & required & namedPermissionBits(); }

// The currently open channel counts only when it lies in the community being joined; otherwise the
// join goes out without a channel.
std::optional<std::string> joinChannelId(const bl::CommunityAndChannel& selection, const std::string& communityId) {
  if (!selection.channelId || selection.channelId->isEmpty() || !selection.communityId) return std::nullopt;
  // The empty test keeps an empty selection from matching an empty community id.
  if (selection.communityId->toStdString() != communityId || communityId.empty()) return std::nullopt;
  return selection.channelId->toStdString();
}

// Accepts seconds or milliseconds and tells them apart by size: 1'700'000'000 is below the limit
// and is multiplied by 1000, while 1'700'000'000'000 is used as it is. Zero and negative values
// mean no date.
std::optional<QDateTime> appCreationDate(int64_t createdAt) {
  if (createdAt <= 0) return std::nullopt;
  const int64_t ms = createdAt < 1'000'000'000'000 ? createdAt * 1000 : createdAt;
  return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

// The id is percent-encoded so that characters such as an ampersand cannot split the query: "a&b"
// becomes "a%26b". The encoded text is plain ASCII, so Latin-1 loses nothing.
QString appStoreLink(const QString& openPlatformHost, const QString& appId) {
  return QStringLiteral("https://") + openPlatformHost + QStringLiteral("/oauth2/authorize?client_id=") +
         QString::fromLatin1(QUrl::toPercentEncoding(appId));
}

// A command with any other scope is not listed, even for a community manager.
bool commandListed(models::BotCommandScope scope, bool manageCommunity) {
  return scope == models::BotCommandScope::all ||
         (scope == models::BotCommandScope::administrators && manageCommunity);
}

// Keeps the communities, in their given order, where the source allows this app and the user holds
// the manage-bot bit. The permission lookup is passed in, so the rule itself needs no provider
// container.
std::vector<models::CommunityStruct> offeredCommunities(const std::vector<models::CommunityStruct>& communities,
                                                        robot::AppAddSource source, const RobotListResult& app,
                                                        const std::function<uint64_t(const std::string&)>& bitsIn) {
  std::vector<models::CommunityStruct> out;
  for (const auto& c : communities)
    if (robot::canAddToCommunity(source, app, c.communityId) && (bitsIn(c.communityId) & bl::PermissionX::manageBot))
      out.push_back(c);
  return out;
}

// ---- the add flow ----

namespace {

QVariantMap titled(const QString& title) { return {{QStringLiteral("title"), title}}; }
QVariantMap insets(int n) {
  return {{QStringLiteral("left"), n}, {QStringLiteral("top"), n}, {QStringLiteral("right"), n}, {QStringLiteral("bottom"), n}};
}

// Shows a page of this module inside a dialog on the root stack and completes with the value it
// closed with. The larger form gets wider padding and a height cap.
QCoro::Task<std::optional<QVariant>> showAppDialog(const QString& title, const QString& file, QVariantMap properties,
                                                   double width, bool larger) {
  components::DialogRouteOptions options;
  options.dialog = {
      {QStringLiteral("title"), titled(title)},
      {QStringLiteral("childSource"), QStringLiteral("qrc:/qt-project.org/imports/Korvella/WebPc/Settings/") + file},
      {QStringLiteral("childProperties"), properties},
      {QStringLiteral("width"), width},
      {QStringLiteral("padding"), insets(larger ? 32 : 24)}};
  // The key is set only for large dialogs; the others carry no height limit of their own.
  if (larger) options.dialog.insert(QStringLiteral("maxHeight"), 700);
  co_return co_await components::showDialogRoute(std::move(options), utils::rootRouter());
}

// The success dialog, over whatever is on top once the add or install dialog has closed.
QCoro::Task<> showSuccess(QVariantMap properties) {
  // No title, no close icon and no padding: the page fills the whole card and has to offer its own
  // way out.
  components::DialogRouteOptions options;
  options.dialog = {
      {QStringLiteral("childSource"),
       QStringLiteral("qrc:/qt-project.org/imports/Korvella/WebPc/Settings/AppSuccessDialog.qml")},
      {QStringLiteral("childProperties"), properties},
      {QStringLiteral("padding"), insets(0)},
      {QStringLiteral("width"), 400},
      {QStringLiteral("showDialogClose"), false}};
  auto showing = components::showDialogRoute(std::move(options), utils::rootRouter());
  co_await std::move(showing);
}

}  // namespace

// Apps with authorization options first ask where to install; the others go straight to the
// community dialog. The parameters are taken by value because the flow lives on across several
// dialogs, long after the caller has returned.
QCoro::Task<> addApp(RobotListResult app, std::string communityId, robot::AppAddSource source,
                     std::function<QCoro::Task<>()> onAddedToCommunity) {
  const auto& t = l10n::tr();
  const double larger = components::dialogWidth(components::DialogWidthType::larger);
  const QVariantMap props{{QStringLiteral("appJson"), toJsonText(app)}};
  bool toCommunity = !robot::opensAuthorizationOptions(app);
  if (!toCommunity) {
    // Tasks are built outside the awaits: temporaries inside a co_await are freed twice by this compiler.
    auto choosing = showAppDialog(t.wpiAuthorizationSelection(), QStringLiteral("AppAuthorizationSelectionDialog.qml"),
                                  props, components::dialogWidth(components::DialogWidthType::small), false);
    const std::optional<QVariant> choice = co_await std::move(choosing);
    // Closing the choice without picking ends the flow, and no refresh is run. The router is
    // tested again because it may have gone while the dialog was open.
    if (!choice || !utils::rootRouter()) co_return;
    if (choice->toString() == QLatin1String("installToApp")) {
      // Installing into the own account never touches the community's added apps.
      auto installing = showAppDialog(t.botAppAddTitle(), QStringLiteral("AppInstallDialog.qml"), props, larger, true);
      const std::optional<QVariant> installed = co_await std::move(installing);
      // Detached, so this flow finishes without waiting for the success dialog to close. An app
      // without a bot id is addressed by its app id, as in setAppJson.
      if (installed && installed->toString() == QLatin1String("installed"))
        korvella::runDetached(showSuccess({{QStringLiteral("appName"), qs(app.name)},
                                           {QStringLiteral("botId"), qs(app.botId.empty() ? app.appId : app.botId)}}));
      co_return;
    }
    toCommunity = choice->toString() == QLatin1String("addToCommunity");
  }
  // A choice that names neither destination ends here.
  if (!toCommunity) co_return;
  QVariantMap p = props;
  p.insert(QStringLiteral("initialCommunityId"), qs(communityId));
  // The source travels as a plain int and is cast back to the enum in recomputeCommunities, so the
  // two must stay in step.
  p.insert(QStringLiteral("source"), int(source));
  auto adding = showAppDialog(t.botAppAddTitle(), QStringLiteral("AddAppIntegrationDialog.qml"), p, larger, true);
  const std::optional<QVariant> added = co_await std::move(adding);
  QVariant closed = added.value_or(QVariant());
  // A dialog closed from QML with a script object can deliver a QJSValue; without unwrapping it,
  // the map test below would miss it.
  if (closed.userType() == qMetaTypeId<QJSValue>()) closed = closed.value<QJSValue>().toVariant();
  // Only a map counts as a completed add. Its entries go on to the success page, with the app's
  // name added.
  if (closed.typeId() == QMetaType::QVariantMap) {
    QVariantMap success = closed.toMap();
    success.insert(QStringLiteral("appName"), qs(app.name));
    korvella::runDetached(showSuccess(std::move(success)));
  }
  // However the dialog closed, the opener's added apps are read again.
  if (onAddedToCommunity) {
    auto refreshing = onAddedToCommunity();
    co_await std::move(refreshing);
  }
}

// Connects the bot profile's add action to this flow. A missing community id becomes an empty
// string, which leaves the dialog without a preselection, and with no callback passed nothing is
// read again afterwards.
void installAppAddFlow() {
  robot::desktopAddAppPort() = [](RobotListResult app, std::optional<std::string> communityId,
                                  std::optional<std::string>) -> QCoro::Task<> {
    co_await addApp(std::move(app), communityId.value_or(std::string()), robot::AppAddSource::botProfile);
  };
}

// ---- the page ----

AppIntegrationWebModel::AppIntegrationWebModel(QObject* parent)
    : QAbstractListModel(parent), controller_(std::make_unique<mixins::ListController>()) {
  // Each start of a single-shot timer replaces the last one, so a burst of typing ends in one
  // search.
  searchTimer_.setSingleShot(true);
  connect(&searchTimer_, &QTimer::timeout, this, [this] {
    // A text change made while the field had no focus does not start a search.
    if (!pendingHadFocus_) return;
    search_ = pendingSearch_.toStdString();
    refresh();
  });
}

// Coroutines hold their own reference to this flag, so they can still read it after the model is
// gone and then leave its members alone.
AppIntegrationWebModel::~AppIntegrationWebModel() { *alive_ = false; }

void AppIntegrationWebModel::setCommunityId(const QString& id) {
  // The same id is skipped only once paging exists, so the first assignment starts the list even
  // when the id is empty, and a start that found no container can be repeated.
  if (paging_ && id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  start();
}

// Subscribes before refreshing, so the result of the first request reaches apply(). The old
// subscription is dropped before the paging it belongs to is replaced. The paging works with
// controller_ by reference, so the controller must live at least as long.
void AppIntegrationWebModel::start() {
  auto* root = provider::Container::root();
  if (!root) return;
  marketSub_.reset();
  paging_ = std::make_unique<robot::AppMarketPaging>(*root, communityId_.toStdString(), *controller_);
  marketSub_ = std::make_unique<provider::Subscription>(
      root->listen(robot::appIntegrationProvider(communityId_.toStdString()),
                   [this](const robot::AppIntegrationPageState*, const robot::AppIntegrationPageState&) { apply(); }));
  refresh();
}

// Takes its own copy of the provider's lists inside a model reset, so rowCount() and data() always
// agree with what the views were told. The added apps are not model rows; stateChanged announces
// them.
void AppIntegrationWebModel::apply() {
  auto* root = provider::Container::root();
  if (!root || !paging_) return;
  const auto& state = root->read(robot::appIntegrationProvider(communityId_.toStdString()));
  beginResetModel();
  rows_ = state.allList;
  added_ = state.addedList;
  endResetModel();
  emit stateChanged();
}

// A flat list: rows have no children.
int AppIntegrationWebModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant AppIntegrationWebModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const auto& row = *rows_[size_t(index.row())];
  switch (role) {
    case AppIdRole:
      return qs(row.robot.appId);
    case NameRole:
      return qs(row.robot.name);
    case IconRole:
      return qs(row.robot.icon);
    case DescriptionRole:
      return row.robot.description ? qs(*row.robot.description) : QString();
    case AddedRole:
      return row.isAdded;
  }
  return {};
}

// Delegates bind to these names, so renaming one breaks the pages that use it.
QHash<int, QByteArray> AppIntegrationWebModel::roleNames() const {
  return {{AppIdRole, "appId"}, {NameRole, "name"}, {IconRole, "icon"}, {DescriptionRole, "description"},
          {AddedRole, "added"}};
}

// The added section hides during a search, and also while the main list has no rows.
bool AppIntegrationWebModel::showAdded() const { return search_.empty() && !added_.empty() && !rows_.empty(); }
bool AppIntegrationWebModel::showAllHeading() const { return search_.empty(); }

// Shows at most kAddedRowLimit apps; appOf still finds the ones beyond the limit.
QVariantList AppIntegrationWebModel::addedApps() const {
  QVariantList out;
  for (size_t i = 0; i < added_.size() && i < size_t(kAddedRowLimit); ++i) out.push_back(appMap(added_[i], true));
  return out;
}

void AppIntegrationWebModel::refresh() { korvella::runDetached(runRefresh()); }

// Each run takes the next generation and only the newest may write its result. If a search for "a"
// takes 1 and "ab" takes 2, the first finds 2 on its return and leaves without touching the flags,
// so loading_ stays set until the second ends.
QCoro::Task<> AppIntegrationWebModel::runRefresh() {
  if (!paging_) co_return;
  // Copied into the coroutine frame, because alive_ itself cannot be read once the model is
  // destroyed.
  const auto alive = alive_;
  const uint64_t generation = ++refreshGeneration_;
  loading_ = true;
  canLoadMore_ = false;
  emit stateChanged();
  auto& market = paging_->market();
  // The search text has to be in place before the refresh that is meant to use it.
  market.assignSearch(search_);
  const mixins::IndicatorResult result = co_await paging_->refresh();
  if (!*alive || generation != refreshGeneration_) co_return;
  loading_ = false;
  // Any result but success stops further loading; only an outright failure marks the refresh as
  // failed.
  canLoadMore_ = result == mixins::IndicatorResult::success;
  refreshFailed_ = result == mixins::IndicatorResult::fail;
  // The provider may have notified while loading_ was still set; this call sends the final flags
  // to the page as well.
  apply();
}

void AppIntegrationWebModel::loadMore() {
  // One page at a time, never beside a running refresh, and only after a result that allowed more.
  if (loading_ || loadingMore_ || !canLoadMore_) return;
  korvella::runDetached(runLoadMore());
}

// New rows arrive through the market subscription; this coroutine only looks after the loading
// flags.
QCoro::Task<> AppIntegrationWebModel::runLoadMore() {
  if (!paging_) co_return;
  const auto alive = alive_;
  loadingMore_ = true;
  // Read without being advanced: loading a page does not outdate a refresh, but a refresh outdates
  // the page.
  const uint64_t generation = refreshGeneration_;
  const mixins::IndicatorResult result = co_await paging_->load(false);
  if (!*alive) co_return;
  // Cleared before the generation test; otherwise a refresh in the meantime would leave the flag
  // set and block loading for good.
  loadingMore_ = false;
  // A refresh that began meanwhile decides the footer.
  if (generation != refreshGeneration_) co_return;
  canLoadMore_ = result == mixins::IndicatorResult::success;
  emit stateChanged();
}

// Restarts the pause on every change, so only the last text is searched. Losing the focus
// afterwards does not cancel the search, because the focus is recorded with the change.
void AppIntegrationWebModel::textChanged(const QString& text) {
  pendingSearch_ = text;
  pendingHadFocus_ = hasFocus_;  // the focus as the page showed it at this change
  searchTimer_.start(searchDelay_);
}

void AppIntegrationWebModel::submitted(const QString& text) {
  // The field may give up the focus on Enter before it submits: a change typed with the focus still counts,
  // as it would have once the pause ended.
  const bool hadFocus = hasFocus_ || (searchTimer_.isActive() && pendingHadFocus_);
  // Stopped only after isActive() was read above, and stopped even without focus, so Enter cannot
  // be followed by a second search from the timer.
  searchTimer_.stop();
  if (!hadFocus) return;
  search_ = text.toStdString();
  refresh();
}

// The focus is kept here for the search rules and also passed to the market state, which exists
// only after start().
void AppIntegrationWebModel::focusChanged(bool focus) {
  hasFocus_ = focus;
  if (paging_) paging_->market().updateFocus(focus);
}

// Looks in the loaded rows first and then in the added apps, since an added app may be missing
// from the pages or the search shown. Returns a copy, so the result survives the next list reset.
std::optional<RobotListResult> AppIntegrationWebModel::appOf(const QString& appId) const {
  const std::string id = appId.toStdString();
  for (const auto& r : rows_)
    if (r->robot.appId == id) return r->robot;
  for (const auto& a : added_)
    if (a.appId == id) return a;
  return std::nullopt;
}

QVariantMap AppIntegrationWebModel::selected() const { return selected_ ? appMap(*selected_) : QVariantMap(); }

// An empty or unknown id clears the selection. Features and block state are emptied before the
// signal, so the page never shows those of the previous app beside the new one.
void AppIntegrationWebModel::select(const QString& appId) {
  selected_ = appId.isEmpty() ? std::nullopt : appOf(appId);
  features_.clear();
  blocked_ = false;
  emit selectedChanged();
  watchDetail();
}

// The old subscriptions go first, so a late change to the former bot cannot write into the new
// detail. Without a bot id there is nothing to watch, but the signal still tells the page that the
// detail is empty.
void AppIntegrationWebModel::watchDetail() {
  profileSub_.reset();
  relationSub_.reset();
  userSub_.reset();
  auto* root = provider::Container::root();
  if (!root || !selected_ || selected_->botId.empty()) {
    emit detailChanged();
    return;
  }
  const std::string botId = selected_->botId;
  const std::string community = communityId_.toStdString();
  // The ids are captured by value, so the listeners do not depend on selected_. Capturing this is
  // sound because the subscriptions are members and end with the model.
  auto update = [this, botId, community] {
    auto* root = provider::Container::root();
    if (!root) return;
    const bool manage = bl::PermissionX::hasPermission(bl::Permission::manageCommunity,
                                                       bl::PermissionCalculator::computeCommunityPermission(community));
    // Rebuilt from nothing on every call, because each profile or relation change runs the whole
    // update again.
    features_.clear();
    const auto& profile = root->read(bl::botProfileProvider(botId));
    // Until the profile has loaded the list stays empty; the profile subscription fills it later.
    if (profile.hasValue() && profile.value().commands)
      for (const auto& c : *profile.value().commands)
        if (commandListed(c.visibleLevel, manage)) features_.push_back(c);
    blocked_ = root->read(bl::relationshipWithUserProvider(botId)) == models::RelationType::blockedByMe;
    emit detailChanged();
  };
  // Blocking needs the bot user's record: kept while the detail shows, fetched now unless the database holds it.
  userSub_ = std::make_unique<provider::Subscription>(
      root->listen(bl::userProvider(botId), [](const auto*, const auto&) {}));
  if (!root->read(bl::userProvider(botId)))
    korvella::runDetached(quietly(root->notifier(bl::userProvider(botId)).saveUserInfoPatch({botId})));
  profileSub_ = std::make_unique<provider::Subscription>(
      root->listen(bl::botProfileProvider(botId), [update](const auto*, const auto&) { update(); }));
  relationSub_ = std::make_unique<provider::Subscription>(
      root->listen(bl::relationshipWithUserProvider(botId), [update](const auto*, const auto&) { update(); }));
  // Fills the detail from what the providers hold now; the subscriptions cover later changes.
  update();
}

// Nothing is filtered out here, because the page's index is used directly on features_ in
// openFeature.
QVariantList AppIntegrationWebModel::features() const {
  QVariantList out;
  for (const auto& c : features_)
    out.push_back(QVariantMap{{QStringLiteral("name"), qs(c.name)},
                              {QStringLiteral("slash"), c.type == models::BotCommandType::slash}});
  return out;
}

// The flow can outlast this page, so the callback captures the community id and not the model.
void AppIntegrationWebModel::addApp(const QString& appId) {
  const auto app = appOf(appId);
  if (!app) return;
  const std::string community = communityId_.toStdString();
  auto refreshAdded = [community]() -> QCoro::Task<> {
    auto* root = provider::Container::root();
    // The exists() test keeps the refresh from creating the market state anew when the page has
    // already been left.
    const auto market = robot::appIntegrationProvider(community);
    if (root && root->exists(market)) co_await root->notifier(market).refreshAddedApp();
  };
  // The qualified name is needed: inside the class, addApp alone means this method. The callback
  // is held by the flow's own parameter, which keeps its capture alive while the coroutine it
  // starts is running.
  korvella::runDetached(quietly(settings::addApp(*app, community, robot::AppAddSource::appMarket, refreshAdded)));
}

void AppIntegrationWebModel::copyAppId() {
  if (!selected_) return;
  if (auto* clip = QGuiApplication::clipboard()) clip->setText(qs(selected_->appId));
  design::Toast::instance()->showCopyToast(l10n::tr().wpiCopied());
}

void AppIntegrationWebModel::copyLink() {
  if (!selected_) return;
  // The environment is used as an index into the host tables, so it is read only once it has been
  // assigned.
  const QString host = dal::envAssigned() ? dal::hostConfig().tables[size_t(dal::env())].openPlatformHost : QString();
  if (auto* clip = QGuiApplication::clipboard()) clip->setText(appStoreLink(host, qs(selected_->appId)));
  design::Toast::instance()->showCopyToast(l10n::tr().wpiLinkCopied());
}

void AppIntegrationWebModel::blockApp() { korvella::runDetached(runBlock()); }

// Toggles the block: a bot blocked by the user is unblocked, any other is blocked. After the first
// await only locals are used, so the model may be destroyed meanwhile and no alive test is needed.
QCoro::Task<> AppIntegrationWebModel::runBlock() {
  auto* root = provider::Container::root();
  if (!root || !selected_) co_return;
  const std::string botId = selected_->botId;
  // A press right after the detail opened can come before the bot user's record: fetch it first.
  if (!root->read(bl::userProvider(botId)))
    co_await quietly(root->notifier(bl::userProvider(botId)).saveUserInfoPatch({botId}));
  // Fetched again, since the container may have changed while the record was loading.
  root = provider::Container::root();
  if (!root) co_return;
  const auto& user = root->read(bl::userProvider(botId));
  if (!user) {
    design::Toast::instance()->warning(l10n::tr().activityNetworkError());
    co_return;
  }
  // A copy, because the reference points into provider state that can change while the request
  // runs.
  const models::UserStruct record = *user;
  auto& rel = root->notifier(bl::relationshipProvider);
  try {
    // Decides on the relation as it is now, not on blocked_, which the page may have shown some
    // time ago.
    if (root->read(bl::relationshipWithUserProvider(botId)) == models::RelationType::blockedByMe) {
      auto unblocking = rel.userUnblock(botId);
      co_await std::move(unblocking);
      design::Toast::instance()->success(l10n::tr().umUnblocked());
    } else {
      auto blocking = rel.block(record);
      co_await std::move(blocking);
      design::Toast::instance()->success(l10n::tr().umBlocked());
    }
  } catch (const std::exception&) {
    co_return;  // the relation's operation has shown why
  }
  // Makes the provider work the relation out again; the open detail listens to it and updates its
  // block state.
  if (auto* now = provider::Container::root()) now->invalidate(bl::relationshipWithUserProvider(botId));
}

void AppIntegrationWebModel::reportApp() {
  if (selected_) korvella::runDetached(quietly(report::showReportUserSheet(selected_->botId)));
}

// The index comes from QML and is checked before use. Slash commands do nothing here, and an empty
// community id is passed on as no community.
void AppIntegrationWebModel::openFeature(int index) {
  if (index < 0 || index >= int(features_.size())) return;
  const auto& command = features_[size_t(index)];
  if (command.type == models::BotCommandType::slash) return;
  im::openCommand(command, communityId_.isEmpty() ? std::nullopt : std::optional(communityId_.toStdString()),
                  std::string());
}

// ---- the add dialog ----

AddAppIntegrationModel::AddAppIntegrationModel(QObject* parent) : QObject(parent) {}
AddAppIntegrationModel::~AddAppIntegrationModel() { *alive_ = false; }

// Unreadable text leaves no app but does not touch botId_, which fetchApp falls back on. An app
// without a bot id is addressed by its app id.
void AddAppIntegrationModel::setAppJson(const QString& json) {
  appJson_ = json;
  app_ = fromJsonText(json);
  if (app_) botId_ = app_->botId.empty() ? app_->appId : app_->botId;
  emit appChanged();
}

QVariantMap AddAppIntegrationModel::app() const { return app_ ? appMap(*app_) : QVariantMap(); }

QVariantList AddAppIntegrationModel::scopes() const {
  QVariantList out;
  if (app_ && app_->scopes)
    for (const auto& type : robot::PermissionType::fromKeys(*app_->scopes)) out.push_back(type.features());
  return out;
}

QString AddAppIntegrationModel::activeSince() const { return app_ ? activeSinceText(app_->createdAt) : QString(); }

// Runs once per dialog. Communities are offered at once from the app passed in; the app itself is
// fetched only when it is missing or has no scopes, while the permission detail is always fetched.
void AddAppIntegrationModel::start() {
  if (started_) return;
  started_ = true;
  recomputeCommunities();
  if (!app_ || !app_->scopes || app_->scopes->empty()) korvella::runDetached(fetchApp());
  korvella::runDetached(fetchDetail());
}

// A failed or empty answer matters only when no app was passed in; otherwise the dialog goes on
// with the record it has.
QCoro::Task<> AddAppIntegrationModel::fetchApp() {
  const auto alive = alive_;
  const api::BotApi api(dal::openApiDio());
  std::vector<RobotListResult> apps;
  try {
    auto fetching = dal::maybeError(api.getAppStoreApps(app_ ? app_->appId : botId_));
    apps = co_await std::move(fetching);
  } catch (const std::exception&) {
  }
  if (!*alive) co_return;
  if (!apps.empty()) {
    app_ = apps.front();
    emit appChanged();
    // Which communities are offered depends on the app, so a newly fetched record calls for a new
    // list.
    recomputeCommunities();
  } else if (!app_) {
    loadFailed_ = true;
    emit appChanged();
  }
}

// Loads the permission bits the bot asks for, the basis of the groups and switches.
QCoro::Task<> AddAppIntegrationModel::fetchDetail() {
  const auto alive = alive_;
  const api::BotApi api(dal::openApiDio());
  uint64_t required = 0;
  try {
    auto detail = dal::maybeError(api.getBotDetail(botId_));
    required = (co_await std::move(detail)).permissionBits();
  } catch (const std::exception&) {
    // Without the detail no group is shown and nothing is granted.
  }
  if (!*alive) co_return;
  required_ = required;
  // Everything asked for starts switched on, and the user takes permissions away.
  granted_ = required;
  emit grantsChanged();
}

void AddAppIntegrationModel::recomputeCommunities() {
  auto* root = provider::Container::root();
  // Cleared first, so that without a container or an app nothing is offered.
  offered_.clear();
  if (root && app_)
    offered_ = offeredCommunities(root->read(bl::sortedCommunitiesProvider), robot::AppAddSource(source_), *app_,
                                  [](const std::string& id) { return bl::PermissionCalculator::computeCommunityPermission(id); });
  emit communitiesChanged();
  // Preselects only while nothing is chosen, so the second run after fetchApp cannot replace the
  // user's own pick.
  if (!selected_ && !initialCommunityId_.isEmpty()) choose(initialCommunityId_);
}

QVariantList AddAppIntegrationModel::communities() const {
  QVariantList out;
  for (const auto& c : offered_)
    out.push_back(QVariantMap{{QStringLiteral("label"), qs(c.name)},
                              {QStringLiteral("value"), qs(c.communityId)},
                              {QStringLiteral("icon"), qs(c.icon)}});
  return out;
}

// An id that is not on offer leaves nothing selected, and an error already shown then stays.
void AddAppIntegrationModel::choose(const QString& communityId) {
  selected_.reset();
  for (const auto& c : offered_)
    if (qs(c.communityId) == communityId) {
      selected_ = c;
      break;
    }
  if (selected_) showError_ = false;
  granted_ = required_;  // switches made for another community do not carry over
  emit selectionChanged();
  emit grantsChanged();
}

// Covers only the joins made through this model since it was created.
bool AddAppIntegrationModel::added() const {
  const std::string id = selected_ ? selected_->communityId : std::string();
  return std::find(addedIds_.begin(), addedIds_.end(), id) != addedIds_.end();
}

// Rows come from what the app asks for, not from what is granted, so a permission that was
// switched off keeps its row and can be switched on again.
QVariantList AddAppIntegrationModel::groups() const {
  QVariantList out;
  for (const auto& g : appPermissionGroups(required_)) {
    QVariantList rows;
    for (bl::Permission p : g.permissions)
      rows.push_back(QVariantMap{{QStringLiteral("permission"), int(p)},
                                 {QStringLiteral("title"), app::PermissionExt::getDesc(p).title},
                                 {QStringLiteral("dangerous"), p == bl::Permission::administrator},
                                 {QStringLiteral("on"), bl::PermissionX::hasPermission(p, granted_)}});
    out.push_back(QVariantMap{{QStringLiteral("key"), g.key},
                              {QStringLiteral("title"), g.title},
                              {QStringLiteral("expanded"), expanded_.contains(g.key)},
                              {QStringLiteral("rows"), rows}});
  }
  return out;
}

// Expansion is remembered by key, so it survives a rebuild of the groups. It is part of what
// groups() returns, hence the grants signal.
void AddAppIntegrationModel::toggleGroup(const QString& key) {
  if (expanded_.contains(key))
    expanded_.removeAll(key);
  else
    expanded_.append(key);
  emit grantsChanged();
}

void AddAppIntegrationModel::togglePermission(int permission) {
  // The number comes from QML and must be a valid enum value before the cast.
  if (permission < 0 || permission >= bl::kPermissionCount) return;
  const uint64_t bit = bl::PermissionX::value(bl::Permission(permission));
  if ((required_ & bit) == 0) return;  // only what the app asks for can be switched
  // With granted 0b110, switching 0b010 gives 0b100, and switching it again restores 0b110.
  // Permissions that share a bit switch together.
  granted_ = (granted_ & bit) ? (granted_ & ~bit) : (granted_ | bit);
  emit grantsChanged();
}

// Gives the button a Pending owned by this model and settles it from runJoin's result. An
// exception counts as a refusal, and nothing is settled if the model or the Pending has gone in
// the meantime.
design::Pending* AddAppIntegrationModel::join() {
  auto* pending = new design::Pending(this);
  const QPointer<design::Pending> p(pending);
  korvella::runDetached([](AddAppIntegrationModel* self, QPointer<design::Pending> p,
                           std::shared_ptr<bool> alive) -> QCoro::Task<> {
    bool ok = false;
    try {
      ok = co_await self->runJoin();
    } catch (const std::exception&) {
    }
    if (!*alive || !p) co_return;
    if (ok)
      p->resolve();
    else
      p->reject({});
  }(this, p, alive_));
  return pending;
}

// Returns true only after the service has accepted the join. A business refusal shows its message
// here; other exceptions pass through to join(), which rejects.
QCoro::Task<bool> AddAppIntegrationModel::runJoin() {
  if (!selected_) {
    design::Toast::instance()->warning(l10n::tr().wpiSelectCommunity());
    showError_ = true;
    emit selectionChanged();
    co_return false;
  }
  const auto alive = alive_;
  models::CommunitiesJoinBody body;
  // The request's app id field takes botId_, which is the app id only when the app has no bot id.
  body.appId = botId_;
  body.communityId = selected_->communityId;
  body.channelId = joinChannelId(bl::selectedCommunityAndChannel().value(), selected_->communityId);
  body.permissions = joinPermissions(granted_, required_);
  // Copied because the user may pick another community while the request runs; the result must be
  // booked on the one that was sent.
  const models::CommunityStruct community = *selected_;
  const api::BotApi api(dal::openApiDio());
  try {
    auto joining = dal::maybeErrorWithoutData(api.communitiesJoin(body));
    co_await std::move(joining);
  } catch (const dal::HttpBusinessError& refused) {
    design::Toast::instance()->error(refused.message);
    co_return false;
  }
  // The join has gone through by now, but with the dialog gone nobody reads the result, and
  // members must not be touched.
  if (!*alive) co_return false;
  addedIds_.push_back(community.communityId);
  emit selectionChanged();
  // A community without a welcome channel is announced with an empty channel id, a case
  // AppDialogs::openChannel handles.
  emit joined(qs(community.communityId), qs(community.name), qs(community.welcomeChannel.value_or(std::string())));
  co_return true;
}

// ---- the app dialogs' helpers ----

design::Pending* AppDialogs::install(const QString& appJson) {
  // The coroutine uses only its parameters and never this object, so the QPointer to the Pending
  // is the one lifetime test it needs. Unreadable JSON or a missing container rejects without a
  // message; an exception shows its text first.
  auto* pending = new design::Pending(this);
  const QPointer<design::Pending> p(pending);
  const auto app = fromJsonText(appJson);
  korvella::runDetached([](std::optional<RobotListResult> app, QPointer<design::Pending> p) -> QCoro::Task<> {
    bool ok = false;
    auto* root = provider::Container::root();
    if (app && root) {
      try {
        ok = co_await robot::installBotToUserApp(*root, *app);
      } catch (const std::exception& e) {
        design::Toast::instance()->error(QString::fromUtf8(e.what()));
      }
    }
    if (!p) co_return;
    if (ok)
      p->resolve();
    else
      p->reject({});
  }(app, p));
  return pending;
}

void AppDialogs::chatWith(const QString& botId) {
  korvella::runDetached(opening::openDirectMessageWith(botId.toStdString()));
}

// A channel id takes precedence and the community is used only without one; with both empty
// nothing happens.
void AppDialogs::openChannel(const QString& communityId, const QString& channelId) {
  auto* root = provider::Container::root();
  if (!root) return;
  if (!channelId.isEmpty()) {
    korvella::runDetached(opening::openChannel(channelId.toStdString(), *root));
    return;
  }
  // A community without a welcome channel opens where the home window opens it.
  if (!communityId.isEmpty()) bl::selectedCommunityAndChannel().setValue({std::nullopt, communityId});
}

QString AppDialogs::activeSince(const QString& appJson) const {
  const auto app = fromJsonText(appJson);
  return app ? activeSinceText(app->createdAt) : QString();
}

QString highlightedAddedLine(const QString& line, const QString& appName, const QColor& color) {
  // An empty name would match at every position without moving forward, and the loop below would
  // never end.
  if (appName.isEmpty()) return line.toHtmlEscaped();
  const QString open = QStringLiteral("<font color=\"%1\">").arg(color.name(QColor::HexArgb));
  QString out;
  qsizetype from = 0;
  // Searches the raw line and escapes each piece separately, because a name with an ampersand
  // would no longer match in escaped text. For "Bot joined Bot" the matches are at 0 and 11, from
  // moves to 3 and then 14, and the tail is empty.
  for (qsizetype at = line.indexOf(appName); at >= 0; at = line.indexOf(appName, from)) {
    out += line.mid(from, at - from).toHtmlEscaped() + open + appName.toHtmlEscaped() + QStringLiteral("</font>");
    from = at + appName.size();
  }
  return out + line.mid(from).toHtmlEscaped();
}

QString AppDialogs::addedLine(const QString& appName, const QString& communityName, const QColor& color) const {
  return highlightedAddedLine(l10n::tr().wpiAddedTo(appName, communityName), appName, color);
}

QString AppDialogs::signedInUserId() const { return qs(bl::loggedInUserId()); }

bool AppDialogs::policyOpens(const QString& address) const { return korvella::settings::policyAddressUsable(address); }

// Repeats the address test itself, so a page that did not ask policyOpens first still cannot open
// an unusable address.
void AppDialogs::openPolicy(const QString& address, const QString& title) const {
  if (!policyOpens(address)) return;
  auto* router = utils::rootRouter();
  if (!router) return;
  routes::WebViewPageRoute route;
  route.webUrl = address;
  route.pageTitle = title;
  router->pushLocation(route.location());
}

}  // namespace korvella::webpc::settings
