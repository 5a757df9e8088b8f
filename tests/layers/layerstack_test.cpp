// The stack of screens over the game, with fake layers: which layers are open and which may open
// over which decide who gets the controls, whether the game ticks and sounds, which frame is
// shown and what the trace says.
#include "layers/layerstack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "device/audiopath.h"
#include "device/soundmixer.h"
#include "platform/keycodes.h"
#include "platform/pixelformats.h"
#include "replay/tickinput.h"
#include "run/gameinput.h"
#include "support/fakeports.h"

namespace kipkip {
namespace {

bool Pressed(const MenuControls::Tick& tick, std::uint8_t key)
{
    return std::find(tick.keysPressed.begin(), tick.keysPressed.end(), key) !=
           tick.keysPressed.end();
}

// A layer that opens on its key when offered it, closes on it when on top, and draws its mark
// in its own column of the frame.
class FakeLayer : public Layer {
public:
    FakeLayer(std::string name, std::uint8_t key, int column, bool holds, bool letsOthersOpen)
        : name_(std::move(name)),
          key_(key),
          column_(column),
          holds_(holds),
          letsOthersOpen_(letsOthersOpen)
    {}

    bool IsOpen() const override { return open; }
    bool HoldsGame() const override { return holds_; }
    bool LetsOthersOpen() const override { return letsOthersOpen_; }
    void Offer(const MenuControls::Tick& tick) override
    {
        ++offers;
        open = Pressed(tick, key_);
    }
    Held Act(const MenuControls::Tick& tick) override
    {
        acted.push_back(tick);
        if (Pressed(tick, key_)) {
            open = false;
        }
        if (opensOnAct != nullptr && Pressed(tick, keycodes::kC)) {
            opensOnAct->open = true;
        }
        return ignoreHeldAfterAct ? Held::kIgnored : Held::kHeeded;
    }
    bool Observe() override
    {
        ++observed;
        return goesOn;
    }
    bool Draw(Surface& frame) const override
    {
        if (!drawing) {
            return false;
        }
        // Raised by one each time, so a layer drawn twice over one copy shows.
        frame.SetPixel(column_, 0, frame.Pixel(column_, 0) + 0x100 + 1);
        return true;
    }
    std::string Where() const override { return name_; }

    bool open = false;
    bool drawing = true;
    bool goesOn = true;
    bool ignoreHeldAfterAct = false;
    FakeLayer* opensOnAct = nullptr;  // C on top opens it, as the menu's RECORDS opens the board
    int offers = 0;
    int observed = 0;
    std::vector<MenuControls::Tick> acted;

private:
    std::string name_;
    std::uint8_t key_;
    int column_;
    bool holds_;
    bool letsOthersOpen_;
};

struct LayerStackTest : testing::Test {
    test::FakeVideo video;
    test::FakeTimer timer;
    test::FakeInput keys;
    TickInput input{keys};
    SoundMixer sounds;
    AudioPath path{sounds};
    GameInput game{input, Bindings{}};
    LayerStack stack{{video, timer, input, path, &game, [] { return Bindings{}; }}};
    Surface frame{4, 1, pixelformats::kRgb565};
    int gameTicks = 0;
    std::uint64_t loopTick = 0;

    LayerStackTest()
    {
        for (int x = 0; x < frame.Width(); ++x) {
            frame.SetPixel(x, 0, 0x1000u * static_cast<std::uint32_t>(x + 1));
        }
        stack.ShowGame([this]() -> const Surface& { return frame; });
        // The game presents its frame in each of its ticks.
        stack.CreatePeriodic(20, [this] {
            ++gameTicks;
            frame.SetPixel(3, 0, frame.Pixel(3, 0) + 1);
            stack.Present(frame.View());
        });
    }

    // One loop tick with `held` down; whether the run goes on.
    bool Tick(std::vector<std::uint8_t> held = {})
    {
        keys.keyboard.fill(0);
        for (std::uint8_t key : held) {
            keys.keyboard[key] = 0x80;
        }
        input.BeginTick();
        stack.BeforeTick(++loopTick);
        timer.Expire();
        return stack.AfterTick(loopTick);
    }
    void Press(std::uint8_t key)
    {
        Tick({key});
        Tick();
    }
    std::uint32_t Shown(int column) const { return stack.Shown().Pixel(column, 0); }
};

TEST_F(LayerStackTest, TheTopLayerTakesTheControlsAndHoldsTheGameWithItsSound)
{
    FakeLayer entry("entry", keycodes::kA, 0, true, true);  // lets the menu open over it
    FakeLayer menu("menu", keycodes::kB, 1, true, false);
    FakeLayer third("third", keycodes::kC, 2, true, false);
    stack.Add(menu);
    stack.Add(entry);
    stack.Add(third);

    // Each step: the key pressed (then released for a tick), and what then stands.
    const struct {
        std::uint8_t key;
        std::vector<const FakeLayer*> open;  // bottom first
        const FakeLayer* actor;              // who was handed the press, if anyone
        std::string where;
        bool gameTicks;
    } steps[] = {
        {0, {}, nullptr, "closed", true},
        {keycodes::kA, {&entry}, nullptr, "entry", false},        // opening takes the press
        {keycodes::kB, {&entry, &menu}, nullptr, "menu", false},  // the entry lets the menu open
        {keycodes::kC, {&entry, &menu}, &menu, "menu", false},    // the menu lets nothing open
        {keycodes::kA,
         {&entry, &menu},
         &menu,
         "menu",
         false},                                          // nor is the entry under it given it
        {keycodes::kB, {&entry}, &menu, "entry", false},  // closed, back to the entry
        {keycodes::kA, {}, &entry, "closed", true},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const auto& step = steps[i];
        const std::size_t entryActs = entry.acted.size();
        const std::size_t menuActs = menu.acted.size();
        const int ticks = gameTicks;
        Tick(step.key != 0 ? std::vector<std::uint8_t>{step.key} : std::vector<std::uint8_t>{});
        EXPECT_EQ(entry.open,
                  std::find(step.open.begin(), step.open.end(), &entry) != step.open.end());
        EXPECT_EQ(menu.open,
                  std::find(step.open.begin(), step.open.end(), &menu) != step.open.end());
        EXPECT_FALSE(third.open);
        EXPECT_EQ(entry.acted.size() - entryActs, step.actor == &entry ? 1u : 0u);
        EXPECT_EQ(menu.acted.size() - menuActs, step.actor == &menu ? 1u : 0u);
        EXPECT_EQ(stack.Where(), step.where);
        EXPECT_EQ(gameTicks > ticks, step.gameTicks);
        EXPECT_EQ(path.GameHeld(), !step.gameTicks);
        EXPECT_EQ(stack.HoldsGame(), !step.gameTicks);
        Tick();
    }
}

TEST_F(LayerStackTest, TheOpenLayersAreDrawnBottomFirstOverOneCopyOfTheHeldGamesFrame)
{
    FakeLayer entry("entry", keycodes::kA, 0, true, true);
    FakeLayer menu("menu", keycodes::kB, 1, true, false);
    stack.Add(menu);
    stack.Add(entry);
    Tick();
    EXPECT_EQ(&stack.Shown(), &frame) << "nothing open: the game's own frame";
    const std::vector<std::uint8_t> game = video.last;

    Press(keycodes::kA);
    Press(keycodes::kB);
    const std::uint32_t gameMark = frame.Pixel(3, 0);
    const int presents = video.presents;
    Tick();
    Tick();
    EXPECT_EQ(video.presents, presents + 2) << "shown again each loop tick while held";
    EXPECT_EQ(frame.Pixel(3, 0), gameMark) << "the held game presents nothing";
    EXPECT_EQ(Shown(0), 0x1000u + 0x101) << "the entry, once";
    EXPECT_EQ(Shown(1), 0x2000u + 0x101) << "the menu, once";
    EXPECT_EQ(Shown(2), 0x3000u) << "under nothing";
    EXPECT_EQ(frame.Pixel(0, 0), 0x1000u) << "the game's own frame is never drawn on";
    EXPECT_EQ(video.last.size(), game.size());

    // A frame the game paints while held (the window exposed) is kept and shown under them.
    frame.SetPixel(2, 0, 0x7000);
    stack.Present(frame.View());
    EXPECT_EQ(Shown(2), 0x7000u);
    EXPECT_EQ(Shown(1), 0x2000u + 0x101);

    // Any frame, such as one drawn between two ticks, gets the same layers.
    Surface between(4, 1, pixelformats::kRgb565);
    EXPECT_TRUE(stack.DrawLayers(between));
    EXPECT_EQ(between.Pixel(0, 0), 0x101u);
    EXPECT_EQ(between.Pixel(1, 0), 0x101u);
    EXPECT_EQ(between.Pixel(2, 0), 0u);

    menu.drawing = entry.drawing = false;
    Tick();
    EXPECT_EQ(&stack.Shown(), &frame) << "layers that draw nothing show the game's frame";
}

TEST_F(LayerStackTest, ALayerThatLetsTheGameRunLiesUnderTheOthersAndMarksEachFrame)
{
    FakeLayer pace("", 0, 2, false, true);
    pace.open = true;
    FakeLayer menu("menu", keycodes::kB, 1, true, false);
    stack.Add(pace);
    stack.Add(menu);

    int ticks = gameTicks;
    Tick();
    EXPECT_GT(gameTicks, ticks) << "the marker does not hold the game";
    EXPECT_FALSE(path.GameHeld());
    EXPECT_EQ(stack.Where(), "closed") << "it names nothing in the trace";
    EXPECT_EQ(Shown(2), 0x3000u + 0x101) << "drawn over the frame the game presented";
    EXPECT_EQ(frame.Pixel(2, 0), 0x3000u);
    EXPECT_EQ(pace.acted.size(), 1u) << "on top, it is handed the controls and ignores them";

    Press(keycodes::kB);
    EXPECT_TRUE(menu.open) << "it lets others open over it";
    ticks = gameTicks;
    Tick();
    EXPECT_EQ(gameTicks, ticks);
    EXPECT_EQ(stack.Where(), "menu");
    EXPECT_EQ(Shown(2), 0x3000u + 0x101) << "under the menu, still once";
    EXPECT_EQ(Shown(1), 0x2000u + 0x101);

    pace.drawing = false;
    Press(keycodes::kB);
    EXPECT_EQ(&stack.Shown(), &frame) << "nothing drawn: the game's frame";
}

TEST_F(LayerStackTest, ALayerOpenedByAnotherGoesOnTopAndClosingItGoesBack)
{
    FakeLayer menu("menu", keycodes::kB, 1, true, false);
    FakeLayer board("board", keycodes::kA, 0, true, false);
    menu.opensOnAct = &board;
    stack.Add(menu);
    stack.Add(board);
    Press(keycodes::kB);
    Press(keycodes::kC);  // the menu's RECORDS
    EXPECT_TRUE(menu.open);
    EXPECT_TRUE(board.open);
    EXPECT_EQ(stack.Where(), "board");
    const std::size_t menuActs = menu.acted.size();
    Tick({keycodes::kA});
    EXPECT_FALSE(board.open);
    EXPECT_EQ(menu.acted.size(), menuActs) << "the press that closed the board was the board's";
    EXPECT_EQ(stack.Where(), "menu");
    EXPECT_TRUE(stack.HoldsGame());
}

TEST_F(LayerStackTest, WhatIsHeldWhenTheTopChangesActsOnlyOnceReleased)
{
    FakeLayer menu("menu", keycodes::kB, 1, true, false);
    stack.Add(menu);
    // Down held as the menu opens, long past where a held direction repeats.
    Tick({keycodes::kB, keycodes::kDown});
    for (int i = 0; i < 2 * MenuControls::kRepeatDelay; ++i) {
        Tick({keycodes::kDown});
    }
    for (const MenuControls::Tick& tick : menu.acted) {
        EXPECT_TRUE(tick.commands.empty());
    }
    Tick();
    Tick({keycodes::kDown});
    ASSERT_FALSE(menu.acted.empty());
    EXPECT_EQ(menu.acted.back().commands, std::vector<MenuCommand>{MenuCommand::Down});

    // A layer may ask the same after its own act (a key just bound).
    menu.ignoreHeldAfterAct = true;
    const std::size_t bound = menu.acted.size();
    for (int i = 0; i < 2 * MenuControls::kRepeatDelay; ++i) {
        Tick({keycodes::kDown});
    }
    for (std::size_t i = bound; i < menu.acted.size(); ++i) {
        EXPECT_TRUE(menu.acted[i].commands.empty()) << "act " << i;
    }

    // The game does not see a key held as the last layer closes until it is released.
    menu.ignoreHeldAfterAct = false;
    Tick();
    Tick({keycodes::kB, keycodes::kDown});
    ASSERT_FALSE(menu.open);
    KeyboardState seen{};
    game.ReadKeyboard(seen);
    EXPECT_EQ(seen[keycodes::kDown], 0);
    Tick();
    game.ReadKeyboard(seen);  // the game reads every tick: it sees the key let go
    Tick({keycodes::kDown});
    game.ReadKeyboard(seen);
    EXPECT_NE(seen[keycodes::kDown], 0);
}

TEST_F(LayerStackTest, EveryLayerObservesEveryTickAndAnyMayEndTheRun)
{
    FakeLayer menu("menu", keycodes::kB, 1, true, false);
    FakeLayer board("board", keycodes::kA, 0, true, false);
    stack.Add(menu);
    stack.Add(board);
    EXPECT_TRUE(Tick());
    Press(keycodes::kB);
    EXPECT_EQ(menu.observed, 3);
    EXPECT_EQ(board.observed, 3) << "closed layers observe too";
    menu.goesOn = false;
    EXPECT_FALSE(Tick());
    EXPECT_EQ(board.observed, 4);
}

TEST_F(LayerStackTest, TheTimerAndTheScreenBehindItAreTheLoops)
{
    EXPECT_EQ(timer.interval, 20u);
    timer.now = 1234;
    EXPECT_EQ(stack.NowMs(), 1234u);
    stack.SetFullScreen(true);
    EXPECT_TRUE(video.fullScreen);
    Tick();
    EXPECT_EQ(video.presents, 1) << "nothing open: each frame passes once";
    stack.Kill(timer.running);
    EXPECT_EQ(timer.running, 0u);
}

}  // namespace
}  // namespace kipkip
