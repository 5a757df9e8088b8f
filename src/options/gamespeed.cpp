/*
 * Parses the speed option as a percent: an optional trailing percent sign, then a whole number in
 * range and on a step.
 */
#include "options/gamespeed.h"

#include "platform/wholenumber.h"

namespace kipkip {

std::optional<std::string> ParseSpeed(std::string_view what, std::string_view value, int& speed)
{
    std::string_view number = value;
    if (number.ends_with('%')) {
        number.remove_suffix(1);
    }
    int percent = 0;
    // A value out of range and a value off the step get the same message. For example, "55%"
    // parses to 55, which is in range, but 55 % 10 is 5, so it is refused.
    if (ParseWholeNumber(what, number, kSlowestSpeed, kFullSpeed, percent) ||
        percent % kSpeedStep != 0) {
        return std::string(what) + " takes a speed from " + std::to_string(kSlowestSpeed) + " to " +
               std::to_string(kFullSpeed) + " in steps of " + std::to_string(kSpeedStep) +
               ", not \"" + std::string(value) + "\"";
    }
    // `speed` is written only on success, so a refused value leaves the caller's earlier speed in
    // place.
    speed = percent;
    return std::nullopt;
}

}  // namespace kipkip
