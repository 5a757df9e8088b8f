#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/asciicase.h"
#include "platform/keptfiles.h"
#include "platform/sjis.h"

namespace kipkip {
namespace {

namespace fs = std::filesystem;

std::string WithForwardSlashes(std::string_view name)
{
    std::string path(name);
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

// File names on disk are UTF-8, so only ASCII letters fold.
bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// The entry of `folder` that `component` names: as written, else the first entry that
// matches it without regard to letter case.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& component)
{
    fs::path exact = folder / component;
    if (Exists(exact)) {
        return exact;
    }
    std::error_code error;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (SameNameIgnoringCase(entry, component)) {
            return folder / entry;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> FindCaseless(const std::string& path)
{
    fs::path written(path);
    fs::path found = written.root_path();
    for (const fs::path& part : written.relative_path()) {
        if (part.empty() || part == ".") {
            continue;
        }
        auto entry = FindEntry(found, part.string());
        if (!entry) {
            return std::nullopt;
        }
        found = *entry;
    }
    return found;
}

std::string Reason(int error)
{
    return std::strerror(error);
}

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now, so that a failure to close is seen: false with errno when it failed.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Links are followed no further than the system itself would.
constexpr int kMaxLinks = 40;

// The file a name finally stands for: a symbolic link (or a chain of them) is followed to the
// name it points at, whether or not that exists yet, so that a write replaces the file the link
// names and the link stays as it was.
std::optional<fs::path> FollowLinks(fs::path path, std::string& why)
{
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) {
            return path;
        }
        fs::path target = fs::read_symlink(path, error);
        if (error) {
            why = error.message();
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    why = Reason(ELOOP);
    return std::nullopt;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The folder's own entry is flushed so that a rename in it survives a crash.
void SyncFolder(const fs::path& folder)
{
    Descriptor dir(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) {
        ::fsync(dir.Get());
    }
}

// A name beside `target` that no file of this or another process is likely to have: the
// target's name, the process and a count. The file is still made with O_EXCL.
fs::path TemporaryName(const fs::path& target, unsigned attempt)
{
    static std::atomic<unsigned> made{0};
    const auto now =
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned tag = (static_cast<unsigned>(::getpid()) * 2654435761u) ^ now ^
                         (made.fetch_add(1) * 40503u) ^ attempt;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".tmp-%08x", tag);
    return target.parent_path() / (target.filename().string() + suffix);
}

constexpr unsigned kTemporaryAttempts = 100;

// A file made here and now, open for writing: never one that was there already, and never
// through a link planted at its name (both fail with EEXIST).
int CreateExclusive(const fs::path& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// A fresh file beside `target`, open for writing, never through a link; -1 when none could be
// made, with errno set.
int MakeTemporary(const fs::path& target, fs::path& made)
{
    for (unsigned attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        made = TemporaryName(target, attempt);
        const int fd = CreateExclusive(made);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The written file takes the mode, owner and group of the one it replaces. The owner can only
// be given by a privileged process; for anyone else it is theirs already, or it stays theirs.
bool TakeOver(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// What stops `target` from being replaced, or nothing when it may be.
std::optional<std::string> Refusal(const fs::path& target, const struct stat* old)
{
    if (old == nullptr) {
        return std::nullopt;
    }
    if (!S_ISREG(old->st_mode)) {
        return "it is not a regular file, so it is left as it is";
    }
    if (::access(target.c_str(), W_OK) != 0 && errno == EACCES) {
        return "it is read-only, so it is left as it is";
    }
    return std::nullopt;
}

}  // namespace

std::string ResolvePath(std::string_view name)
{
    std::string path = WithForwardSlashes(name);
    if (path.empty() || Exists(path)) {
        return path;
    }
    if (auto found = FindCaseless(path)) {
        return found->string();
    }
    std::string utf8 = SjisToUtf8(path);
    if (utf8 != path) {
        if (Exists(utf8)) {
            return utf8;
        }
        if (auto found = FindCaseless(utf8)) {
            return found->string();
        }
    }
    return path;
}

bool FileExists(std::string_view name)
{
    std::error_code error;
    return fs::is_regular_file(ResolvePath(name), error);
}

FileRead ReadFilePrefix(std::string_view name, std::size_t limit)
{
    const std::string path = ResolvePath(name);
    FileRead read;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        read.missing = errno == ENOENT || errno == ENOTDIR;
        read.error = Reason(errno);
        return read;
    }
    // Checked before opening, so that a device is never opened, and again on what was opened.
    if (!S_ISREG(status.st_mode)) {
        read.error = "not a regular file";
        return read;
    }
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid()) {
        read.error = Reason(errno);
        return read;
    }
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        read.error = "not a regular file";
        return read;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    while (bytes.size() <= limit) {
        const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
        const ssize_t got = ::read(file.Get(), chunk, want);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            read.error = Reason(errno);
            return read;
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    read.bytes = std::move(bytes);
    return read;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::string_view name)
{
    FileRead read = ReadFilePrefix(name, kMaxFileSize);
    if (read.bytes && read.bytes->size() > kMaxFileSize) {
        return std::nullopt;
    }
    return std::move(read.bytes);
}

std::optional<std::string> ReplaceFile(std::string_view name, std::span<const std::uint8_t> bytes,
                                       Sync sync)
{
    std::string why;
    const std::optional<fs::path> target = FollowLinks(ResolvePath(name), why);
    if (!target) {
        return why;
    }
    struct stat old {};
    const bool existed = ::stat(target->c_str(), &old) == 0;
    if (std::optional<std::string> refused = Refusal(*target, existed ? &old : nullptr)) {
        return refused;
    }
    fs::path temporary;
    Descriptor file(MakeTemporary(*target, temporary));
    if (!file.Valid()) {
        return Reason(errno);
    }
    bool done = WriteAll(file.Get(), bytes) && (!existed || TakeOver(file.Get(), old)) &&
                (sync == Sync::kLater || ::fsync(file.Get()) == 0);
    done = file.Close() && done;
    done = done && ::rename(temporary.c_str(), target->c_str()) == 0;
    if (!done) {
        const int reason = errno;
        ::unlink(temporary.c_str());
        return Reason(reason);
    }
    if (sync == Sync::kToDisk) {
        SyncFolder(target->parent_path());
        KeptFiles::Changed();
    }
    return std::nullopt;
}

std::optional<std::string> WriteNewFile(std::string_view name, std::span<const std::uint8_t> bytes,
                                        bool& taken)
{
    const std::string path = ResolvePath(name);
    Descriptor file(CreateExclusive(path));
    taken = !file.Valid() && errno == EEXIST;
    if (!file.Valid()) {
        return Reason(errno);
    }
    bool done = WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    done = file.Close() && done;
    if (!done) {
        const int reason = errno;
        ::unlink(path.c_str());
        return Reason(reason);
    }
    SyncFolder(fs::path(path).parent_path());
    KeptFiles::Changed();
    return std::nullopt;
}

}  // namespace kipkip
