/*
 * Keeps an image as a flat byte buffer of rows, each pitch bytes long with no padding, and reads
 * and writes single pixels as unsigned values stored low byte first. BlitKeyed copies a rectangle
 * from another surface, leaving a target pixel as it is where the source pixel is 0, with
 * word-sized loops for 2- and 4-byte pixels and a per-pixel path for other sizes.
 */
#include "device/surface.h"

#include <cstring>

#include "platform/vectorbuilds.h"

namespace kipkip {

// The sizes are widened before multiplying, so the byte count of a large surface does not overflow
// int.
Surface::Surface(int width, int height, PixelFormat format)
    : width_(width),
      height_(height),
      pitch_(width * format.BytesPerPixel()),
      format_(format),
      pixels_(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height))
{}

std::uint32_t Surface::Pixel(int x, int y) const
{
    const std::uint8_t* p = Row(y) + x * format_.BytesPerPixel();
    std::uint32_t value = 0;
    // Bytes are read from the last to the first, so p[0] ends lowest: a 3-byte pixel holding 0x11
    // 0x22 0x33 reads as 0x332211.
    for (int i = format_.BytesPerPixel() - 1; i >= 0; --i) {
        value = (value << 8) | p[i];
    }
    return value;
}

void Surface::SetPixel(int x, int y, std::uint32_t value)
{
    std::uint8_t* p = Row(y) + x * format_.BytesPerPixel();
    // Only the low BytesPerPixel bytes of value are stored; higher bits are dropped.
    for (int i = 0; i < format_.BytesPerPixel(); ++i) {
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void Surface::Fill(std::uint32_t value)
{
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            SetPixel(x, y, value);
        }
    }
}

namespace {

// Pixels as whole machine words; every target pixel is written, with itself where the source
// is transparent, so the loop has no branch and vectorises (memcpy keeps the byte buffers free
// of aliasing questions and compiles to plain loads and stores).
template <typename Pixel>
[[gnu::always_inline]] inline void BlitRows(const std::uint8_t* source, int sourcePitch,
                                            std::uint8_t* target, int targetPitch, int width,
                                            int height)
{
    for (int row = 0; row < height; ++row) {
        // Each row starts at its own pitch, so the rectangle can sit inside wider surfaces.
        const std::uint8_t* s = source + row * sourcePitch;
        std::uint8_t* d = target + row * targetPitch;
        for (int x = 0; x < width; ++x) {
            Pixel from;
            Pixel to;
            std::memcpy(&from, s + x * sizeof(Pixel), sizeof(Pixel));
            std::memcpy(&to, d + x * sizeof(Pixel), sizeof(Pixel));
            to = from != 0 ? from : to;
            std::memcpy(d + x * sizeof(Pixel), &to, sizeof(Pixel));
        }
    }
}

KIPKIP_AVX2_CLONES void BlitRows16(const std::uint8_t* source, int sourcePitch,
                                   std::uint8_t* target, int targetPitch, int width, int height)
{
    BlitRows<std::uint16_t>(source, sourcePitch, target, targetPitch, width, height);
}

KIPKIP_AVX2_CLONES void BlitRows32(const std::uint8_t* source, int sourcePitch,
                                   std::uint8_t* target, int targetPitch, int width, int height)
{
    BlitRows<std::uint32_t>(source, sourcePitch, target, targetPitch, width, height);
}

}  // namespace

void Surface::BlitKeyed(const Surface& source, int left, int top, int right, int bottom, int x,
                        int y)
{
    // Right and bottom are exclusive: left 2, right 5 gives 3 columns; an empty or reversed
    // rectangle draws nothing.
    int width = right - left;
    int height = bottom - top;
    if (width <= 0 || height <= 0) {
        return;
    }
    // The target's pixel size is used for the source too, so both surfaces must share it; nothing
    // is clipped.
    int bytes = format_.BytesPerPixel();
    const std::uint8_t* from = source.Row(top) + left * bytes;
    std::uint8_t* to = Row(y) + x * bytes;
    switch (bytes) {
        case 2:
            BlitRows16(from, source.pitch_, to, pitch_, width, height);
            return;
        case 4:
            BlitRows32(from, source.pitch_, to, pitch_, width, height);
            return;
        // Other pixel sizes keep the same zero key through Pixel and SetPixel, one pixel at a
        // time.
        default:
            for (int row = 0; row < height; ++row) {
                for (int column = 0; column < width; ++column) {
                    std::uint32_t value = source.Pixel(left + column, top + row);
                    if (value != 0) {
                        SetPixel(x + column, y + row, value);
                    }
                }
            }
    }
}

}  // namespace kipkip
