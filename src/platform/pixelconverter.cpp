/*
 * Decides which pairs of pixel formats can be converted, then builds the shifts for each channel:
 * they widen the channel to a byte and place it in the target pixel. For a 16-bit source it also
 * converts all 65536 pixel values once, so a frame is converted by table lookups.
 */
#include "platform/pixelconverter.h"

#include <bit>

namespace kipkip {
namespace {

constexpr int kNarrowest = 4;  // one repetition of a channel's bits fills a byte from here up
constexpr int kByteBits = 8;

std::array<std::uint32_t, 3> MasksOf(const PixelFormat& format)
{
    return {format.redMask, format.greenMask, format.blueMask};
}

// One run of set bits, no wider than a byte and no narrower than kNarrowest.
bool IsChannel(std::uint32_t mask, int bits)
{
    // Bits above the pixel's width reject the mask; the bits < 32 guard keeps the shift defined.
    if (mask == 0 || (bits < 32 && (mask >> bits) != 0)) {
        return false;
    }
    const int width = std::popcount(mask);
    // This tests that the bits form one run: 0x07E0 has 6 bits, the lowest at 5, and 0x07E0 >> 5
    // is 0x3F, six ones.
    return width >= kNarrowest && width <= kByteBits &&
           (mask >> std::countr_zero(mask)) == (1u << width) - 1;
}

bool IsWholeByte(std::uint32_t mask)
{
    const int shift = std::countr_zero(mask);
    // A zero mask gives a shift of 32 and is refused before 0xFF would be shifted by 32.
    return shift < 32 && shift % kByteBits == 0 && mask == 0xFFu << shift;
}

bool AreApart(const std::array<std::uint32_t, 3>& masks)
{
    return (masks[0] & masks[1]) == 0 && (masks[0] & masks[2]) == 0 && (masks[1] & masks[2]) == 0;
}

}  // namespace

bool PixelConverter::Converts(const PixelFormat& from, const PixelFormat& to)
{
    const auto fromMasks = MasksOf(from);
    const auto toMasks = MasksOf(to);
    if (to.bitsPerPixel != 32 || !AreApart(toMasks) || !AreApart(fromMasks)) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        // Sources of any other depth, 24-bit and palette ones among them, are refused.
        const bool fromFits = from.bitsPerPixel == 16   ? IsChannel(fromMasks[i], 16)
                              : from.bitsPerPixel == 32 ? IsWholeByte(fromMasks[i])
                                                        : false;
        if (!fromFits || !IsWholeByte(toMasks[i])) {
            return false;
        }
    }
    return true;
}

PixelConverter::PixelConverter(const PixelFormat& from, const PixelFormat& to)
    : from_(from), to_(to)
{
    const auto fromMasks = MasksOf(from);
    const auto toMasks = MasksOf(to);
    for (int i = 0; i < 3; ++i) {
        const int width = std::popcount(fromMasks[i]);
        Moves::Channel& c = moves_.channels[i];
        c.mask = fromMasks[i];
        c.shift = std::countr_zero(fromMasks[i]);
        // For 5 bits, up is 3 and down 2, so 0x10 becomes 0x80 | 0x04 = 0x84. For 8 bits, up is 0
        // and down 8, leaving the value unchanged. Under 4 bits, down would be negative.
        c.up = kByteBits - width;
        c.down = width - c.up;
        c.targetShift = std::countr_zero(toMasks[i]);
    }
    if (from.bitsPerPixel == 16) {
        table_.resize(0x10000);
        for (std::uint32_t pixel = 0; pixel < table_.size(); ++pixel) {
            table_[pixel] = Convert(pixel);
        }
    }
}

}  // namespace kipkip
