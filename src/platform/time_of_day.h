// The time of day the clocks read: seconds since local midnight, to the millisecond.
#pragma once

#include <cstdint>

namespace zazu {

class TimeOfDay {
public:
    // Now, from the realtime clock. The local time's offset from UTC is looked up once a minute,
    // not at every call: the clock's tick asks twenty times a second, and each look-up reads the
    // status of the time zone file.
    float now();
    // Seconds since local midnight at `utcSeconds` and `nanoseconds` of the realtime clock, for a
    // local time `utcOffset` seconds ahead of UTC, to the millisecond.
    static float at(std::int64_t utcSeconds, long nanoseconds, long utcOffset);

private:
    long utcOffset_ = 0;              // of the local time, looked up at checkedAt_
    std::int64_t checkedAt_ = -1000;  // realtime seconds
};

}  // namespace zazu
