#include "device/frameblender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/kivdraw.h"
#include "support/fakedrawing.h"
#include "support/tempdir.h"

namespace kipkip {
namespace {

// A 5-6-5 device one row of 80 pixels high, drawing one-pixel sprites: each object's pixel
// value tells where it was drawn.
struct BlendFixture : testing::Test {
    test::TempDir dir;
    test::FakeDrawing screen;
    TKivDraw& draw = screen.draw;
    FrameBlender blender;
    Surface frame;
    // Stand-ins for scene objects: only their addresses are used.
    int hero = 0, floor = 0, number = 0, coin = 0, enemy = 0;

    BlendFixture()
    {
        draw.Init(80, 1, false, 16);
        draw.CreateSprite("dot", dir.Write("dot.bmp", "1 1 7"), 0, 0);
        draw.CreateSprite("pair", dir.Write("pair.bmp", "2 1 5 9"), 1, 1);
    }

    // One tick's frame: each object draws its calls, then the frame is shown.
    struct Call {
        const void* owner;
        bool follows;
        int x;
        const char* sprite = "dot";
        int cell = 0;
    };
    void Tick(const std::vector<Call>& calls)
    {
        draw.Clear();
        for (const Call& call : calls) {
            draw.Owner(call.owner, call.follows);
            draw.Draw(call.x, 0, call.sprite, call.cell, 0, 0);
        }
        draw.Owner(nullptr, false);
        ASSERT_TRUE(draw.Update());
    }

    // The x of every lit pixel of `surface`, with its value.
    static std::vector<std::pair<int, std::uint32_t>> Lit(const Surface& surface)
    {
        std::vector<std::pair<int, std::uint32_t>> lit;
        for (int x = 0; x < surface.Width(); ++x) {
            if (surface.Pixel(x, 0) != 0) {
                lit.emplace_back(x, surface.Pixel(x, 0));
            }
        }
        return lit;
    }
    using Lits = std::vector<std::pair<int, std::uint32_t>>;
};

TEST_F(BlendFixture, ThingsInBothFramesAreDrawnBetweenTheirPlacesTheRestAsTheyAreNow)
{
    Tick({{&hero, true, 10}, {&floor, true, 40}, {&number, false, 60}, {&enemy, true, 70}});
    // The hero walks 8 to the right with his next picture, the floor wraps round the edge, the
    // number gains a digit (its first digit is now 4 to the left), the enemy is gone and a coin
    // appears.
    Tick({{&hero, true, 18, "pair", 1},
          {&floor, true, 2},
          {&number, false, 56},
          {&number, false, 60},
          {&coin, true, 30}});
    struct Case {
        float between;
        Lits lit;
    };
    const Case cases[] = {
        {0.0f, {{2, 7}, {10, 9}, {30, 7}, {56, 7}, {60, 7}}},
        {0.25f, {{2, 7}, {12, 9}, {30, 7}, {56, 7}, {60, 7}}},
        {0.5f, {{2, 7}, {14, 9}, {30, 7}, {56, 7}, {60, 7}}},
        {1.0f, {{2, 7}, {18, 9}, {30, 7}, {56, 7}, {60, 7}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(blender.Draw(draw, c.between, frame)) << c.between;
        EXPECT_EQ(Lit(frame), c.lit) << c.between;
    }
}

TEST_F(BlendFixture, TheWholeWayIsTheFrameTheGameDrewFadeAndAll)
{
    Tick({{&hero, true, 10}, {&coin, true, 20}});
    draw.Owner(&hero, true);
    draw.Draw(12, 0, "pair", 0, 0, 0);
    draw.Owner(nullptr, false);
    draw.WhiteFade(64);
    ASSERT_TRUE(draw.Update());
    ASSERT_TRUE(blender.Draw(draw, 1.0f, frame));
    EXPECT_EQ(Lit(frame), Lit(draw.WorkSurface()));
    // Halfway, the fade is the newest frame's still: every pixel is lit by it.
    ASSERT_TRUE(blender.Draw(draw, 0.5f, frame));
    EXPECT_EQ(Lit(frame).size(), 80u);
    EXPECT_EQ(frame.Pixel(11, 0), draw.WorkSurface().Pixel(12, 0));
}

TEST_F(BlendFixture, AFirstFrameIsDrawnAsItIs)
{
    EXPECT_FALSE(blender.Draw(draw, 0.5f, frame)) << "no frame shown yet";
    Tick({{&hero, true, 10}});
    ASSERT_TRUE(blender.Draw(draw, 0.5f, frame));
    EXPECT_EQ(Lit(frame), (Lits{{10, 7}}));
}

TEST_F(BlendFixture, AFrameThatCannotBeDrawnAgainIsRefused)
{
    Tick({{&hero, true, 10}});
    Tick({{&hero, true, 12}});
    ASSERT_TRUE(blender.Draw(draw, 0.5f, frame));

    // A sprite dropped since: the recorded calls may name what is gone.
    ASSERT_TRUE(draw.DeleteSprite("pair"));
    EXPECT_FALSE(blender.Draw(draw, 0.5f, frame));

    Tick({{&hero, true, 14}});
    draw.MoveTo(0, 0);
    draw.LineTo(4, 0);
    ASSERT_TRUE(draw.Update());
    EXPECT_FALSE(blender.Draw(draw, 0.5f, frame)) << "a line";
}

TEST_F(BlendFixture, AFrameOfMoreCallsThanTheRecordKeepsIsNotDrawnAgain)
{
    for (std::size_t i = 0; i <= DrawRecord::kMostCalls; ++i) {
        draw.Draw(1, 0, "dot", 0, 0, 0);
    }
    ASSERT_TRUE(draw.Update());
    EXPECT_FALSE(blender.Draw(draw, 0.5f, frame));
    Tick({{&hero, true, 10}});
    EXPECT_TRUE(blender.Draw(draw, 0.5f, frame)) << "the next frame is kept again";
}

TEST_F(BlendFixture, FramesDrawnUnseenAreNotBlendedAcross)
{
    Tick({{&hero, true, 10}});
    draw.SetUnseen(true);
    Tick({{&hero, true, 11}});
    draw.SetUnseen(false);
    Tick({{&hero, true, 20}});
    ASSERT_TRUE(blender.Draw(draw, 0.5f, frame));
    EXPECT_EQ(Lit(frame), (Lits{{20, 7}}));
}

}  // namespace
}  // namespace kipkip
