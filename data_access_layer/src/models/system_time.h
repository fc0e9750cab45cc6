// The process-wide clock that follows the service's time: re-based whenever
// the service reports its time, advanced by a monotonic stopwatch in between.
#pragma once

#include <cstdint>
#include <functional>

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>

namespace korvella::models {

class SystemTime {
public:
    // Monotonic milliseconds and the device's wall clock; injectable for tests.
    using MonotonicMs = std::function<int64_t()>;
    using DeviceNow = std::function<QDateTime()>;

    static SystemTime& instance();

    SystemTime(MonotonicMs monotonic = {}, DeviceNow deviceNow = {});

    // The base plus the whole milliseconds elapsed since it was set.
    QDateTime now() const;
    // The same instant as milliseconds since the Unix epoch, without building
    // a local-time value (which asks the C library for the zone every time).
    int64_t nowMs() const;
    // Re-bases on `epochSeconds` after the Unix epoch and restarts the stopwatch.
    void updateServerTime(int64_t epochSeconds);

private:
    MonotonicMs monotonic_;
    QElapsedTimer timer_;
    int64_t baseMs_ = 0;
    int64_t startedAt_ = 0;
};

} // namespace korvella::models
