/*
 * Keeps a base time plus a monotonic reading taken with it, and tells the time as base plus
 * elapsed, so changes to the device clock after construction have no effect.
 */
#include "data_access_layer/src/models/system_time.h"

#include <limits>

namespace korvella::models {

SystemTime& SystemTime::instance() {
    static SystemTime clock;
    return clock;
}

SystemTime::SystemTime(MonotonicMs monotonic, DeviceNow deviceNow) : monotonic_(std::move(monotonic)) {
    if (!monotonic_) {
        timer_.start();
        monotonic_ = [this] { return timer_.elapsed(); };
    }
    baseMs_ = deviceNow ? deviceNow().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
    // Needs monotonic_ to be set, so it follows the fallback above.
    startedAt_ = monotonic_();
}

QDateTime SystemTime::now() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }

// With base 1000000, start 200 and a reading of 450 the result is 1000250.
int64_t SystemTime::nowMs() const { return baseMs_ + (monotonic_() - startedAt_); }

void SystemTime::updateServerTime(int64_t epochSeconds) {
    // A time no clock can hold keeps the clock as it was (its milliseconds would overflow).
    constexpr int64_t kMaxSeconds = std::numeric_limits<int64_t>::max() / 1'000'000;
    if (epochSeconds > kMaxSeconds || epochSeconds < -kMaxSeconds) return;
    baseMs_ = epochSeconds * 1000;
    startedAt_ = monotonic_();
}

} // namespace korvella::models
