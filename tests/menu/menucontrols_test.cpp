// What held keys and controller buttons mean to the menu, tick by tick.
#include <gtest/gtest.h>

#include <bitset>
#include <vector>

#include "menu/menucontrols.h"
#include "platform/keycodes.h"

namespace kipkip {
namespace {

// Slot 0 of padButtons is the one the table below expects to give Choose, so binding North there
// lets North choose on top of South.
Bindings PlayerBindings()
{
    // W for up, the rest as by default; the jump on the controller's north button.
    Bindings bindings{
        InputState{keycodes::kW, 0xD0, 0xCB, 0xCD, keycodes::kSpace, 0x30, keycodes::kReturn}};
    bindings.padButtons[0] = PadButton::North;
    return bindings;
}

// Each code sets one bit of the 256-key held set, so a repeated code is harmless.
std::bitset<256> Keys(std::initializer_list<std::uint8_t> codes)
{
    std::bitset<256> keys;
    for (std::uint8_t code : codes) {
        keys.set(code);
    }
    return keys;
}

// The stick is read from x and y: y = -100 alone gives Up below, while 30,30 leans too little to
// give anything.
JoystickReading Pad(std::initializer_list<PadButton> buttons, int x = 0, int y = 0)
{
    JoystickReading pad;
    pad.x = x;
    pad.y = y;
    for (PadButton button : buttons) {
        pad.Button(button) = true;
    }
    return pad;
}

// The commands of one tick pressed from nothing held.
std::vector<MenuCommand> PressedFromNothing(const std::bitset<256>& keys,
                                            const JoystickReading& pad)
{
    // The first Read with nothing held sets what was down before, so the second Read treats every
    // key and button given as newly pressed.
    MenuControls controls;
    controls.Read({}, {}, PlayerBindings());
    return controls.Read(keys, pad, PlayerBindings()).commands;
}

TEST(MenuControls, TheFixedKeysAndThePlayersBindingsBothWork)
{
    using C = MenuCommand;
    // Each case gives the keys and controller state held for one tick and the commands that tick
    // must yield, in order.
    const struct {
        const char* what;
        std::bitset<256> keys;
        JoystickReading pad;
        std::vector<MenuCommand> expected;
    } cases[] = {
        {"cursor up", Keys({keycodes::kUp}), {}, {C::Up}},
        {"the bound up", Keys({keycodes::kW}), {}, {C::Up}},
        {"the stick up", {}, Pad({}, 0, -100), {C::Up}},
        {"the stick barely leaning", {}, Pad({}, 30, 30), {}},
        {"return", Keys({keycodes::kReturn}), {}, {C::Choose}},
        {"the bound first button", Keys({keycodes::kSpace}), {}, {C::Choose}},
        {"south", {}, Pad({PadButton::South}), {C::Choose}},
        {"the bound controller button", {}, Pad({PadButton::North}), {C::Choose}},
        {"the second button", Keys({0x30}), {}, {C::Back}},
        {"east", {}, Pad({PadButton::East}), {C::Back}},
        {"escape", Keys({keycodes::kEscape}), {}, {C::Back}},
        {"start", {}, Pad({PadButton::Start}), {C::Close}},
        {"a key the menu does not use", Keys({0x2C}), {}, {}},
    };
    for (const auto& c : cases) {
        // Names the failing case in gtest's output.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PressedFromNothing(c.keys, c.pad), c.expected);
    }
}

TEST(MenuControls, EscapeAndStartAreWhatOpensTheMenu)
{
    MenuControls controls;
    EXPECT_TRUE(controls.Read(Keys({keycodes::kEscape}), {}, PlayerBindings()).open);
    // Escape held into a second tick is no new press, so it no longer opens the menu.
    EXPECT_FALSE(
        controls.Read(Keys({keycodes::kEscape}), {}, PlayerBindings()).open);  // still held
    // Escape lets go on this tick as Start goes down, and Start alone opens the menu.
    EXPECT_TRUE(controls.Read({}, Pad({PadButton::Start}), PlayerBindings()).open);
    EXPECT_FALSE(controls.Read(Keys({keycodes::kReturn}), {}, PlayerBindings()).open);
}

TEST(MenuControls, AHeldDirectionRepeatsAfterADelayButChoosingDoesNot)
{
    MenuControls controls;
    std::vector<int> upTicks;
    std::vector<int> chooseTicks;
    // Up and Return are held together for 31 ticks, and each tick's commands are sorted by whether
    // they are Up.
    for (int tick = 1; tick <= 31; ++tick) {
        for (MenuCommand command :
             controls.Read(Keys({keycodes::kUp, keycodes::kReturn}), {}, PlayerBindings())
                 .commands) {
            (command == MenuCommand::Up ? upTicks : chooseTicks).push_back(tick);
        }
    }
    // Up fires when pressed, again once kRepeatDelay ticks are reached, then every 5 ticks after,
    // as 25 and 30 show.
    EXPECT_EQ(upTicks, (std::vector<int>{1, MenuControls::kRepeatDelay, 25, 30}));
    EXPECT_EQ(chooseTicks, std::vector<int>{1});
}

TEST(MenuControls, WhatWasHeldWhenTheMenuOpenedActsOnlyOncePressedAgain)
{
    MenuControls controls;
    controls.Read(Keys({keycodes::kSpace, keycodes::kUp}), {}, PlayerBindings());
    // Marks Space and Up, both held now, as spent, so neither acts nor repeats while it stays
    // down.
    controls.IgnoreHeld();
    for (int tick = 0; tick < 40; ++tick) {
        EXPECT_TRUE(controls.Read(Keys({keycodes::kSpace, keycodes::kUp}), {}, PlayerBindings())
                        .commands.empty());
    }
    // A tick with nothing held lets go of both, so the next Space counts as a fresh press.
    controls.Read({}, {}, PlayerBindings());
    EXPECT_EQ(controls.Read(Keys({keycodes::kSpace}), {}, PlayerBindings()).commands,
              std::vector<MenuCommand>{MenuCommand::Choose});
}

TEST(MenuControls, EveryKeyAndButtonThatWentDownIsReportedOnce)
{
    MenuControls controls;
    // Space is already down, so the next tick reports only what newly went down.
    controls.Read(Keys({keycodes::kSpace}), {}, PlayerBindings());
    const MenuControls::Tick tick =
        controls.Read(Keys({keycodes::kSpace, keycodes::kW, 0xFF}), Pad({PadButton::RightShoulder}),
                      PlayerBindings());
    EXPECT_EQ(tick.keysPressed, (std::vector<std::uint8_t>{keycodes::kW, 0xFF}));
    EXPECT_EQ(tick.padButtonsPressed, std::vector<PadButton>{PadButton::RightShoulder});
    // The same state on the next tick reports no key again.
    EXPECT_TRUE(controls
                    .Read(Keys({keycodes::kSpace, keycodes::kW, 0xFF}),
                          Pad({PadButton::RightShoulder}), PlayerBindings())
                    .keysPressed.empty());
}

}  // namespace
}  // namespace kipkip
