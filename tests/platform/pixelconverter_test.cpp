/*
 * Tests PixelConverter, which moves a pixel from one packed RGB format into another. Convert turns
 * one pixel, Table holds a 16-bit source format's every pixel already converted, and the static
 * Converts decides which pairs of formats the converter takes at all. The colour cases check
 * Convert and Table against XRGB values, the table test compares all 65536 entries with Convert,
 * and the pairs list the masks accepted and refused.
 */
#include "platform/pixelconverter.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/pixelformats.h"

namespace kipkip {
namespace {

// Red in the lowest byte and blue in the third, the reverse of XRGB, so converting into it must
// move channels: 0x00112233 here is red 0x33, green 0x22, blue 0x11, which is 0x332211 in XRGB.
constexpr PixelFormat kXbgr32{32, 0x0000FF, 0x00FF00, 0xFF0000};

struct ColourCase {
    PixelFormat from;
    std::uint32_t pixel;
    std::uint32_t xrgb;  // the same colour in pixelformats::kXrgb32
};

// Widening repeats a channel's bits from the top: for 565's 0x8410, red 10000 becomes 10000100
// (0x84), green 100000 becomes 10000010 (0x82), and blue gives 0x84 again.
const ColourCase kColours[] = {
    {pixelformats::kRgb565, 0x0000, 0x000000},
    {pixelformats::kRgb565, 0xFFFF, 0xFFFFFF},
    {pixelformats::kRgb565, 0xF800, 0xFF0000},
    {pixelformats::kRgb565, 0x07E0, 0x00FF00},
    {pixelformats::kRgb565, 0x001F, 0x0000FF},
    {pixelformats::kRgb565, 0x8410, 0x848284},  // each channel's top bit only
    {pixelformats::kRgb565, 0x0821, 0x080408},  // each channel's lowest bit only
    {pixelformats::kRgb555, 0x7FFF, 0xFFFFFF},
    {pixelformats::kRgb555, 0xFFFF, 0xFFFFFF},  // the unused top bit is no colour
    {pixelformats::kRgb555, 0x4210, 0x848484},
    {pixelformats::kRgb555, 0x0421, 0x080808},
    {pixelformats::kRgb555, 0x5EF7, 0xBDBDBD},      // 10111 in every channel
    {pixelformats::kXrgb32, 0xAB123456, 0x123456},  // the unused byte becomes 0
    {kXbgr32, 0x00112233, 0x332211},
};

TEST(PixelConverterConvert, WidensEachChannelByRepeatingItsBits)
{
    for (const ColourCase& c : kColours) {
        const PixelConverter converter(c.from, pixelformats::kXrgb32);
        EXPECT_EQ(converter.Convert(c.pixel), c.xrgb)
            << std::hex << c.pixel << " of " << std::dec << c.from.bitsPerPixel << " bits";
    }
}

// Both 16-bit formats are converted into kXbgr32; ASSERT stops at the first wrong entry rather
// than reporting thousands.
TEST(PixelConverterConvert, TableOfA16BitFormatHoldsEveryPixelConverted)
{
    for (const PixelFormat& from : {pixelformats::kRgb565, pixelformats::kRgb555}) {
        const PixelConverter converter(from, kXbgr32);
        ASSERT_EQ(converter.Table().size(), 0x10000u);
        for (std::uint32_t pixel = 0; pixel < 0x10000; ++pixel) {
            ASSERT_EQ(converter.Table()[pixel], converter.Convert(pixel)) << std::hex << pixel;
        }
    }
    // Only the 16-bit cases, because a 32-bit pixel is no index into a 0x10000-entry table.
    for (const ColourCase& c : kColours) {
        if (c.from.bitsPerPixel == 16) {
            EXPECT_EQ(PixelConverter(c.from, pixelformats::kXrgb32).Table()[c.pixel], c.xrgb)
                << std::hex << c.pixel;
        }
    }
}

struct FormatPair {
    PixelFormat from;
    PixelFormat to;
    bool converts;
};

// As these cases have it, each source channel is one unbroken run of 4 to 8 bits, none overlapping
// and none empty, and the target is 32 bits with each channel a whole byte of its own; 0x00E0 is a
// 3-bit channel, so that pair is refused.
const FormatPair kPairs[] = {
    {pixelformats::kRgb565, pixelformats::kXrgb32, true},
    {pixelformats::kRgb555, kXbgr32, true},
    {pixelformats::kXrgb32, kXbgr32, true},
    {pixelformats::kXrgb32, pixelformats::kXrgb32, true},
    {pixelformats::kRgb565, pixelformats::kRgb565, false},  // not into 32 bits
    {pixelformats::kRgb565, pixelformats::kRgb24, false},
    {pixelformats::kIndexed8, pixelformats::kXrgb32, false},  // no colours to convert
    {pixelformats::kRgb24, pixelformats::kXrgb32, false},
    {{16, 0x00E0, 0x001C, 0x0003}, pixelformats::kXrgb32, false},  // channels too narrow
    {{16, 0xF800, 0x07C0, 0x003F}, pixelformats::kXrgb32, true},   // 5-5-6
    {{16, 0xF000, 0x0F00, 0x00F0}, pixelformats::kXrgb32, true},   // 4-4-4 and unused bits
    {{16, 0xF800, 0x07E0, 0x001F}, {32, 0x3FF00000, 0xFFC00, 0x3FF}, false},  // 10-bit channels
    {pixelformats::kRgb565, {32, 0xFF0000, 0xFF0000, 0xFF}, false},           // two in one byte
    {pixelformats::kRgb565, {32, 0xFF8000, 0x7F00, 0xFF}, false},             // not whole bytes
    {{16, 0xF800, 0x0FE0, 0x001F}, pixelformats::kXrgb32, false},        // overlapping channels
    {{16, 0xD800, 0x07E0, 0x001F}, pixelformats::kXrgb32, false},        // a gap in a channel
    {{32, 0xFF0000, 0x00FF00, 0x00007F}, pixelformats::kXrgb32, false},  // 7 bits of 32
    {{32, 0, 0x00FF00, 0x0000FF}, pixelformats::kXrgb32, false},         // no red at all
};

TEST(PixelConverterConverts, TakesChannelsOf4To8BitsIntoWholeBytesOf32BitPixels)
{
    for (const FormatPair& p : kPairs) {
        EXPECT_EQ(PixelConverter::Converts(p.from, p.to), p.converts)
            << std::hex << p.from.bitsPerPixel << " bits " << p.from.redMask << "/"
            << p.from.greenMask << "/" << p.from.blueMask << " to " << p.to.redMask << "/"
            << p.to.greenMask << "/" << p.to.blueMask;
    }
}

}  // namespace
}  // namespace kipkip
