// TIMER: an accumulating wall-clock stopwatch. While stopped it holds the total of
// all its runs; while running, that total minus the time of day at the last start,
// so that the next stop adds the time of day.
#pragma once

struct TIMER {
    long seconds = 0;       // whole seconds of the total
    long microseconds = 0;  // kept in 0 to 999999 after every start and stop
    bool running = false;   // between a start and the next stop

    void start();
    void stop();
    // The same with a given time of day (what start and stop read from the clock).
    void startAt(long nowSeconds, long nowMicroseconds);
    void stopAt(long nowSeconds, long nowMicroseconds);

  private:
    void normalise();
};
