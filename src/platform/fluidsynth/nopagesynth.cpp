// The page's synthesiser in a build without a page (kSynthInPage is false): the desktop's,
// whose music FluidMidiOut plays. The music's output never makes one there, so this is only
// what the linker needs; it sends nothing and never loads.
#include "platform/fluidsynth/pagesynth.h"

namespace kipkip {

void PageSynth::Short(std::uint32_t) {}

bool PageSynth::Long(std::span<const std::uint8_t>)
{
    return false;
}

void PageSynth::Reset() {}

PageSynth::State PageSynth::Poll() const
{
    return State::Failed;
}

void PageSynth::SetLevel(double level)
{
    level_ = level;
}

}  // namespace kipkip
