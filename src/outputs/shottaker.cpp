#include "outputs/shottaker.h"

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
    return true;
}

}  // namespace kipkip
