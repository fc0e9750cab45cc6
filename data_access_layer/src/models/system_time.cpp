#include "data_access_layer/src/models/system_time.h"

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
    startedAt_ = monotonic_();
}

QDateTime SystemTime::now() const { return QDateTime::fromMSecsSinceEpoch(baseMs_ + (monotonic_() - startedAt_)); }

void SystemTime::updateServerTime(int64_t epochSeconds) {
    baseMs_ = epochSeconds * 1000;
    startedAt_ = monotonic_();
}

} // namespace korvella::models
