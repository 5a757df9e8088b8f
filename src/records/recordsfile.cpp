/*
 * Loads and saves the records file of a data directory. Load reads at most RecordsText::kMaxSize
 * bytes, parses them, and maps each outcome to a Loaded whose writable, found and message fields
 * tell the caller what it may do. A damaged file under read-write access is renamed to the first
 * free "<path>.damaged-<n>" by SetAside, through Damaged. Save formats the whole table and
 * replaces the file in one ReplaceFile call.
 */
#include "records/recordsfile.h"

#include <filesystem>

#include "platform/files.h"
#include "records/recordstext.h"

namespace kipkip {
namespace {

namespace fs = std::filesystem;

// A name beside `path` that nothing has yet, and the file moved to it; nothing when no name
// was free or the move failed.
std::optional<std::string> SetAside(const std::string& path, std::string& why)
{
    // Tries .damaged-1, .damaged-2 and so on up to kMaxSetAside. symlink_status looks at a link
    // itself, so even a dangling link makes a name taken, and the rename never lands on it.
    for (int n = 1; n <= RecordsFile::kMaxSetAside; ++n) {
        const std::string aside =
            path + std::string(RecordsFile::kSetAsideSuffix) + std::to_string(n);
        std::error_code error;
        if (fs::exists(fs::symlink_status(aside, error))) {
            continue;
        }
        // A failed rename ends the search at once; later names are not tried.
        fs::rename(path, aside, error);
        if (error) {
            why = error.message();
            return std::nullopt;
        }
        return aside;
    }
    why = "every name up to " + path + std::string(RecordsFile::kSetAsideSuffix) +
          std::to_string(RecordsFile::kMaxSetAside) + " is taken";
    return std::nullopt;
}

RecordsFile::Loaded Damaged(const std::string& path, const std::string& error)
{
    std::string why;
    if (std::optional<std::string> aside = SetAside(path, why)) {
        // An empty table that may be saved, with found false. The next save writes a fresh file
        // where the damaged one was.
        return {{},
                true,
                false,
                error + "; it was moved to " + *aside + " and the records start empty"};
    }
    // Not writable, so the damaged file, which still sits at path, is not overwritten by this
    // run's saves.
    return {{},
            false,
            false,
            error + "; it could not be moved aside (" + why +
                "), so the records are not saved in this run"};
}

}  // namespace

std::string RecordsFile::PathIn(std::string_view dataDir)
{
    return dataDir.empty() ? std::string(kName) : (fs::path(dataDir) / kName).string();
}

RecordsFile::Loaded RecordsFile::Load(std::string_view dataDir, Access access)
{
    const std::string path = PathIn(dataDir);
    const FileRead read = ReadFilePrefix(path, RecordsText::kMaxSize);
    if (read.missing) {
        // A file not there yet gives an empty table with no message; it may be written unless
        // access is read-only.
        return {{}, access == Access::kReadWrite, false, {}};
    }
    if (!read.bytes) {
        return {
            {},
            false,
            false,
            path + ": cannot be read: " + read.error + "; the records are not saved in this run"};
    }
    RecordsTextResult parsed = RecordsText::Parse(path, *read.bytes);
    switch (parsed.status) {
        case RecordsTextResult::Status::kRead:
            // found is true only here, the one case where the table came from the file.
            return {std::move(parsed.table), access == Access::kReadWrite, true, {}};
        case RecordsTextResult::Status::kNewer:
            return {
                {},
                false,
                false,
                parsed.error + "; it is left as it is and the records are not saved in this run"};
        case RecordsTextResult::Status::kDamaged:
            break;
    }
    // Read-only access never renames a damaged file; it is reported and left in place, and the
    // table stays unwritable.
    if (access == Access::kReadOnly) {
        return {{}, false, false, parsed.error + "; it is left as it is"};
    }
    return Damaged(path, parsed.error);
}

std::optional<std::string> RecordsFile::Save(std::string_view dataDir, const RecordsTable& table)
{
    const std::string path = PathIn(dataDir);
    // Any failure from ReplaceFile is returned prefixed with the path.
    if (std::optional<std::string> why = ReplaceFile(path, BytesOf(RecordsText::Format(table)))) {
        return "the records could not be saved to " + path + ": " + *why;
    }
    return std::nullopt;
}

}  // namespace kipkip
