// The menu's pages, values and rebinding, driven command by command as the player would.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "menu/menu.h"
#include "platform/keycodes.h"

namespace kipkip {
namespace {

// Records every call the menu makes: each applied settings with its item, each sound, quitting and
// each request for the records. P and Escape count as window keys, which the menu refuses to bind.
class RecordingHost : public MenuHost {
public:
    void Apply(const MenuSettings& settings, MenuItem item) override
    {
        applied.push_back(settings);
        items.push_back(item);
    }
    void Play(MenuSound sound) override { sounds.push_back(sound); }
    void Quit() override { quit = true; }
    void ShowRecords() override { ++recordsShown; }
    bool IsWindowKey(std::uint8_t code) const override
    {
        return code == keycodes::kP || code == keycodes::kEscape;
    }
    // The largest scale the menu may step up to; a test lowers it to stand for a smaller desktop.
    int LargestScale() const override { return largestScale; }

    int largestScale = MenuSettings::kMaxScale;
    std::vector<MenuSettings> applied;
    std::vector<MenuItem> items;
    std::vector<MenuSound> sounds;
    bool quit = false;
    int recordsShown = 0;
};

// Up is kUp and Button1 is kSpace, which the swap test relies on; the other codes are used only as
// they stand.
MenuSettings DefaultSettings()
{
    MenuSettings settings;
    settings.bindings.keys =
        InputState{keycodes::kUp, 0xD0, 0xCB, 0xCD, keycodes::kSpace, 0x30, 0x1C};
    return settings;
}

class MenuTest : public ::testing::Test {
protected:
    // Opens the menu and walks to `item` of `page` (Options or Controls).
    void OpenAt(MenuPage page, MenuItem item, bool gameRunning = false)
    {
        menu.Open(gameRunning, DefaultSettings());
        menu.Handle(MenuCommand::Down);
        if (page == MenuPage::Controls) {
            menu.Handle(MenuCommand::Down);
        }
        menu.Handle(MenuCommand::Choose);
        while (menu.Current() != item) {
            menu.Handle(MenuCommand::Down);
        }
    }

    RecordingHost host;
    Menu menu{DefaultSettings(), DefaultSettings(), host};
};

TEST_F(MenuTest, PagesOpenFromTheMainPageAndGoBackToTheirItem)
{
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(menu.Where(), "closed");
    menu.Open(false, DefaultSettings());
    EXPECT_EQ(menu.Where(), "main/resume");
    // Up from the first item, Resume, wraps to the last.
    menu.Handle(MenuCommand::Up);  // the cursor wraps round
    EXPECT_EQ(menu.Current(), MenuItem::Quit);
    menu.Handle(MenuCommand::Down);
    menu.Handle(MenuCommand::Down);
    menu.Handle(MenuCommand::Choose);
    EXPECT_EQ(menu.Where(), "options/music volume");
    menu.Handle(MenuCommand::Back);
    EXPECT_EQ(menu.Where(), "main/options");
    menu.Handle(MenuCommand::Back);
    EXPECT_FALSE(menu.IsOpen());
    // Moving between pages applies nothing.
    EXPECT_TRUE(host.applied.empty());
}

TEST_F(MenuTest, ResumeAndCloseLeaveFromAnyPage)
{
    menu.Open(false, DefaultSettings());
    menu.Handle(MenuCommand::Choose);
    EXPECT_FALSE(menu.IsOpen());
    OpenAt(MenuPage::Controls, MenuItem::KeyLeft);
    menu.Handle(MenuCommand::Close);
    EXPECT_FALSE(menu.IsOpen());
}

TEST_F(MenuTest, ValuesStepWithinTheirRangesAndEachChangeIsApplied)
{
    const struct {
        MenuItem item;
        MenuCommand command;
        int presses;
        int MenuSettings::*field;
        int expected;
    } cases[] = {
        {MenuItem::MusicVolume, MenuCommand::Left, 3, &MenuSettings::musicVolume, 85},
        {MenuItem::MusicVolume, MenuCommand::Left, 30, &MenuSettings::musicVolume, 0},
        {MenuItem::EffectsVolume, MenuCommand::Right, 2, &MenuSettings::effectsVolume, 100},
        {MenuItem::Scale, MenuCommand::Right, 3, &MenuSettings::scale, 3},
        {MenuItem::Scale, MenuCommand::Right, 12, &MenuSettings::scale, 8},
        {MenuItem::Scale, MenuCommand::Left, 1, &MenuSettings::scale, 0},
        {MenuItem::Speed, MenuCommand::Left, 2, &MenuSettings::speed, 80},
        {MenuItem::Speed, MenuCommand::Left, 9, &MenuSettings::speed, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(MenuItemName(c.item)));
        host.applied.clear();
        // The applied list is cleared before each case so that only its presses count.
        OpenAt(MenuPage::Options, c.item);
        for (int i = 0; i < c.presses; ++i) {
            menu.Handle(c.command);
        }
        EXPECT_EQ(menu.Settings().*c.field, c.expected);
        // Only a press that changed the value is applied.
        const int changes = std::abs(c.expected - DefaultSettings().*c.field) /
                            (c.field == &MenuSettings::scale   ? 1
                             : c.field == &MenuSettings::speed ? MenuSettings::kSpeedStep
                                                               : MenuSettings::kVolumeStep);
        ASSERT_EQ(static_cast<int>(host.applied.size()), changes);
        if (changes > 0) {
            EXPECT_EQ(host.applied.back().*c.field, c.expected);
            EXPECT_EQ(host.items.back(), c.item);
        }
    }
}

// The window scales on offer are those that fit the desktop: the host's largest.
TEST_F(MenuTest, TheScaleStepsUpToTheLargestThatFitsAndDownFromOneThatDoesNot)
{
    // With 3 as the largest, a scale of 8 drops straight to 3 on one Left, not to 7. Right from 8
    // stays put and applies nothing. From 2, four Lefts stop at 0.
    host.largestScale = 3;
    const struct {
        int from;
        MenuCommand command;
        int presses;
        int expected;
    } cases[] = {
        {0, MenuCommand::Right, 5, 3}, {3, MenuCommand::Left, 1, 2},
        {8, MenuCommand::Left, 1, 3},   // straight down to the largest that fits
        {8, MenuCommand::Right, 2, 8},  // never further up
        {2, MenuCommand::Left, 4, 0},
    };
    for (const auto& c : cases) {
        MenuSettings settings = DefaultSettings();
        settings.scale = c.from;
        menu.Open(false, settings);
        // One Down reaches Options, as in OpenAt.
        menu.Handle(MenuCommand::Down);
        menu.Handle(MenuCommand::Choose);
        while (menu.Current() != MenuItem::Scale) {
            menu.Handle(MenuCommand::Down);
        }
        host.applied.clear();
        for (int i = 0; i < c.presses; ++i) {
            menu.Handle(c.command);
        }
        EXPECT_EQ(menu.Settings().scale, c.expected) << "from " << c.from;
        // Something is applied exactly when the scale ended somewhere other than where it started.
        EXPECT_EQ(host.applied.empty(), c.expected == c.from) << "from " << c.from;
    }
}

TEST_F(MenuTest, SwitchesFlipByChoosingOrSideways)
{
    // Choose and Left each flip full screen, and Right flips autopause two items down; each of the
    // three flips is applied with the settings of the moment.
    OpenAt(MenuPage::Options, MenuItem::FullScreen);
    menu.Handle(MenuCommand::Choose);
    EXPECT_TRUE(menu.Settings().fullScreen);
    menu.Handle(MenuCommand::Left);
    EXPECT_FALSE(menu.Settings().fullScreen);
    menu.Handle(MenuCommand::Down);
    menu.Handle(MenuCommand::Down);
    menu.Handle(MenuCommand::Right);
    EXPECT_FALSE(menu.Settings().autopause);
    EXPECT_EQ(host.applied.size(), 3u);

    menu.Handle(MenuCommand::Down);
    menu.Handle(MenuCommand::Down);
    // Pace marker sits two items below autopause and starts on; Choose and Left flip it, and each
    // flip is applied, which brings the count to five.
    ASSERT_EQ(menu.Current(), MenuItem::PaceMarker);
    EXPECT_EQ(menu.Where(), "options/pace marker");
    menu.Handle(MenuCommand::Choose);
    EXPECT_FALSE(menu.Settings().paceMarker);
    EXPECT_FALSE(host.applied.back().paceMarker);
    EXPECT_EQ(host.items.back(), MenuItem::PaceMarker);
    menu.Handle(MenuCommand::Left);
    EXPECT_TRUE(menu.Settings().paceMarker);
    EXPECT_TRUE(host.applied.back().paceMarker);
    EXPECT_EQ(host.applied.size(), 5u);
}

TEST_F(MenuTest, RestoringOptionsBringsThePaceMarkerAndSmoothMotionBack)
{
    // Both switches are turned off before restoring, so the checks after the restore show that it
    // turns them back on and applies that.
    OpenAt(MenuPage::Options, MenuItem::PaceMarker);
    menu.Handle(MenuCommand::Choose);
    ASSERT_FALSE(menu.Settings().paceMarker);
    menu.Handle(MenuCommand::Down);
    ASSERT_EQ(menu.Current(), MenuItem::Interpolate);
    EXPECT_EQ(menu.Where(), "options/smooth motion");
    menu.Handle(MenuCommand::Right);
    ASSERT_FALSE(menu.Settings().interpolate);
    EXPECT_EQ(host.items.back(), MenuItem::Interpolate);
    menu.Handle(MenuCommand::Down);
    ASSERT_EQ(menu.Current(), MenuItem::RestoreOptions);
    menu.Handle(MenuCommand::Choose);
    EXPECT_TRUE(menu.Settings().paceMarker);
    EXPECT_TRUE(menu.Settings().interpolate);
    EXPECT_TRUE(host.applied.back().paceMarker);
    EXPECT_TRUE(host.applied.back().interpolate);
}

TEST_F(MenuTest, TheRecordsAreOfferedOnlyWhileNoGameRuns)
{
    const struct {
        bool gameRunning;
        std::vector<MenuItem> items;
    } cases[] = {
        {false,
         {MenuItem::Resume, MenuItem::Options, MenuItem::Controls, MenuItem::Records,
          MenuItem::Quit}},
        {true, {MenuItem::Resume, MenuItem::Options, MenuItem::Controls, MenuItem::Quit}},
    };
    // Records sits after Controls, so two Downs from Resume reach Controls with or without it.
    // Back from its page must land on Controls both times.
    for (const auto& c : cases) {
        menu.Open(c.gameRunning, DefaultSettings());
        EXPECT_EQ(menu.Items(), c.items) << "game running: " << c.gameRunning;
        // Back from a page lands on its own item, wherever the records put it.
        menu.Handle(MenuCommand::Down);
        menu.Handle(MenuCommand::Down);
        menu.Handle(MenuCommand::Choose);
        menu.Handle(MenuCommand::Back);
        EXPECT_EQ(menu.Where(), "main/controls") << "game running: " << c.gameRunning;
    }
}

TEST_F(MenuTest, ChoosingTheRecordsAsksTheHostForThemAndStaysOpenUnderThem)
{
    // Two Ups from Resume pass Quit and reach Records, which appears while no game runs.
    menu.Open(false, DefaultSettings());
    menu.Handle(MenuCommand::Up);
    menu.Handle(MenuCommand::Up);
    ASSERT_EQ(menu.Where(), "main/records");
    EXPECT_EQ(host.recordsShown, 0);
    // Choosing Records only asks the host; the menu stays on the item and applies nothing.
    menu.Handle(MenuCommand::Choose);
    EXPECT_EQ(menu.Where(), "main/records");
    EXPECT_EQ(host.recordsShown, 1);
    EXPECT_FALSE(host.quit);
    EXPECT_TRUE(host.applied.empty());
}

TEST_F(MenuTest, OpeningTakesTheSettingsInForce)
{
    MenuSettings now = DefaultSettings();
    now.fullScreen = true;  // by its key, while the menu was closed
    menu.Open(false, now);
    EXPECT_TRUE(menu.Settings().fullScreen);
}

TEST_F(MenuTest, RestoringOptionsKeepsTheControlsAndTheOtherWayRound)
{
    OpenAt(MenuPage::Options, MenuItem::MusicVolume);
    menu.Handle(MenuCommand::Left);
    menu.Handle(MenuCommand::Back);
    menu.Handle(MenuCommand::Down);
    // The Controls page opens on Up; Choose waits for a key, and Z binds it.
    menu.Handle(MenuCommand::Choose);  // controls: up
    menu.Handle(MenuCommand::Choose);
    menu.KeyPressed(keycodes::kZ);
    EXPECT_EQ(menu.Settings().bindings.keys.Up, keycodes::kZ);
    // Up from the first item wraps to the page's last two items, back and then restore defaults.
    menu.Handle(MenuCommand::Up);  // back
    menu.Handle(MenuCommand::Up);  // restore defaults
    menu.Handle(MenuCommand::Choose);
    // Restoring the controls resets the bindings but keeps the music volume at 95.
    EXPECT_EQ(menu.Settings().bindings, DefaultSettings().bindings);
    EXPECT_EQ(menu.Settings().musicVolume, 95);
    menu.Handle(MenuCommand::Back);
    menu.Handle(MenuCommand::Up);
    menu.Handle(MenuCommand::Choose);  // options
    menu.Handle(MenuCommand::Up);
    menu.Handle(MenuCommand::Up);
    menu.Handle(MenuCommand::Choose);  // restore defaults
    // Back returns to Controls, and Up and Choose open Options; two Ups from its first item reach
    // its own restore. After that every setting is back at its default.
    EXPECT_EQ(menu.Settings(), DefaultSettings());
}

TEST_F(MenuTest, AKeyBoundElsewhereSwapsSoNoSignalIsLeftWithout)
{
    OpenAt(MenuPage::Controls, MenuItem::KeyButton1);
    // While the menu waits for a key, Down is taken by the wait and moves nothing. Button1 then
    // takes kUp, and Up gets Button1's old kSpace. The swap is applied once.
    menu.Handle(MenuCommand::Choose);
    EXPECT_TRUE(menu.AwaitsKey());
    EXPECT_EQ(menu.Where(), "controls/button 1/waiting");
    menu.Handle(MenuCommand::Down);  // commands wait with the control
    menu.KeyPressed(keycodes::kUp);
    const InputState& keys = menu.Settings().bindings.keys;
    EXPECT_EQ(keys.Button1, keycodes::kUp);
    EXPECT_EQ(keys.Up, keycodes::kSpace);
    EXPECT_FALSE(menu.AwaitsKey());
    ASSERT_EQ(host.applied.size(), 1u);
    EXPECT_EQ(host.applied.back().bindings.keys, keys);
}

TEST_F(MenuTest, EscapeCancelsAndTheWindowsKeysAreRefused)
{
    OpenAt(MenuPage::Controls, MenuItem::KeyUp);
    menu.Handle(MenuCommand::Choose);
    // P is one of the host's window keys, so it is refused with a notice and the menu keeps
    // waiting. Escape then ends the wait with the menu still open and nothing applied.
    menu.KeyPressed(keycodes::kP);
    EXPECT_TRUE(menu.AwaitsKey());
    EXPECT_FALSE(menu.Notice().empty());
    menu.KeyPressed(keycodes::kEscape);
    EXPECT_FALSE(menu.AwaitsKey());
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(menu.Settings().bindings, DefaultSettings().bindings);
    EXPECT_TRUE(host.applied.empty());
}

// The settings file's warnings wait for the Options page, and each is shown there once.
TEST_F(MenuTest, OptionsNoticesShowOneAtATimeOnTheOptionsPageOnly)
{
    // Queued notices show only on the Options page, one at a time. A change clears the notice, and
    // the next one shows on a move. Leaving the page drops the notice on show, and a notice
    // already shown does not come back after reopening.
    menu.TellOnOptions({"1/2 line 3: unknown setting", "2/2 line 9: no key"});
    menu.Open(false, DefaultSettings());
    EXPECT_EQ(menu.Notice(), "");
    menu.Handle(MenuCommand::Down);
    menu.Handle(MenuCommand::Down);
    menu.Handle(MenuCommand::Choose);  // controls
    EXPECT_EQ(menu.Notice(), "");
    menu.Handle(MenuCommand::Back);
    menu.Handle(MenuCommand::Up);
    menu.Handle(MenuCommand::Choose);  // options
    EXPECT_EQ(menu.Notice(), "1/2 line 3: unknown setting");
    menu.Handle(MenuCommand::Left);  // a change clears it and keeps the next for a move
    EXPECT_EQ(menu.Notice(), "");
    menu.Handle(MenuCommand::Down);
    EXPECT_EQ(menu.Notice(), "2/2 line 9: no key");
    menu.Handle(MenuCommand::Back);
    EXPECT_EQ(menu.Notice(), "") << "the page's notice goes with the page";
    menu.Handle(MenuCommand::Choose);
    menu.Handle(MenuCommand::Down);
    EXPECT_EQ(menu.Notice(), "");
    menu.Close();
    menu.Open(false, DefaultSettings());
    menu.Handle(MenuCommand::Down);
    menu.Handle(MenuCommand::Choose);
    EXPECT_EQ(menu.Notice(), "") << "each was shown once";
}

TEST_F(MenuTest, AControllerButtonSwapsWithTheGameButtonThatHadIt)
{
    OpenAt(MenuPage::Controls, MenuItem::PadButton1);
    // A key does not end the wait for a pad button. East was button 2's, so the two buttons swap,
    // giving East, South, West. Start ends the next wait with the binding unchanged.
    menu.Handle(MenuCommand::Choose);
    EXPECT_TRUE(menu.AwaitsPadButton());
    menu.KeyPressed(keycodes::kZ);  // a key does not bind a controller button
    EXPECT_TRUE(menu.AwaitsPadButton());
    menu.PadButtonPressed(PadButton::East);
    const auto& buttons = menu.Settings().bindings.padButtons;
    EXPECT_EQ(buttons[0], PadButton::East);
    EXPECT_EQ(buttons[1], PadButton::South);
    EXPECT_EQ(buttons[2], PadButton::West);
    menu.Handle(MenuCommand::Down);
    menu.Handle(MenuCommand::Choose);
    menu.PadButtonPressed(PadButton::Start);  // cancels
    EXPECT_FALSE(menu.AwaitsPadButton());
    EXPECT_EQ(menu.Settings().bindings.padButtons[1], PadButton::South);
}

TEST_F(MenuTest, QuittingAsksFirstOnlyWhileAGameRuns)
{
    // With a game running, Quit asks first, and the question opens on no. Choosing no returns to
    // the Quit item; Down then Choose on the question quits. With no game running, Quit acts at
    // once.
    menu.Open(true, DefaultSettings());
    menu.Handle(MenuCommand::Up);
    menu.Handle(MenuCommand::Choose);
    EXPECT_EQ(menu.Where(), "quit/no");
    menu.Handle(MenuCommand::Choose);
    EXPECT_EQ(menu.Where(), "main/quit game");
    EXPECT_FALSE(host.quit);
    menu.Handle(MenuCommand::Choose);
    menu.Handle(MenuCommand::Down);
    menu.Handle(MenuCommand::Choose);
    EXPECT_TRUE(host.quit);

    host.quit = false;
    menu.Open(false, DefaultSettings());
    menu.Handle(MenuCommand::Up);
    menu.Handle(MenuCommand::Choose);
    EXPECT_TRUE(host.quit);
}

}  // namespace
}  // namespace kipkip
