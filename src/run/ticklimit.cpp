/*
 * Ends the run after a tick once the loop tick or the clock's game tick reaches its nonzero limit.
 */
#include "run/ticklimit.h"

#include "run/runclock.h"

namespace kipkip {

bool TickLimit::AfterTick(std::uint64_t tick)
{
    // With loopTicks_ at 100, tick 100 returns false, so it is the last tick run.
    const bool loopOver = loopTicks_ != 0 && tick >= loopTicks_;
    const bool gameOver = gameTicks_ != 0 && clock_.GameTick() >= gameTicks_;
    return !loopOver && !gameOver;
}

}  // namespace kipkip
