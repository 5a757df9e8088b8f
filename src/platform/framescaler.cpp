#include "platform/framescaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/vectorbuilds.h"

namespace kipkip {
namespace {

// Runs Row's loop built for `scale`. The scale is a constant inside it, so the loop has no
// branch and the compiler turns the copies into whole-vector shuffles and stores. The choice
// is made once a row; the pixels themselves run straight.
template <typename Row, typename... Args>
[[gnu::always_inline]] inline void RunForScale(int scale, Args... args)
{
    switch (scale) {
        case 1:
            return Row::template Run<1>(args...);
        case 2:
            return Row::template Run<2>(args...);
        case 3:
            return Row::template Run<3>(args...);
        case 4:
            return Row::template Run<4>(args...);
        case 5:
            return Row::template Run<5>(args...);
        case 6:
            return Row::template Run<6>(args...);
        case 7:
            return Row::template Run<7>(args...);
        default:
            return Row::template Run<8>(args...);
    }
}

// A 32-bit pixel written `kScale` times side by side, as the x-th of its row.
template <int kScale>
[[gnu::always_inline]] inline void WritePixel(std::uint32_t pixel, std::uint8_t* target, int x)
{
    for (int k = 0; k < kScale; ++k) {
        std::memcpy(target + (x * kScale + k) * 4, &pixel, 4);
    }
}

// One frame row's `count` pixels, each written `kScale` times side by side, as they are.
template <int kBytes>
struct CopyRow {
    template <int kScale>
    [[gnu::always_inline]] static void Run(const std::uint8_t* source, std::uint8_t* target,
                                           int count)
    {
        for (int x = 0; x < count; ++x) {
            std::uint8_t pixel[kBytes];
            std::memcpy(pixel, source + x * kBytes, kBytes);
            for (int k = 0; k < kScale; ++k) {
                std::memcpy(target + (x * kScale + k) * kBytes, pixel, kBytes);
            }
        }
    }
};

// The same from 16-bit pixels, each looked up in the converter's table.
struct LookUpRow {
    template <int kScale>
    [[gnu::always_inline]] static void Run(const std::uint8_t* source, std::uint8_t* target,
                                           int count, const std::uint32_t* table)
    {
        for (int x = 0; x < count; ++x) {
            std::uint16_t pixel = 0;
            std::memcpy(&pixel, source + x * 2, 2);
            WritePixel<kScale>(table[pixel], target, x);
        }
    }
};

// The same with each pixel's channels moved one by one. The moves come as a copy, held in
// registers: the target's bytes could otherwise be the converter's own.
template <typename Pixel>
struct MoveRow {
    template <int kScale>
    [[gnu::always_inline]] static void Run(const std::uint8_t* source, std::uint8_t* target,
                                           int count, PixelConverter::Moves moves)
    {
        for (int x = 0; x < count; ++x) {
            Pixel pixel = 0;
            std::memcpy(&pixel, source + x * sizeof(Pixel), sizeof(Pixel));
            WritePixel<kScale>(moves.Convert(pixel), target, x);
        }
    }
};

[[gnu::always_inline]] inline void CopyAnyRow(int bytes, int scale, const std::uint8_t* source,
                                              std::uint8_t* target, int count)
{
    switch (bytes) {
        case 2:
            return RunForScale<CopyRow<2>>(scale, source, target, count);
        case 3:
            return RunForScale<CopyRow<3>>(scale, source, target, count);
        default:
            return RunForScale<CopyRow<4>>(scale, source, target, count);
    }
}

// A 16-bit pixel is looked up in the converter's table. With the wider vectors, working its
// channels out eight pixels at a time is faster still (by about a fifth in framescaler_bench);
// without them it is about three times slower than the table.
template <bool kWorkOut16>
[[gnu::always_inline]] inline void ConvertAnyRow(const PixelConverter& converter, int scale,
                                                 const std::uint8_t* source, std::uint8_t* target,
                                                 int count)
{
    if (converter.From().BytesPerPixel() == 4) {
        return RunForScale<MoveRow<std::uint32_t>>(scale, source, target, count,
                                                   converter.ChannelMoves());
    }
    if constexpr (kWorkOut16) {
        RunForScale<MoveRow<std::uint16_t>>(scale, source, target, count, converter.ChannelMoves());
    } else {
        RunForScale<LookUpRow>(scale, source, target, count, converter.Table().data());
    }
}

// The same loops built for the wider vectors, run only where the processor has them. Two named
// builds rather than target_clones, so that tests and the benchmark can run each one.
KIPKIP_AVX2_BUILD void CopyRowAvx2(int bytes, int scale, const std::uint8_t* source,
                                   std::uint8_t* target, int count)
{
    CopyAnyRow(bytes, scale, source, target, count);
}

void CopyRowBaseline(int bytes, int scale, const std::uint8_t* source, std::uint8_t* target,
                     int count)
{
    CopyAnyRow(bytes, scale, source, target, count);
}

KIPKIP_AVX2_BUILD void ConvertRowAvx2(const PixelConverter& converter, int scale,
                                      const std::uint8_t* source, std::uint8_t* target, int count)
{
    ConvertAnyRow<true>(converter, scale, source, target, count);
}

void ConvertRowBaseline(const PixelConverter& converter, int scale, const std::uint8_t* source,
                        std::uint8_t* target, int count)
{
    ConvertAnyRow<false>(converter, scale, source, target, count);
}

// The frame laid out on the target, `targetBytes` a pixel: `widen(scale, source, target,
// count)` writes one row of the picture, and everything round it is black.
template <typename Widen>
void Lay(const FrameView& frame, int targetBytes, std::uint8_t* target, int width, int height,
         int pitch, Widen widen)
{
    const int scale = FrameScaler::ScaleFor(frame.width, frame.height, width, height);
    // The frame's part that shows: all of it, but for a target smaller than the frame.
    const int columns = std::min(frame.width, width / scale);
    const int rows = std::min(frame.height, height / scale);
    const std::uint8_t* first =
        frame.pixels + static_cast<std::ptrdiff_t>((frame.height - rows) / 2) * frame.pitch +
        static_cast<std::ptrdiff_t>((frame.width - columns) / 2) * frame.format.BytesPerPixel();
    const int left = (width - columns * scale) / 2;
    const int top = (height - rows * scale) / 2;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * targetBytes;
    const std::size_t leftBytes = static_cast<std::size_t>(left) * targetBytes;
    const std::size_t pictureBytes = static_cast<std::size_t>(columns) * scale * targetBytes;

    auto rowAt = [&](int y) { return target + static_cast<std::ptrdiff_t>(y) * pitch; };
    for (int y = 0; y < top; ++y) {
        std::memset(rowAt(y), 0, rowBytes);
    }
    for (int row = 0; row < rows; ++row) {
        // One target row is built, bars and all, and the scale's other rows are copies of it.
        std::uint8_t* built = rowAt(top + row * scale);
        std::memset(built, 0, leftBytes);
        widen(scale, first + static_cast<std::ptrdiff_t>(row) * frame.pitch, built + leftBytes,
              columns);
        std::memset(built + leftBytes + pictureBytes, 0, rowBytes - leftBytes - pictureBytes);
        for (int k = 1; k < scale; ++k) {
            std::memcpy(rowAt(top + row * scale + k), built, rowBytes);
        }
    }
    for (int y = top + rows * scale; y < height; ++y) {
        std::memset(rowAt(y), 0, rowBytes);
    }
}

}  // namespace

FrameScaler::FrameScaler(Path path)
    : avx2_(path == Path::Avx2 || (path == Path::Fastest && HasAvx2()))
{}

bool FrameScaler::HasAvx2()
{
    return CpuHasAvx2();
}

int FrameScaler::ScaleFor(int frameWidth, int frameHeight, int targetWidth, int targetHeight)
{
    if (frameWidth <= 0 || frameHeight <= 0) {
        return 1;
    }
    return std::clamp(std::min(targetWidth / frameWidth, targetHeight / frameHeight), 1, kMaxScale);
}

void FrameScaler::Scale(const FrameView& frame, std::uint8_t* target, int width, int height,
                        int pitch) const
{
    const int bytes = frame.format.BytesPerPixel();
    auto copy = avx2_ ? CopyRowAvx2 : CopyRowBaseline;
    Lay(frame, bytes, target, width, height, pitch,
        [&](int scale, const std::uint8_t* source, std::uint8_t* row, int count) {
            copy(bytes, scale, source, row, count);
        });
}

void FrameScaler::ScaleConverted(const FrameView& frame, const PixelFormat& targetFormat,
                                 std::uint8_t* target, int width, int height, int pitch)
{
    if (!converter_ || converter_->From() != frame.format || converter_->To() != targetFormat) {
        converter_.emplace(frame.format, targetFormat);
    }
    auto convert = avx2_ ? ConvertRowAvx2 : ConvertRowBaseline;
    Lay(frame, targetFormat.BytesPerPixel(), target, width, height, pitch,
        [&](int scale, const std::uint8_t* source, std::uint8_t* row, int count) {
            convert(*converter_, scale, source, row, count);
        });
}

}  // namespace kipkip
