#include "platform/framescaler.h"
#include "platform/pixelformats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kipkip {
namespace {

constexpr std::uint8_t kUntouched = 0xA5;  // what the target holds before the scaler runs
constexpr int kPadding = 5;                // bytes past each target row the scaler leaves alone

// A frame whose every byte differs from its neighbours and none is 0, so a misplaced, swapped
// or missing byte shows, and a bar cannot pass for picture.
struct PatternFrame {
    std::vector<std::uint8_t> pixels;
    FrameView view;

    PatternFrame(int width, int height, const PixelFormat& format)
    {
        // A pitch longer than the row, as a frame cut from a larger canvas has.
        const int pitch = width * format.BytesPerPixel() + 3;
        pixels.resize(static_cast<std::size_t>(pitch) * height);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<std::uint8_t>(1 + (i * 37 + i / 251) % 255);
        }
        view = FrameView{pixels.data(), width, height, pitch, format};
    }
};

// Each target pixel looked up on its own: the frame pixel whose block it falls in, or black.
std::vector<std::uint8_t> Reference(const FrameView& frame, int width, int height, int pitch,
                                    int scale)
{
    const int bytes = frame.format.BytesPerPixel();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(pitch) * height, kUntouched);
    const int shownWidth = std::min(frame.width * scale, width / scale * scale);
    const int shownHeight = std::min(frame.height * scale, height / scale * scale);
    const int left = (width - shownWidth) / 2;
    const int top = (height - shownHeight) / 2;
    const int cutX = (frame.width - shownWidth / scale) / 2;
    const int cutY = (frame.height - shownHeight / scale) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside =
                x >= left && x < left + shownWidth && y >= top && y < top + shownHeight;
            const std::uint8_t* from = frame.pixels + (cutY + (y - top) / scale) * frame.pitch +
                                       (cutX + (x - left) / scale) * bytes;
            for (int b = 0; b < bytes; ++b) {
                out[y * pitch + x * bytes + b] = inside ? from[b] : 0;
            }
        }
    }
    return out;
}

struct ScaleCase {
    int frameWidth;
    int frameHeight;
    int width;  // the target's
    int height;
    int scale;  // the one the scaler is to choose
};

const ScaleCase kCases[] = {
    {320, 240, 320, 240, 1},   {320, 240, 321, 241, 1}, {320, 240, 967, 725, 3},
    {320, 240, 1281, 1023, 4}, {320, 240, 640, 481, 2}, {320, 240, 1920, 1080, 4},
    {320, 240, 300, 200, 1},  // smaller than the frame: its middle, cut
    {320, 240, 319, 700, 1},  // narrower only
    {21, 13, 106, 67, 5},      {21, 13, 127, 79, 6},    {21, 13, 150, 92, 7},
    {21, 13, 169, 105, 8},     {21, 13, 600, 400, 8},  // no larger than the largest scale
    {21, 13, 45, 200, 2},                              // the width decides
    {21, 13, 400, 27, 2},                              // the height decides
};

const PixelFormat kFormats[] = {pixelformats::kRgb565, pixelformats::kRgb24, pixelformats::kXrgb32};

TEST(FrameScalerScale, ChoosesTheLargestWholeScaleThatFitsAtLeastOneAtMostEight)
{
    for (const ScaleCase& c : kCases) {
        EXPECT_EQ(FrameScaler::ScaleFor(c.frameWidth, c.frameHeight, c.width, c.height), c.scale)
            << c.frameWidth << "x" << c.frameHeight << " in " << c.width << "x" << c.height;
    }
}

// The first difference between the scaled target and the wanted one, if any, as a failure.
void ExpectSamePicture(const std::vector<std::uint8_t>& target,
                       const std::vector<std::uint8_t>& want, int pitch, const std::string& what)
{
    if (target == want) {
        return;
    }
    std::size_t at = 0;
    while (target[at] == want[at]) {
        ++at;
    }
    ADD_FAILURE() << what << ": first difference at row " << at / pitch << ", byte " << at % pitch
                  << ": " << int(target[at]) << " instead of " << int(want[at]);
}

std::string Describe(const PixelFormat& format, const ScaleCase& c)
{
    return std::to_string(format.bitsPerPixel) + " bits, " + std::to_string(c.frameWidth) + "x" +
           std::to_string(c.frameHeight) + " in " + std::to_string(c.width) + "x" +
           std::to_string(c.height);
}

// Every case in every format, on one build of the loops.
void ExpectEveryCaseScaledExactly(FrameScaler::Path path)
{
    const FrameScaler scaler(path);
    for (const PixelFormat& format : kFormats) {
        for (const ScaleCase& c : kCases) {
            PatternFrame frame(c.frameWidth, c.frameHeight, format);
            const int pitch = c.width * format.BytesPerPixel() + kPadding;
            std::vector<std::uint8_t> target(static_cast<std::size_t>(pitch) * c.height,
                                             kUntouched);
            scaler.Scale(frame.view, target.data(), c.width, c.height, pitch);
            ExpectSamePicture(target, Reference(frame.view, c.width, c.height, pitch, c.scale),
                              pitch, Describe(format, c));
        }
    }
}

TEST(FrameScalerScale, MakesEachPixelAnExactBlockCentredInBlackBars)
{
    ExpectEveryCaseScaledExactly(FrameScaler::Path::Baseline);
}

TEST(FrameScalerScale, MakesTheSamePictureWithTheWideVectorLoops)
{
    if (!FrameScaler::HasAvx2()) {
        GTEST_SKIP() << "this processor has no AVX2";
    }
    ExpectEveryCaseScaledExactly(FrameScaler::Path::Avx2);
}

// 32-bit formats with the channels in other bytes than the game's own.
constexpr PixelFormat kXbgr32{32, 0x0000FF, 0x00FF00, 0xFF0000};
constexpr PixelFormat kRgbx32{32, 0xFF000000, 0x00FF0000, 0x0000FF00};

struct Conversion {
    PixelFormat from;
    PixelFormat to;
};

const Conversion kConversions[] = {
    {pixelformats::kRgb565, pixelformats::kXrgb32},
    {pixelformats::kRgb555, pixelformats::kXrgb32},
    {pixelformats::kRgb565, kXbgr32},
    {pixelformats::kRgb555, kRgbx32},
    {kXbgr32, pixelformats::kXrgb32},
    {pixelformats::kXrgb32, kRgbx32},
    {pixelformats::kXrgb32, pixelformats::kXrgb32},
};

// A channel widened to 8 bits, written out for each width the formats above have.
std::uint32_t Widened(std::uint32_t value, int bits)
{
    switch (bits) {
        case 5:
            return (value << 3) | (value >> 2);
        case 6:
            return (value << 2) | (value >> 4);
        default:
            return value;
    }
}

std::uint32_t ConvertedPixel(std::uint32_t pixel, const PixelFormat& from, const PixelFormat& to)
{
    const std::uint32_t fromMasks[] = {from.redMask, from.greenMask, from.blueMask};
    const std::uint32_t toMasks[] = {to.redMask, to.greenMask, to.blueMask};
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t value = (pixel & fromMasks[i]) >> std::countr_zero(fromMasks[i]);
        out |= Widened(value, std::popcount(fromMasks[i])) << std::countr_zero(toMasks[i]);
    }
    return out;
}

// The frame with each pixel converted on its own, to be scaled as it is.
struct ConvertedFrame {
    std::vector<std::uint8_t> pixels;
    FrameView view;

    ConvertedFrame(const FrameView& frame, const PixelFormat& to)
    {
        const int bytes = frame.format.BytesPerPixel();
        const int pitch = frame.width * 4;
        pixels.resize(static_cast<std::size_t>(pitch) * frame.height);
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, frame.pixels + y * frame.pitch + x * bytes, bytes);
                const std::uint32_t out = ConvertedPixel(pixel, frame.format, to);
                std::memcpy(&pixels[y * pitch + x * 4], &out, 4);
            }
        }
        view = FrameView{pixels.data(), frame.width, frame.height, pitch, to};
    }
};

// Every case in every conversion, on one build of the loops. One scaler does them all, so each
// change of the formats must be seen and its conversion made anew.
void ExpectEveryCaseConvertedExactly(FrameScaler::Path path)
{
    FrameScaler scaler(path);
    for (const Conversion& conversion : kConversions) {
        ASSERT_TRUE(PixelConverter::Converts(conversion.from, conversion.to));
        for (const ScaleCase& c : kCases) {
            PatternFrame frame(c.frameWidth, c.frameHeight, conversion.from);
            const ConvertedFrame converted(frame.view, conversion.to);
            const int pitch = c.width * 4 + kPadding;
            std::vector<std::uint8_t> target(static_cast<std::size_t>(pitch) * c.height,
                                             kUntouched);
            scaler.ScaleConverted(frame.view, conversion.to, target.data(), c.width, c.height,
                                  pitch);
            ExpectSamePicture(target, Reference(converted.view, c.width, c.height, pitch, c.scale),
                              pitch,
                              Describe(conversion.from, c) + " to masks " +
                                  std::to_string(conversion.to.redMask) + "/" +
                                  std::to_string(conversion.to.blueMask));
        }
    }
}

TEST(FrameScalerScaleConverted, MakesEachConvertedPixelAnExactBlockCentredInBlackBars)
{
    ExpectEveryCaseConvertedExactly(FrameScaler::Path::Baseline);
}

TEST(FrameScalerScaleConverted, MakesTheSamePictureWithTheWideVectorLoops)
{
    if (!FrameScaler::HasAvx2()) {
        GTEST_SKIP() << "this processor has no AVX2";
    }
    ExpectEveryCaseConvertedExactly(FrameScaler::Path::Avx2);
}

}  // namespace
}  // namespace kipkip
