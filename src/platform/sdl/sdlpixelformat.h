// platform/sdl/sdlpixelformat.h
// Our pixel formats as SDL names them, for the bitmaps SDL decodes and the frames the window
// uploads.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ports.h"

namespace kipkip {

// SDL's own format for `format`, or SDL_PIXELFORMAT_UNKNOWN when SDL has none with exactly
// these masks (palette formats among them: there is no palette to map into).
std::uint32_t SdlPixelFormatFor(const PixelFormat& format);

// Ours for SDL's `sdlFormat`, or nothing for a format that is not packed red, green and blue
// of 16, 24 or 32 bits without alpha.
std::optional<PixelFormat> PixelFormatOfSdl(std::uint32_t sdlFormat);

}  // namespace kipkip
