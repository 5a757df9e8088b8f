// outputs/shottaker.h
// `--shot TICK:FILE`: the frame at the end of loop tick TICK, saved as a BMP; `--frames DIR`: the
// frame at the end of every loop tick, as DIR/TICK.bmp with TICK of ten digits, so that the
// names sort in the order of the ticks, or where the loop shows frames at a display's refreshes,
// the picture of every refresh, numbered from 0 the same way. A shot that cannot be written is
// reported and the run goes on (the other shots and the trace are still worth having); the frames
// stop at the first that cannot be written. The run then ends with the status of an unwritable
// output.
#pragma once

#include <string>
#include <vector>

#include "options/commandline.h"
#include "outputs/framefile.h"
#include "run/ticklistener.h"

namespace kipkip {

class ShotTaker : public TickListener {
public:
    // `framesDir` empty: no frame but the shots.
    ShotTaker(std::vector<Shot> shots, std::string framesDir, ShownFrame frame)
        : shots_(std::move(shots)), framesDir_(std::move(framesDir)), frame_(std::move(frame))
    {}

    // The frames are the refreshes' pictures, from now on.
    void FramesAtRefreshes(ShownFrame refreshed) { refreshed_ = std::move(refreshed); }

    bool AfterTick(std::uint64_t tick) override;
    void Refresh(const RefreshMoment& moment) override;
    // Whether a shot could not be written.
    bool Failed() const { return failed_; }

private:
    void SaveEveryFrame(std::uint64_t number, const Surface& frame);

    std::vector<Shot> shots_;
    std::string framesDir_;
    ShownFrame frame_;
    ShownFrame refreshed_;
    bool failed_ = false;
};

}  // namespace kipkip
