/*
 * Turns each tick's raw keyboard and controller state into menu commands and into fresh presses
 * for binding. Read first masks out what IgnoreHeld marked, maps the rest to signals through Held,
 * and lets Acts decide for each signal whether it fires this tick, with directions repeating while
 * held. Fresh presses come from comparing the raw input with lastKeys_ and lastPad_, which Read
 * updates at its end and IgnoreHeld copies into the ignore masks.
 */
#include "menu/menucontrols.h"

#include "platform/keycodes.h"

namespace kipkip {

std::array<bool, MenuControls::kSignalCount> MenuControls::Held(const std::bitset<256>& keys,
                                                                const JoystickReading& pad,
                                                                const Bindings& bindings)
{
    const InputState& bound = bindings.keys;
    std::array<bool, kSignalCount> held{};
    // Each direction answers to its bound key, to the arrow key whatever the binding, and to the
    // stick leaning at least kStickLean that way.
    held[kUp] = keys[bound.Up] || keys[keycodes::kUp] || pad.y <= -kStickLean;
    held[kDown] = keys[bound.Down] || keys[keycodes::kDown] || pad.y >= kStickLean;
    held[kLeft] = keys[bound.Left] || keys[keycodes::kLeft] || pad.x <= -kStickLean;
    held[kRight] = keys[bound.Right] || keys[keycodes::kRight] || pad.x >= kStickLean;
    // Choose and Back also answer to fixed keys and buttons besides their bindings: Return, keypad
    // Enter and South always choose, and East always goes back.
    held[kChoose] = keys[bound.Button1] || keys[keycodes::kReturn] ||
                    keys[keycodes::kKeypadEnter] || pad.Button(PadButton::South) ||
                    pad.Button(bindings.padButtons[0]);
    held[kBack] =
        keys[bound.Button2] || pad.Button(PadButton::East) || pad.Button(bindings.padButtons[1]);
    held[kEscape] = keys[keycodes::kEscape];
    held[kStart] = pad.Button(PadButton::Start);
    return held;
}

bool MenuControls::Acts(Signal signal, bool held)
{
    // Letting go resets the count, so the next press acts at once.
    if (!held) {
        heldTicks_[signal] = 0;
        return false;
    }
    const int ticks = ++heldTicks_[signal];
    const bool repeats = signal <= kRight;
    // A signal acts on its first held tick; the signals up to kRight also act at tick kRepeatDelay
    // and every kRepeatEvery ticks after it, while Choose, Back, Escape and Start act once per
    // press.
    return ticks == 1 ||
           (repeats && ticks >= kRepeatDelay && (ticks - kRepeatDelay) % kRepeatEvery == 0);
}

std::bitset<256> MenuControls::Heeded(const std::bitset<256>& keys)
{
    // Released keys leave the mask first, so an ignored key is heeded again once it is let go and
    // pressed anew.
    ignoredKeys_ &= keys;
    return keys & ~ignoredKeys_;
}

JoystickReading MenuControls::Heeded(const JoystickReading& pad)
{
    JoystickReading heeded = pad;
    for (std::size_t i = 0; i < kPadButtonCount; ++i) {
        ignoredPad_.buttons[i] = ignoredPad_.buttons[i] && pad.buttons[i];
        heeded.buttons[i] = pad.buttons[i] && !ignoredPad_.buttons[i];
    }
    // A lean stays ignored until the stick comes back towards the middle.
    const auto heed = [](int& ignored, int& value) {
        // ignored holds the lean from IgnoreHeld; the product drops below kStickLean squared once
        // the stick comes back inside the lean or crosses to the other side. With the stick still
        // at an ignored value v the product is v*v, which stays ignored only if |v| is at least
        // kStickLean.
        if (ignored != 0 && value * ignored < kStickLean * kStickLean) {
            ignored = 0;
        }
        if (ignored != 0) {
            value = 0;
        }
    };
    heed(ignoredPad_.x, heeded.x);
    heed(ignoredPad_.y, heeded.y);
    return heeded;
}

MenuControls::Tick MenuControls::Read(const std::bitset<256>& keys, const JoystickReading& pad,
                                      const Bindings& bindings)
{
    // Signals come from the heeded input, so anything IgnoreHeld marked neither acts nor repeats.
    const std::array<bool, kSignalCount> held = Held(Heeded(keys), Heeded(pad), bindings);
    std::array<bool, kSignalCount> acts{};
    for (int signal = 0; signal < kSignalCount; ++signal) {
        acts[signal] = Acts(static_cast<Signal>(signal), held[signal]);
    }
    Tick tick;
    // open is set when Escape or Start acts; Start also yields a Close command below.
    tick.open = acts[kEscape] || acts[kStart];
    static constexpr std::array<std::pair<Signal, MenuCommand>, 7> kCommands = {{
        {kUp, MenuCommand::Up},
        {kDown, MenuCommand::Down},
        {kLeft, MenuCommand::Left},
        {kRight, MenuCommand::Right},
        {kChoose, MenuCommand::Choose},
        {kBack, MenuCommand::Back},
        {kStart, MenuCommand::Close},
    }};
    for (const auto& [signal, command] : kCommands) {
        if (acts[signal]) {
            tick.commands.push_back(command);
        }
    }
    // Escape goes back like the second button, unless that button is held with it.
    if (acts[kEscape] && !acts[kBack]) {
        tick.commands.push_back(MenuCommand::Back);
    }
    // Fresh presses compare raw input with the last tick's, so a key counts only on the tick it
    // goes down; code 0 is skipped.
    for (std::size_t code = 1; code < keys.size(); ++code) {
        if (keys[code] && !lastKeys_[code]) {
            tick.keysPressed.push_back(static_cast<std::uint8_t>(code));
        }
    }
    for (std::size_t button = 0; button < kPadButtonCount; ++button) {
        if (pad.buttons[button] && !lastPad_.buttons[button]) {
            tick.padButtonsPressed.push_back(static_cast<PadButton>(button));
        }
    }
    // Stored raw, so IgnoreHeld masks exactly what was down at the last Read.
    lastKeys_ = keys;
    lastPad_ = pad;
    return tick;
}

void MenuControls::IgnoreHeld()
{
    // Everything down at the last Read is ignored until released, or for the stick brought back
    // from its lean, so an input still held across the call does nothing until let go.
    ignoredKeys_ = lastKeys_;
    ignoredPad_ = lastPad_;
}

}  // namespace kipkip
