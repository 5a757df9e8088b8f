// platform/files.h
// The file layer under every reader and writer of the game. Names may be written the Windows
// way ("files\data.toy"): backslashes separate folders, and a name that does not exist as
// written is looked up again folder by folder without regard to letter case, and with its
// Shift-JIS bytes converted to UTF-8, so data made on Windows works as it is.
//
// Only regular files are read: a FIFO, a device or a folder is refused at once, never waited on.
// A file is only ever replaced whole, so that nothing the player keeps is lost to a failed write,
// a full disk or a kill: see ReplaceFile.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kipkip {

// Whole files are read into memory; nothing the game reads comes near this, and a larger file
// is refused instead of exhausting memory.
inline constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;

inline std::span<const std::uint8_t> BytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The path on disk that a name refers to: the existing file or folder it matches, or else the
// name with forward slashes (where a new file would be created).
std::string ResolvePath(std::string_view name);

bool FileExists(std::string_view name);

struct FileRead {
    std::optional<std::vector<std::uint8_t>> bytes;
    bool missing = false;  // there is no such file
    std::string error;     // why there are no bytes, in words ("not a regular file")
};

// The file's first bytes: at most `limit` + 1 of them, enough to tell a file that is too long.
FileRead ReadFilePrefix(std::string_view name, std::size_t limit);

// The whole content, exactly the file's length; nothing when the file cannot be read or is
// larger than kMaxFileSize.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::string_view name);

// Whether the new content must be on the disk before the file is replaced: what the player keeps
// (settings, records, the high score) must; outputs made again on demand (traces, shots) need not.
enum class Sync { kToDisk, kLater };

// Replaces the file's content whole: the bytes go to a fresh temporary file beside the target,
// made under a name nothing has (never following a link there), flushed, given the target's
// mode and (where the process may) its owner, and renamed over it; then the folder is flushed.
// A symbolic link is written through: the link stays, the file it names is replaced. A target
// that is not a regular file, or one the player may not write, is left alone. Nothing when
// replaced, else why not, in words; the old file is then as it was and no temporary is left.
// In a browser, where flushing does nothing, a file replaced with kToDisk is then handed to the
// page to keep (platform/keptfiles).
std::optional<std::string> ReplaceFile(std::string_view name, std::span<const std::uint8_t> bytes,
                                       Sync sync = Sync::kToDisk);

// Writes a file under a name that nothing has yet, never replacing anything: `taken` tells that
// the name was in use (and nothing was written). Nothing when written and flushed (in a browser:
// handed to the page to keep, as ReplaceFile's), else why not; a failed write removes what it
// made.
std::optional<std::string> WriteNewFile(std::string_view name, std::span<const std::uint8_t> bytes,
                                        bool& taken);

}  // namespace kipkip
