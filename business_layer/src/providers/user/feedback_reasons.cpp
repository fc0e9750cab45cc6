/*
 * Fetches the feedback reasons through ReportApi when the provider is built and hands the list, or
 * the failure, to whoever watches it.
 */
#include "business_layer/src/providers/user/feedback_reasons.h"

#include "data_access_layer/src/api/report_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::FutureProvider<std::vector<models::FeedbackReason>> feedbackReasonProvider{
    "feedbackReasonProvider", [](provider::Ref&) -> QCoro::Task<std::vector<models::FeedbackReason>> {
      // A local of the coroutine, so it outlives the request awaited below.
      const api::ReportApi api(dal::dio());
      co_return co_await dal::toFutureValue(api.feedbackReasonList());
    }};

}  // namespace korvella::bl
