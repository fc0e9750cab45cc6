/*
 * Adds a bot's app to a community in three stages: look the app up in the store, ask for
 * confirmation, then send the join request. `startAddBotAppFlow` runs the lookup and the
 * permission check and hands plain copies of its values to `confirmAndAdd`. That helper builds the
 * OK action, and the join request is sent only from there, so cancelling changes nothing.
 * `botAppAddableTo` is a pure check that the flow repeats on fresh data before it asks.
 */
#include "app/pages/home/windows/member_list/src/bot_app_add.h"

#include "app/components/dialogs/src/dialog_host.h"
#include "app/mixins/record_extensions.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::home {

namespace {

// Not a coroutine: the OK action's closure must not live in a coroutine frame.
QCoro::Task<std::optional<bool>> confirmAndAdd(std::string botId, std::string communityId, std::string channelId,
                                               QString appName, QString communityName) {
  // The closure holds copies of its inputs because it runs when the user presses OK, not when the
  // dialog is built.
  auto add = [botId, communityId, channelId, appName, communityName]() -> QCoro::Task<void> {
    const api::BotApi api(dal::openApiDio());
    // The permissions the bot asks for; without its detail none are granted.
    uint64_t permissions = 0;
    // `std::stoull` throws on text that is not a number or does not fit, and that lands in the
    // same catch as a failed request. In both cases `permissions` stays 0 and the join still goes
    // ahead.
    try {
      auto detail = dal::maybeError(api.getBotDetail(botId));
      permissions = std::stoull((co_await std::move(detail)).permissions);
    } catch (const std::exception&) {
    }
    models::CommunitiesJoinBody body;
    body.appId = botId;
    body.communityId = communityId;
    if (!channelId.empty()) body.channelId = channelId;
    body.permissions = permissions;
    // Only a business error is handled here, and the early return keeps the success toast from
    // following a refusal.
    try {
      auto joining = dal::maybeErrorWithoutData(api.communitiesJoin(body));
      co_await std::move(joining);
    } catch (const dal::HttpBusinessError& refused) {
      design::Toast::instance()->error(refused.message);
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

bool botAppAddableTo(const models::RobotListResult& app, const std::string& communityId, uint64_t permissions) {
  return !communityId.empty() && mixins::robot_x::canInstallToCommunity(app, communityId) &&
         (permissions & bl::PermissionX::manageBot) != 0;
}

QCoro::Task<> startAddBotAppFlow(std::string botId, std::string communityId, std::string channelId) {
  if (botId.empty()) co_return;
  const api::BotApi api(dal::openApiDio());
  auto fetching = dal::maybeError(api.getAppStoreApps(botId));
  const std::vector<models::RobotListResult> apps = co_await std::move(fetching);
  auto* root = provider::Container::root();
  if (apps.empty() || !root) co_return;
  const models::RobotListResult app = apps.front();
  // Permissions are computed after the store lookup, so the check uses the rights held at this
  // moment.
  if (!botAppAddableTo(app, communityId, bl::PermissionCalculator::computeCommunityPermission(communityId))) {
    design::Toast::instance()->warning(l10n::tr().botAppAddNeedsPermission());
    co_return;
  }
  // With no community record loaded the name is empty, and the dialog still opens.
  const auto& community = root->read(bl::communityProvider(bl::CommunityKey{communityId}));
  const QString communityName = community ? QString::fromStdString(community->name) : QString();
  const QString appName = QString::fromStdString(app.name);

  auto asking = confirmAndAdd(botId, communityId, channelId, appName, communityName);
  co_await std::move(asking);
}

}  // namespace korvella::home
