// What reaches the screen: each tick's frame as it comes, or at the display's refreshes the game
// drawn between its last two ticks with the layers over it at the same moment.
#include "layers/presenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "device/audiopath.h"
#include "device/kivdraw.h"
#include "device/soundmixer.h"
#include "layers/layerstack.h"
#include "replay/tickinput.h"
#include "support/fakeports.h"
#include "support/tempdir.h"

namespace kipkip {
namespace {

// A loop whose screen keeps the frames it is shown.
class ScreenLoop : public FrameLoop {
public:
    void Run(LoopListener&) override {}
    bool Refreshes() const override { return refreshes; }
    bool Present(const FrameView& frame) override
    {
        shown.push_back(Surface(frame.width, frame.height, frame.format));
        for (int y = 0; y < frame.height; ++y) {
            std::copy_n(frame.pixels + static_cast<std::size_t>(y) * frame.pitch,
                        shown.back().Pitch(), shown.back().Row(y));
        }
        return true;
    }
    void SetFullScreen(bool) override {}
    std::uint32_t CreatePeriodic(std::uint32_t, std::function<void()>) override { return 0; }
    void Kill(std::uint32_t) override {}
    std::uint32_t NowMs() override { return 0; }

    bool refreshes = true;
    std::vector<Surface> shown;
};

// A layer that marks the column of the moment it is drawn at, from 0 to 10, and may hold the game.
class MomentLayer : public Layer {
public:
    bool IsOpen() const override { return open; }
    bool HoldsGame() const override { return holds; }
    bool Draw(Surface& frame) const override { return DrawBetween(frame, 1.0f); }
    bool DrawBetween(Surface& frame, float between) const override
    {
        frame.SetPixel(static_cast<int>(between * 10), 1, 0xFFFF);
        return true;
    }

    bool open = true;
    bool holds = false;
};

struct PresenterTest : testing::Test {
    test::TempDir dir;
    ScreenLoop loop;
    Presenter presenter{loop};
    test::FakeTimer timer;
    test::FakeInput keys;
    TickInput input{keys};
    SoundMixer sounds;
    AudioPath path{sounds};
    LayerStack layers{{presenter, timer, input, path, nullptr, [] { return Bindings{}; }}};
    test::FakeBitmaps bitmaps;
    test::FakeFont fonts;
    TKivDraw draw{layers, bitmaps, fonts};
    MomentLayer layer;
    int hero = 0;

    PresenterTest()
    {
        draw.Init(16, 2, false, 16);
        draw.CreateSprite("dot", dir.Write("dot.bmp", "1 1 7"), 0, 0);
        layers.ShowGame([this]() -> const Surface& { return draw.WorkSurface(); });
        presenter.Show(draw, layers);
    }

    // A game tick: the hero drawn at `x` and the frame presented.
    void Tick(int x)
    {
        draw.Clear();
        draw.Owner(&hero, true);
        draw.Draw(x, 0, "dot", 0, 0, 0);
        draw.Owner(nullptr, false);
        draw.Update();
    }

    static RefreshMoment At(float between)
    {
        RefreshMoment moment;
        moment.tick = 2;
        moment.between = between;
        return moment;
    }

    // The lit columns of a row of the last frame shown.
    std::vector<int> Lit(int row) const
    {
        std::vector<int> lit;
        for (int x = 0; x < loop.shown.back().Width(); ++x) {
            if (loop.shown.back().Pixel(x, row) != 0) {
                lit.push_back(x);
            }
        }
        return lit;
    }
};

TEST_F(PresenterTest, WithoutRefreshesEachFrameGoesStraightToTheScreen)
{
    loop.refreshes = false;
    Tick(4);
    Tick(8);
    ASSERT_EQ(loop.shown.size(), 2u);
    EXPECT_EQ(Lit(0), std::vector<int>{8});
}

TEST_F(PresenterTest, TheGameKeepsItsFramesOnlyWhileTheLoopRefreshes)
{
    loop.refreshes = false;
    Tick(4);
    Tick(8);
    EXPECT_EQ(draw.Record().Newest(), nullptr) << "a loop showing each tick draws nothing again";

    // Switched on while the game runs: the frames after the switch are kept and blended.
    loop.refreshes = true;
    Tick(2);
    Tick(6);
    Tick(10);
    presenter.Refresh(At(0.5f));
    EXPECT_EQ(Lit(0), std::vector<int>{8});
    EXPECT_EQ(presenter.Blended(), 1u);
}

TEST_F(PresenterTest, ARefreshShowsTheGameAndItsLayersAtTheSameMoment)
{
    layers.Add(layer);
    Tick(4);
    Tick(8);
    EXPECT_TRUE(loop.shown.empty()) << "the ticks' frames wait for a refresh";
    struct Case {
        float between;
        int hero;
        int layerMark;
    };
    for (const Case c :
         {Case{0.0f, 4, 0}, Case{0.5f, 6, 5}, Case{0.75f, 7, 7}, Case{1.0f, 8, 10}}) {
        presenter.Refresh(At(c.between));
        EXPECT_EQ(Lit(0), std::vector<int>{c.hero}) << c.between;
        EXPECT_EQ(Lit(1), std::vector<int>{c.layerMark}) << c.between;
    }
    EXPECT_EQ(presenter.Blended(), 3u);
    // The whole way is the very frame the last tick showed with its layers.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(presenter.Shown().Pixel(x, y), layers.Shown().Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(PresenterTest, AHeldGameStandsStillUnderLayersThatMayMove)
{
    layer.holds = true;
    Tick(4);
    Tick(8);
    layers.Add(layer);  // opens at once, holding the game
    presenter.Refresh(At(0.5f));
    EXPECT_EQ(Lit(0), std::vector<int>{8});
    EXPECT_EQ(Lit(1), std::vector<int>{5}) << "a watched game moves over the held one";
    EXPECT_EQ(presenter.Blended(), 0u);
}

}  // namespace
}  // namespace kipkip
