/*
 * Keeps a copy of each presented frame, and presenting always reports success.
 */
#include "run/framekeeper.h"

#include "run/framecopy.h"

namespace kipkip {

bool FrameKeeper::Present(const FrameView& frame)
{
    CopyFrame(frame, frame_);
    return true;
}

}  // namespace kipkip
