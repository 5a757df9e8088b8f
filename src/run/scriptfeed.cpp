/*
 * Before each tick, sets the script's tick: the loop tick as given, or the game tick the clock
 * says runs next.
 */
#include "run/scriptfeed.h"

#include "replay/scriptedinput.h"
#include "run/runclock.h"

namespace kipkip {

void ScriptFeed::BeforeTick(std::uint64_t tick)
{
    const std::uint64_t scriptTick = count_ == Count::LoopTicks ? tick : clock_.NextGameTick();
    input_.SetTick(static_cast<std::uint32_t>(scriptTick));
}

}  // namespace kipkip
