/*
 * Records a headless run's sound by appending one tick of interleaved samples from the audio path
 * after each tick, and writes it all as one WAVE file.
 */
#include "sound/audiocapture.h"

#include <span>

#include "device/audiopath.h"
#include "device/soundmixer.h"
#include "platform/files.h"
#include "platform/wavewriter.h"

namespace kipkip {

void AudioCapture::RenderTick()
{
    // Counted in samples, not frames: with stereo output, 882 frames are 1764 values.
    constexpr std::size_t kSamples = kFramesPerTick * SoundMixer::kChannels;
    std::size_t start = samples_.size();
    // The vector grows first and the path fills only the new tail in place, so earlier ticks stay
    // untouched.
    samples_.resize(start + kSamples);
    path_.Fill(std::span<std::int16_t>(samples_).subspan(start, kSamples));
}

bool AudioCapture::Save(std::string_view path) const
{
    std::vector<std::uint8_t> file =
        EncodeWave16(samples_, SoundMixer::kRate, SoundMixer::kChannels);
    // An empty encoding counts as a failure before any file is touched.
    return !file.empty() && ReplaceFile(path, file, Sync::kLater) == std::nullopt;
}

}  // namespace kipkip
