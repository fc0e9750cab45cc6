#include "business_layer/src/providers/im/event_calendar_exposed.h"

#include "data_access_layer/src/api/event_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<EventCalendarExposed, std::string> eventCalendarExposedProvider{
    "eventCalendarExposedProvider"};

QCoro::Task<models::ActivityExposedModel> EventCalendarExposed::build(provider::Ref&) {
  const api::EventApi api(dal::dio());
  const std::string channelId = channelId_;
  auto result = co_await api.getEventExposed(channelId);
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  co_return result.data.value_or(models::ActivityExposedModel{});
}

}  // namespace korvella::bl
