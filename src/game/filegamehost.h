// game/filegamehost.h
// The host of an ordinary run: each game is seeded with the time in seconds, and the
// high-score file is read and written through the file layer, relative to the current
// directory (the data directory). Another copy of the game may share the directory, so the file
// is written under the directory's lock and never lowered: a height is written only when it
// beats the one the file holds at that moment. While another copy holds the lock the height
// waits, and each loop tick tries again (RetryWrite). A high score that cannot be written is told
// to whoever asked to hear of it, and the game goes on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/gamehost.h"

namespace kipkip {

class FileGameHost : public GameHost {
public:
    // The file's name and, in words, why it could not be written.
    using WriteFailure = std::function<void(std::string_view name, std::string_view reason)>;
    // Loop ticks a height may wait for another copy before the player is told.
    static constexpr int kPatientTicks = 150;

    explicit FileGameHost(WriteFailure onWriteFailure = {})
        : onWriteFailure_(std::move(onWriteFailure))
    {}

    std::uint32_t NewGameSeed() override;
    std::optional<std::vector<std::uint8_t>> ReadScoreFile(std::string_view name,
                                                           std::size_t limit) override;
    // The score goes over the first bytes; anything the old file held beyond them is kept,
    // as a write in place would keep it.
    void WriteScoreFile(std::string_view name, std::span<const std::uint8_t> bytes) override;
    // Writes the height that waits for another copy, when it is done; true when none waits.
    bool RetryWrite();
    // Gives up the height that waits, and tells why.
    void AbandonWrite();

private:
    struct Waiting {
        std::string name;
        std::vector<std::uint8_t> bytes;
        int ticks = 0;
    };

    void WriteLocked(const Waiting& write);
    void Fail(std::string_view name, std::string_view reason) const;

    WriteFailure onWriteFailure_;
    std::optional<Waiting> waiting_;
};

}  // namespace kipkip
