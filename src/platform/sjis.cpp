#include "platform/sjis.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace kipkip {
namespace {

// A code of code page 932 (a single byte, or lead << 8 | trail) and the character it is.
struct Cp932Pair {
    std::uint16_t code;
    std::uint16_t unicode;
};

// The conversions are those of GNU libc's iconv "CP932", made into a table
// (tools/cp932/make_table.py) so that every build converts alike, whether its C library knows
// code page 932 or not. "CP932", not "SHIFT_JIS": the latter turns '\' and '~' into the yen
// sign and overline and refuses the NEC and IBM extensions that Windows text uses.
#include "platform/cp932table.inc"

// Unicode's tag characters, which iconv drops rather than refusing.
constexpr char32_t kFirstTag = 0xE0000;
constexpr char32_t kLastTag = 0xE007F;

std::optional<char32_t> CharacterOf(std::uint16_t code)
{
    const auto* found = std::lower_bound(
        std::begin(kCp932Codes), std::end(kCp932Codes), code,
        [](const Cp932Pair& pair, std::uint16_t wanted) { return pair.code < wanted; });
    if (found == std::end(kCp932Codes) || found->code != code) {
        return std::nullopt;
    }
    return found->unicode;
}

// Every character that has a code, with the code written for it, in order of character: the
// one code that becomes it, or the one kCp932Chosen names.
const std::vector<Cp932Pair>& ByCharacter()
{
    static const std::vector<Cp932Pair> pairs = [] {
        std::vector<Cp932Pair> all(std::begin(kCp932Chosen), std::end(kCp932Chosen));
        all.insert(all.end(), std::begin(kCp932Codes), std::end(kCp932Codes));
        // A stable sort keeps each chosen code ahead of the other codes of its character.
        std::stable_sort(all.begin(), all.end(), [](const Cp932Pair& a, const Cp932Pair& b) {
            return a.unicode < b.unicode;
        });
        all.erase(std::unique(all.begin(), all.end(),
                              [](const Cp932Pair& a, const Cp932Pair& b) {
                                  return a.unicode == b.unicode;
                              }),
                  all.end());
        return all;
    }();
    return pairs;
}

std::optional<std::uint16_t> CodeOf(char32_t character)
{
    const std::vector<Cp932Pair>& pairs = ByCharacter();
    const auto found = std::lower_bound(
        pairs.begin(), pairs.end(), character,
        [](const Cp932Pair& pair, char32_t wanted) { return pair.unicode < wanted; });
    if (found == pairs.end() || found->unicode != character) {
        return std::nullopt;
    }
    return found->code;
}

void AppendUtf8(std::string& out, char32_t c)
{
    auto byte = [&](char32_t value) { out += static_cast<char>(value); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | c >> 6);
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xE0 | c >> 12);
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

struct Utf8Character {
    char32_t value;
    std::size_t length;
};

// The character that `text` starts with, when it starts with one in well-formed UTF-8 (the
// shortest form, no surrogate halves, nothing past U+10FFFF), as iconv reads it.
std::optional<Utf8Character> FirstCharacter(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    Utf8Character found{lead, 1};
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        found = {lead & 0x1Fu, 2};
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        found = {lead & 0x0Fu, 3};
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        found = {lead & 0x07u, 4};
        least = 0x10000;
    } else if (lead >= 0x80) {
        return std::nullopt;
    }
    if (text.size() < found.length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < found.length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        found.value = found.value << 6 | (next & 0x3Fu);
    }
    if (found.value < least || found.value > 0x10FFFF ||
        (found.value >= 0xD800 && found.value <= 0xDFFF)) {
        return std::nullopt;
    }
    return found;
}

}  // namespace

// A byte that is no code and starts none becomes '?', and conversion goes on at the next byte
// (a lone lead byte at the end among them).
std::string SjisToUtf8(std::string_view sjis)
{
    std::string utf8;
    for (std::size_t at = 0; at < sjis.size();) {
        const auto first = static_cast<unsigned char>(sjis[at]);
        std::optional<char32_t> character = CharacterOf(first);
        std::size_t length = 1;
        if (!character && at + 1 < sjis.size()) {
            // Every byte below 0x80 is a code of its own, so this is a code of two bytes.
            character = CharacterOf(
                static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(sjis[at + 1])));
            length = 2;
        }
        if (character) {
            AppendUtf8(utf8, *character);
            at += length;
        } else {
            utf8 += '?';
            ++at;
        }
    }
    return utf8;
}

// A character code page 932 does not have, and a byte that starts no well-formed character,
// become '?', and conversion goes on at the next byte: a character of three bytes that has no
// code becomes "???".
std::string Utf8ToSjis(std::string_view utf8)
{
    std::string sjis;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<Utf8Character> character = FirstCharacter(utf8.substr(at));
        if (character && character->value >= kFirstTag && character->value <= kLastTag) {
            at += character->length;
            continue;
        }
        const std::optional<std::uint16_t> code =
            character ? CodeOf(character->value) : std::nullopt;
        if (!code) {
            sjis += '?';
            ++at;
            continue;
        }
        if (*code > 0xFF) {
            sjis += static_cast<char>(*code >> 8);
        }
        sjis += static_cast<char>(*code & 0xFF);
        at += character->length;
    }
    return sjis;
}

}  // namespace kipkip
