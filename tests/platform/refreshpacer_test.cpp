#include "platform/refreshpacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kipkip {
namespace {

// A display of `hz` beside ticks 20 ms apart, on a clock of 1000 x hz counts a second, so that
// both periods are whole numbers of counts. The first tick is due `phase` counts after the first
// refresh; each refresh is shown once the ticks due by then have run.
struct Display {
    std::uint64_t hz;
    std::uint64_t phase;
    bool blending = true;

    std::uint64_t TickPeriod() const { return 20 * hz; }

    std::vector<RefreshMoment> Run(int seconds, RefreshPacer* out = nullptr) const
    {
        RefreshPacer pacer(1000 * hz);
        pacer.SetTickPeriod(TickPeriod());
        pacer.SetRefreshPeriod(1000);
        pacer.SetBlending(blending);
        std::vector<RefreshMoment> shown;
        std::uint64_t tick = 0;
        for (std::uint64_t at = 0; at < 1000 * hz * seconds; at += 1000) {
            for (; phase + tick * TickPeriod() <= at; ++tick) {
                pacer.TickRan(tick + 1, phase + tick * TickPeriod());
            }
            shown.push_back(pacer.Refresh(at));
        }
        if (out != nullptr) {
            *out = pacer;
        }
        return shown;
    }
};

TEST(RefreshPacer, EachRefreshShowsTheGameATickBehindItsOwnTime)
{
    for (std::uint64_t hz : {60u, 75u, 120u, 144u, 165u}) {
        for (const std::uint64_t phase : {std::uint64_t{0}, std::uint64_t{7}, 10 * hz}) {
            const Display display{hz, phase};
            const std::vector<RefreshMoment> shown = display.Run(1);
            for (const RefreshMoment& moment : shown) {
                const std::uint64_t at = moment.refresh * 1000;
                if (at < phase) {
                    EXPECT_EQ(moment.tick, 0u);
                    continue;
                }
                const std::uint64_t since = at - phase;
                EXPECT_EQ(moment.tick, since / display.TickPeriod() + 1) << hz << " Hz " << at;
                EXPECT_FLOAT_EQ(moment.between,
                                float(since % display.TickPeriod()) / float(display.TickPeriod()))
                    << hz << " Hz, phase " << phase << ", refresh " << moment.refresh;
                EXPECT_DOUBLE_EQ(moment.seconds, double(since) / double(1000 * hz));
            }
        }
    }
}

TEST(RefreshPacer, NoRefreshRepeatsTheOneBeforeOnAnyDisplayFasterThanTheTicks)
{
    for (std::uint64_t hz : {50u, 60u, 75u, 120u, 144u, 165u}) {
        RefreshPacer pacer(1);
        const std::vector<RefreshMoment> shown = Display{hz, 0}.Run(3, &pacer);
        EXPECT_EQ(pacer.RefreshStats().refreshes, 3 * hz);
        EXPECT_EQ(pacer.RefreshStats().repeats, 0u) << hz << " Hz";
        EXPECT_DOUBLE_EQ(pacer.RefreshStats().longestGapMs, 1000.0 / double(hz));
    }
}

TEST(RefreshPacer, ADisplayNoFasterThanTheTicksOrBlendingOffShowsTheNewestTickAsItIs)
{
    // 50 Hz: one tick a refresh, each shown once.
    const std::vector<RefreshMoment> fifty = Display{50, 0}.Run(1);
    for (std::uint64_t k = 0; k < fifty.size(); ++k) {
        EXPECT_EQ(fifty[k].tick, k + 1);
        EXPECT_EQ(fifty[k].between, 1.0f);
    }
    // 60 Hz without blending: what the window did before, ten refreshes a second repeated.
    RefreshPacer pacer(1);
    for (const RefreshMoment& moment : Display{60, 0, false}.Run(2, &pacer)) {
        EXPECT_EQ(moment.between, 1.0f);
    }
    EXPECT_EQ(pacer.RefreshStats().repeats, 20u);
}

TEST(RefreshPacer, ALateTickIsShownWholeUntilTheNextRuns)
{
    RefreshPacer pacer(1000);
    pacer.SetTickPeriod(20);
    pacer.SetRefreshPeriod(0);  // paced by the display itself
    pacer.TickRan(1, 0);
    EXPECT_FLOAT_EQ(pacer.Refresh(5).between, 0.25f);
    // Tick 2 was due at 20 and has not run yet.
    EXPECT_EQ(pacer.Refresh(27).between, 1.0f);
    EXPECT_EQ(pacer.Refresh(27).tick, 1u);
    EXPECT_EQ(pacer.RefreshStats().repeats, 1u);
}

TEST(RefreshPacer, RefreshesKeepTheirScheduleAndAPauseIsNoGap)
{
    RefreshPacer pacer(1000);
    pacer.SetTickPeriod(20);
    pacer.SetRefreshPeriod(10);
    EXPECT_EQ(pacer.NextRefreshAt(3), 3u);
    pacer.Refresh(3);
    EXPECT_EQ(pacer.NextRefreshAt(5), 13u);
    pacer.Refresh(15);  // late: the one after is still due on the schedule
    EXPECT_EQ(pacer.NextRefreshAt(15), 23u);
    pacer.Refresh(40);  // a whole period late: the schedule starts again from it
    EXPECT_EQ(pacer.NextRefreshAt(40), 50u);
    EXPECT_DOUBLE_EQ(pacer.RefreshStats().longestGapMs, 25.0);
    pacer.Resume();
    pacer.Refresh(500);
    EXPECT_DOUBLE_EQ(pacer.RefreshStats().longestGapMs, 25.0);
    // A repaint shows the same moment again without being a repeat; the next refresh is one.
    const std::uint64_t repeats = pacer.RefreshStats().repeats;
    pacer.Resume();
    pacer.Refresh(500);
    EXPECT_EQ(pacer.RefreshStats().repeats, repeats);
    pacer.Refresh(510);
    EXPECT_EQ(pacer.RefreshStats().repeats, repeats + 1);
}

}  // namespace
}  // namespace kipkip
