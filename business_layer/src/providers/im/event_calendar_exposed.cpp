#include "business_layer/src/providers/im/event_calendar_exposed.h"

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/cache_for.h"
#include "data_access_layer/src/api/event_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<EventCalendarExposed, std::string> eventCalendarExposedProvider{
    "eventCalendarExposedProvider"};

QCoro::Task<std::optional<models::ActivityExposedModel>> EventCalendarExposed::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  auto cached = _readCache();
  if (!cached) {
    try {
      co_return co_await _fetchRemoteAndCache();
    } catch (const std::exception& e) {
      log::warning(std::string("Failed to load remote detail for last event: ") + e.what());
      co_return std::nullopt;
    }
  }
  (void)_refreshRemoteSilently(ref.mounted());
  co_return cached;
}

QCoro::Task<models::ActivityExposedModel> EventCalendarExposed::_fetchRemoteAndCache() {
  const api::EventApi api(dal::dio());
  const std::string channelId = channelId_;
  auto result = co_await api.getEventExposed(channelId);
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  if (!result.data) throw dal::HttpResultMissingDataError();
  models::ActivityExposedModel model = std::move(*result.data);
  co_await boxes::Boxes::eventCalendarExposed.put(channelId, model.toJson().dump());
  co_return model;
}

QCoro::Task<> EventCalendarExposed::_refreshRemoteSilently(provider::MountedToken token) {
  try {
    auto model = co_await _fetchRemoteAndCache();
    if (token) setData(std::move(model));
  } catch (const std::exception& e) {
    log::warning(std::string("Failed to refresh remote detail for last event : ") + e.what());
  }
}

std::optional<models::ActivityExposedModel> EventCalendarExposed::_readCache() const {
  try {
    const auto text = boxes::Boxes::eventCalendarExposed.get(channelId_);
    if (!text || text->empty()) return std::nullopt;
    return models::ActivityExposedModel::fromJson(nlohmann::ordered_json::parse(*text));
  } catch (const std::exception& e) {
    log::warning(std::string("Failed to parse local event exposed cache: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace korvella::bl
