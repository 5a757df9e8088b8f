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
    SaveEveryFrame(tick);
    return true;
}

void ShotTaker::SaveEveryFrame(std::uint64_t tick)
{
    if (framesDir_.empty()) {
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%010llu.bmp", static_cast<unsigned long long>(tick));
    const std::string file = (std::filesystem::path(framesDir_) / name).string();
    if (!SaveFrame(frame_(), file)) {
        Complain("cannot write the frame " + file + "; no further frames are written");
        failed_ = true;
        framesDir_.clear();
    }
}

}  // namespace kipkip
