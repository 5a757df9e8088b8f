/*
 * Forwards to the lent output only after Hear; before that every message is dropped and Long still
 * reports success.
 */
#include "sound/lentmidiout.h"

namespace kipkip {

void LentMidiOut::Close()
{
    // Closing only resets, so the live game's output stays open while what the watched game left
    // sounding is cut.
    Reset();
}

void LentMidiOut::Short(std::uint32_t message)
{
    if (heard_) {
        output_.Short(message);
    }
}

bool LentMidiOut::Long(std::span<const std::uint8_t> bytes)
{
    return !heard_ || output_.Long(bytes);
}

void LentMidiOut::Reset()
{
    if (heard_) {
        output_.Reset();
    }
}

void LentMidiOut::Prepare(std::span<const MidiPreset> presets)
{
    if (heard_) {
        output_.Prepare(presets);
    }
}

}  // namespace kipkip
