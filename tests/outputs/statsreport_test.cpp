// The --stats line: the rate counts the intervals between the ticks; the refreshes follow.
#include "outputs/statsreport.h"

#include <gtest/gtest.h>

namespace kipkip {
namespace {

TEST(StatsReport, GivesEveryFigureOfTheRun)
{
    // Every field gets its own value, so the expected line shows each one in its place; the scale
    // 3 is passed beside the stats.
    SdlWindow::Stats stats;
    stats.ticks = 151;
    stats.seconds = 3.0;
    stats.longestGapMs = 23.25;
    stats.skipped = 2;
    stats.firstFrameMs = 84.6;
    stats.renderer = "software";
    stats.windowWidth = 960;
    stats.windowHeight = 720;
    stats.displayHz = 144;
    stats.refreshes = {432, 3, 13.5};
    // The rate 50.000 is the 150 intervals between the 151 ticks over 3.0 seconds, not 151 / 3.
    EXPECT_EQ(StatsReport(stats, 3),
              "ticks 151, seconds 3.000, ticks per second 50.000, longest gap 23.25 ms, skipped 2, "
              "first frame 84.6 ms, renderer software, window 960x720 scale 3, display 144 Hz, "
              "refreshes 432, repeated 3, longest refresh gap 13.50 ms\n");
}

TEST(StatsReport, ARunWithoutTimeHasNoRate)
{
    SdlWindow::Stats stats;
    stats.ticks = 1;
    // One tick and zero seconds give a rate of 0.000.
    EXPECT_NE(StatsReport(stats, 1).find("ticks per second 0.000,"), std::string::npos);
}

}  // namespace
}  // namespace kipkip
