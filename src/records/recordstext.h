// records/recordstext.h
// The records file's text (docs/formats.md): the line "kipkip-records 1", then the initials
// last entered and one line per record, best first, each field separated by a space:
//
//     kipkip-records 1
//     # record initials score best level coins date speed recording
//     initials ABC
//     record ABC 1234 1301 12 40 2026-12-11 100 0001.rec
//     record KIP 980 1002 9 31 2026-12-10 70 0002.rec
//
// Blank lines and lines starting with '#' are skipped. Records are kept best first whatever
// their order in the file (of equal scores the earlier line stays ahead). Everything is
// bounded before it is read: the file's size, each line's length, the number of records and
// each field's range; an error names the line. A file no two records of which name one file
// (a recording, or the pace beside one) is read, so that removing a record never removes
// another's files. A file of a later version is not read at all, so that the game leaves it
// as it is. A table holding a game without its recording ("*") is version 2, which games of
// version 1 do not read; any other is written as version 1, which every version reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/recordstable.h"

namespace kipkip {

struct RecordsTextResult {
    enum class Status : std::uint8_t {
        kRead,     // `table` holds the file's records
        kDamaged,  // `error` says where and why; `table` is empty
        kNewer,    // a later version's file; `error` says which; `table` is empty
    };
    Status status = Status::kRead;
    RecordsTable table;
    std::string error;  // "<name>: line <n>: <what>" or "<name>: <what>"
};

// What a file's first line makes of it, by the one rule the reader and `--check` both go by:
// the first line runs to the first CR or LF and splits into words at spaces and tabs, as every
// line does. A first word other than "kipkip-records" (an empty file, a byte-order mark before
// it) is not a records file; after it, one run of digits is the version.
struct RecordsFirstLine {
    enum class Kind : std::uint8_t {
        kNotRecords,  // the first word is not "kipkip-records"
        kNoVersion,   // "kipkip-records" without one version above 0 after it: damaged
        kReadable,    // a version this reader reads, in `version`
        kLater,       // a later version's: `later` holds its digits, however many
    };
    Kind kind = Kind::kNotRecords;
    int version = 0;
    std::string later;
};

class RecordsText {
public:
    static constexpr std::string_view kMagic = "kipkip-records";
    // The version of a table without a game lacking its recording, which every version reads.
    static constexpr int kFirstVersion = 1;
    // The latest version: tables holding a game without its recording.
    static constexpr int kVersion = 2;
    // Ten records of the longest fields take under 1 KiB; a file this large is not ours.
    static constexpr std::size_t kMaxSize = 64 * 1024;
    // The longest record line is about 110 characters; comments may be longer, not much.
    static constexpr std::size_t kMaxLineLength = 256;

    static RecordsFirstLine FirstLine(std::span<const std::uint8_t> text);
    // Whether `text` is a records file by its first line (read, damaged or a later version's):
    // Parse calls every other text "not a records file".
    static bool IsRecords(std::span<const std::uint8_t> text);

    // `name` only serves the messages.
    static RecordsTextResult Parse(std::string_view name, std::span<const std::uint8_t> text);
    // The version Format writes for `table`: the first unless a game lacks its recording.
    static int VersionFor(const RecordsTable& table);
    // The file's text for `table`; Parse reads it back as the same table.
    static std::string Format(const RecordsTable& table);
};

}  // namespace kipkip
