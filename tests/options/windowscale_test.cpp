// Which window scales suit a desktop: the largest whose window, frame and all, lies on it, the
// automatic one, and the one a window opens at.
#include "options/windowscale.h"

#include <gtest/gtest.h>

namespace kipkip {
namespace {

TEST(WindowScale, TheLargestFittingLeavesRoomForTheWindowsFrame)
{
    const struct {
        int width;
        int height;
        int largest;
        int automatic;
    } cases[] = {
        {1280, 1024, 3, 3},  // 4x is 1280 wide: no room left for the side borders
        {1296, 1024, 4, 3},  // just room for them, and for the title bar
        {1295, 1024, 3, 3}, {1296, 1023, 3, 3},
        {1920, 1080, 4, 3}, {1920, 1000, 3, 3},  // a tall panel
        {1024, 768, 2, 2},                       // 3x leaves no room for a title bar
        {2560, 1440, 5, 4},                      // auto stops at 4
        {3840, 2160, 8, 4}, {7680, 4320, 8, 4},  // never more than 8
        {640, 480, 1, 1},                        // 2x fills it, frame aside
        {320, 240, 1, 1},   {0, 0, 1, 1},        // a display SDL knows nothing of
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowScale::LargestFitting(c.width, c.height), c.largest)
            << c.width << "x" << c.height;
        EXPECT_EQ(WindowScale::Automatic(c.width, c.height), c.automatic)
            << c.width << "x" << c.height;
    }
}

TEST(WindowScale, ASavedScaleOpensAtTheLargestThatFitsAndTheCommandLinesAsGiven)
{
    const struct {
        int asked;
        bool onCommandLine;
        int width;
        int height;
        int opening;
    } cases[] = {
        {0, false, 1280, 1024, 3},  // auto
        {0, false, 1024, 768, 2},  {8, false, 1280, 1024, 3}, {2, false, 1280, 1024, 2},
        {5, false, 2560, 1440, 5}, {3, false, 640, 480, 1},   {8, true, 1280, 1024, 8},
        {3, true, 640, 480, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowScale::Opening(c.asked, c.onCommandLine, c.width, c.height), c.opening)
            << c.asked << (c.onCommandLine ? " on the command line" : " saved") << " on " << c.width
            << "x" << c.height;
    }
}

}  // namespace
}  // namespace kipkip
