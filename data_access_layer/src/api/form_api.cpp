/*
 * Sends the requests for the items of a form, with the form type as a path segment in every call,
 * so one set of methods serves different forms. The calls that create, edit, delete, sort or
 * submit put their record in the body and return the answer as Json. Only getFormItems decodes a
 * typed result.
 */
#include "data_access_layer/src/api/form_api.h"

namespace korvella::api {

// The only call on /v2 and the only one with a community parameter, which goes into the query as
// community_id.
QCoro::Task<HttpResult<models::FormItemsResult>> FormApiApi::getFormItems(
    const std::string& formType, std::optional<std::string> communityId) const {
  return send(
      ApiRequest::get(path("/v2/form-items/{formType}", formType)).withQuery(Query().add("community_id", communityId)),
      read::record<models::FormItemsResult>());
}

QCoro::Task<HttpResult<Json>> FormApiApi::createFormItem(const std::string& formType,
                                                         const models::FormItemsCreateBody& body) const {
  return send(ApiRequest::post(path("/v1/form-items/{formType}", formType)).withRecord(body), read::any());
}

// Path and record type match createFormItem; PUT instead of POST is what makes this an edit.
QCoro::Task<HttpResult<Json>> FormApiApi::editFormItem(const std::string& formType,
                                                       const models::FormItemsCreateBody& body) const {
  return send(ApiRequest::put(path("/v1/form-items/{formType}", formType)).withRecord(body), read::any());
}

QCoro::Task<HttpResult<Json>> FormApiApi::deleteFormItem(const std::string& formType,
                                                         const models::OperateFormItemBody& body) const {
  return send(ApiRequest::del(path("/v1/form-items/{formType}", formType)).withRecord(body), read::any());
}

QCoro::Task<HttpResult<Json>> FormApiApi::sortFormItems(const std::string& formType,
                                                        const models::OperateFormItemBody& body) const {
  return send(ApiRequest::post(path("/v1/form-items/{formType}/sort", formType)).withRecord(body), read::any());
}

// Posts the same record type as createFormItem, so only the /submit suffix separates the two.
QCoro::Task<HttpResult<Json>> FormApiApi::submitFormItems(const std::string& formType,
                                                          const models::FormItemsCreateBody& body) const {
  return send(ApiRequest::post(path("/v1/form-items/{formType}/submit", formType)).withRecord(body), read::any());
}

}  // namespace korvella::api
