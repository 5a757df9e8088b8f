/*
 * Passes each loop call to every listener, in the order they were added.
 */
#include "run/loopfanout.h"

namespace kipkip {

void LoopFanOut::Paint()
{
    for (LoopListener* listener : listeners_) {
        listener->Paint();
    }
}

void LoopFanOut::BeforeTick(std::uint64_t tick)
{
    for (LoopListener* listener : listeners_) {
        listener->BeforeTick(tick);
    }
}

bool LoopFanOut::AfterTick(std::uint64_t tick)
{
    bool goOn = true;
    for (LoopListener* listener : listeners_) {
        // AfterTick is called before the && so every listener sees the tick even after one has
        // asked to stop; the result is false if any returned false.
        goOn = listener->AfterTick(tick) && goOn;
    }
    return goOn;
}

void LoopFanOut::Refresh(const RefreshMoment& moment)
{
    for (LoopListener* listener : listeners_) {
        listener->Refresh(moment);
    }
}

void LoopFanOut::SaveScreenshot()
{
    for (LoopListener* listener : listeners_) {
        listener->SaveScreenshot();
    }
}

}  // namespace kipkip
