#include "data_access_layer/src/api/bot_api.h"

#include <QtCore/QString>

namespace korvella::api {

namespace bot_api_detail {
std::optional<std::string> nonBlank(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  QString trimmed = QString::fromStdString(*text).trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed.toStdString();
}
}  // namespace bot_api_detail

QCoro::Task<HttpResult<std::vector<models::RobotListResult>>> BotApi::getAppStore(
    const std::string& after, std::optional<std::string> keyword, const std::string& communityId) const {
  Query q;
  q.add("after", after).add("keyword", keyword).add("limit", "10").add("community_id", communityId);
  return send(ApiRequest::get(path("/v1/app-store")).withQuery(std::move(q)), read::listOf<models::RobotListResult>());
}

QCoro::Task<HttpResult<std::vector<models::RobotListResult>>> BotApi::getAppStoreApps(const std::string& ids) const {
  return send(ApiRequest::get(path("/v1/app-store/apps")).withQuery(Query().add("ids", ids)),
              read::listOf<models::RobotListResult>());
}

QCoro::Task<HttpResult<std::vector<models::AppsAddedResult>>> BotApi::getAddedApp(
    const std::string& communityId) const {
  return send(ApiRequest::get(path("/v1/communities/{communityId}/apps", communityId)),
              read::listOf<models::AppsAddedResult>());
}

QCoro::Task<HttpResult<std::vector<models::UserAuthorizedAppResult>>> BotApi::getUserAuthorizedApps(
    int64_t after, std::optional<std::string> keyword, std::optional<std::string> appId) const {
  Query q;
  q.add("after", after).add("keyword", bot_api_detail::nonBlank(keyword)).add("limit", 20).add("app_id", appId);
  return send(ApiRequest::get(path("/v1/users/installed-apps")).withQuery(std::move(q)),
              read::listOf<models::UserAuthorizedAppResult>());
}

QCoro::Task<HttpResult<Json>> BotApi::removeUserAuthorizedApp(const std::string& appId) const {
  return send(ApiRequest::del(path("/v1/users/apps/{appId}", appId)), read::any());
}

QCoro::Task<HttpResult<models::BotProfile>> BotApi::botProfile(const std::string& botId) const {
  return send(ApiRequest::get(path("/v1/app-store/bots/{botId}/profile", botId)), read::record<models::BotProfile>());
}

QCoro::Task<HttpResult<models::BotDetail>> BotApi::getBotDetail(const std::string& botId) const {
  return send(ApiRequest::get(path("/v1/app-store/bots/{botId}", botId)), read::record<models::BotDetail>());
}

QCoro::Task<HttpResult<std::vector<models::BotCommand>>> BotApi::getCommandList(const std::string& ids) const {
  return send(ApiRequest::get(path("/v1/apps/commands")).withQuery(Query().add("ids", ids)),
              read::listOf<models::BotCommand>());
}

QCoro::Task<void> BotApi::commandInteractions(const models::CommandInteractionsBody& body) const {
  return sendUnread(ApiRequest::post(path("/v1/interactions")).withRecord(body));
}

QCoro::Task<HttpResult<Json>> BotApi::callback(const models::RobotCallBackBody& body) const {
  return send(ApiRequest::post(path("/v1/messages/callback")).withRecord(body), read::any());
}

QCoro::Task<HttpResult<Json>> BotApi::joinUser(const models::UsersJoinBody& body) const {
  return send(ApiRequest::post(path("/v1/users/join")).withRecord(body), read::any());
}

QCoro::Task<HttpResult<Json>> BotApi::communitiesJoin(const models::CommunitiesJoinBody& body) const {
  return send(ApiRequest::post(path("/v1/communities/join")).withRecord(body), read::any());
}

}  // namespace korvella::api
