// The open platform's app store and bots. Every operation goes over the
// open-platform client except getAddedApp, which callers send over the main one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/command_interactions.h"

namespace korvella::api {

class BotApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  // `after` is "0" for the first page, then the last listed app's id.
  QCoro::Task<HttpResult<std::vector<models::RobotListResult>>> getAppStore(const std::string& after,
                                                                            std::optional<std::string> keyword,
                                                                            const std::string& communityId) const;
  // `ids`: app ids joined with ",".
  QCoro::Task<HttpResult<std::vector<models::RobotListResult>>> getAppStoreApps(const std::string& ids) const;
  QCoro::Task<HttpResult<std::vector<models::AppsAddedResult>>> getAddedApp(const std::string& communityId) const;
  // A blank keyword is not sent.
  QCoro::Task<HttpResult<std::vector<models::UserAuthorizedAppResult>>> getUserAuthorizedApps(
      int64_t after, std::optional<std::string> keyword = std::nullopt,
      std::optional<std::string> appId = std::nullopt) const;
  QCoro::Task<HttpResult<Json>> removeUserAuthorizedApp(const std::string& appId) const;
  QCoro::Task<HttpResult<models::BotProfile>> botProfile(const std::string& botId) const;
  QCoro::Task<HttpResult<models::BotDetail>> getBotDetail(const std::string& botId) const;
  QCoro::Task<HttpResult<std::vector<models::BotCommand>>> getCommandList(const std::string& ids) const;
  // The answer's data is never read, but a refusal fails (ServiceBusinessError).
  QCoro::Task<void> commandInteractions(const models::CommandInteractionsBody& body) const;
  QCoro::Task<HttpResult<Json>> callback(const models::RobotCallBackBody& body) const;
  QCoro::Task<HttpResult<Json>> joinUser(const models::UsersJoinBody& body) const;
  QCoro::Task<HttpResult<Json>> communitiesJoin(const models::CommunitiesJoinBody& body) const;
};

}  // namespace korvella::api
