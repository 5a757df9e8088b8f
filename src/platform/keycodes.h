// platform/keycodes.h
// The codes of the keys the program itself gives a meaning to, by the numbering of the key names
// (keynames.h): the menu's fixed keys, the window's own keys and the game's default keys.
#pragma once

#include <cstdint>

namespace kipkip::keycodes {

inline constexpr std::uint8_t kEscape = 0x01;
inline constexpr std::uint8_t kQ = 0x10;
inline constexpr std::uint8_t kW = 0x11;
inline constexpr std::uint8_t kP = 0x19;
inline constexpr std::uint8_t kReturn = 0x1C;
inline constexpr std::uint8_t kA = 0x1E;
inline constexpr std::uint8_t kZ = 0x2C;
inline constexpr std::uint8_t kX = 0x2D;
inline constexpr std::uint8_t kC = 0x2E;
inline constexpr std::uint8_t kB = 0x30;
inline constexpr std::uint8_t kM = 0x32;
inline constexpr std::uint8_t kSpace = 0x39;
inline constexpr std::uint8_t kF11 = 0x57;
inline constexpr std::uint8_t kF12 = 0x58;
inline constexpr std::uint8_t kKeypadEnter = 0x9C;
inline constexpr std::uint8_t kUp = 0xC8;
inline constexpr std::uint8_t kLeft = 0xCB;
inline constexpr std::uint8_t kRight = 0xCD;
inline constexpr std::uint8_t kDown = 0xD0;

}  // namespace kipkip::keycodes
