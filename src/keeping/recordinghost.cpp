/*
 * Wraps another host and hands each seed and the high score read to the recorder, and each game
 * over to the recording writer.
 */
#include "keeping/recordinghost.h"

#include "game/gamemain.h"

namespace kipkip {

std::uint32_t RecordingHost::NewGameSeed()
{
    std::uint32_t seed = inner_.NewGameSeed();
    // The game tick is cut to 32 bits for the recorder.
    recorder_.Seed(static_cast<std::uint32_t>(clock_.GameTick()), seed);
    return seed;
}

std::optional<std::vector<std::uint8_t>> RecordingHost::ReadScoreFile(std::string_view name,
                                                                      std::size_t limit)
{
    auto bytes = inner_.ReadScoreFile(name, limit);
    std::int32_t score = 0;
    // Only a file of exactly the score's size gives a score; a missing file or any other size
    // records 0.
    if (bytes && bytes->size() == TGameMainMode::kScoreSize) {
        score = TGameMainMode::DecodeScore(std::span<const std::uint8_t, TGameMainMode::kScoreSize>(
            bytes->data(), TGameMainMode::kScoreSize));
    }
    recorder_.SetHiScore(score);
    return bytes;
}

void RecordingHost::WriteScoreFile(std::string_view name, std::span<const std::uint8_t> bytes)
{
    inner_.WriteScoreFile(name, bytes);
}

void RecordingHost::GameOver()
{
    inner_.GameOver();
    writer_.GameOver();
}

}  // namespace kipkip
