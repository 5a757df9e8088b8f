// Watching a record's game: how fast the games before it are caught up on, in the steps the
// owner makes once a loop tick, and how long one such step holds the loop. The three-game run's
// third game is watched, so the first two (8895 ticks) are caught up on. The program's own
// replay speed (--timedemo of the same recording) is the peer to set the ticks a second beside.
//
// "ticks/s" is how fast the machine plays them; "played/s" is how fast they go by for the
// player, one step a 20 ms loop tick (a step that takes longer holds its tick up that long):
// the catch-up bound times 50 while every step fits in a tick, averaged over the whole wait,
// its last and shorter step too. Steps are timed in the thread's CPU time, which other
// programs on the machine do not inflate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "keeping/recordwatch.h"
#include "platform/sdl/sdlbitmap.h"
#include "platform/sdl/sdlfont.h"
#include "replay/replayfile.h"

namespace kipkip {
namespace {

const std::filesystem::path kRun =
    std::filesystem::path(KIPKIP_SOURCE_DIR) / "tests/e2e/games/three_games";
constexpr double kLoopTick = TMainForm::kTickInterval / 1000.0;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void CatchUpOnTheEarlierGames(benchmark::State& state)
{
    // The run's data directory; the watch reads the game's data there and writes nothing.
    std::filesystem::current_path(kRun);
    ReplayFileResult loaded = ReplayFile::Load((kRun / "game.rec").string());
    if (!loaded.replay) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    SdlBitmap bitmaps;
    SdlFont fonts;
    std::uint64_t ticks = 0;
    std::uint64_t steps = 0;
    double inPlay = 0;  // the seconds the steps take, one a loop tick
    for (auto _ : state) {
        state.PauseTiming();
        auto watch =
            std::make_unique<RecordWatch>(*loaded.replay, RecordWatch::Ports{bitmaps, fonts});
        state.ResumeTiming();
        while (watch->CatchingUp()) {
            const double start = ThreadSeconds();
            watch->Step();
            const double took = ThreadSeconds() - start;
            inPlay += std::max(took, kLoopTick);
            ++steps;
        }
        ticks += watch->GameTick();
        state.PauseTiming();
        watch.reset();
        state.ResumeTiming();
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["s/step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["played/s"] = static_cast<double>(ticks) / inPlay;
}
BENCHMARK(CatchUpOnTheEarlierGames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kipkip

BENCHMARK_MAIN();
