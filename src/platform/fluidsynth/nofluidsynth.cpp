// The game's own synthesiser in a build without FluidSynth in the game (kSynthInPage is true):
// the browser's, whose music the page plays (pagesynth.h). It never opens, says so, and sounds
// nothing; the music's output never makes one there, so this is only what the linker needs.

// The class's fields hold FluidSynth's objects, which this build never has.
#pragma clang diagnostic ignored "-Wunused-private-field"

#include "platform/fluidsynth/fluidmidiout.h"

#include <algorithm>

namespace kipkip {

FluidMidiOut::~FluidMidiOut() = default;

std::string FluidMidiOut::ChooseSoundFont(std::string_view option)
{
    return std::string(option);
}

bool FluidMidiOut::Open()
{
    error_ = "this build plays no music: it has no FluidSynth";
    return false;
}

void FluidMidiOut::Close() {}

bool FluidMidiOut::IsOpen() const
{
    return false;
}

void FluidMidiOut::Short(std::uint32_t) {}

bool FluidMidiOut::Long(std::span<const std::uint8_t>)
{
    return false;
}

void FluidMidiOut::Reset() {}

void FluidMidiOut::Render(std::span<std::int16_t> interleavedStereo)
{
    std::fill(interleavedStereo.begin(), interleavedStereo.end(), std::int16_t{0});
}

int FluidMidiOut::ActiveVoices() const
{
    return 0;
}

void FluidMidiOut::Prepare(std::span<const MidiPreset>) {}

}  // namespace kipkip
