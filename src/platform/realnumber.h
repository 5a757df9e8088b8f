// platform/realnumber.h
// A real number written in decimal, read the same whatever the locale and whichever standard
// library the game is built with: std::from_chars reads floats only in some of them.
#pragma once

#include <optional>
#include <string_view>

namespace kipkip {

// The float nearest to `text` (ties to even), the whole of which is an optional '-', digits
// with at most one '.', at least one digit, and an optional exponent ('e' or 'E', an optional
// sign, digits): what std::from_chars takes in its general format, but for infinity and NaN.
// Nothing when the text is not such a number, or when its value is too large for a float or
// so small that it rounds to zero.
std::optional<float> ParseReal(std::string_view text);

}  // namespace kipkip
