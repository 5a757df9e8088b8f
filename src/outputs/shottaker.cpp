/*
 * Saves the frames that the shots and the frames folder ask for. Shots always take the loop's
 * frame after their tick. The frames folder takes that same frame until FramesAtRefreshes is
 * called, and each refresh's picture after that.
 */
#include "outputs/shottaker.h"

#include <cstdio>
#include <filesystem>

#include "outputs/framefile.h"
#include "run/complain.h"

namespace kipkip {

bool ShotTaker::AfterTick(std::uint64_t tick)
{
    for (const Shot& shot : shots_) {
        if (shot.tick == tick && !SaveFrame(frame_(), shot.file)) {
            Complain("cannot write the shot " + shot.file);
            failed_ = true;
        }
    }
    if (!refreshed_) {
        SaveEveryFrame(tick, frame_());
    }
    return true;
}

void ShotTaker::Refresh(const RefreshMoment& moment)
{
    if (refreshed_) {
        SaveEveryFrame(moment.refresh, refreshed_());
    }
}

void ShotTaker::SaveEveryFrame(std::uint64_t number, const Surface& frame)
{
    if (framesDir_.empty()) {
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%010llu.bmp", static_cast<unsigned long long>(number));
    const std::string file = (std::filesystem::path(framesDir_) / name).string();
    if (!SaveFrame(frame, file)) {
        Complain("cannot write the frame " + file + "; no further frames are written");
        failed_ = true;
        // Clearing the folder turns every later SaveEveryFrame into an early return.
        framesDir_.clear();
    }
}

}  // namespace kipkip
