#ifndef UTILITY_MICROSECONDS_H
#define UTILITY_MICROSECONDS_H

#include <cstdint>

// The program's microsecond clock: the time base of Profile, Stopwatch, the
// application timers and the frame-rate measurement. Monotonic, so setting
// the date never stalls or races a timer.
int64_t getMicroseconds();

// Tests replace the clock; nullptr restores the system clock.
void setMicrosecondClock(int64_t (*clock)());

#endif
