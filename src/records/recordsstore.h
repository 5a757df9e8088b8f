// records/recordsstore.h
// Where the records are kept: the table, the recordings and paces beside it, and the lock that
// lets one copy of the game at a time change them. The keeper works only through this, so that
// a test can make any step fail on purpose; the game's own is RecordsDisk.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directorylock.h"
#include "records/pace.h"
#include "records/recordsfile.h"
#include "records/recordstable.h"

namespace kipkip {

class RecordsStore {
public:
    virtual ~RecordsStore() = default;

    // The lock over everything below, or nothing when another copy holds it.
    virtual std::optional<DirectoryLock> Lock() = 0;
    virtual RecordsFile::Loaded LoadTable() = 0;
    // Nothing when saved, else why not; the old table is then as it was.
    virtual std::optional<std::string> SaveTable(const RecordsTable& table) = 0;
    // Writes a recording or a pace under a name no file has (`taken` tells when one has).
    virtual std::optional<std::string> WriteNew(std::string_view name, std::string_view text,
                                                bool& taken) = 0;
    virtual void Remove(std::string_view name) = 0;
    // The pace of a record's recording, when it can be read.
    virtual std::optional<Pace> LoadPace(std::string_view recording) = 0;
    // The files the game made for records that no record of `table` names any more, nor a table
    // that was set aside as damaged: what a keep cut short by a kill left behind.
    virtual std::vector<std::string> Unnamed(const RecordsTable& table) = 0;
    // Where a recording is, for reading it and for messages.
    virtual std::string PathOf(std::string_view name) const = 0;
};

}  // namespace kipkip
