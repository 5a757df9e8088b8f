// sound/lentmidiout.h
// The run's music output lent to a record's game watched beside the held live game, whose
// music is not playing then (the records open on the title or after a game over). The watched
// game neither opens nor closes it: the live game keeps it open. Nothing is sent until the
// watched game is heard, so the earlier games played unseen stay silent; once heard, closing
// cuts what it left sounding.
#pragma once

#include "platform/ports.h"

namespace kipkip {

class LentMidiOut : public MidiOut {
public:
    // The output outlives this one.
    explicit LentMidiOut(MidiOut& output) : output_(output) {}

    // From now on the messages reach the output.
    void Hear() { heard_ = true; }

    bool Open() override { return true; }
    void Close() override;
    void Short(std::uint32_t message) override;
    bool Long(std::span<const std::uint8_t> bytes) override;
    void Reset() override;
    void Prepare(std::span<const MidiPreset> presets) override;

private:
    MidiOut& output_;
    bool heard_ = false;
};

}  // namespace kipkip
