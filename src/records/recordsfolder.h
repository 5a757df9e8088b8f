// records/recordsfolder.h
// The recordings of the records, in records/ beside the records file: one recording a record,
// named by number ("0001.rec"), and beside it the pace of its game ("0001.pace"), the height
// after each of its ticks. A file is written once under a name nothing has, and never replaced.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/recordstable.h"

namespace kipkip {

class RecordsFolder {
public:
    // Numbers tried for a new recording's name.
    static constexpr int kMaxNumber = 9999;

    // The path of `name` in the folder of `dataDir` (empty: the current directory).
    static std::string PathOf(std::string_view dataDir, std::string_view name);
    // The recording name the game gives its `number`th record file ("0007.rec").
    static std::string NumberedName(int number);
    // Whether the game could have named the file: a number and a recording's or pace's extension.
    // The game removes only such files, never another a player put in the folder.
    static bool IsNumberedName(std::string_view name);
    // Whether a record of the table names the file, as its recording or its pace.
    static bool Named(const RecordsTable& table, std::string_view name);
    // Writes `text` as the file `name` of the folder, making the folder when it is missing, and
    // only when no file has that name (`taken` then tells). Nothing when written, else why not.
    static std::optional<std::string> WriteNew(std::string_view dataDir, std::string_view name,
                                               std::string_view text, bool& taken);
    // Removes a file of the folder; one already gone is no fault.
    static void Remove(std::string_view dataDir, std::string_view name);
    // The names of the files in the folder.
    static std::vector<std::string> Names(std::string_view dataDir);
};

}  // namespace kipkip
