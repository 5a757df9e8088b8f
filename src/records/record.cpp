/*
 * Checks a Record's fields against the ranges the records file can hold. Fault tests them in a
 * fixed order and reports only the first broken field, as a sentence for the player. The Valid*
 * checks also serve on their own: RecordsTable uses ValidInitials for the last initials.
 * PaceNameOf derives a recording's pace file name, which the folder and text code use to pair the
 * two files.
 */
#include "records/record.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace kipkip {
namespace {

bool Digits(std::string_view text, int& value)
{
    // from_chars would accept a leading '-', so the digit test below refuses signs. The end check
    // makes "12a" fail, because from_chars stops at 'a'.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool InRange(std::int32_t value, std::int32_t low, std::int32_t high)
{
    return value >= low && value <= high;
}

}  // namespace

bool Record::ValidInitials(std::string_view initials)
{
    return initials.size() == kInitialsLength &&
           std::all_of(initials.begin(), initials.end(),
                       [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool Record::ValidDate(std::string_view date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    // This only tests the shape YYYY-MM-DD. A month of 02 with a day of 30 passes here and is
    // refused by ok() below.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !Digits(date.substr(0, 4), year) ||
        !Digits(date.substr(5, 2), month) || !Digits(date.substr(8, 2), day)) {
        return false;
    }
    // year_month_day::ok() checks the day against the month's length, leap years included, as well
    // as month 1 to 12.
    const std::chrono::year_month_day ymd{std::chrono::year(year),
                                          std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day))};
    return ymd.ok();
}

bool Record::ValidRecording(std::string_view name)
{
    auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    };
    // A leading dot would allow "." and ".." and hidden files; '/' is not a plain character.
    return !name.empty() && name.size() <= kMaxRecordingLength && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), plain);
}

std::string Record::PaceNameOf(std::string_view recording)
{
    std::string_view stem = recording;
    // Only a trailing kRecordingExtension is replaced: "0001.rec" gives "0001.pace", while "clip"
    // gives "clip.pace" and "a.rec.bak" gives "a.rec.bak.pace".
    if (stem.ends_with(kRecordingExtension)) {
        stem.remove_suffix(kRecordingExtension.size());
    }
    return std::string(stem) + std::string(kPaceExtension);
}

std::optional<std::string> Record::Fault(const Record& record)
{
    if (!ValidInitials(record.initials)) {
        return "the initials must be three letters A to Z";
    }
    if (!InRange(record.score, 0, kMaxScore)) {
        return "the score must be from 0 to " + std::to_string(kMaxScore);
    }
    // The lower bound is the score itself, so a best height below the final score is refused. A
    // score of 30 with a best of 25 fails here.
    if (!InRange(record.best, record.score, kMaxHeight)) {
        return "the best height must be from the score to " + std::to_string(kMaxHeight);
    }
    if (!InRange(record.level, kMinLevel, kMaxLevel)) {
        return "the level must be from " + std::to_string(kMinLevel) + " to " +
               std::to_string(kMaxLevel);
    }
    if (!InRange(record.coins, 0, kMaxCoins)) {
        return "the coin count must be from 0 to " + std::to_string(kMaxCoins);
    }
    if (!ValidDate(record.date)) {
        return "the date must be a day written YYYY-MM-DD";
    }
    if (!InRange(record.speed, kSlowestSpeed, kFullSpeed)) {
        return "the speed must be from " + std::to_string(kSlowestSpeed) + " to " +
               std::to_string(kFullSpeed);
    }
    // kNoRecording is itself not a valid name, because '*' is not plain. It therefore skips the
    // name check rather than failing it.
    if (record.HasRecording() && !ValidRecording(record.recording)) {
        return "the recording must be a plain file name of up to " +
               std::to_string(kMaxRecordingLength) +
               " letters, digits, '.', '_' and '-', not starting with '.', or \"" +
               std::string(kNoRecording) + "\" for none";
    }
    return std::nullopt;
}

}  // namespace kipkip
