// platform/framescaler.h
// The game's frame blown up to a window's whole size by the CPU, for a window whose renderer
// has no graphics device behind it: SDL's own software scaling costs several times more. Each
// frame pixel becomes an exact NxN block (nearest neighbour, N whole), centred, with black bars
// round it. The frame can be converted on the way to the format of the window's own surface
// (platform/pixelconverter.h), which spares SDL a conversion of the whole window on every
// present. Written without SDL so it is tested headless.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pixelconverter.h"
#include "platform/ports.h"

namespace kipkip {

class FrameScaler {
public:
    // Which build of the inner loops runs: the fastest the processor has, or one chosen (tests
    // and benchmarks check and time both).
    enum class Path { Fastest, Avx2, Baseline };

    // The loops are built for each scale up to this one, the window's own largest (--scale);
    // a larger window, a 4K desktop's full screen among them, gets wider bars.
    static constexpr int kMaxScale = 8;

    explicit FrameScaler(Path path = Path::Fastest);

    // The largest whole scale, up to kMaxScale, at which a frame fits the target; 1 where not
    // even that fits, and then the frame's middle is shown, cut to the target.
    static int ScaleFor(int frameWidth, int frameHeight, int targetWidth, int targetHeight);
    // Whether this processor runs the AVX2 build; never off x86, where Path::Avx2 runs the
    // baseline's one build.
    static bool HasAvx2();

    // Writes every pixel of the target (width x height pixels of the frame's own format, rows
    // `pitch` bytes apart) and none of the bytes beyond a row's pixels. Bars are 0, which is
    // black in every format the window shows. A frame of 2, 3 or 4 bytes a pixel.
    void Scale(const FrameView& frame, std::uint8_t* target, int width, int height,
               int pitch) const;
    // The same picture in 32-bit pixels of `targetFormat`, for a frame whose format
    // PixelConverter::Converts to it. The conversion is made ready on the first frame of each
    // pair of formats.
    void ScaleConverted(const FrameView& frame, const PixelFormat& targetFormat,
                        std::uint8_t* target, int width, int height, int pitch);

private:
    bool avx2_ = false;
    std::optional<PixelConverter> converter_;  // for the last pair of formats converted
};

}  // namespace kipkip
