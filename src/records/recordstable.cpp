/*
 * Keeps records_ sorted with the best score first and no longer than kMaxRecords. Insert and
 * Restore differ only in the lowest score they accept: Place refuses scores below kLowestScore,
 * while Slot allows 0. Both then go through InsertAt, which refuses a record that Fault rejects
 * and returns whatever record leaves the table.
 */
#include "records/recordstable.h"

#include <algorithm>

namespace kipkip {

std::optional<std::size_t> RecordsTable::Place(std::int32_t score) const
{
    return score < kLowestScore ? std::nullopt : Slot(score);
}

std::optional<std::size_t> RecordsTable::Slot(std::int32_t score) const
{
    if (score < 0 || score > Record::kMaxScore) {
        return std::nullopt;
    }
    // After every record at least as good: a tie keeps the older one ahead.
    const auto place = std::find_if(records_.begin(), records_.end(),
                                    [&](const Record& r) { return r.score < score; });
    // With scores 50, 40, 40, 30, a new 40 stops at the first record below it, index 3, behind
    // both 40s.
    const auto index = static_cast<std::size_t>(place - records_.begin());
    // An index of kMaxRecords means a full table in which no record is beaten.
    if (index >= kMaxRecords) {
        return std::nullopt;
    }
    return index;
}

std::optional<Record> RecordsTable::Insert(Record record)
{
    const std::optional<std::size_t> place = Place(record.score);
    return InsertAt(place, std::move(record));
}

std::optional<Record> RecordsTable::Restore(Record record)
{
    const std::optional<std::size_t> place = Slot(record.score);
    return InsertAt(place, std::move(record));
}

std::optional<Record> RecordsTable::InsertAt(std::optional<std::size_t> place, Record record)
{
    if (!place || Record::Fault(record)) {
        return record;
    }
    records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(*place), std::move(record));
    // Entering a full table at an index below kMaxRecords grows it to eleven records. The last one
    // is taken off and returned, so its files can be removed.
    if (records_.size() <= kMaxRecords) {
        return std::nullopt;
    }
    Record out = std::move(records_.back());
    records_.pop_back();
    return out;
}

bool RecordsTable::SetLastInitials(std::string_view initials)
{
    if (!Record::ValidInitials(initials)) {
        return false;
    }
    lastInitials_ = initials;
    return true;
}

}  // namespace kipkip
