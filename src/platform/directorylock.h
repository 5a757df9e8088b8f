// platform/directorylock.h
// An advisory lock on a folder, held by one copy of the game at a time: whoever reads, merges and
// writes the files another copy may write at the same moment (the records, the high score) holds
// it from the first read to the last write. It is taken without waiting, so that a copy that
// finds it taken can go on with its loop and try again later. The lock is the folder's own
// (flock on the folder), so it leaves no file behind and a copy that dies releases it.
// In a browser the other copy is another page of the game (platform/keptfiles), which holds
// the lock for as long as it is open.
#pragma once

#include <optional>
#include <string>

namespace kipkip {

class DirectoryLock {
public:
    // The lock on `folder` (empty: the current directory), or nothing when another copy holds it.
    // On a file system without such locks the lock is granted unguarded.
    static std::optional<DirectoryLock> TryTake(const std::string& folder);

    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

private:
    explicit DirectoryLock(int fd) : fd_(fd) {}
    void Release();

    int fd_ = -1;
};

}  // namespace kipkip
