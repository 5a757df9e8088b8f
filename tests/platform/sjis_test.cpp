#include "platform/sjis.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

namespace kipkip {
namespace {

TEST(ShiftJis, ConvertsAsWindowsCodePage932Does)
{
    struct Case {
        std::string_view sjis;
        std::string_view utf8;
    };
    const Case cases[] = {
        {"files\\data.toy ~", "files\\data.toy ~"},  // backslash and tilde stay
        {"\x82\xa0", "\xe3\x81\x82"},                // あ
        {"\xb1", "\xef\xbd\xb1"},                    // half-width ｱ
        {"\x87\x40", "\xe2\x91\xa0"},                // NEC ①
        {"\x93\xef\x88\xd5\x93\x78", "\xe9\x9b\xa3\xe6\x98\x93\xe5\xba\xa6"},  // 難易度
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8);
        EXPECT_EQ(Utf8ToSjis(c.utf8), c.sjis);
    }
}

TEST(ShiftJis, BadBytesBecomeQuestionMarksAndTheRestConverts)
{
    EXPECT_EQ(SjisToUtf8("a\x82"), "a?");  // a lone lead byte at the end
    EXPECT_EQ(SjisToUtf8("\xa0z\x82\xa0"), "?z\xe3\x81\x82");
    EXPECT_EQ(SjisToUtf8(""), "");
    EXPECT_EQ(Utf8ToSjis("\xe2\x82\xac."), "???.");  // €, which code page 932 lacks
    EXPECT_EQ(Utf8ToSjis("\xc1\x81"), "??");         // 'A' written long
}

// The conversion the game made with the C library's iconv before it had a table of its own,
// kept here to hold the table to it: a byte that does not convert becomes '?' and the
// conversion goes on at the next one.
class IconvConversion {
public:
    IconvConversion(const char* to, const char* from) : converter_(iconv_open(to, from)) {}
    ~IconvConversion() { iconv_close(converter_); }
    IconvConversion(const IconvConversion&) = delete;
    IconvConversion& operator=(const IconvConversion&) = delete;

    std::string operator()(std::string_view input)
    {
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        std::string output;
        char buffer[256];
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            std::size_t result = iconv(converter_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, out);
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                output += '?';
                ++in;
                --inLeft;
                iconv(converter_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return output;
    }

private:
    iconv_t converter_;
};

std::string Hex(std::string_view bytes)
{
    std::string hex;
    for (char c : bytes) {
        hex += "0123456789abcdef"[static_cast<unsigned char>(c) >> 4];
        hex += "0123456789abcdef"[static_cast<unsigned char>(c) & 0xF];
        hex += ' ';
    }
    return hex;
}

// How many inputs `ours` converts otherwise than iconv does; the first 20 are reported.
template <typename Ours>
int Differing(const std::vector<std::string>& inputs, IconvConversion& iconv, Ours ours)
{
    int differing = 0;
    for (const std::string& input : inputs) {
        const std::string expected = iconv(input);
        const std::string got = ours(input);
        if (got != expected && ++differing <= 20) {
            ADD_FAILURE() << Hex(input) << "became " << Hex(got) << "not " << Hex(expected);
        }
    }
    return differing;
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// The bytes of a code point as UTF-8 writes them, surrogate halves too (which are not UTF-8).
std::string Utf8Form(char32_t c)
{
    if (c < 0x80) {
        return Bytes({static_cast<int>(c)});
    }
    if (c < 0x800) {
        return Bytes({static_cast<int>(0xC0 | c >> 6), static_cast<int>(0x80 | (c & 0x3F))});
    }
    if (c < 0x10000) {
        return Bytes({static_cast<int>(0xE0 | c >> 12), static_cast<int>(0x80 | (c >> 6 & 0x3F)),
                      static_cast<int>(0x80 | (c & 0x3F))});
    }
    return Bytes({static_cast<int>(0xF0 | c >> 18), static_cast<int>(0x80 | (c >> 12 & 0x3F)),
                  static_cast<int>(0x80 | (c >> 6 & 0x3F)), static_cast<int>(0x80 | (c & 0x3F))});
}

TEST(ShiftJis, ReadsEveryByteAndPairOfBytesAsIconvDoes)
{
    IconvConversion iconvRead("UTF-8", "CP932");
    std::vector<std::string> inputs;
    for (int first = 0; first < 256; ++first) {
        inputs.push_back(Bytes({first}));
        for (int second = 0; second < 256; ++second) {
            inputs.push_back(Bytes({first, second}));
        }
    }
    // Codes after codes, bad bytes and lone lead bytes among them.
    inputs.push_back("\x82\xa0\x82\xa2\xb1z\\~\x87\x40\xfa\x40\xf0\x40");
    inputs.push_back("\x82\x82\xa0\x81\x7f\x81\x80\x81\xfc\x81\xfd\xfd\xfe\xff\x80\xa0\x82");
    EXPECT_EQ(Differing(inputs, iconvRead, SjisToUtf8), 0);
}

TEST(ShiftJis, WritesEveryCharacterAndMalformedUtf8AsIconvDoes)
{
    IconvConversion iconvWrite("CP932", "UTF-8");
    std::vector<std::string> inputs;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        inputs.push_back(Utf8Form(c));
    }
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            inputs.push_back(Bytes({first, second}));
        }
    }
    // Every lead byte of a longer form, with bytes that do and do not continue it.
    const int others[] = {0x00, 0x41, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F, 0xA0,
                          0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xED, 0xF0, 0xF4, 0xFF};
    for (int first = 0xC0; first < 256; ++first) {
        for (int second : others) {
            for (int third : others) {
                inputs.push_back(Bytes({first, second, third}));
                inputs.push_back(Bytes({first, second, third, 0x80}));
            }
        }
    }
    // Overlong forms, past U+10FFFF, the old five- and six-byte forms, and text around them.
    inputs.push_back(Bytes({0xF0, 0x80, 0x80, 0x80}));
    inputs.push_back(Bytes({0xF0, 0x8F, 0xBF, 0xBF}));
    inputs.push_back(Bytes({0xF4, 0x90, 0x80, 0x80}));
    inputs.push_back(Bytes({0xF7, 0xBF, 0xBF, 0xBF}));
    inputs.push_back(Bytes({0xF8, 0x88, 0x80, 0x80, 0x80}));
    inputs.push_back(Bytes({0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}));
    inputs.push_back("\xe3\x81\x82\xe3\x81z\xe3\xef\xbd\xb1\xf3\xa0\x80\x81\xe9\x9b\xa3\xe2\x82");
    EXPECT_EQ(Differing(inputs, iconvWrite, Utf8ToSjis), 0);
}

}  // namespace
}  // namespace kipkip
