// The community service's sticker, template and operation-log operations.
// CommunityApi takes them over by deriving from this client.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/community_sticker.h"
#include "data_access_layer/src/models/community_template.h"
#include "data_access_layer/src/models/operation_log.h"

namespace korvella::api {

class CommunityExtrasApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  // ---- stickers ----
  QCoro::Task<HttpResult<models::GetCommunityStickersResult>> getStickers(const std::string& communityId) const;
  // Replaces the whole set: group "0" (the ungrouped stickers) first.
  QCoro::Task<HttpResult<models::GetCommunityStickersResult>> updateStickers(
      const std::string& communityId, const models::GetCommunityStickersResult& body) const;
  // `groupId` targets a group that already holds stickers; `groupName` makes
  // a new one on the service.
  QCoro::Task<HttpResult<models::CommunityStickerGroup>> createSticker(
      const std::string& communityId, const std::string& image, int64_t position, const std::string& name,
      std::optional<int64_t> groupId = std::nullopt, std::optional<std::string> groupName = std::nullopt) const;

  // ---- templates ----
  // `body` is sent member by member (its callers send "template_id").
  QCoro::Task<HttpResult<models::CommunityTemplateResult>> getCommunityPreviewTemplate(const Json& body) const;
  // Role templates only ("type" "2").
  QCoro::Task<HttpResult<std::vector<models::RoleTemplateStruct>>> communityTemplates() const;

  // ---- operation log ----
  QCoro::Task<HttpResult<models::OperationLogOperatorGroups>> getOperationLogOperators(
      const std::string& communityId) const;
  // No `operate` stands for every operation; `after` is the previous page's cursor.
  QCoro::Task<HttpResult<models::GetOperationLogsResult>> getOperationLogs(
      const std::string& communityId, std::optional<models::OperationLogOperate> operate = std::nullopt,
      std::optional<std::string> userId = std::nullopt, std::optional<std::string> after = std::nullopt) const;
};

}  // namespace korvella::api
