// The issue types a feedback is filed under, as the service lists them. One provider serves the phone's type
// list and the desktop feedback dialog; it is dropped when nothing shows it, so every opening reads the list
// again. A refusal of the service (false status) fails it like a transport error.
#pragma once

#include <vector>

#include "data_access_layer/src/models/report_bodies.h"
#include "provider/src/async.h"

namespace korvella::bl {

extern const provider::FutureProvider<std::vector<models::FeedbackReason>> feedbackReasonProvider;

}  // namespace korvella::bl
