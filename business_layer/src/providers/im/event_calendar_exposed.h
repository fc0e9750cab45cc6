// The event a channel exposes above its messages. The copy kept in the
// "event-calendar-exposed" box shows at once; the service's answer replaces
// it in the background.
#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/content/activity.h"
#include "provider/src/async.h"

namespace korvella::bl {

class EventCalendarExposed : public provider::AsyncNotifier<std::optional<models::ActivityExposedModel>> {
 public:
  explicit EventCalendarExposed(std::string channelId) : channelId_(std::move(channelId)) {}
  QCoro::Task<std::optional<models::ActivityExposedModel>> build(provider::Ref& ref) override;

 private:
  // Fetches the model and waits until the box holds its JSON text.
  QCoro::Task<models::ActivityExposedModel> _fetchRemoteAndCache();
  QCoro::Task<> _refreshRemoteSilently(provider::MountedToken token);
  std::optional<models::ActivityExposedModel> _readCache() const;

  std::string channelId_;
};

extern const provider::AsyncNotifierFamily<EventCalendarExposed, std::string> eventCalendarExposedProvider;

}  // namespace korvella::bl
