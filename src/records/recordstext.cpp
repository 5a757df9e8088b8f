/*
 * Reads and writes the records text: a first line of kMagic and a version, a comment naming the
 * fields, an optional initials line, and up to kMaxRecords record lines of nine space-separated
 * words. Parse classifies the first line with FirstLine. It reports a later version as kNewer and
 * any other bad first line as kDamaged, then reads each following line into a Reading, stopping at
 * the first fault and naming its line. Format chooses the version with VersionFor and writes the
 * fields in the order ReadRecord expects.
 */
#include "records/recordstext.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <vector>

#include "platform/textlines.h"
#include "platform/wholenumber.h"

namespace kipkip {
namespace {

using Status = RecordsTextResult::Status;

constexpr std::string_view kInitialsWord = "initials";
constexpr std::string_view kRecordWord = "record";
constexpr std::string_view kFieldsComment =
    "# record initials score best level coins date speed recording";
// "record" and its eight fields; one word more shows a line with too many.
constexpr std::size_t kRecordWords = 9;

std::string_view AsText(std::span<const std::uint8_t> bytes)
{
    // Views the bytes as characters without copying, so the view is valid only while bytes is.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A word of the file as a message shows it: its first 32 bytes, each one outside printable
// ASCII as '?', so that a damaged file's bytes never reach a terminal or a JSON report.
std::string Shown(std::string_view word)
{
    // substr clips to the word's length, so a short word is shown whole.
    std::string shown(word.substr(0, 32));
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c < 0x20 || c > 0x7E; }, '?');
    return shown;
}

bool AllDigits(std::string_view word)
{
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a version of `digits` (without leading zeros, of any length) is above `version`.
bool Above(std::string_view digits, int version)
{
    const std::string known = std::to_string(version);
    // Without leading zeros, a longer digit string is the larger number, and strings of equal
    // length compare like numbers. For version 2, "10" and "3" are above it and "1" is not.
    // Nothing is parsed, so a huge version cannot overflow.
    return digits.size() != known.size() ? digits.size() > known.size() : digits > known;
}

// A later version as a message shows it: a version of a thousand digits is not shown whole.
std::string ShownVersion(const std::string& digits)
{
    constexpr std::size_t kShownDigits = 20;
    return digits.size() > kShownDigits ? digits.substr(0, kShownDigits) + "..." : digits;
}

// The numbers of a record line: what each is called in a message, its word and its range.
struct NumberField {
    std::string_view what;
    std::size_t word;
    std::int32_t low;
    std::int32_t high;
    // A member pointer, so that ReadRecord can fill every numeric field in one loop. Words 1, 6
    // and 8 (initials, date, recording) are copied as text.
    std::int32_t Record::*field;
};

constexpr NumberField kNumberFields[] = {
    {"the score", 2, 0, Record::kMaxScore, &Record::score},
    {"the best height", 3, 0, Record::kMaxHeight, &Record::best},
    {"the level", 4, Record::kMinLevel, Record::kMaxLevel, &Record::level},
    {"the coin count", 5, 0, Record::kMaxCoins, &Record::coins},
    {"the speed", 7, Record::kSlowestSpeed, Record::kFullSpeed, &Record::speed},
};

// What reading a file has gathered so far, beyond its table.
struct Reading {
    int version = 0;
    RecordsTable table;
    bool sawInitials = false;
    // A recording of kNoRecording claims nothing, so any number of records may lack their
    // recordings.
    std::set<std::string> named;  // the recordings and paces of the records read so far
};

std::optional<std::string> TooLong(std::string_view line)
{
    if (line.size() > RecordsText::kMaxLineLength) {
        return "the line is longer than " + std::to_string(RecordsText::kMaxLineLength) +
               " characters";
    }
    return std::nullopt;
}

// A record's files are its own: removing it removes its recording and the pace beside it, so
// no other record may name either.
std::optional<std::string> Claim(const Record& record, std::set<std::string>& named)
{
    if (!record.HasRecording()) {
        return std::nullopt;
    }
    // A record naming "0001.rec" claims both "0001.rec" and "0001.pace". A later record naming
    // "0001.pace" as its recording, or "0001" (whose pace is also "0001.pace"), is refused.
    std::string pace = Record::PaceNameOf(record.recording);
    if (named.contains(record.recording)) {
        return "the recording " + record.recording + " is named by another record";
    }
    if (named.contains(pace)) {
        return "the pace " + pace + " of the recording " + record.recording +
               " is named by another record";
    }
    named.insert(record.recording);
    named.insert(std::move(pace));
    return std::nullopt;
}

std::optional<std::string> ReadRecord(const std::vector<std::string_view>& words, Record& record)
{
    if (words.size() != kRecordWords) {
        return "a record has eight fields: initials score best level coins date speed "
               "recording";
    }
    // Each number is parsed against its own range first. Fault then checks the text fields and the
    // rules between fields.
    for (const NumberField& number : kNumberFields) {
        if (std::optional<std::string> fault = ParseWholeNumber(
                number.what, words[number.word], number.low, number.high, record.*number.field)) {
            return fault;
        }
    }
    record.initials = words[1];
    record.date = words[6];
    record.recording = words[8];
    return Record::Fault(record);
}

// A record line; nothing when it is good.
std::optional<std::string> ReadRecordLine(const std::vector<std::string_view>& words,
                                          Reading& reading)
{
    // The line after the kMaxRecords-th record line is refused before it is read, so a longer file
    // counts as damaged.
    if (reading.table.Records().size() == RecordsTable::kMaxRecords) {
        return "too long: more than " + std::to_string(RecordsTable::kMaxRecords) + " records";
    }
    Record record;
    if (std::optional<std::string> fault = ReadRecord(words, record)) {
        return fault;
    }
    // A game of version 1 would set the whole table aside for the mark.
    if (!record.HasRecording() && reading.version < RecordsText::kVersion) {
        return "a game without its recording (\"" + std::string(Record::kNoRecording) +
               "\") needs the first line \"" + std::string(RecordsText::kMagic) + " " +
               std::to_string(RecordsText::kVersion) + "\"";
    }
    if (std::optional<std::string> fault = Claim(record, reading.named)) {
        return fault;
    }
    // Restore cannot refuse the record or push one out here: it passed Fault, and with fewer than
    // kMaxRecords records its slot is below kMaxRecords.
    reading.table.Restore(std::move(record));
    return std::nullopt;
}

// One line after the first; nothing when it is good.
std::optional<std::string> ReadLine(std::string_view line, Reading& reading)
{
    if (std::optional<std::string> fault = TooLong(line)) {
        return fault;
    }
    const std::vector<std::string_view> words = Words(line, kRecordWords + 1);
    // Blank lines and lines beginning with '#' are skipped, kFieldsComment among them.
    if (words.empty() || words[0].starts_with('#')) {
        return std::nullopt;
    }
    if (words[0] == kInitialsWord) {
        if (reading.sawInitials) {
            return "the initials are given twice";
        }
        reading.sawInitials = true;
        if (words.size() != 2 || !reading.table.SetLastInitials(words[1])) {
            return "\"initials\" takes three letters A to Z";
        }
        return std::nullopt;
    }
    if (words[0] == kRecordWord) {
        return ReadRecordLine(words, reading);
    }
    return "\"" + Shown(words[0]) + "\" does not begin a line of this file";
}

RecordsTextResult Failure(Status status, std::string_view name, std::string what)
{
    return {status, {}, std::string(name) + ": " + what};
}

}  // namespace

RecordsFirstLine RecordsText::FirstLine(std::span<const std::uint8_t> bytes)
{
    using Kind = RecordsFirstLine::Kind;
    const std::string_view text = AsText(bytes);
    // Only the text before the first CR or LF counts. Asking for three words lets a line with
    // extra words fail the size check below.
    const std::vector<std::string_view> words =
        Words(text.substr(0, text.find_first_of("\r\n")), 3);
    RecordsFirstLine first;
    if (words.empty() || words[0] != kMagic) {
        return first;
    }
    // From here on, the file counts as a records file whose version is unusable: the number may be
    // missing, followed by more words, not all digits, or all zeros.
    first.kind = Kind::kNoVersion;
    if (words.size() != 2 || !AllDigits(words[1])) {
        return first;
    }
    std::string_view digits = words[1];
    // Leading zeros are stripped, so "002" reads as "2". The min keeps remove_prefix in range when
    // find_first_not_of gives npos, which leaves "000" empty.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) {
        return first;
    }
    // Any version above kVersion, however many digits it has, is kept as text rather than parsed.
    if (Above(digits, kVersion)) {
        first.kind = Kind::kLater;
        first.later = digits;
        return first;
    }
    first.kind = Kind::kReadable;
    // Here digits is no longer than kVersion written out, so from_chars fits it into an int.
    std::from_chars(digits.data(), digits.data() + digits.size(), first.version);
    return first;
}

bool RecordsText::IsRecords(std::span<const std::uint8_t> text)
{
    return FirstLine(text).kind != RecordsFirstLine::Kind::kNotRecords;
}

RecordsTextResult RecordsText::Parse(std::string_view name, std::span<const std::uint8_t> bytes)
{
    const RecordsFirstLine first = FirstLine(bytes);
    if (first.kind == RecordsFirstLine::Kind::kLater) {
        return Failure(Status::kNewer, name,
                       "written by a later version of the game (records version " +
                           ShownVersion(first.later) + ")");
    }
    if (first.kind != RecordsFirstLine::Kind::kReadable) {
        const std::string rule = "the first line must be \"" + std::string(kMagic) + " " +
                                 std::to_string(kFirstVersion) + "\", or " +
                                 std::to_string(kVersion) + " when a game lacks its recording";
        return Failure(Status::kDamaged, name,
                       first.kind == RecordsFirstLine::Kind::kNotRecords
                           ? "line 1: not a records file: " + rule
                           : "line 1: " + rule);
    }
    const std::string_view text = AsText(bytes);
    // The size is checked after the first line, so a file too large but written by a later version
    // is still reported as kNewer and left alone.
    if (text.size() > kMaxSize) {
        return Failure(Status::kDamaged, name,
                       "too long: larger than " + std::to_string(kMaxSize) + " bytes");
    }
    Reading reading;
    reading.version = first.version;
    std::string error;
    ForEachLine(text, [&](std::size_t number, std::string_view line) {
        std::optional<std::string> fault = number == 1 ? TooLong(line) : ReadLine(line, reading);
        if (fault) {
            error = "line " + std::to_string(number) + ": " + *fault;
        }
        // The callback returns false at the first fault, and error keeps that line's number and
        // message.
        return !fault;
    });
    if (!error.empty()) {
        return Failure(Status::kDamaged, name, error);
    }
    return {Status::kRead, std::move(reading.table), {}};
}

int RecordsText::VersionFor(const RecordsTable& table)
{
    const std::span<const Record> records = table.Records();
    const bool lacking = std::any_of(records.begin(), records.end(),
                                     [](const Record& r) { return !r.HasRecording(); });
    // kVersion is written only when a record lacks its recording. Any other table keeps the
    // kFirstVersion first line, which first-version readers accept.
    return lacking ? kVersion : kFirstVersion;
}

std::string RecordsText::Format(const RecordsTable& table)
{
    std::string text = std::string(kMagic) + " " + std::to_string(VersionFor(table)) + "\n";
    text += kFieldsComment;
    text += '\n';
    // No initials line is written when none were entered, and Parse then leaves the last initials
    // empty.
    if (!table.LastInitials().empty()) {
        text += std::string(kInitialsWord) + " " + table.LastInitials() + "\n";
    }
    for (const Record& r : table.Records()) {
        // Plain recording names and fixed-format fields contain no spaces, so splitting the line
        // into words on reading recovers the same nine words.
        text += std::string(kRecordWord) + " " + r.initials + " " + std::to_string(r.score) + " " +
                std::to_string(r.best) + " " + std::to_string(r.level) + " " +
                std::to_string(r.coins) + " " + r.date + " " + std::to_string(r.speed) + " " +
                r.recording + "\n";
    }
    return text;
}

}  // namespace kipkip
