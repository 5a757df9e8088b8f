// The pace marker over a real game run headless, on the layer stack: during play the frame
// passed on carries the record's marker at the row of the record's height at that tick of the
// game; otherwise, and always for the game's own frame, the frames pass as they are.
#include "layers/pacelayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/audiopath.h"
#include "device/soundmixer.h"
#include "game/toykipkip.h"
#include "layers/layerstack.h"
#include "menu/pixelcolour.h"
#include "platform/fatalcapture.h"
#include "platform/pixelformats.h"
#include "platform/silentmidiout.h"
#include "replay/tickinput.h"
#include "run/mainform.h"
#include "support/fakeports.h"
#include "support/sizedbitmaps.h"
#include "support/tempdir.h"

namespace kipkip {
namespace {

using Where = PaceMarkerView::Where;

// Copies every byte of the frame, as pitch times height bytes from the start of row 0, so any
// padding past the width is included; two results are equal only when the whole frames are.
std::vector<std::uint8_t> Bytes(const Surface& frame)
{
    return {frame.Row(0), frame.Row(0) + static_cast<std::size_t>(frame.Pitch()) * frame.Height()};
}

// Adds the heights in the order given. The fixture's list is read as one height per game tick:
// ticks 0 and 1 are at 0 m, tick 4 is at 2 m, and tick 8 is at -2 m.
Pace Climb(std::initializer_list<std::int32_t> heights)
{
    Pace pace;
    for (std::int32_t height : heights) {
        pace.Add(height);
    }
    return pace;
}

// Members are built in declaration order, and each later one takes references to earlier ones. The
// temporary directory and current path come first, then the fakes, the layer stack over the fake
// video, the marker, and last the form that draws for the stack.
struct PaceLayerTest : testing::Test {
    test::TempDir dir;
    test::ScopedCurrentPath inside{dir.Path()};
    FatalCapture fatal;
    test::FakeVideo next;
    test::FakeTimer timer;
    test::FakeInput input;
    TickInput keys{input};
    SoundMixer mixer;
    AudioPath path{mixer};
    LayerStack screen{{next, timer, keys, path, nullptr, [] { return Bindings{}; }}};
    const MenuFont font = MenuFont::BuiltIn().value();
    // The marker reads this through the lambda each time it draws, so a test can change the tick
    // between paints; nullopt stands for no tick at all.
    std::optional<std::uint64_t> gameTick = 0;
    PaceLayer marker{font, [this] { return gameTick; }};
    test::SizedBitmaps bitmaps;
    test::FakeFont fonts;
    SilentMidiOut midiOut;
    TMainForm form{{screen, bitmaps, fonts, input, screen, mixer, midiOut, true}};
    Pace pace = Climb({0, 0, 1, 1, 2, 3, 4, -1, -2});

    // Hooks the marker to the form, stacks it over the game, and makes the stack's game frame the
    // form's work surface, so each present passes the game's frame through the marker.
    PaceLayerTest()
    {
        marker.Watch(form);
        screen.Add(marker);
        screen.ShowGame([this]() -> const Surface& { return Game(); });
    }

    TGameMainMode& Mode() { return *form.MainMode(); }
    const Surface& Game() { return form.Draw().WorkSurface(); }
    std::uint32_t Colour(std::uint32_t rgb) { return PixelColour(Game().Format(), rgb); }

    // One game tick: all keys are released, the first button is held only when asked, and expiring
    // the fake timer drives the form's tick.
    void Tick(bool button = false)
    {
        input.keyboard.fill(0);
        input.keyboard[TMainForm::kDefaultKeys.Button1] = button ? 0x80 : 0;
        timer.Expire();
    }
    // From start-up to the hero standing on the first floor with the view following him.
    void StartPlaying()
    {
        // The button is held only on every other tick, so each press follows a release. The loop
        // stops after 20 tries, and the asserts below then fail if play never began.
        for (int i = 0; i < 20 && (!form.MainMode() || Mode().scene != TGameMainMode::kPlay); ++i) {
            Tick(i % 2 == 1);
        }
        Tick();
        Tick();
        ASSERT_EQ(Mode().scene, TGameMainMode::kPlay);
        ASSERT_EQ(Mode().state, TGameMainMode::kClimbing);
        ASSERT_EQ(Mode().Hero()->screenY, 180) << "his feet on the screen";
    }
    // The frame passed on differs from the game's only inside `box`, and does there.
    void ExpectChangedOnlyIn(const TRect& box)
    {
        const Surface& shown = screen.Shown();
        // next.last holds the bytes the fake video was last given.
        ASSERT_EQ(next.last, Bytes(shown)) << "Shown() is what was passed on";
        int changed = 0;
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                // Each pixel that differs from the game's own surface must lie in the half-open
                // box, and at least one must differ.
                if (shown.Pixel(x, y) == Game().Pixel(x, y)) {
                    continue;
                }
                ++changed;
                const bool inside =
                    x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                ASSERT_TRUE(inside) << "changed at " << x << "," << y;
            }
        }
        EXPECT_GT(changed, 0);
    }
};

TEST_F(PaceLayerTest, MarksTheRowOfTheRecordsHeightAtTheTickOfTheGame)
{
    StartPlaying();
    marker.Follow(&pace, "KIP");
    // The hero stands at 0 m with his feet on row 180; a metre is 48 rows.
    const struct {
        std::uint64_t tick;
        int row;
    } cases[] = {{0, 180}, {1, 180}, {2, 132}, {4, 84}, {5, 36}, {7, 228}};
    // Worked rows from feet at 180: tick 2 is 1 m, giving 180 - 48 = 132; tick 4 is 2 m, giving
    // 84; tick 5 is 3 m, giving 36; tick 7 is -1 m, giving 228.
    for (const auto& c : cases) {
        SCOPED_TRACE("tick " + std::to_string(c.tick));
        gameTick = c.tick;
        const int presents = next.presents;
        form.FormPaint();
        ASSERT_EQ(next.presents, presents + 1);
        const Surface& shown = screen.Shown();
        // The pennant spans the row from column 320 - kPennantLength to 319, with ink on the rows
        // just above and below. The allowed box reaches one column further left, ten rows up and
        // one row down.
        EXPECT_EQ(shown.Pixel(319, c.row), Colour(PaceMarkerView::kColour));
        EXPECT_EQ(shown.Pixel(320 - PaceMarkerView::kPennantLength, c.row),
                  Colour(PaceMarkerView::kColour));
        EXPECT_EQ(shown.Pixel(319, c.row - 1), Colour(PaceMarkerView::kInk));
        EXPECT_EQ(shown.Pixel(319, c.row + 1), Colour(PaceMarkerView::kInk));
        ExpectChangedOnlyIn({320 - PaceMarkerView::kPennantLength - 1, c.row - 10, 320, c.row + 2});
        // The form's work surface keeps its own pixel, so the marker draws only on the frame it
        // passes on.
        EXPECT_NE(Game().Pixel(319, c.row), Colour(PaceMarkerView::kColour))
            << "the game's own frame is not drawn on";
    }
}

TEST_F(PaceLayerTest, ARecordOffTheScreenIsAnArrowAtTheEdgeItIsBeyond)
{
    StartPlaying();
    marker.Follow(&pace, "KIP");
    const struct {
        std::uint64_t tick;
        int top;  // of the arrow's line of text
    } cases[] = {{6, 1}, {8, 230}, {500, 230}};
    // Tick 6 is 4 m, which would be row 180 - 192 = -12, so the arrow is above the screen and its
    // text starts at row 1. Tick 8 is -2 m, row 276, and tick 500, past the nine heights, both put
    // the text at row 230.
    for (const auto& c : cases) {
        SCOPED_TRACE("tick " + std::to_string(c.tick));
        gameTick = c.tick;
        form.FormPaint();
        // The box is "^KIP" wide in the menu font, ending one column before the right edge, and
        // one font line tall from the case's top.
        ExpectChangedOnlyIn(
            {320 - 1 - MenuFont::Width("^KIP"), c.top, 319, c.top + MenuFont::kHeight});
    }

    // The hero ten metres up: the record still on the first floor is below the screen.
    Mode().Hero()->MoveBy(Vector(0.0f, -480.0f, 0, 0));
    // A tick after the move lets the game redraw; at tick 0 the record is at 0 m, 480 rows (ten
    // metres of 48) below the hero, so its arrow is at the bottom edge.
    Tick();
    gameTick = 0;
    form.FormPaint();
    ExpectChangedOnlyIn({320 - 1 - MenuFont::Width("^KIP"), 230, 319, 239});
}

TEST_F(PaceLayerTest, FramesPassAsTheyAreWithoutAPaceATickOrAGameInPlay)
{
    marker.Follow(&pace, "KIP");
    // Plain ticks until the main mode exists, then one more so the title is the drawn frame.
    for (int i = 0; i < 5 && !form.MainMode(); ++i) {
        Tick();
    }
    Tick();
    ASSERT_NE(form.MainMode(), nullptr);
    ASSERT_EQ(Mode().scene, TGameMainMode::kTitle);
    EXPECT_EQ(next.last, Bytes(Game())) << "the title";
    // With nothing drawn over it, the stack shows the game's surface itself, not a copy.
    EXPECT_EQ(&screen.Shown(), &Game());

    StartPlaying();
    form.FormPaint();
    EXPECT_NE(next.last, Bytes(Game())) << "in play the marker shows";

    gameTick = std::nullopt;
    form.FormPaint();
    EXPECT_EQ(next.last, Bytes(Game())) << "no game tick";
    EXPECT_EQ(&screen.Shown(), &Game());

    gameTick = 3;
    marker.Follow(nullptr, "KIP");
    form.FormPaint();
    EXPECT_EQ(next.last, Bytes(Game())) << "no pace";

    marker.Follow(&pace, "KIP");
    // With one unit of time left, a single tick ends the game.
    Mode().timeLeft = 1;
    Tick();
    ASSERT_EQ(Mode().scene, TGameMainMode::kGameOver);
    form.FormPaint();
    EXPECT_EQ(next.last, Bytes(Game())) << "game over";
}

// A marker that was never given a form returns false from Draw and leaves the 3x2 frame unchanged,
// even with a tick and a pace.
TEST(PaceLayerAlone, WatchingNoFormDrawsNothing)
{
    const MenuFont font = MenuFont::BuiltIn().value();
    PaceLayer marker(font, [] { return std::optional<std::uint64_t>(0); });
    const Pace pace;
    marker.Follow(&pace, "KIP");
    Surface frame(3, 2, pixelformats::kRgb565);
    EXPECT_FALSE(marker.Draw(frame));
    EXPECT_EQ(frame.Pixel(0, 0), 0u);
}

}  // namespace
}  // namespace kipkip
