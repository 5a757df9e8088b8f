/*
 * Serves a replay its recorded seeds in order, and a score file built from the recorded high
 * score.
 */
#include "run/replayhost.h"

#include "game/gamemain.h"

namespace kipkip {

std::uint32_t ReplayHost::NewGameSeed()
{
    const auto& seeds = replay_.seeds;
    // Skips seeds recorded before the current game tick; for example, with seeds at ticks 3 and 8
    // and a game starting at tick 5, seed 3 is skipped and seed 8 is returned.
    while (nextSeed_ < seeds.size() && seeds[nextSeed_].first < clock_.GameTick()) {
        ++nextSeed_;
    }
    if (nextSeed_ == seeds.size()) {
        return 0;
    }
    return seeds[nextSeed_++].second;
}

std::optional<std::vector<std::uint8_t>> ReplayHost::ReadScoreFile(std::string_view,
                                                                   std::size_t limit)
{
    auto bytes = TGameMainMode::EncodeScoreWith(replay_.hiScore, 0);
    std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
    // The encoded file is cut to the caller's limit.
    file.resize(std::min(file.size(), limit));
    return file;
}

}  // namespace kipkip
