#include "data_access_layer/src/api/community_extras_api.h"

namespace korvella::api {

QCoro::Task<HttpResult<models::GetCommunityStickersResult>> CommunityExtrasApi::getStickers(
    const std::string& communityId) const {
  return send(ApiRequest::get(path("/v1/communities/{communityId}/stickers", communityId)).retried(),
              read::recordWith([](const Json& j) { return models::GetCommunityStickersResult::fromJson(j); }));
}

QCoro::Task<HttpResult<models::GetCommunityStickersResult>> CommunityExtrasApi::updateStickers(
    const std::string& communityId, const models::GetCommunityStickersResult& body) const {
  return send(ApiRequest::put(path("/v1/communities/{communityId}/stickers", communityId)).withRecord(body),
              read::record<models::GetCommunityStickersResult>());
}

QCoro::Task<HttpResult<models::CommunityStickerGroup>> CommunityExtrasApi::createSticker(
    const std::string& communityId, const std::string& image, int64_t position, const std::string& name,
    std::optional<int64_t> groupId, std::optional<std::string> groupName) const {
  Json body = Members()
                  .add("image", image)
                  .add("position", position)
                  .add("name", name)
                  .add("group_id", groupId)
                  .add("group_name", groupName);
  return send(ApiRequest::post(path("/v2/communities/{communityId}/stickers", communityId)).withBody(std::move(body)),
              read::record<models::CommunityStickerGroup>());
}

QCoro::Task<HttpResult<models::CommunityTemplateResult>> CommunityExtrasApi::getCommunityPreviewTemplate(
    const Json& body) const {
  Json copy = Json::object();
  for (const auto& [k, v] : body.items()) copy[k] = v;
  return send(ApiRequest::post(path("/v1/communities/preview")).withBody(std::move(copy)),
              read::record<models::CommunityTemplateResult>());
}

QCoro::Task<HttpResult<std::vector<models::RoleTemplateStruct>>> CommunityExtrasApi::communityTemplates() const {
  return send(ApiRequest::get(path("/v1/communities/templates")).withQuery(Query().add("type", "2")),
              read::listOf<models::RoleTemplateStruct>());
}

QCoro::Task<HttpResult<models::OperationLogOperatorGroups>> CommunityExtrasApi::getOperationLogOperators(
    const std::string& communityId) const {
  return send(ApiRequest::get(path("/v1/communities/{communityId}/operate-logs/operators", communityId)),
              read::record<models::OperationLogOperatorGroups>());
}

QCoro::Task<HttpResult<models::GetOperationLogsResult>> CommunityExtrasApi::getOperationLogs(
    const std::string& communityId, std::optional<models::OperationLogOperate> operate,
    std::optional<std::string> userId, std::optional<std::string> after) const {
  // "operate" means nothing without its kind of object: both or neither.
  std::optional<int64_t> targetType, operateCode;
  if (operate) {
    targetType = models::operationLogTargetTypeCode(models::operationLogOperateTarget(*operate));
    operateCode = models::operationLogOperateCode(*operate);
  }
  Query q;
  q.add("target_type", targetType)
      .add("operate", operateCode)
      .add("user_id", userId)
      .add("after", after)
      .add("limit", 20);
  return send(ApiRequest::get(path("/v2/communities/{communityId}/operate-logs", communityId)).withQuery(std::move(q)),
              read::record<models::GetOperationLogsResult>());
}

}  // namespace korvella::api
