#include "platform/realnumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <vector>

namespace kipkip {
namespace {

// What the game read reals with before: std::from_chars, the whole text or nothing.
std::optional<float> FromChars(std::string_view text)
{
    float value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// Both readings agree: both refuse, or both give the same float, bit for bit (so -0 is not 0).
void ExpectReadAsFromChars(std::string_view text)
{
    const std::optional<float> expected = FromChars(text);
    const std::optional<float> got = ParseReal(text);
    ASSERT_EQ(got.has_value(), expected.has_value()) << '"' << text << '"';
    if (expected) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*got), std::bit_cast<std::uint32_t>(*expected))
            << '"' << text << "\" read as " << *got << ", not " << *expected;
    }
}

// The exact decimal value of a double, in scientific form: every digit it has.
std::string ExactDecimal(double value)
{
    char text[1200];
    auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 1100);
    EXPECT_EQ(error, std::errc());
    std::string exact(text, end);
    const std::size_t exponent = exact.find('e');
    const std::size_t last = exact.find_last_not_of('0', exponent - 1);
    return exact.substr(0, last + 1) + exact.substr(exponent);
}

// A number in scientific form with a 1 written after its last digit: just past its value.
std::string DigitMore(const std::string& scientific)
{
    const std::size_t exponent = scientific.find('e');
    return scientific.substr(0, exponent) + "1" + scientific.substr(exponent);
}

TEST(RealNumber, ReadsWhatFromCharsReadsAndRefusesWhatItRefuses)
{
    const std::string kTiesToZero =  // 2^-150, halfway between zero and the smallest float
        ExactDecimal(std::ldexp(1.0, -150));
    const std::string kTiesToInfinity =  // halfway between the largest float and 2^128
        ExactDecimal(std::ldexp(1.0, 128) - std::ldexp(1.0, 103));
    const std::string cases[] = {
        // the forms
        "0.5",
        "-1.25",
        "1.",
        ".5",
        "-.5",
        "-0.0",
        "0.0",
        "000.000",
        "-000.0010",
        "5",
        "-5",
        "1.5e3",
        "1.5E+3",
        "1.5e-3",
        "1.e5",
        ".5e1",
        "-.5E-0",
        "1e5",
        "0.0e0",
        "1.5e007",
        // not numbers, or not only a number
        "",
        ".",
        "-.",
        "-",
        "--1.5",
        "+1.5",
        "1.5e",
        "1.5e+",
        "1.5e-",
        "1.5x",
        "1-.5",
        "1.5.5",
        "1..5",
        " 1.5",
        "1.5 ",
        "1,5",
        "1.5e+-3",
        "e5",
        ".e5",
        "-e5",
        "1.5e3.0",
        "0x1.8p1",
        // rounding: to nearest, ties to even
        "1.00000005960464477539062500",
        "1.000000059604644775390625001",
        "1.00000005960464477539062499999",
        "1.0000001788139343261718750",
        "16777217.0",
        "16777219.0",
        "0.1",
        "0.333333333333333333333333333333",
        "3.14159265358979323846",
        // at the edges of a float's range
        "3.4028235e38",
        "3.40282346638528859811704183484516925440e38",
        "3.4028236e38",
        kTiesToInfinity,
        DigitMore(kTiesToInfinity),
        "1.e39",
        "-1.e39",
        "1.17549435e-38",
        "1.1754942e-38",
        "1.e-45",
        "1.4e-45",
        "7.006492321624085e-46",
        "7.006492321624086e-46",
        kTiesToZero,
        DigitMore(kTiesToZero),
        "1.e-46",
        "-1.e-46",
        // exponents and digits beyond any float
        "1.e400",
        "1.e-400",
        "0.e400",
        "0.e-400",
        "1.e99999999999999999999",
        "1.0e-99999999999999999999",
        "0.0e99999999999999999999",
        "0." + std::string(100, '0') + "1e100",
        "1" + std::string(50, '0') + ".e-50",
        std::string(60, '9') + ".",
        "0." + std::string(60, '9'),
    };
    for (const std::string& text : cases) {
        ExpectReadAsFromChars(text);
    }
}

// A data text's real has a point before any letter, so these never reach the reader there.
TEST(RealNumber, RefusesInfinityAndNanThatFromCharsTakes)
{
    for (std::string_view text : {"inf", "-inf", "infinity", "nan", "-nan", "nan(1)"}) {
        EXPECT_TRUE(FromChars(text)) << text;
        EXPECT_EQ(ParseReal(text), std::nullopt) << text;
    }
}

// Many numbers of every shape, from a fixed seed: random digits and exponents, floats written
// shortest and with nine digits, and the exact halfway points between neighbouring floats
// (which round to the even one) with a digit more (which round up).
TEST(RealNumber, ReadsEveryKindOfNumberExactlyAsFromCharsDoes)
{
    std::mt19937 random(20240229);
    auto below = [&](std::uint32_t n) { return static_cast<int>(random() % n); };
    for (int n = 0; n < 20000; ++n) {
        std::string text = below(4) == 0 ? "-" : "";
        text += std::to_string(random()).substr(0, static_cast<std::size_t>(below(11)));
        text += '.';
        for (int k = below(26); k > 0; --k) {
            text += static_cast<char>('0' + below(10));
        }
        if (below(2) == 0) {
            text += "e" + std::to_string(below(100) - 55);
        }
        ExpectReadAsFromChars(text);
    }
    for (int n = 0; n < 3000; ++n) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()) & 0x7FFFFFFF);
        if (!std::isfinite(value) || value == std::numeric_limits<float>::max()) {
            continue;
        }
        char text[64];
        ExpectReadAsFromChars(
            std::string(text, std::to_chars(text, text + sizeof text, value).ptr));
        ExpectReadAsFromChars(std::string(
            text,
            std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 8).ptr));
        const double next = std::nextafter(value, std::numeric_limits<float>::infinity());
        const std::string halfway = ExactDecimal((double{value} + next) / 2);
        ExpectReadAsFromChars(halfway);
        ExpectReadAsFromChars(DigitMore(halfway));
    }
}

// A locale whose decimal point is a comma and whose thousands are grouped with full stops.
class CommaDecimals : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(RealNumber, ReadsAFullStopAsThePointWhateverTheProgramsLocale)
{
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::optional<float> half = ParseReal("0.5");
    const std::optional<float> large = ParseReal("1.500");
    const std::optional<float> comma = ParseReal("0,5");
    std::locale::global(before);
    EXPECT_EQ(half, 0.5f);
    EXPECT_EQ(large, 1.5f);
    EXPECT_EQ(comma, std::nullopt);
}

}  // namespace
}  // namespace kipkip
