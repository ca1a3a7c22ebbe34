/*
 * Adds a cached UTC offset to the realtime clock and wraps the sum to one day.
 */
#include "platform/time_of_day.h"

#include <ctime>

namespace zazu {

float TimeOfDay::at(std::int64_t utcSeconds, long nanoseconds, long utcOffset) {
    constexpr std::int64_t kDay = 24 * 60 * 60;
    std::int64_t local = (utcSeconds + utcOffset) % kDay;
    // The remainder of a negative sum is negative: -1 becomes 86399.
    if (local < 0) local += kDay;
    return float(local * 1000 + nanoseconds / 1000000) / 1000.0f;
}

float TimeOfDay::now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // A clock set back also renews the offset, which would otherwise wait until time caught up.
    if (now.tv_sec >= checkedAt_ + 60 || now.tv_sec < checkedAt_) {
        tzset();
        const time_t t = now.tv_sec;
        tm local{};
        if (localtime_r(&t, &local)) utcOffset_ = local.tm_gmtoff;
        checkedAt_ = now.tv_sec;
    }
    return at(now.tv_sec, now.tv_nsec, utcOffset_);
}

}  // namespace zazu
