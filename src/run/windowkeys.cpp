/*
 * Tells whether a key code is one the window keeps, by a linear search through five codes.
 */
#include "run/windowkeys.h"

#include <algorithm>
#include <array>

#include "platform/keycodes.h"

namespace kipkip {

bool IsWindowKey(std::uint8_t code)
{
    static constexpr std::array<std::uint8_t, 5> kCodes = {
        keycodes::kEscape, keycodes::kP, keycodes::kM, keycodes::kF11, keycodes::kF12};
    // Order does not matter here: the search only asks whether the code is among them.
    return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
}

}  // namespace kipkip
