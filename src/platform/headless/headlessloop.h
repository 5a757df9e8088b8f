// platform/headless/headlessloop.h
// The frame loop without a window: the periodic timer's ticks run back to back as fast as the
// machine allows, the clock is the ticks' own time, and frames are kept rather than shown. Given a
// display rate, it refreshes as a display of that rate would between the ticks: refresh k comes
// k/rate seconds after the first tick, once every tick due by then has run.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/frameloop.h"

namespace kipkip {

class HeadlessLoop : public FrameLoop {
public:
    // Runs until the listener says stop or a fatal error asks the program to end (the tick in
    // which it was reported still finishes); at once when no timer runs.
    void Run(LoopListener& listener) override;

    bool Present(const FrameView& frame) override;
    void SetFullScreen(bool) override {}
    std::uint32_t CreatePeriodic(std::uint32_t intervalMs, std::function<void()> onExpiry) override;
    void Kill(std::uint32_t id) override;
    std::uint32_t NowMs() override { return now_; }

    std::uint64_t Presents() const { return presents_; }

    // Refreshes per second of the display to act as; 0 (the start) for none. Before Run.
    void SetDisplayRate(int hz) { displayHz_ = hz; }
    // Whether the refreshes draw between two ticks; before Run.
    void SetBlending(bool blending) { blending_ = blending; }
    bool Refreshes() const override { return displayHz_ > 0; }
    // After Run: how the refreshes went.
    const RefreshPacer::Stats& RefreshStats() const { return refreshStats_; }

private:
    std::uint32_t timerId_ = 0;
    std::uint32_t nextTimerId_ = 1;
    std::uint32_t intervalMs_ = 0;
    std::function<void()> onExpiry_;
    std::uint32_t now_ = 0;
    std::uint64_t presents_ = 0;
    int displayHz_ = 0;
    bool blending_ = true;
    RefreshPacer::Stats refreshStats_;
};

}  // namespace kipkip
