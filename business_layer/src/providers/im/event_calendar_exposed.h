// The activities exposed in a channel, as the service returns them; loaded
// while a screen shows them and fetched afresh after invalidation.
#pragma once

#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/content/activity.h"
#include "provider/src/async.h"

namespace korvella::bl {

class EventCalendarExposed : public provider::AsyncNotifier<models::ActivityExposedModel> {
 public:
  explicit EventCalendarExposed(std::string channelId) : channelId_(std::move(channelId)) {}
  QCoro::Task<models::ActivityExposedModel> build(provider::Ref& ref) override;

 private:
  std::string channelId_;
};

extern const provider::AsyncNotifierFamily<EventCalendarExposed, std::string> eventCalendarExposedProvider;

}  // namespace korvella::bl
