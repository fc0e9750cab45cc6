/*
 * Gives the data layer a callback that captures nothing and looks up the event bus on each call,
 * so it stays usable for as long as the client keeps it.
 */
#include "business_layer/dio_interceptors/relogin_interceptor.h"

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

std::function<void()> unauthorizedHook() {
  return [] {
    GlobalEventUnauthorized event;
    event.reason = GlobalEventUnauthorizedReason::tokenExpired;
    GlobalEvents::instance().fire(std::move(event));
  };
}

void installReLoginInterceptor() { dal::addReLoginInterceptor(unauthorizedHook()); }

}  // namespace korvella::bl
