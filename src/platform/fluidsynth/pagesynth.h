// platform/fluidsynth/pagesynth.h
// The music's synthesiser in the browser: FluidSynth running in the page (an AudioWorklet that
// web/kipkip-music.js sets up), not in the game. The sequencer stays in the game; its messages
// go to the page as MIDI bytes, each with the time of the pass that sent it (`clock`: the audio
// path's pass clock), and the page plays them on its own audio clock at those times, so the
// passes keep the 10 ms spacing they have on the desktop, where FluidSynth renders each pass's
// frames right after the pass.
//
// The page loads the SoundFont beside the game (after the title's first frame) and tells how
// that stands through Poll; until then the music is held, as the desktop's while its SoundFont
// loads. The page tells the player itself when it cannot play music, so Open never fails here.
// The browser's build has no other synthesiser; the desktop's never makes this one.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/ports.h"

namespace kipkip {

// Whether this build's synthesiser is the page's (the browser's) rather than FluidMidiOut.
#ifdef __EMSCRIPTEN__
inline constexpr bool kSynthInPage = true;
#else
inline constexpr bool kSynthInPage = false;
#endif

class PageSynth : public MidiOut {
public:
    enum class State { Loading, Ready, Failed };
    // Milliseconds of the pass a message sent now belongs to.
    using Clock = std::function<std::uint64_t()>;

    explicit PageSynth(Clock clock) : clock_(std::move(clock)) {}

    bool Open() override { return true; }
    // Cuts what sounds, as closing the desktop's synthesiser does.
    void Close() override { Reset(); }
    // Channel messages go to the page; system messages, and data bytes without a status, are
    // nothing a synthesiser plays and go nowhere (as on the desktop).
    void Short(std::uint32_t message) override;
    // False when the bytes are not framed by F0 ... F7.
    bool Long(std::span<const std::uint8_t> bytes) override;
    // Sent as MIDI's system reset (FF), which the page answers as the desktop's Reset does:
    // every channel to its power-on state and every voice cut.
    void Reset() override;

    // How the page's synthesiser stands: its SoundFont still loading, loaded, or no music.
    State Poll() const;
    // The music's level: 0 silent, 1 as FluidSynth renders it (with the desktop's gain).
    void SetLevel(double level);

private:
    void Send(std::span<const std::uint8_t> bytes);

    Clock clock_;
    double level_ = -1;  // none sent yet
};

}  // namespace kipkip
