// Reports of misconduct, feedback to the operators and the feedback reasons.
#pragma once

#include <vector>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/report_bodies.h"

namespace korvella::api {

class ReportApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  QCoro::Task<HttpResult<Json>> report(const models::ReportBody& body) const;
  QCoro::Task<HttpResult<Json>> feedback(const models::FeedbackBody& body) const;
  QCoro::Task<HttpResult<std::vector<models::FeedbackReason>>> feedbackReasonList() const;
};

}  // namespace korvella::api
