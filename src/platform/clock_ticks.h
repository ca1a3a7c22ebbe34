// The 50 ms timer as the game sees it, with the window woken only when a tick can change what is
// shown. Plain code on a monotonic clock, without Qt: the window arms one timer for wake(), and
// the tests drive it on a clock of their own.
//
// Started at time s, a 50 ms timer ticks at s + 50 ms, s + 100 ms, ... (its steps). After each
// tick the game says for how long the next ticks would change nothing it shows (quietFor: until
// the running clock's next second); those ticks are left out, and the window is woken for the
// first step at the end of that time (a little before, so that no step that shows a new second is
// ever missed). The ticks left out would only have brought the turn's elapsed time up to date,
// which is what is charged when a move is made: before the window hands the game any input, it
// runs one tick for the latest step passed (catchUp), reading the time of day of that step. So the
// game's state after every event is the one the plain 50 ms timer leaves, and what it charges the
// same to the step.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace zazu {

class ClockTicks {
public:
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;
    static constexpr std::chrono::milliseconds kStep{50};
    // How long before the end of a quiet time the window wakes: the time of day the game reads
    // is a single-precision number, a few milliseconds coarse, and a step a little early only
    // costs one tick that shows nothing.
    static constexpr std::chrono::milliseconds kEarly{10};

    // Started at `now` (started again while running, it starts over, as a timer does).
    void start(Time now) {
        running_ = true;
        start_ = now;
        delivered_ = 0;
        quietUntil_.reset();
    }
    void stop() { running_ = false; }
    bool running() const { return running_; }

    // The game's word after a tick at `at`: the ticks of the next `seconds` would show nothing.
    void quietFor(double seconds, Time at) {
        if (!running_ || !(seconds > 0)) return;
        quietUntil_ = at + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }
    // Something the ticks read changed (the game handled an event): the next step ticks again.
    void wake() { quietUntil_.reset(); }

    // When the window should next wake to tick: the first step after the last one ticked that
    // does not lie in the quiet time.
    Time nextWake() const {
        std::int64_t k = delivered_ + 1;
        if (quietUntil_) {
            const auto wanted = *quietUntil_ - kEarly - start_;
            const std::int64_t first = (wanted.count() + kStepTicks() - 1) / kStepTicks();
            if (first > k) k = first;
        }
        return step(k);
    }

    // The window woke at `now`: the step to tick for, when nextWake() has come (the latest step
    // passed, should the window wake late); nothing otherwise.
    std::optional<Time> due(Time now) {
        if (!running_ || now < nextWake()) return std::nullopt;
        return take(now);
    }
    // The window is about to hand the game input at `now`: the latest step passed, if it has not
    // ticked yet.
    std::optional<Time> catchUp(Time now) {
        if (!running_) return std::nullopt;
        return take(now);
    }

private:
    static std::int64_t kStepTicks() { return std::chrono::duration_cast<Clock::duration>(kStep).count(); }
    Time step(std::int64_t k) const { return start_ + Clock::duration(k * kStepTicks()); }
    std::optional<Time> take(Time now) {
        if (now < start_) return std::nullopt;
        const std::int64_t k = (now - start_).count() / kStepTicks();
        if (k <= delivered_) return std::nullopt;
        delivered_ = k;
        return step(k);
    }

    bool running_ = false;
    Time start_{};
    std::int64_t delivered_ = 0;  // the last step ticked (0: none since the start)
    std::optional<Time> quietUntil_;
};

}  // namespace zazu
