// The keys and buttons the game reads once the menu has rebound them or closed over a held one,
// sampled through the same chain of per-tick inputs as in a run.
#include "run/gameinput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/keycodes.h"
#include "replay/tickinput.h"
#include "support/fakeports.h"

namespace kipkip {
namespace {

// The byte for a held key. Other tests feed bytes such as 0x81 to show that the device's exact
// byte passes through, not just whether the key is held.
constexpr std::uint8_t kHeld = 0x80;

Bindings StartBindings()
{
    // The starting bindings: the arrow keys, Space for button1, then B and Return. A rebound key
    // is turned back into the key of its signal here, so the game sees only these codes.
    return Bindings{InputState{keycodes::kUp, keycodes::kDown, keycodes::kLeft, keycodes::kRight,
                               keycodes::kSpace, keycodes::kB, keycodes::kReturn},
                    kDefaultPadBinding};
}

// Every listed code is set to kHeld, and every other code stays 0.
KeyboardState Holding(std::initializer_list<std::uint8_t> codes)
{
    KeyboardState keys{};
    for (std::uint8_t code : codes) {
        keys[code] = kHeld;
    }
    return keys;
}

// Lists the codes with a nonzero byte, so a failure prints which keys differ rather than two whole
// arrays.
std::string HeldCodes(const KeyboardState& keys)
{
    std::string codes;
    for (std::size_t code = 0; code < keys.size(); ++code) {
        if (keys[code] != 0) {
            codes += std::to_string(code) + " ";
        }
    }
    return codes;
}

std::array<bool, kPadButtonCount> Pressing(std::initializer_list<PadButton> buttons)
{
    std::array<bool, kPadButtonCount> pressed{};
    for (PadButton button : buttons) {
        pressed[static_cast<std::size_t>(button)] = true;
    }
    return pressed;
}

// The device, the player's per-tick sample of it, the game's view of that and the game's own
// per-tick sample, chained as a run chains them.
class GameInputTest : public ::testing::Test {
protected:
    // One loop tick: what the game reads from the device as it is now.
    KeyboardState NextKeys()
    {
        // BeginTick has to come first so that both per-tick samplers take a fresh sample for this
        // tick.
        BeginTick();
        KeyboardState keys{};
        EXPECT_EQ(input.ReadKeyboard(keys), InputPort::ReadResult::Ok);
        return keys;
    }
    JoystickReading NextPad()
    {
        BeginTick();
        JoystickReading reading;
        EXPECT_TRUE(input.HasJoystick());
        EXPECT_TRUE(input.PollJoystick(reading));
        return reading;
    }
    void BeginTick()
    {
        player.BeginTick();
        input.BeginTick();
    }

    // Members are built in declaration order, so each link of the chain exists before the next one
    // wraps it: device, then player, then game, then input.
    test::FakeInput device;
    TickInput player{device};
    GameInput game{player, StartBindings()};
    TickInput input{game};
};

TEST_F(GameInputTest, WithTheStartBindingsEveryByteAndButtonPassesAsTheDeviceGaveIt)
{
    KeyboardState pattern{};
    for (std::size_t code = 0; code < pattern.size(); ++code) {
        // Every third code is held and the rest get 0 to 4. Code 0 is held because 0 % 3 is 0. Any
        // key moved to another code would then show as a mismatch.
        pattern[code] = code % 3 == 0 ? kHeld : static_cast<std::uint8_t>(code * 7 % 5);
    }
    // Space, a bound key, gets 0x81 to show that its exact byte passes through unchanged.
    pattern[keycodes::kSpace] = 0x81;
    device.keyboard = pattern;
    device.joystickAttached = true;
    device.joystick.x = -73;
    device.joystick.y = 42;
    device.joystick.buttons = Pressing({PadButton::South, PadButton::North, PadButton::Start});

    // Bound back to the bindings it started with, nothing is moved either.
    for (bool rebound : {false, true}) {
        if (rebound) {
            // The bindings are moved away and then back. The second loop checks that this leaves
            // nothing remapped.
            Bindings elsewhere = StartBindings();
            elsewhere.keys.Up = keycodes::kZ;
            elsewhere.padButtons[0] = PadButton::North;
            game.Rebind(elsewhere);
            game.Rebind(StartBindings());
        }
        EXPECT_EQ(NextKeys(), pattern) << "rebound " << rebound;
        const JoystickReading pad = NextPad();
        EXPECT_EQ(pad.x, -73);
        EXPECT_EQ(pad.y, 42);
        EXPECT_EQ(pad.buttons, device.joystick.buttons) << "rebound " << rebound;
    }

    // A lost keyboard reaches the game's reader as the same Lost result.
    device.keyboardResult = InputPort::ReadResult::Lost;
    BeginTick();
    KeyboardState keys{};
    EXPECT_EQ(input.ReadKeyboard(keys), InputPort::ReadResult::Lost);
}

TEST_F(GameInputTest, AReboundKeyReadsAsItsSignalsStartKeyAndTheOldKeyNoLongerDoes)
{
    const struct {
        const char* what;
        InputState now;  // the bindings after the rebind
        KeyboardState held;
        KeyboardState seen;
    } cases[] = {
        {"button1 on Z, a key bound to nothing before",
         {keycodes::kUp, keycodes::kDown, keycodes::kLeft, keycodes::kRight, keycodes::kZ,
          keycodes::kB, keycodes::kReturn},
         Holding({keycodes::kZ}),
         Holding({keycodes::kSpace})},
        {"the old key of button1 does nothing now",
         {keycodes::kUp, keycodes::kDown, keycodes::kLeft, keycodes::kRight, keycodes::kZ,
          keycodes::kB, keycodes::kReturn},
         Holding({keycodes::kSpace}),
         Holding({})},
        {"both the old and the new key of button1",
         {keycodes::kUp, keycodes::kDown, keycodes::kLeft, keycodes::kRight, keycodes::kZ,
          keycodes::kB, keycodes::kReturn},
         Holding({keycodes::kSpace, keycodes::kZ}),
         Holding({keycodes::kSpace})},
        {"up and down swapped, up held",
         {keycodes::kDown, keycodes::kUp, keycodes::kLeft, keycodes::kRight, keycodes::kSpace,
          keycodes::kB, keycodes::kReturn},
         Holding({keycodes::kUp}),
         Holding({keycodes::kDown})},
        {"up and down swapped, down held",
         {keycodes::kDown, keycodes::kUp, keycodes::kLeft, keycodes::kRight, keycodes::kSpace,
          keycodes::kB, keycodes::kReturn},
         Holding({keycodes::kDown}),
         Holding({keycodes::kUp})},
        {"up and down swapped, both held",
         {keycodes::kDown, keycodes::kUp, keycodes::kLeft, keycodes::kRight, keycodes::kSpace,
          keycodes::kB, keycodes::kReturn},
         Holding({keycodes::kDown, keycodes::kUp}),
         Holding({keycodes::kDown, keycodes::kUp})},
        {"up takes down's key and down takes X: down's old key is up now",
         {keycodes::kDown, keycodes::kX, keycodes::kLeft, keycodes::kRight, keycodes::kSpace,
          keycodes::kB, keycodes::kReturn},
         Holding({keycodes::kDown, keycodes::kX}),
         Holding({keycodes::kUp, keycodes::kDown})},
        {"up takes down's key and down takes X: up's old key is nothing",
         {keycodes::kDown, keycodes::kX, keycodes::kLeft, keycodes::kRight, keycodes::kSpace,
          keycodes::kB, keycodes::kReturn},
         Holding({keycodes::kUp}),
         Holding({})},
        {"keys bound to nothing stay as they are, the others unmoved",
         {keycodes::kUp, keycodes::kDown, keycodes::kLeft, keycodes::kRight, keycodes::kZ,
          keycodes::kB, keycodes::kReturn},
         Holding({keycodes::kQ, keycodes::kLeft, keycodes::kReturn}),
         Holding({keycodes::kQ, keycodes::kLeft, keycodes::kReturn})},
    };
    for (const auto& c : cases) {
        // Each case replaces the bindings whole, so what the previous case bound does not carry
        // over.
        game.Rebind(Bindings{c.now, kDefaultPadBinding});
        device.keyboard = c.held;
        // A code that was a start key but is bound to nothing now reads as nothing. Keys that were
        // never start keys, such as Q, pass unchanged. In the case where up takes down's key and
        // down takes X, holding Down and X reads as Up and Down.
        EXPECT_EQ(HeldCodes(NextKeys()), HeldCodes(c.seen)) << c.what;
    }
}

TEST_F(GameInputTest, AMovedKeyKeepsTheByteTheDeviceGave)
{
    Bindings now = StartBindings();
    now.keys.Button1 = keycodes::kZ;
    game.Rebind(now);
    device.keyboard[keycodes::kZ] = 0x81;
    device.keyboard[keycodes::kQ] = 0x80;
    KeyboardState seen{};
    seen[keycodes::kSpace] = 0x81;
    seen[keycodes::kQ] = 0x80;
    // Z's byte 0x81 appears at Space, the start key of button1. Q is bound to nothing and passes
    // with its own byte 0x80.
    EXPECT_EQ(NextKeys(), seen);
}

TEST_F(GameInputTest, AReboundPadButtonReadsAsItsGameButtonsStartButton)
{
    // Button1 moves from A to Y, button3 from X to A; X is bound to nothing now, and the
    // shoulder buttons and Start never were.
    Bindings now = StartBindings();
    // The order is button1, button2, button3: Y, B and A.
    now.padButtons = {PadButton::North, PadButton::East, PadButton::South};
    game.Rebind(now);
    device.joystickAttached = true;
    device.joystick.x = 100;
    device.joystick.y = -100;
    const struct {
        const char* what;
        std::array<bool, kPadButtonCount> held;
        std::array<bool, kPadButtonCount> seen;
    } cases[] = {
        {"Y is button1, whose start button is A", Pressing({PadButton::North}),
         Pressing({PadButton::South})},
        {"A is button3, whose start button is X", Pressing({PadButton::South}),
         Pressing({PadButton::West})},
        {"X is nothing now", Pressing({PadButton::West}), Pressing({})},
        {"B stays button2", Pressing({PadButton::East}), Pressing({PadButton::East})},
        {"buttons bound to nothing stay",
         Pressing({PadButton::LeftShoulder, PadButton::RightShoulder, PadButton::Start}),
         Pressing({PadButton::LeftShoulder, PadButton::RightShoulder, PadButton::Start})},
        {"all the game's buttons at once",
         Pressing({PadButton::North, PadButton::East, PadButton::South}),
         Pressing({PadButton::South, PadButton::East, PadButton::West})},
    };
    for (const auto& c : cases) {
        device.joystick.buttons = c.held;
        const JoystickReading pad = NextPad();
        EXPECT_EQ(pad.buttons, c.seen) << c.what;
        // The axes pass unchanged however the buttons are remapped.
        EXPECT_EQ(pad.x, 100) << c.what;
        EXPECT_EQ(pad.y, -100) << c.what;
    }
}

TEST_F(GameInputTest, WhatIsHeldWhenHiddenStaysHiddenUntilItIsReleased)
{
    device.joystickAttached = true;
    device.keyboard = Holding({keycodes::kSpace, keycodes::kLeft});
    device.joystick.buttons = Pressing({PadButton::South});
    BeginTick();  // the menu closes in the middle of a loop tick
    // HideHeld is called after the tick has begun, as when the menu closes partway through a loop
    // tick. Whatever is held at that moment is hidden.
    game.HideHeld();

    // A key pressed after the hiding shows at once; the hidden ones do not while held.
    device.keyboard = Holding({keycodes::kSpace, keycodes::kLeft, keycodes::kRight});
    device.joystick.buttons = Pressing({PadButton::South, PadButton::East});
    // Right, pressed after the hiding, shows at once. Space and Left, still held since then, stay
    // hidden.
    EXPECT_EQ(HeldCodes(NextKeys()), HeldCodes(Holding({keycodes::kRight})));
    EXPECT_EQ(NextPad().buttons, Pressing({PadButton::East}));

    // Space is let go and pressed again: it shows; left, still held, does not.
    device.keyboard = Holding({keycodes::kLeft});
    device.joystick.buttons = {};
    // Space is released and Left is still held, so nothing shows.
    EXPECT_EQ(HeldCodes(NextKeys()), "");
    EXPECT_EQ(NextPad().buttons, Pressing({}));
    device.keyboard = Holding({keycodes::kSpace, keycodes::kLeft});
    device.joystick.buttons = Pressing({PadButton::South});
    // Space, pressed again after its release, shows. Left has never been let go, so it is still
    // hidden.
    EXPECT_EQ(HeldCodes(NextKeys()), HeldCodes(Holding({keycodes::kSpace})));
    EXPECT_EQ(NextPad().buttons, Pressing({PadButton::South}));

    device.keyboard = Holding({});
    NextKeys();
    device.keyboard = Holding({keycodes::kSpace, keycodes::kLeft});
    // Left was released for one tick just above, so now both keys show.
    EXPECT_EQ(HeldCodes(NextKeys()), HeldCodes(Holding({keycodes::kSpace, keycodes::kLeft})));
}

TEST_F(GameInputTest, AHeldKeyStaysHiddenUnderItsNewBinding)
{
    // Z is bound to button1 now and held as the menu closes: neither Z nor the space it reads
    // as may reach the game until Z is let go.
    Bindings now = StartBindings();
    now.keys.Button1 = keycodes::kZ;
    now.padButtons[0] = PadButton::North;
    game.Rebind(now);
    device.joystickAttached = true;
    device.keyboard = Holding({keycodes::kZ});
    device.joystick.buttons = Pressing({PadButton::North});
    BeginTick();
    game.HideHeld();
    // Z is hidden both as itself and as the Space it reads as. North is likewise hidden as the
    // South it reads as.
    EXPECT_EQ(HeldCodes(NextKeys()), "");
    EXPECT_EQ(NextPad().buttons, Pressing({}));

    device.keyboard = Holding({});
    device.joystick.buttons = {};
    NextKeys();
    NextPad();
    device.keyboard = Holding({keycodes::kZ});
    device.joystick.buttons = Pressing({PadButton::North});
    // Once released and pressed again, Z reads as Space and North reads as South, the start button
    // of button1.
    EXPECT_EQ(HeldCodes(NextKeys()), HeldCodes(Holding({keycodes::kSpace})));
    EXPECT_EQ(NextPad().buttons, Pressing({PadButton::South}));
}

}  // namespace
}  // namespace kipkip
