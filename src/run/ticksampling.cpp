/*
 * Before each loop tick, starts a new sample on every input, in the order they were given.
 */
#include "run/ticksampling.h"

#include "replay/tickinput.h"

namespace kipkip {

void TickSampling::BeforeTick(std::uint64_t)
{
    for (TickInput* input : inputs_) {
        input->BeginTick();
    }
}

}  // namespace kipkip
