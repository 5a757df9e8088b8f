#include "platform/directorylock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/keptfiles.h"

namespace kipkip {

std::optional<DirectoryLock> DirectoryLock::TryTake(const std::string& folder)
{
    // A browser has no locks on folders: there another page of the game is the other copy.
    if (KeptFiles::HeldElsewhere()) {
        return std::nullopt;
    }
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // A folder that cannot be opened cannot be written either; what is written there
        // reports its own failure.
        return DirectoryLock(-1);
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno == EWOULDBLOCK) {
            ::close(fd);
            return std::nullopt;
        }
        // No locks here (some network file systems): better unguarded than never written.
        break;
    }
    return DirectoryLock(fd);
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept
{
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DirectoryLock::~DirectoryLock()
{
    Release();
}

void DirectoryLock::Release()
{
    if (fd_ >= 0) {
        ::close(fd_);  // closing the folder releases its lock
        fd_ = -1;
    }
}

}  // namespace kipkip
