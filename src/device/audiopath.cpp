/*
 * Both Fill and Advance take the lock, ask HeardNow which game is heard, and drive Run. Run steps
 * across the 441-frame pass boundaries. Fill renders and scales the synthesiser, adds the heard
 * game's effects, and mixes the overlay on top. Advance only moves the passes and the pass clock.
 */
#include "device/audiopath.h"

#include <algorithm>
#include <utility>

#include "device/soundmixer.h"

namespace kipkip {

AudioPath::AudioPath(SoundMixer& effects)
    : effects_(effects), musicGain_(SoundMixer::kUnityGain), effectsGain_(SoundMixer::kUnityGain)
{}

std::int32_t AudioPath::GainOf(int volume)
{
    // The product is taken in 64 bits. For example, volume 10 gives 100 × kUnityGain / 10000, one
    // hundredth of unity; volume 0 gives 0.
    const std::int64_t level = std::clamp(volume, 0, 100);
    return static_cast<std::int32_t>(level * level * SoundMixer::kUnityGain / (100 * 100));
}

void AudioPath::ScaleMusic(std::span<std::int16_t> piece) const
{
    const std::int32_t gain = MusicGain();
    // At unity gain the samples are left untouched and the loop is skipped.
    if (gain == SoundMixer::kUnityGain) {
        return;
    }
    for (std::int16_t& sample : piece) {
        sample = static_cast<std::int16_t>((std::int32_t{sample} * gain) >> 16);
    }
}

void AudioPath::SetSequencer(Pass pass)
{
    std::lock_guard lock(mutex_);
    pass_ = std::move(pass);
}

void AudioPath::SetSynth(Synth synth)
{
    std::lock_guard lock(mutex_);
    synth_ = std::move(synth);
}

template <typename Render>
void AudioPath::Run(std::size_t frames, const Pass& pass, Render render)
{
    std::size_t done = 0;
    // Worked example: a fresh path filling 1000 frames runs a pass and renders 441, runs a pass
    // and renders 441, then runs a pass and renders 118. That leaves framesToPass_ at 323, so the
    // next call renders 323 before its first pass.
    while (done < frames) {
        if (framesToPass_ == 0) {
            if (pass && !musicHeld_) {
                pass();
            }
            // Counted after the pass: what it sent carries its own time, not the next one's.
            ++passes_;
            framesToPass_ = kPassFrames;
        }
        const std::size_t count = std::min(framesToPass_, frames - done);
        render(done, count);
        done += count;
        framesToPass_ -= count;
    }
}

void AudioPath::SetOverlay(SoundMixer& overlay)
{
    std::lock_guard lock(mutex_);
    overlay_ = &overlay;
}

void AudioPath::StandIn(SoundMixer* effects, Pass pass)
{
    std::lock_guard lock(mutex_);
    standInEffects_ = effects;
    standInPass_ = std::move(pass);
}

std::optional<AudioPath::Heard> AudioPath::HeardNow()
{
    // The returned references point at members, so they are valid only while the caller holds the
    // lock.
    if (!gameHeld_) {
        return Heard{effects_, pass_};
    }
    if (standInEffects_ != nullptr) {
        return Heard{*standInEffects_, standInPass_};
    }
    return std::nullopt;
}

void AudioPath::Fill(std::span<std::int16_t> out)
{
    std::lock_guard lock(mutex_);
    if (const std::optional<Heard> heard = HeardNow()) {
        RenderHeard(*heard, out);
    } else {
        if (synth_) {
            synth_({});
        }
        // Zeroing first means the overlay below mixes onto silence.
        std::fill(out.begin(), out.end(), std::int16_t{0});
    }
    if (overlay_ != nullptr) {
        overlay_->MixAdd(out, effectsGain_);
    }
    // An odd last sample is no whole frame.
    if (out.size() % kChannels != 0) {
        out.back() = 0;
    }
}

void AudioPath::RenderHeard(const Heard& heard, std::span<std::int16_t> out)
{
    Run(out.size() / kChannels, heard.pass,
        [this, &heard, out](std::size_t first, std::size_t count) {
            // first and count are in frames and become sample offsets here.
            std::span<std::int16_t> piece = out.subspan(first * kChannels, count * kChannels);
            if (synth_) {
                synth_(piece);
                ScaleMusic(piece);
            } else {
                std::fill(piece.begin(), piece.end(), std::int16_t{0});
            }
            heard.effects.MixAdd(piece, effectsGain_);
        });
}

void AudioPath::Advance(std::size_t frames)
{
    std::lock_guard lock(mutex_);
    if (const std::optional<Heard> heard = HeardNow()) {
        // The render step is empty, so only the passes and the pass clock move; the effects are
        // not pulled.
        Run(frames, heard->pass, [](std::size_t, std::size_t) {});
    }
}

}  // namespace kipkip
