/*
 * Reads at most PaceText::kMaxSize bytes of a pace file and passes them to PaceText::Parse. A
 * missing or unreadable file gives no pace and an error message that begins with the path.
 */
#include "records/pacefile.h"

#include "platform/files.h"
#include "records/pacetext.h"

namespace kipkip {

std::optional<Pace> PaceFile::Load(const std::string& path, std::string& error)
{
    const FileRead read = ReadFilePrefix(path, PaceText::kMaxSize);
    if (read.missing) {
        error = path + ": there is no such file";
        return std::nullopt;
    }
    if (!read.bytes) {
        error = path + ": cannot be read: " + read.error;
        return std::nullopt;
    }
    return PaceText::Parse(path, *read.bytes, error);
}

}  // namespace kipkip
