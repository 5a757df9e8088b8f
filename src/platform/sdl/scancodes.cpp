#include "platform/sdl/scancodes.h"

#include "platform/asciicase.h"
#include "platform/keynames.h"

#include <SDL_keyboard.h>

#include <array>
#include <string>
#include <utility>

namespace kipkip {
namespace {

// Every key with a code, and nothing else. Keys of the main block and the keypad are their
// set-1 codes; the E0-prefixed keys (the cursor block, right Ctrl and Alt, keypad Enter and
// slash, the Windows keys) add 0x80.
constexpr std::pair<SDL_Scancode, std::uint8_t> kKeyCodes[] = {
    // Main block, row by row.
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    // ISO keyboards' extra key between left Shift and Z.
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},

    // Function keys; F11 and F12 came later and sit after the keypad.
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},

    // Keypad and locks.
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},

    // Japanese keyboards. Kanji has no code that sources agree on, so it has none here.
    {SDL_SCANCODE_LANG3, 0x70},           // Kana
    {SDL_SCANCODE_INTERNATIONAL1, 0x73},  // Ro
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},  // Henkan (convert)
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},  // Muhenkan (no convert)
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},  // Yen

    // E0-prefixed keys.
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> MakeTable()
{
    std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
    for (const auto& [scancode, code] : kKeyCodes) {
        table[scancode] = code;
    }
    return table;
}

constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> kTable = MakeTable();

// Longer than any name SDL gives a key; a longer one is no key without asking.
constexpr std::size_t kMaxKeyNameLength = 64;

}  // namespace

std::uint8_t DikFromScancode(SDL_Scancode scancode)
{
    int index = static_cast<int>(scancode);
    if (index < 0 || index >= SDL_NUM_SCANCODES) {
        return 0;
    }
    return kTable[static_cast<std::size_t>(index)];
}

std::uint8_t DikFromKeyName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxKeyNameLength ||
        name.find('\0') != std::string_view::npos) {
        return 0;
    }
    std::string text(name);
    for (char& c : text) {
        c = c == '_' ? ' ' : AsciiLower(c);
    }
    // SDL knows the layout only once the video has started; until then no key types anything.
    SDL_Keycode typed = SDL_GetKeyFromName(text.c_str());
    if (typed != SDLK_UNKNOWN) {
        if (std::uint8_t code = DikFromScancode(SDL_GetScancodeFromKey(typed)); code != 0) {
            return code;
        }
    }
    return KeyCodeFromName(text);
}

std::string KeyNameFromDik(std::uint8_t code)
{
    if (code == 0) {
        return {};
    }
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const auto place = static_cast<SDL_Scancode>(scancode);
        if (DikFromScancode(place) != code) {
            continue;
        }
        std::string name = SDL_GetKeyName(SDL_GetKeyFromScancode(place));
        // Only a name that leads back to this key will do in the settings file.
        for (char& c : name) {
            c = AsciiLower(c);
        }
        if (!name.empty() && DikFromKeyName(name) == code) {
            return name;
        }
        break;
    }
    std::string place(KeyNameOfCode(code));
    for (char& c : place) {
        c = AsciiLower(c);
    }
    return place;
}

}  // namespace kipkip
