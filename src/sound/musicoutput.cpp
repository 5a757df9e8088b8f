#include "sound/musicoutput.h"

#include <algorithm>

#include "device/audiopath.h"
#include "device/soundmixer.h"

namespace kipkip {

bool MusicOutput::Start(const MusicChoice& choice, const std::string& soundFont,
                        const std::string& logFile, AudioPath& path, std::string& error)
{
    out_ = &silent_;
    if (choice.sink == MusicSink::Synthesiser && kSynthInPage) {
        StartPage(path);
    } else if (choice.sink == MusicSink::Synthesiser) {
        synth_ = std::make_unique<FluidMidiOut>(FluidMidiOut::ChooseSoundFont(soundFont));
        FluidMidiOut* synth = synth_.get();
        loading_ = std::make_unique<LoadingSynth>(
            *synth, [synth](std::span<std::int16_t> out) { synth->Render(out); }, path);
        out_ = loading_.get();
    }
    if (choice.logged) {
        logFile_.open(logFile, std::ios::out | std::ios::trunc);
        if (!logFile_) {
            error = "cannot write the MIDI log " + logFile;
            return false;
        }
        log_ = std::make_unique<MidiLog>(*out_, logFile_, [&path] { return path.PassClockMs(); });
        out_ = log_.get();
    }
    return true;
}

// The page's synthesiser is heard from the page, beside the path, which renders silence in its
// place. On each piece the path renders, the page's load is followed (the music held until it
// has ended, well or not, as LoadingSynth holds it) and the music's gain is handed on; a piece
// of no frames (the game held, its sound standing still) silences it, as the desktop's
// synthesiser is silent then.
void MusicOutput::StartPage(AudioPath& path)
{
    page_ = std::make_unique<PageSynth>([&path] { return path.PassClockMs(); });
    PageSynth* page = page_.get();
    path.HoldMusic(true);
    path.SetSynth([page, &path, loading = true](std::span<std::int16_t> out) mutable {
        if (loading && page->Poll() != PageSynth::State::Loading) {
            loading = false;
            path.HoldMusic(false);
        }
        page->SetLevel(
            out.empty() ? 0.0 : static_cast<double>(path.MusicGain()) / SoundMixer::kUnityGain);
        std::fill(out.begin(), out.end(), std::int16_t{0});
    });
    out_ = page;
}

MidiOut& MusicOutput::Output(bool waitForSynth)
{
    if (waitForSynth && loading_) {
        loading_->LoadNow();
    }
    return *out_;
}

std::string MusicOutput::Failure() const
{
    return synth_ && !synth_->Error().empty() ? synth_->Error() : "the output did not open";
}

}  // namespace kipkip
