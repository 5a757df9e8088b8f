// records/recordsdisk.h
// The records in a data directory: kipkip-records.txt, the records/ folder beside it, and the
// data directory's own lock.
#pragma once

#include <string>

#include "records/recordsstore.h"

namespace kipkip {

class RecordsDisk : public RecordsStore {
public:
    // `dataDir` empty: the current directory. A read-only disk shows the table and changes
    // nothing, not even a damaged file.
    explicit RecordsDisk(std::string dataDir,
                         RecordsFile::Access access = RecordsFile::Access::kReadWrite)
        : dataDir_(std::move(dataDir)), access_(access)
    {}

    std::optional<DirectoryLock> Lock() override;
    RecordsFile::Loaded LoadTable() override;
    std::optional<std::string> SaveTable(const RecordsTable& table) override;
    std::optional<std::string> WriteNew(std::string_view name, std::string_view text,
                                        bool& taken) override;
    void Remove(std::string_view name) override;
    std::optional<Pace> LoadPace(std::string_view recording) override;
    std::vector<std::string> Unnamed(const RecordsTable& table) override;
    std::string PathOf(std::string_view name) const override;

private:
    // The bytes of every table set aside as damaged, which may still name recordings a player
    // wants to recover; nothing when one of them cannot be read (or there are too many to read).
    std::optional<std::vector<std::string>> SetAsideTables() const;

    std::string dataDir_;
    RecordsFile::Access access_;
};

}  // namespace kipkip
