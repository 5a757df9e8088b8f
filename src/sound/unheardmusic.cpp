/*
 * After each tick, advances the audio path by 882 frames without making samples, keeping the same
 * pace as AudioCapture.
 */
#include "sound/unheardmusic.h"

#include "device/audiopath.h"
#include "sound/audiocapture.h"

namespace kipkip {

bool UnheardMusic::AfterTick(std::uint64_t)
{
    path_.Advance(AudioCapture::kFramesPerTick);
    return true;
}

}  // namespace kipkip
