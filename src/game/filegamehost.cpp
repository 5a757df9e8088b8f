/*
 * Carries out the ordinary host: seeds from the clock, reads the score file cut to a limit, and
 * writes it under the folder's lock. WriteScoreFile parks the bytes in waiting_ and tries at once,
 * RetryWrite tries again on each call, and WriteLocked compares with the height the file holds
 * before replacing it, keeping any longer old tail. Each failure goes to the optional callback.
 */
#include "game/filegamehost.h"

#include <ctime>
#include <filesystem>

#include "game/gamemain.h"
#include "platform/directorylock.h"
#include "platform/files.h"

namespace kipkip {
namespace {

// The height a score file holds, or nothing when it holds none.
std::optional<std::int32_t> ScoreIn(std::span<const std::uint8_t> bytes)
{
    // A file too short to hold a score counts as holding none, so any new height is written over
    // it.
    if (bytes.size() < TGameMainMode::kScoreSize) {
        return std::nullopt;
    }
    return TGameMainMode::DecodeScore(bytes.first<TGameMainMode::kScoreSize>());
}

}  // namespace

std::uint32_t FileGameHost::NewGameSeed()
{
    return static_cast<std::uint32_t>(std::time(nullptr));
}

std::optional<std::vector<std::uint8_t>> FileGameHost::ReadScoreFile(std::string_view name,
                                                                     std::size_t limit)
{
    auto bytes = ReadWholeFile(name);
    if (bytes && bytes->size() > limit) {
        bytes->resize(limit);
    }
    return bytes;
}

void FileGameHost::WriteScoreFile(std::string_view name, std::span<const std::uint8_t> bytes)
{
    // A newer write replaces one still waiting and starts its tick count over.
    waiting_ = Waiting{std::string(name), {bytes.begin(), bytes.end()}, 0};
    RetryWrite();
}

bool FileGameHost::RetryWrite()
{
    if (!waiting_) {
        return true;
    }
    const std::string folder = std::filesystem::path(ResolvePath(waiting_->name)).parent_path();
    if (std::optional<DirectoryLock> lock = DirectoryLock::TryTake(folder)) {
        WriteLocked(*waiting_);
        waiting_.reset();
        return true;
    }
    // The player is told once, on exactly the kPatientTicks-th failed try; later tries go on
    // silently.
    if (++waiting_->ticks == kPatientTicks) {
        Fail(waiting_->name, "another copy of KipKip is writing it; this one tries again");
    }
    return false;
}

void FileGameHost::AbandonWrite()
{
    if (waiting_) {
        Fail(waiting_->name, "another copy of KipKip kept the folder to itself until the end");
        waiting_.reset();
    }
}

// A failed write leaves the old file, and the game goes on.
void FileGameHost::WriteLocked(const Waiting& write)
{
    const std::optional<std::vector<std::uint8_t>> old = ReadWholeFile(write.name);
    const std::optional<std::int32_t> onDisk = old ? ScoreIn(*old) : std::nullopt;
    const std::optional<std::int32_t> height = ScoreIn(write.bytes);
    // An equal height is not written either: 1200 on disk keeps a new 1200 out.
    if (onDisk && height && *onDisk >= *height) {
        return;  // another copy's game went higher meanwhile
    }
    std::vector<std::uint8_t> content = write.bytes;
    // Example: 4 new bytes over a 10-byte file give the 4 new bytes followed by the old bytes 4 to
    // 9.
    if (old && old->size() > content.size()) {
        content.insert(content.end(), old->begin() + static_cast<std::ptrdiff_t>(content.size()),
                       old->end());
    }
    if (std::optional<std::string> why = ReplaceFile(write.name, content)) {
        Fail(write.name, *why);
    }
}

void FileGameHost::Fail(std::string_view name, std::string_view reason) const
{
    if (onWriteFailure_) {
        onWriteFailure_(name, reason);
    }
}

}  // namespace kipkip
