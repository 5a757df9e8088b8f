/*
 * Times each tick with the steady clock, from BeforeTick to AfterTick, and keeps one microsecond
 * figure per tick.
 */
#include "run/tickstopwatch.h"

namespace kipkip {

void TickStopwatch::BeforeTick(std::uint64_t)
{
    started_ = std::chrono::steady_clock::now();
}

bool TickStopwatch::AfterTick(std::uint64_t)
{
    // A double duration keeps fractions, so 1500 ns is stored as 1.5.
    std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - started_;
    microseconds_.push_back(took.count());
    return true;
}

}  // namespace kipkip
