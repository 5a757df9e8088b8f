/*
 * Prints the records table read from the data directory, one line per record numbered from 1, and
 * returns a different exit status for each way the table can fail to be shown. Print checks the
 * folder, reads no more than the records text's size limit, parses the text, and hands each record
 * to Line.
 */
#include "outputs/recordslisting.h"

#include <cstdio>
#include <filesystem>

#include "platform/files.h"
#include "records/recordsfile.h"
#include "records/recordstext.h"
#include "run/exitstatus.h"

namespace kipkip {

std::string RecordsListing::Line(std::size_t place, const Record& record)
{
    char line[160];
    // The widths line the columns up: place takes two characters, and score and best take six
    // each, e.g. " 1. ABC    120 m  best    340 m".
    std::snprintf(line, sizeof line, "%2zu. %s %6d m  best %6d m  level %d  coins %d  %s", place,
                  record.initials.c_str(), record.score, record.best, record.ShownLevel(),
                  record.coins, record.date.c_str());
    std::string text = line;
    // Full speed goes without saying; a slower game is marked as the records screen marks it.
    if (record.speed < Record::kFullSpeed) {
        text += "  speed " + std::to_string(record.speed) + "%";
    }
    return text;
}

int RecordsListing::Print(std::string_view dataDir, std::ostream& out, std::ostream& err)
{
    // As for a game: a data directory named but not there is a mistake, not an empty table.
    std::error_code error;
    if (!dataDir.empty() && !std::filesystem::is_directory(dataDir, error)) {
        err << "kipkip: the data directory " << dataDir << " does not exist\n";
        return exitstatus::kBadInput;
    }
    const std::string path = RecordsFile::PathIn(dataDir);
    const FileRead read = ReadFilePrefix(path, RecordsText::kMaxSize);
    // A missing file is shown as an empty table and ends with success.
    if (read.missing) {
        out << "no records yet\n";
        return exitstatus::kDone;
    }
    if (!read.bytes) {
        err << "kipkip: " << path << ": cannot be read: " << read.error << '\n';
        return exitstatus::kFatal;
    }
    const RecordsTextResult parsed = RecordsText::Parse(path, *read.bytes);
    // Any status other than read is fatal here; the file is only reported, never moved.
    if (parsed.status != RecordsTextResult::Status::kRead) {
        err << "kipkip: " << parsed.error << '\n';
        return exitstatus::kFatal;
    }
    if (parsed.table.Empty()) {
        out << "no records yet\n";
    }
    for (std::size_t i = 0; i < parsed.table.Records().size(); ++i) {
        out << Line(i + 1, parsed.table.Records()[i]) << '\n';
    }
    return exitstatus::kDone;
}

}  // namespace kipkip
