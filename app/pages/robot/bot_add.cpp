/*
 * Looks a bot up in the app store and carries it on to a page, a dialog or a join request.
 * `startAddBotAppFlow` branches on the layout: portrait goes through `pushBotAppAddRoute`, where
 * the app's scopes pick the page; landscape goes through `desktopAddAppPort`, whose default,
 * `confirmBotAppAdd`, checks the member's rights before `askAndAdd` sends the join. Scope keys are
 * spelled only in `PermissionType::key`, which both the parsing and the choice of page compare
 * against. When the service refuses a join (`HttpBusinessError`), the user sees a toast; other
 * failures of the join calls are passed on.
 */
#include "app/pages/robot/bot_add.h"

#include <QtCore/QPointer>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/mixins/record_extensions.h"
#include "app/pages/robot/providers/robot_toast.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/bot_profile.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"

namespace korvella::robot {

bool canAddToCommunity(AppAddSource source, const models::RobotListResult& app, const std::string& communityId) {
  return source == AppAddSource::appMarket || mixins::robot_x::canInstallToCommunity(app, communityId);
}

// ---- scopes ----

const std::array<PermissionType, 3>& PermissionType::values() {
  // `fromKey` searches this list, so a scope missing here is never recognised, even if `key()` and
  // `features()` handle it. The array size is part of the return type and has to grow with the
  // enumeration.
  static const std::array<PermissionType, 3> all{userInfo, commands, communities};
  return all;
}

std::string_view PermissionType::key() const {
  switch (value_) {
    case userInfo:
      return "user.info";
    case commands:
      return "commands";
    case communities:
      return "communities";
  }
  // Reached only by a value outside the enumeration. `fromKey` cannot confuse it with a real
  // scope, since the three keys above are not empty.
  return {};
}

QString PermissionType::features() const {
  const auto& t = l10n::tr();
  switch (value_) {
    case userInfo:
      return t.permissionUserInfo();
    case commands:
      return t.permissionCommands();
    case communities:
      return t.permissionCommunities();
  }
  return {};
}

std::optional<PermissionType> PermissionType::fromKey(std::string_view key) {
  for (const PermissionType p : values())
    if (p.key() == key) return p;
  return std::nullopt;
}

// Duplicates are kept: "commands", "x", "commands" gives two `commands` entries.
std::vector<PermissionType> PermissionType::fromKeys(const std::vector<std::string>& keys) {
  std::vector<PermissionType> out;
  for (const auto& k : keys)
    if (auto p = fromKey(k)) out.push_back(*p);
  return out;
}

// ---- the first page ----

bool opensAuthorizationOptions(const std::optional<models::RobotListResult>& app) {
  // An unknown app and an app without a scope list both lead to the plain add page.
  if (!app || !app->scopes) return false;
  // The temporary `PermissionType` is gone after this line, but the view stays valid because
  // `key()` returns a string literal.
  const auto key = PermissionType(PermissionType::userInfo).key();
  for (const auto& s : *app->scopes)
    if (s == key) return true;
  return false;
}

namespace {

// Both first pages take the same location and the app beside it.
template <class Route>
QCoro::Task<> pushAddPage(router::Router& router, std::optional<models::RobotListResult> app, QString botId,
                          std::optional<QString> communityId, AppAddSource source) {
  // The route lives in this coroutine's frame until the pushed page closes. The router is held by
  // reference and has to last as long.
  Route route;
  route.botId = std::move(botId);
  route.initializeCommunityId = std::move(communityId);
  route.source = source;
  route.extra = std::move(app);
  co_await route.template push<QVariant>(router);
}

}  // namespace

QCoro::Task<> pushBotAppAddRoute(std::optional<models::RobotListResult> app, std::string botId,
                                 std::optional<std::string> initialCommunityId, AppAddSource source) {
  // Without a root router the task completes normally and nothing is pushed, so completion alone
  // does not prove that a page was shown.
  router::Router* router = utils::rootRouter();
  if (!router) co_return;
  const QString bot = QString::fromStdString(botId);
  std::optional<QString> community;
  if (initialCommunityId) community = QString::fromStdString(*initialCommunityId);
  // The scopes are read before `app` is moved into the route; after the move there would be
  // nothing left to decide on.
  if (opensAuthorizationOptions(app))
    co_await pushAddPage<routes::AppAuthorizationOptionsPageRoute>(*router, std::move(app), bot, community, source);
  else
    co_await pushAddPage<routes::AppAddPageRoute>(*router, std::move(app), bot, community, source);
}

// ---- the desktop's add dialog, until the app integration settings install theirs ----

bool botAppAddableTo(const models::RobotListResult& app, const std::string& communityId, uint64_t permissions) {
  // The source is fixed to the bot's profile, so the app's own community rule applies here, unlike
  // in the market. The empty id is ruled out first, before that rule is asked about it.
  return !communityId.empty() && canAddToCommunity(AppAddSource::botProfile, app, communityId) &&
         (permissions & bl::PermissionX::manageBot) != 0;
}

namespace {

// Not a coroutine: the OK action's closure must not live in a coroutine frame.
QCoro::Task<std::optional<bool>> askAndAdd(std::string appId, std::string botId, std::string communityId,
                                           std::string channelId, QString appName, QString communityName) {
  // Everything is captured by value because the action runs only after the dialog is answered,
  // when the arguments of `askAndAdd` no longer exist. The body is a coroutine that reads these
  // captures from the closure, so the closure has to outlive the run.
  auto add = [appId, botId, communityId, channelId, appName, communityName]() -> QCoro::Task<void> {
    const api::BotApi api(dal::openApiDio());
    // The permissions the bot asks for; without its detail none are granted.
    uint64_t permissions = 0;
    // A failed request and a permissions text that `stoull` cannot read end the same way: the
    // value stays 0 and the join still goes ahead.
    try {
      auto detail = dal::maybeError(api.getBotDetail(botId));
      permissions = std::stoull((co_await std::move(detail)).permissions);
    } catch (const std::exception&) {
    }
    models::CommunitiesJoinBody body;
    body.appId = appId;
    body.communityId = communityId;
    // An empty channel id stands for "no channel" and leaves the field unset instead of sending an
    // empty string.
    if (!channelId.empty()) body.channelId = channelId;
    body.permissions = permissions;
    try {
      auto joining = dal::maybeErrorWithoutData(api.communitiesJoin(body));
      co_await std::move(joining);
    } catch (const dal::HttpBusinessError& refused) {
      design::Toast::instance()->error(refused.message);
      // Leaves before the success toast; a refusal must not be followed by the message that the
      // app was added.
      co_return;
    }
    design::Toast::instance()->success(l10n::tr().botAppAdded(appName, communityName));
  };
  const auto& t = l10n::tr();
  components::ConfirmationOptions options;
  options.okText = t.botAppAddOk();
  return components::showConfirmationDialog(utils::rootRouter(), add, t.botAppAddQuestion(appName, communityName),
                                            t.botAppAddTitle(), options);
}

}  // namespace

QCoro::Task<> confirmBotAppAdd(models::RobotListResult app, std::optional<std::string> communityId,
                               std::optional<std::string> channelId) {
  auto* root = provider::Container::root();
  // A missing community becomes an empty id, which `botAppAddableTo` refuses, so the user gets the
  // warning and no dialog opens.
  const std::string community = communityId.value_or(std::string());
  if (!root) co_return;
  if (!botAppAddableTo(app, community, bl::PermissionCalculator::computeCommunityPermission(community))) {
    design::Toast::instance()->warning(l10n::tr().botAppAddNeedsPermission());
    co_return;
  }
  const auto& held = root->read(bl::communityProvider(bl::CommunityKey{community}));
  // The name is copied into a string of its own, so nothing after the await depends on `held`. A
  // community that is not held gives an empty name in the question.
  const QString communityName = held ? QString::fromStdString(held->name) : QString();
  // An entry without a bot id uses its app id for the detail request: appId "a1" with an empty
  // botId asks for "a1".
  auto asking = askAndAdd(app.appId, app.botId.empty() ? app.appId : app.botId, community,
                          channelId.value_or(std::string()), QString::fromStdString(app.name), communityName);
  co_await std::move(asking);
}

DesktopAddApp& desktopAddAppPort() {
  // One function for the whole process, handed out by reference: assigning to it replaces the
  // dialog for every later flow, and assigning an empty function makes the landscape branch of
  // `startAddBotAppFlow` do nothing.
  static DesktopAddApp port = confirmBotAppAdd;
  return port;
}

// ---- entry points ----

QCoro::Task<> startAddBotAppFlow(QObject* context, std::string botId, std::optional<std::string> initialCommunityId,
                                 std::optional<std::string> channelId) {
  if (botId.empty()) co_return;
  const QPointer<QObject> screen(context);
  // A null `context` and a destroyed one both leave `screen` null. This flag tells them apart, so
  // a caller without a context is not stopped after the await.
  const bool watched = context != nullptr;
  const api::BotApi api(dal::openApiDio());
  const std::vector<models::RobotListResult> apps = co_await dal::maybeError(api.getAppStoreApps(botId));
  if (watched && !screen) co_return;
  // Only the first entry counts. An empty answer still opens the add page in portrait, with the
  // bot id alone, but ends the flow in landscape.
  const std::optional<models::RobotListResult> app = apps.empty() ? std::nullopt : std::optional(apps.front());
  if (!router::platform().isLandscape()) {
    // The card is a popup over the page or a page of its own.
    if (auto* router = utils::rootRouter(); router && router->closeTransients() == 0) router->pop();
    // Pushed after the close above; in the other order `pop()` could take away the page that was
    // just opened.
    co_await pushBotAppAddRoute(app, botId, initialCommunityId, AppAddSource::botProfile);
    co_return;
  }
  if (!app) co_return;
  if (const DesktopAddApp& add = desktopAddAppPort()) co_await add(*app, initialCommunityId, channelId);
}

QCoro::Task<bool> installBotToUserApp(provider::Container& container, models::RobotListResult app) {
  const api::BotApi api(dal::openApiDio());
  models::UsersJoinBody body;
  body.appId = app.appId;
  body.userId = bl::loggedInUserId();
  try {
    co_await dal::maybeErrorWithoutData(api.joinUser(body));
  } catch (const dal::HttpBusinessError& refused) {
    showRobotToast(RobotToastStyle::error, refused.message);
    co_return false;
  }
  // Only a profile the container already holds is marked. With no such profile the install still
  // counts as done and the result is true.
  if (container.exists(bl::botProfileProvider(app.botId)))
    container.notifier(bl::botProfileProvider(app.botId)).updateInstalled(true);
  co_return true;
}

}  // namespace korvella::robot
