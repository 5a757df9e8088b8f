// The menu as a layer over the real game: it opens on the open control only over a game it
// watches, takes a waiting control's key with the window's own keys passed to it, asks for the
// records from its RECORDS item and stays open under them, and ends the run when the player quits.
#include "layers/menulayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/menusettingsfile.h"
#include "platform/keycodes.h"
#include "platform/sdl/scancodes.h"
#include "support/layerrig.h"

namespace kipkip {
namespace {

// A tick carrying only menu commands, with no raw key pressed and the open control not set.
MenuControls::Tick Commands(std::vector<MenuCommand> commands)
{
    MenuControls::Tick tick;
    tick.commands = std::move(commands);
    return tick;
}

// The open control is the Back command with `open` set; Back alone, as offered in the second test,
// leaves the menu closed.
MenuControls::Tick Opening()
{
    MenuControls::Tick tick = Commands({MenuCommand::Back});
    tick.open = true;
    return tick;
}

// A tick with one raw key pressed and no commands, the form a waiting control reads its next key
// in.
MenuControls::Tick KeyPressed(std::uint8_t code)
{
    MenuControls::Tick tick;
    tick.keysPressed = {code};
    return tick;
}

class MenuLayerTest : public ::testing::Test, protected test::LayerRig {
protected:
    // Watching the game's form from the start lets every test open this menu once the game reaches
    // its title.
    MenuLayerTest() { menu.Watch(game.form); }

    Options options;
    Bindings bindings{TMainForm::kDefaultKeys, kDefaultPadBinding};
    MenuSettingsFile settings{options, bindings, {"kipkip.conf", options, {}}, KeyNameFromDik};
    int recordsAsked = 0;
    // The last argument counts each time the menu asks for the records, so a test can see RECORDS
    // chosen without a board.
    MenuLayer menu{{nullptr, path, stage, settings, sounds, &font, [this] { ++recordsAsked; }}};
};

TEST_F(MenuLayerTest, OpensOnTheOpenControlOverTheGameItWatches)
{
    // Never given a game to watch, so even the open control must leave it closed.
    MenuLayer unwatched({nullptr, path, stage, settings, sounds, &font, [] {}});
    unwatched.Offer(Opening());
    EXPECT_FALSE(unwatched.IsOpen()) << "no game to open over yet";

    ASSERT_TRUE(game.ToTitle());
    menu.Offer(Commands({MenuCommand::Back}));
    EXPECT_FALSE(menu.IsOpen()) << "the second button alone is not the open control";
    menu.Offer(Opening());
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(menu.Where(), "main/resume");
    EXPECT_TRUE(menu.HoldsGame());
    EXPECT_FALSE(menu.LetsOthersOpen()) << "Escape is the menu's own while it is open";

    menu.Act(Commands({MenuCommand::Choose}));
    EXPECT_FALSE(menu.IsOpen()) << "RESUME closes it";
}

TEST_F(MenuLayerTest, AWaitingControlTakesTheNextKeyWithTheWindowsKeysPassedToIt)
{
    ASSERT_TRUE(game.ToTitle());
    menu.Offer(Opening());
    // Two Downs from RESUME and a Choose lead to the controls page, at its up entry, as the
    // assertion checks.
    menu.Act(Commands({MenuCommand::Down, MenuCommand::Down, MenuCommand::Choose}));
    ASSERT_EQ(menu.Where(), "controls/up");
    EXPECT_EQ(menu.Act(Commands({MenuCommand::Choose})), Layer::Held::kHeeded);
    EXPECT_EQ(menu.Where(), "controls/up/waiting");
    EXPECT_TRUE(stage.windowKeysPassed);

    // The window's own keys stay passed to the menu while it waits, so the refused key leaves it
    // waiting.
    EXPECT_EQ(menu.Act(KeyPressed(keycodes::kP)), Layer::Held::kIgnored);
    EXPECT_EQ(menu.Where(), "controls/up/waiting") << "a window key is refused";
    EXPECT_TRUE(stage.windowKeysPassed);

    // Held::kIgnored asks the stack to let the held W act only once released, so it does not also
    // move the menu up.
    EXPECT_EQ(menu.Act(KeyPressed(keycodes::kW)), Layer::Held::kIgnored)
        << "the key just bound must not act as its new signal too";
    EXPECT_EQ(menu.Where(), "controls/up");
    EXPECT_FALSE(stage.windowKeysPassed);
    EXPECT_EQ(menu.Settings().bindings.keys.Up, keycodes::kW);
}

TEST_F(MenuLayerTest, RecordsAreAskedForAndTheMenuStaysUnderThemAndQuitEndsTheRun)
{
    ASSERT_TRUE(game.ToTitle());
    menu.Offer(Opening());
    menu.Act(Commands({MenuCommand::Up, MenuCommand::Up}));
    ASSERT_EQ(menu.Where(), "main/records");
    menu.Act(Commands({MenuCommand::Choose}));
    EXPECT_EQ(recordsAsked, 1);
    EXPECT_TRUE(menu.IsOpen());

    // Observe says whether the run goes on: true before QUIT is chosen, false after.
    EXPECT_TRUE(menu.Observe());
    menu.Act(Commands({MenuCommand::Down, MenuCommand::Choose}));  // QUIT, with no game to lose
    EXPECT_FALSE(menu.Observe());
}

TEST_F(MenuLayerTest, DrawsOverTheFrameOnlyWithItsFont)
{
    ASSERT_TRUE(game.ToTitle());
    MenuLayer unseen({nullptr, path, stage, settings, sounds, nullptr, [] {}});
    unseen.Watch(game.form);
    unseen.Offer(Opening());
    ASSERT_TRUE(unseen.IsOpen()) << "the menu works without its font";
    // A copy of the game's work surface, so the pixel compared below shows what the menu drew over
    // an unchanged frame.
    Surface frame = game.form.Draw().WorkSurface();
    EXPECT_FALSE(unseen.Draw(frame));

    menu.Offer(Opening());
    EXPECT_TRUE(menu.Draw(frame));
    EXPECT_NE(frame.Pixel(160, 120), game.form.Draw().WorkSurface().Pixel(160, 120));
}

}  // namespace
}  // namespace kipkip
