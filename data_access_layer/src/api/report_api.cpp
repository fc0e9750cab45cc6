#include "data_access_layer/src/api/report_api.h"

namespace korvella::api {

QCoro::Task<HttpResult<Json>> ReportApi::report(const models::ReportBody& body) const {
  return send(ApiRequest::post(path("/v2/reports/tips_off")).withRecord(body), read::any());
}

QCoro::Task<HttpResult<Json>> ReportApi::feedback(const models::FeedbackBody& body) const {
  return send(ApiRequest::post(path("/v2/reports/feedback")).withRecord(body), read::any());
}

QCoro::Task<HttpResult<std::vector<models::FeedbackReason>>> ReportApi::feedbackReasonList() const {
  return send(ApiRequest::get(path("/v2/reports/reasons/feedback")), read::listOf<models::FeedbackReason>());
}

}  // namespace korvella::api
