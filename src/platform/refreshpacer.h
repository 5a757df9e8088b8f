// platform/refreshpacer.h
// Which moment of the game each refresh of the display shows, and how the refreshes went. The
// game ticks on its own schedule and the display refreshes at its own rate; each refresh shows
// the game between its last two ticks by the part of a tick that has passed since the newest
// one was due, so a thing moving steadily moves steadily on any display, a tick behind the game.
// A display no faster than the ticks, or a run with blending off, shows the newest tick as it
// is. Times are counts of one steady clock: the window's performance counter, or a headless
// run's own.
#pragma once

#include <cstdint>

namespace kipkip {

struct RefreshMoment {
    std::uint64_t refresh = 0;  // counted from 0
    double seconds = 0;         // the refresh's time since the first tick was due
    std::uint64_t tick = 0;     // the newest tick run; 0 before the first
    float between = 1;          // from the tick before it (0) to it (1)

    // Whether two refreshes show the same.
    bool SameAs(const RefreshMoment& other) const
    {
        return tick == other.tick && between == other.between;
    }
};

class RefreshPacer {
public:
    struct Stats {
        std::uint64_t refreshes = 0;
        std::uint64_t repeats = 0;  // refreshes that showed what the one before showed
        double longestGapMs = 0;    // between two refreshes
    };

    // Counts a second.
    explicit RefreshPacer(std::uint64_t frequency) : frequency_(frequency) {}

    // The time between two ticks as they come now (longer below full speed).
    void SetTickPeriod(std::uint64_t counts) { tickPeriod_ = counts; }
    // The time between two refreshes; 0 when only the display knows (vsync paces it), which
    // counts as faster than the ticks.
    void SetRefreshPeriod(std::uint64_t counts);
    void SetBlending(bool blending) { blending_ = blending; }
    bool Blends() const;

    // Tick `tick` ran; it was due at `dueAt`.
    void TickRan(std::uint64_t tick, std::uint64_t dueAt);
    // What the refresh at `now` shows; it is counted in the stats. A refresh that comes after a
    // pause of the refreshes (the window was hidden, the game paused) counts no gap.
    RefreshMoment Refresh(std::uint64_t now);
    // Where no refresh has come for a while on purpose, or the next one repaints the window: the
    // next refresh counts neither as a gap nor as a repeat.
    void Resume() { resumed_ = true; }
    // When the next refresh is due, for a display the clock paces: one refresh period after the
    // last one was due, or now when that has passed by a whole period.
    std::uint64_t NextRefreshAt(std::uint64_t now) const;

    const Stats& RefreshStats() const { return stats_; }

private:
    std::uint64_t frequency_;
    std::uint64_t tickPeriod_ = 1;
    std::uint64_t refreshPeriod_ = 0;
    bool blending_ = true;

    std::uint64_t tick_ = 0;
    std::uint64_t tickDue_ = 0;
    std::uint64_t firstTickDue_ = 0;
    std::uint64_t lastRefresh_ = 0;
    std::uint64_t lastRefreshDue_ = 0;
    bool resumed_ = true;
    RefreshMoment last_;
    Stats stats_;
};

}  // namespace kipkip
