#include "platform/realnumber.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace kipkip {
namespace {

// The number's sign, digits and point, when the whole of `text` is a number of the form
// ParseReal takes.
std::optional<std::string_view> Mantissa(std::string_view text)
{
    std::size_t at = 0;
    auto skipDigits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
        }
        return at - start;
    };
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    std::size_t digits = skipDigits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skipDigits();
    }
    if (digits == 0) {
        return std::nullopt;
    }
    const std::string_view mantissa = text.substr(0, at);
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        if (skipDigits() == 0) {
            return std::nullopt;
        }
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    return mantissa;
}

}  // namespace

std::optional<float> ParseReal(std::string_view text)
{
    const std::optional<std::string_view> mantissa = Mantissa(text);
    if (!mantissa) {
        return std::nullopt;
    }
    // The stream reads in the "C" locale's terms whatever the program's locale is (the point is
    // '.', no digits are grouped) and rounds to the nearest float.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    float value = 0;
    in >> value;
    // Too large, the stream fails and gives the largest float (libstdc++) or an infinity
    // (libc++). libc++ also fails for a value below the smallest normal float, which is taken
    // here as long as it has not rounded to zero.
    if (in.fail() && std::fabs(value) >= std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    if (value == 0 && mantissa->find_first_of("123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return value;
}

}  // namespace kipkip
