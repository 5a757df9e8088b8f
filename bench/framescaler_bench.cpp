// The window's own scaling of a 320x240 5-6-5 frame to 960x720 (scale 3), on each build of its
// loops, beside SDL's nearest-neighbour stretch of the same pixels, which is what SDL's software
// renderer does with a frame the window leaves to it. Then the same scaling into the 32-bit
// pixels of the window's surface, beside SDL's conversion of a scaled 16-bit picture to them,
// which its software renderer does on every present of a 16-bit texture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/framescaler.h"
#include "platform/pixelformats.h"

namespace kipkip {
namespace {

constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 240;
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;
constexpr int kBytes = 2;
constexpr int kWindowBytes = 4;

std::vector<std::uint8_t> PatternPixels(int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * kBytes);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 640);
    }
    return pixels;
}

// The window's scaling on the build of its loops the state names, into a window-sized target
// of `targetBytes` a pixel: `scale(scaler, frame, target, pitch)`.
template <typename Scale>
void TimeScaling(benchmark::State& state, int targetBytes, Scale scale)
{
    const auto path = static_cast<FrameScaler::Path>(state.range(0));
    if (path == FrameScaler::Path::Avx2 && !FrameScaler::HasAvx2()) {
        state.SkipWithError("this processor has no AVX2");
        return;
    }
    FrameScaler scaler(path);
    const std::vector<std::uint8_t> pixels = PatternPixels(kFrameWidth, kFrameHeight);
    const FrameView frame{pixels.data(), kFrameWidth, kFrameHeight, kFrameWidth * kBytes,
                          pixelformats::kRgb565};
    std::vector<std::uint8_t> target(static_cast<std::size_t>(kWindowWidth) * kWindowHeight *
                                     static_cast<std::size_t>(targetBytes));
    for (auto _ : state) {
        scale(scaler, frame, target.data(), kWindowWidth * targetBytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWindowWidth * kWindowHeight);
    state.SetLabel(path == FrameScaler::Path::Avx2 ? "avx2" : "baseline");
}

void BM_FrameScaler(benchmark::State& state)
{
    TimeScaling(state, kBytes,
                [](FrameScaler& scaler, const FrameView& frame, std::uint8_t* target, int pitch) {
                    scaler.Scale(frame, target, kWindowWidth, kWindowHeight, pitch);
                });
}
BENCHMARK(BM_FrameScaler)
    ->Arg(static_cast<int>(FrameScaler::Path::Avx2))
    ->Arg(static_cast<int>(FrameScaler::Path::Baseline));

void BM_SdlBlitScaled(benchmark::State& state)
{
    std::vector<std::uint8_t> pixels = PatternPixels(kFrameWidth, kFrameHeight);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), kFrameWidth, kFrameHeight, 16, kFrameWidth * kBytes, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 16, SDL_PIXELFORMAT_RGB565);
    for (auto _ : state) {
        SDL_BlitScaled(source, nullptr, target, nullptr);
        benchmark::DoNotOptimize(target->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWindowWidth * kWindowHeight);
    SDL_FreeSurface(target);
    SDL_FreeSurface(source);
}
BENCHMARK(BM_SdlBlitScaled);

// 5-6-5 into 32-bit XRGB.
void BM_FrameScalerTo32(benchmark::State& state)
{
    TimeScaling(state, kWindowBytes,
                [](FrameScaler& scaler, const FrameView& frame, std::uint8_t* target, int pitch) {
                    scaler.ScaleConverted(frame, pixelformats::kXrgb32, target, kWindowWidth,
                                          kWindowHeight, pitch);
                });
}
BENCHMARK(BM_FrameScalerTo32)
    ->Arg(static_cast<int>(FrameScaler::Path::Avx2))
    ->Arg(static_cast<int>(FrameScaler::Path::Baseline));

// A window-sized 16-bit picture copied to a 32-bit one, as SDL's software renderer presents a
// 16-bit texture on a 32-bit window.
void BM_SdlBlit16To32(benchmark::State& state)
{
    std::vector<std::uint8_t> pixels = PatternPixels(kWindowWidth, kWindowHeight);
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWindowWidth, kWindowHeight, 16,
                                           kWindowWidth * kBytes, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 32, SDL_PIXELFORMAT_RGB888);
    for (auto _ : state) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        benchmark::DoNotOptimize(target->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWindowWidth * kWindowHeight);
    SDL_FreeSurface(target);
    SDL_FreeSurface(source);
}
BENCHMARK(BM_SdlBlit16To32);

}  // namespace
}  // namespace kipkip

BENCHMARK_MAIN();
