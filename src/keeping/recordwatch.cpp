/*
 * Plays a recording's games in a window of its own, driven one Step at a time by its owner. Each
 * Step sets a target game tick and runs the headless loop, which calls BeforeTick and AfterTick on
 * the watch for every tick. BeforeTick advances the clock one game tick and feeds the scripted
 * keys for it. AfterTick reports the tick and keeps the loop going until the target is reached.
 */
#include "keeping/recordwatch.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "game/gamemain.h"

namespace kipkip {

RecordWatch::RecordWatch(ReplayFile recording, Ports ports, std::uint64_t catchUpTicks)
    : recording_(std::move(recording)),
      catchUpTicks_(std::max<std::uint64_t>(catchUpTicks, 1)),
      end_(recording_.seeds.empty() ? 0 : recording_.LastTick()),
      input_(recording_.script),
      feed_(input_, clock_, ScriptFeed::Count::GameTicks),
      host_(recording_, clock_),
      music_(ports.music != nullptr ? std::optional<LentMidiOut>(std::in_place, *ports.music)
                                    : std::nullopt),
      form_({screen_, ports.bitmaps, ports.fonts, input_, loop_, mixer_,
             music_ ? static_cast<MidiOut&>(*music_) : silent_, !music_,
             recording_.keys.value_or(TMainForm::kDefaultKeys), &clock_,
             recording_.pad.value_or(kDefaultPadBinding)},
            TMainForm::MainModeWith(host_))
{}

std::uint64_t RecordWatch::StartTick() const
{
    return recording_.seeds.empty() ? 0 : recording_.seeds.back().first;
}

bool RecordWatch::Step()
{
    const std::uint64_t before = clock_.GameTick();
    if (before >= end_) {
        return false;
    }
    // The earlier games are never shown: their frames are laid out, their pixels not drawn.
    form_.Draw().SetUnseen(CatchingUp());
    if (!CatchingUp()) {
        StartHearing();
    }
    // With StartTick 1000 and the bound 550, Steps from tick 0 aim at 550, then at min(999, 1100)
    // = 999. After that, each Step aims one tick on.
    target_ = CatchingUp() ? std::min(StartTick() - 1, before + catchUpTicks_) : before + 1;
    loop_.Run(*this);
    // Returns false when the loop played nothing, or when it reached the last tick.
    return clock_.GameTick() > before && clock_.GameTick() < end_;
}

void RecordWatch::StartHearing()
{
    // Runs only once: the first Step outside catch-up stops what the earlier games left sounding.
    if (std::exchange(heard_, true)) {
        return;
    }
    for (int copy = 0; copy < mixer_.CopyCount(); ++copy) {
        mixer_.Stop(copy);
    }
    if (music_) {
        music_->Hear();
    }
}

// The watch's loop ticks are its game ticks: nothing holds its game.
void RecordWatch::BeforeTick(std::uint64_t)
{
    // Each loop tick is one game tick, so the clock always advances here.
    clock_.BeforeTick(clock_.NextGameTick());
    feed_.BeforeTick(clock_.LoopTick());
}

bool RecordWatch::AfterTick(std::uint64_t)
{
    if (seen_) {
        seen_();
    }
    return clock_.GameTick() < target_;
}

}  // namespace kipkip
