/*
 * Works on the records/ subfolder of a data directory: building paths, making numbered names,
 * telling game-made names from others, and writing, removing and listing files. Remove and Names
 * swallow filesystem errors, so a file already gone removes quietly, and a folder that is missing
 * or cannot be opened lists as no names.
 */
#include "records/recordsfolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/files.h"
#include "records/recordsfile.h"

namespace kipkip {
namespace {

namespace fs = std::filesystem;

fs::path Folder(std::string_view dataDir)
{
    return fs::path(dataDir) / RecordsFile::kRecordingsFolder;
}

bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string RecordsFolder::PathOf(std::string_view dataDir, std::string_view name)
{
    return (Folder(dataDir) / name).string();
}

std::string RecordsFolder::NumberedName(int number)
{
    char digits[16];
    // %04d pads to at least four digits: 7 gives "0007.rec" and 12345 gives "12345.rec". Sixteen
    // bytes hold any int.
    std::snprintf(digits, sizeof digits, "%04d", number);
    return digits + std::string(Record::kRecordingExtension);
}

bool RecordsFolder::IsNumberedName(std::string_view name)
{
    // Only the first extension that matches is judged: "0001.pace" is numbered, while ".rec" (an
    // empty stem) and "a1.rec" are not.
    for (std::string_view extension : {Record::kRecordingExtension, Record::kPaceExtension}) {
        if (name.ends_with(extension)) {
            return AllDigits(name.substr(0, name.size() - extension.size()));
        }
    }
    return false;
}

bool RecordsFolder::Named(const RecordsTable& table, std::string_view name)
{
    return std::any_of(table.Records().begin(), table.Records().end(), [name](const Record& r) {
        return r.HasRecording() && (r.recording == name || Record::PaceNameOf(r.recording) == name);
    });
}

std::optional<std::string> RecordsFolder::WriteNew(std::string_view dataDir, std::string_view name,
                                                   std::string_view text, bool& taken)
{
    taken = false;
    std::error_code error;
    // create_directories reports no error when the folder already exists. The path is built before
    // the error check so that the message can name it.
    fs::create_directories(Folder(dataDir), error);
    const std::string path = PathOf(dataDir, name);
    if (error) {
        return path + " cannot be written: " + error.message();
    }
    // taken is set by WriteNewFile, so the caller can tell a name already in use from another
    // failure.
    if (std::optional<std::string> why = WriteNewFile(path, BytesOf(text), taken)) {
        return path + " cannot be written: " + *why;
    }
    return std::nullopt;
}

void RecordsFolder::Remove(std::string_view dataDir, std::string_view name)
{
    std::error_code ignored;
    fs::remove(PathOf(dataDir, name), ignored);
}

std::vector<std::string> RecordsFolder::Names(std::string_view dataDir)
{
    std::vector<std::string> names;
    std::error_code error;
    // An error on opening or advancing stops the listing, and the names gathered so far are
    // returned.
    for (fs::directory_iterator it(Folder(dataDir), error);
         !error && it != fs::directory_iterator(); it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    return names;
}

}  // namespace kipkip
