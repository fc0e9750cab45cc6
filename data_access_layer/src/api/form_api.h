// A community's forms; the one in use is the claim-role questionnaire
// ("role" in place of the form type).
#pragma once

#include <optional>
#include <string>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/form_records.h"

namespace korvella::api {

class FormApiApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  QCoro::Task<HttpResult<models::FormItemsResult>> getFormItems(const std::string& formType,
                                                                std::optional<std::string> communityId) const;
  QCoro::Task<HttpResult<Json>> createFormItem(const std::string& formType,
                                               const models::FormItemsCreateBody& body) const;
  QCoro::Task<HttpResult<Json>> editFormItem(const std::string& formType,
                                             const models::FormItemsCreateBody& body) const;
  // A DELETE that carries a JSON body.
  QCoro::Task<HttpResult<Json>> deleteFormItem(const std::string& formType,
                                               const models::OperateFormItemBody& body) const;
  QCoro::Task<HttpResult<Json>> sortFormItems(const std::string& formType,
                                              const models::OperateFormItemBody& body) const;
  QCoro::Task<HttpResult<Json>> submitFormItems(const std::string& formType,
                                                const models::FormItemsCreateBody& body) const;
};

}  // namespace korvella::api
