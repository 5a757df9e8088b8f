/*
 * Implements RecordsStore over one data directory by passing the stored dataDir_, and access_ on
 * load, to RecordsFile, RecordsFolder and PaceFile. LoadPace discards the reason a pace could not
 * be read and gives only nothing. Unnamed first gathers the bytes of every set-aside damaged
 * table, then reports the numbered files in records/ that neither the current table nor any of
 * those bytes mention.
 */
#include "records/recordsdisk.h"

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "records/pacefile.h"
#include "records/recordsfolder.h"

namespace kipkip {
namespace {

namespace fs = std::filesystem;

// Set-aside tables read when looking for left-over files; more are not looked at, and the files
// they might name are then left alone.
constexpr std::size_t kMaxSetAsideRead = 100;

}  // namespace

std::optional<DirectoryLock> RecordsDisk::Lock()
{
    return DirectoryLock::TryTake(dataDir_);
}

RecordsFile::Loaded RecordsDisk::LoadTable()
{
    return RecordsFile::Load(dataDir_, access_);
}

std::optional<std::string> RecordsDisk::SaveTable(const RecordsTable& table)
{
    return RecordsFile::Save(dataDir_, table);
}

std::optional<std::string> RecordsDisk::WriteNew(std::string_view name, std::string_view text,
                                                 bool& taken)
{
    return RecordsFolder::WriteNew(dataDir_, name, text, taken);
}

void RecordsDisk::Remove(std::string_view name)
{
    RecordsFolder::Remove(dataDir_, name);
}

std::optional<Pace> RecordsDisk::LoadPace(std::string_view recording)
{
    std::string ignored;
    // The pace sits beside the recording: "0003.rec" is looked up as records/0003.pace.
    return PaceFile::Load(PathOf(Record::PaceNameOf(recording)), ignored);
}

std::vector<std::string> RecordsDisk::Unnamed(const RecordsTable& table)
{
    const std::optional<std::vector<std::string>> setAside = SetAsideTables();
    // When the set-aside tables cannot all be read, no file is reported, so a file that one of
    // them might name is never offered as left over.
    if (!setAside) {
        return {};
    }
    std::vector<std::string> unnamed;
    for (std::string& name : RecordsFolder::Names(dataDir_)) {
        // This is a plain substring search over each set-aside table's raw bytes. A name that
        // appears anywhere in one of them counts as mentioned.
        const bool mentioned = std::any_of(
            setAside->begin(), setAside->end(),
            [&name](const std::string& text) { return text.find(name) != std::string::npos; });
        if (RecordsFolder::IsNumberedName(name) && !RecordsFolder::Named(table, name) &&
            !mentioned) {
            unnamed.push_back(std::move(name));
        }
    }
    return unnamed;
}

std::string RecordsDisk::PathOf(std::string_view name) const
{
    return RecordsFolder::PathOf(dataDir_, name);
}

std::optional<std::vector<std::string>> RecordsDisk::SetAsideTables() const
{
    const std::string prefix =
        std::string(RecordsFile::kName) + std::string(RecordsFile::kSetAsideSuffix);
    std::vector<std::string> tables;
    std::error_code error;
    // An empty dataDir_ means the current directory. An error on opening or advancing the iterator
    // ends the loop and is caught by the check after it.
    for (fs::directory_iterator it(dataDir_.empty() ? fs::path(".") : fs::path(dataDir_), error);
         !error && it != fs::directory_iterator(); it.increment(error)) {
        if (!it->path().filename().string().starts_with(prefix)) {
            continue;
        }
        const FileRead read = ReadFilePrefix(it->path().string(), RecordsText::kMaxSize);
        // With kMaxSetAsideRead already gathered, one more matching file makes the whole answer
        // nothing, just like a file that cannot be read.
        if (!read.bytes || tables.size() == kMaxSetAsideRead) {
            return std::nullopt;
        }
        tables.emplace_back(read.bytes->begin(), read.bytes->end());
    }
    if (error) {
        return std::nullopt;
    }
    return tables;
}

}  // namespace kipkip
