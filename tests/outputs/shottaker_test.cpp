// --shot: the frame at the end of the named loop tick, as a BMP; a shot that cannot be written
// is reported and the run goes on.
#include "outputs/shottaker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/formrig.h"
#include "support/tempdir.h"

namespace kipkip {
namespace {

constexpr std::uintmax_t kBmpSize = 54 + 320 * 240 * 3;

TEST(ShotTaker, SavesEachShotAtTheEndOfItsLoopTick)
{
    test::TempDir dir;
    const auto first = dir.Path() / "first.bmp";
    const auto third = dir.Path() / "third.bmp";
    test::FormRig rig;
    ShotTaker shots({{1, first.string()}, {3, third.string()}}, "", rig.Shown());
    EXPECT_TRUE(rig.Tick(shots));
    EXPECT_EQ(std::filesystem::file_size(first), kBmpSize);
    EXPECT_FALSE(std::filesystem::exists(third));
    EXPECT_TRUE(rig.Tick(shots));
    EXPECT_FALSE(std::filesystem::exists(third));
    EXPECT_TRUE(rig.Tick(shots));
    EXPECT_EQ(std::filesystem::file_size(third), kBmpSize);
    EXPECT_FALSE(shots.Failed());
}

TEST(ShotTaker, AShotThatCannotBeWrittenFailsWithoutStoppingTheRunOrTheOtherShots)
{
    test::TempDir dir;
    const auto good = dir.Path() / "good.bmp";
    test::FormRig rig;
    ShotTaker shots({{1, (dir.Path() / "missing" / "bad.bmp").string()}, {2, good.string()}}, "",
                    rig.Shown());
    EXPECT_TRUE(rig.Tick(shots)) << "the run goes on";
    EXPECT_TRUE(shots.Failed());
    EXPECT_TRUE(rig.Tick(shots));
    EXPECT_EQ(std::filesystem::file_size(good), kBmpSize);
}

// --frames: every loop tick's frame, named so that the names sort by tick, each the picture a
// shot of that tick would be; a folder that cannot be written stops them at the first.
TEST(ShotTaker, FramesAreEveryTicksShot)
{
    test::TempDir dir;
    test::FormRig rig;
    const auto shot = dir.Path() / "shot2.bmp";
    ShotTaker shots({{2, shot.string()}}, dir.Path().string(), rig.Shown());
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_TRUE(rig.Tick(shots));
    }
    EXPECT_FALSE(shots.Failed());
    for (const char* name : {"0000000001.bmp", "0000000002.bmp", "0000000003.bmp"}) {
        EXPECT_EQ(std::filesystem::file_size(dir.Path() / name), kBmpSize) << name;
    }
    EXPECT_EQ(test::Contents(dir.Path() / "0000000002.bmp"), test::Contents(shot));

    ShotTaker lost({}, (dir.Path() / "missing").string(), rig.Shown());
    EXPECT_TRUE(rig.Tick(lost)) << "the run goes on";
    EXPECT_TRUE(lost.Failed());
}

}  // namespace
}  // namespace kipkip
