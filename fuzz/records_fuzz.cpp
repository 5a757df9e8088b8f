// Records files on any bytes: reading one never goes outside it, a table read is one the file
// can hold (at most ten whole records, best first, no two naming one file), and it is written
// back as the same table. The first-line rule that --check goes by agrees with the reader: what
// it calls not a records file is never read nor taken for a later version's, and what it calls
// a later version's the reader leaves alone.
#include <cstdint>
#include <cstdlib>
#include <set>

#include "records/recordstext.h"

namespace {

using namespace kipkip;

void CheckFirstLineRule(std::span<const std::uint8_t> bytes, const RecordsTextResult& result)
{
    const RecordsFirstLine first = RecordsText::FirstLine(bytes);
    const bool read = result.status == RecordsTextResult::Status::kRead;
    const bool later = first.kind == RecordsFirstLine::Kind::kLater;
    if (RecordsText::IsRecords(bytes) != (first.kind != RecordsFirstLine::Kind::kNotRecords) ||
        (read && first.kind != RecordsFirstLine::Kind::kReadable) ||
        (later != (result.status == RecordsTextResult::Status::kNewer))) {
        std::abort();
    }
    if (read &&
        (first.version < RecordsText::kFirstVersion || first.version > RecordsText::kVersion)) {
        std::abort();
    }
}

// Every recording and pace a table names belongs to one record only.
void CheckFilesOwnedOnce(const RecordsTable& table)
{
    std::set<std::string> named;
    for (const Record& record : table.Records()) {
        if (!record.HasRecording()) {
            continue;
        }
        if (!named.insert(record.recording).second ||
            !named.insert(Record::PaceNameOf(record.recording)).second) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const RecordsTextResult result = RecordsText::Parse("fuzz", bytes);
    CheckFirstLineRule(bytes, result);
    if (result.status != RecordsTextResult::Status::kRead) {
        if (result.error.empty() || !result.table.Empty()) {
            std::abort();  // a refusal says why and gives no records
        }
        return 0;
    }
    const auto records = result.table.Records();
    if (records.size() > RecordsTable::kMaxRecords) {
        std::abort();
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (Record::Fault(records[i]) || (i > 0 && records[i].score > records[i - 1].score)) {
            std::abort();
        }
    }
    CheckFilesOwnedOnce(result.table);
    const std::string text = RecordsText::Format(result.table);
    const RecordsTextResult again = RecordsText::Parse(
        "fuzz", std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (again.status != RecordsTextResult::Status::kRead || !(again.table == result.table)) {
        std::abort();
    }
    return 0;
}
