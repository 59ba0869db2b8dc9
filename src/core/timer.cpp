/*
 * Elapsed time accumulates by subtracting the clock at each start and adding it at the next stop,
 * so the two calls must alternate.
 */
#include "core/timer.h"

#include <sys/time.h>

#include <iostream>

namespace {

bool readClock(long& seconds, long& microseconds) {
    timeval now;
    if (gettimeofday(&now, nullptr) != 0) {
        std::cerr << "Warning: gettimeofday failed, timing results will be wrong\n";
        return false;
    }
    seconds = now.tv_sec;
    microseconds = now.tv_usec;
    return true;
}

}  // namespace

void TIMER::start() {
    running = true;
    long s, us;
    // A failed reading leaves the total untouched, though the running flag has already changed.
    if (readClock(s, us)) startAt(s, us);
}

void TIMER::stop() {
    running = false;
    long s, us;
    if (readClock(s, us)) stopAt(s, us);
}

void TIMER::startAt(long nowSeconds, long nowMicroseconds) {
    running = true;
    seconds -= nowSeconds;
    microseconds -= nowMicroseconds;
    normalise();
}

void TIMER::stopAt(long nowSeconds, long nowMicroseconds) {
    running = false;
    seconds += nowSeconds;
    microseconds += nowMicroseconds;
    normalise();
}

// Both parts were in range before, so one borrow or carry suffices.
void TIMER::normalise() {
    // From zero, startAt(10, 700000) gives -10 and -700000, stored as -11 and 300000; stopAt(12,
    // 200000) then yields 1 and 500000.
    if (microseconds < 0) {
        --seconds;
        microseconds += 1000000;
    } else if (microseconds > 999999) {
        ++seconds;
        microseconds -= 1000000;
    }
}
