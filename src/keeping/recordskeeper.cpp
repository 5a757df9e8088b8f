#include "keeping/recordskeeper.h"

#include <ctime>
#include <thread>

#include "records/pacetext.h"
#include "records/recordsfolder.h"

namespace kipkip {
namespace {

// How often the end of a run looks for the lock again.
constexpr std::chrono::milliseconds kFinishPoll{20};

// The day the game was played, in the player's time zone.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

Record RecordOf(const LoggedGame& game, const std::string& initials, std::string recording)
{
    return Record{initials,          game.score,          std::max(game.best, game.score),
                  game.level,        game.coins,          Today(),
                  game.slowestSpeed, std::move(recording)};
}

// Several things to tell, one to a line.
void Add(std::optional<std::string>& told, const std::optional<std::string>& more)
{
    if (more) {
        told = told ? *told + "\n" + *more : *more;
    }
}

}  // namespace

RecordsKeeper::RecordsKeeper(RecordsStore& store) : store_(store)
{
    // Without the lock the table is still read; what a kill left behind waits for another start.
    const std::optional<DirectoryLock> lock = store_.Lock();
    RecordsFile::Loaded loaded = store_.LoadTable();
    writable_ = loaded.writable;
    message_ = std::move(loaded.message);
    if (lock && loaded.found && loaded.writable) {
        for (const std::string& name : store_.Unnamed(loaded.table)) {
            store_.Remove(name);
        }
    }
    Show(std::move(loaded.table));
}

std::optional<std::string> RecordsKeeper::Refresh()
{
    const std::optional<DirectoryLock> lock = store_.Lock();
    if (!lock || !writable_) {
        return std::nullopt;
    }
    RecordsFile::Loaded loaded = store_.LoadTable();
    if (!loaded.writable) {
        writable_ = false;
    } else {
        for (const Record& record : unsaved_) {
            loaded.table.Insert(record);
        }
        Show(std::move(loaded.table));
    }
    return loaded.message.empty() ? std::nullopt : std::optional(loaded.message);
}

std::optional<std::size_t> RecordsKeeper::Place(std::int32_t score) const
{
    return writable_ ? table_.Place(score) : std::nullopt;
}

std::optional<std::string> RecordsKeeper::Keep(const LoggedGame& game, const std::string& initials,
                                               const std::string& recording)
{
    // Until it is saved, the record is shown where it would enter.
    RecordsTable shown = table_;
    shown.Insert(RecordOf(game, initials, std::string(Record::kNoRecording)));
    shown.SetLastInitials(initials);
    table_ = std::move(shown);
    waiting_.push_back({game, initials, recording});
    return Retry();
}

std::optional<std::string> RecordsKeeper::Retry()
{
    if (waiting_.empty()) {
        return std::nullopt;
    }
    if (std::optional<DirectoryLock> lock = store_.Lock()) {
        waitedTicks_ = 0;
        return KeepWaiting();
    }
    if (++waitedTicks_ == kPatientTicks) {
        return "Another copy of KipKip is changing the records in " + store_.PathOf("") +
               ".\nThis game's record is kept as soon as it is done.";
    }
    return std::nullopt;
}

std::optional<std::string> RecordsKeeper::Finish(std::chrono::milliseconds patience)
{
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!waiting_.empty()) {
        if (std::optional<DirectoryLock> lock = store_.Lock()) {
            return KeepWaiting();
        }
        if (std::chrono::steady_clock::now() >= end) {
            return "Another copy of KipKip kept the records in " + store_.PathOf("") +
                   " to itself until the end:\nthe record of " + std::to_string(waiting_.size()) +
                   " game(s) of this run could not be kept.";
        }
        std::this_thread::sleep_for(kFinishPoll);
    }
    return std::nullopt;
}

std::string RecordsKeeper::RecordingPath(const Record& record) const
{
    return store_.PathOf(record.recording);
}

// Called with the lock held.
std::optional<std::string> RecordsKeeper::KeepWaiting()
{
    std::optional<std::string> told;
    while (!waiting_.empty()) {
        Add(told, KeepLocked(waiting_.front()));
        waiting_.pop_front();
    }
    return told;
}

std::optional<std::string> RecordsKeeper::KeepLocked(const Game& game)
{
    RecordsFile::Loaded loaded = store_.LoadTable();
    std::optional<std::string> told;
    if (!loaded.message.empty()) {
        told = loaded.message;
    }
    if (!loaded.writable) {
        writable_ = false;
        Add(told, "The record of this game is not kept.");
        return told;
    }
    RecordsTable table = std::move(loaded.table);
    std::vector<Record> out;
    for (const Record& record : unsaved_) {
        if (std::optional<Record> pushed = table.Insert(record)) {
            out.push_back(*pushed);
        }
    }
    if (!table.Place(game.game.score)) {
        // The games another copy kept in the meantime are all better.
        Show(std::move(table));
        return told;
    }
    std::string trouble;
    const Record record = RecordOf(game.game, game.initials, WriteFiles(table, game, trouble));
    if (!trouble.empty()) {
        Add(told, trouble);
    }
    RecordsTable saved = table;
    if (std::optional<Record> pushed = saved.Insert(record)) {
        out.push_back(*pushed);
    }
    saved.SetLastInitials(game.initials);
    if (std::optional<std::string> why = store_.SaveTable(saved)) {
        // Nothing is removed for a table that was not saved; the new files go again, and the
        // record waits, without them, for the next table that is saved.
        if (record.HasRecording()) {
            store_.Remove(record.recording);
            store_.Remove(Record::PaceNameOf(record.recording));
        }
        Record unsaved = record;
        unsaved.recording = Record::kNoRecording;
        unsaved_.push_back(unsaved);
        table.Insert(unsaved);
        table.SetLastInitials(game.initials);
        Add(told, *why);
        Show(std::move(table), &unsaved, &game.game.pace);
        return told;
    }
    unsaved_.clear();
    for (const Record& pushed : out) {
        RemoveUnnamed(saved, pushed);
    }
    Show(std::move(saved), &record, &game.game.pace);
    return told;
}

// The new recording and pace under the first number no record names and no file has; the mark
// of no recording when the recording cannot be written (`trouble` says why).
std::string RecordsKeeper::WriteFiles(const RecordsTable& table, const Game& game,
                                      std::string& trouble)
{
    for (int number = 1; number <= RecordsFolder::kMaxNumber; ++number) {
        const std::string name = RecordsFolder::NumberedName(number);
        const std::string pace = Record::PaceNameOf(name);
        if (RecordsFolder::Named(table, name) || RecordsFolder::Named(table, pace)) {
            continue;
        }
        bool taken = false;
        if (std::optional<std::string> why = store_.WriteNew(name, game.recording, taken)) {
            if (taken) {
                continue;
            }
            trouble =
                "The game's recording could not be written, so it is kept without one:\n" + *why;
            return std::string(Record::kNoRecording);
        }
        if (std::optional<std::string> why =
                store_.WriteNew(pace, PaceText::Format(game.game.pace), taken)) {
            if (taken) {
                store_.Remove(name);
                continue;
            }
            trouble = "The game's pace could not be written, so it shows no pace marker:\n" + *why;
        }
        return name;
    }
    trouble = "No name is left for a recording in " + store_.PathOf("") +
              ", so the game is kept without one.";
    return std::string(Record::kNoRecording);
}

// A pushed-out record's files go, unless a record of the saved table still names them.
void RecordsKeeper::RemoveUnnamed(const RecordsTable& table, const Record& out)
{
    if (!out.HasRecording()) {
        return;
    }
    for (const std::string& name : {out.recording, Record::PaceNameOf(out.recording)}) {
        if (!RecordsFolder::Named(table, name)) {
            store_.Remove(name);
        }
    }
}

// The table the player sees from now on, and the pace of its best record: the kept game's own
// when it is the best (its file may be missing), else its file's.
void RecordsKeeper::Show(RecordsTable table, const Record* kept, const Pace* pace)
{
    table_ = std::move(table);
    if (table_.Empty()) {
        best_.reset();
        bestPace_.reset();
        ++bestChanges_;
        return;
    }
    const Record& best = table_.Records().front();
    if (best_ && *best_ == best) {
        return;
    }
    best_ = best;
    ++bestChanges_;
    if (kept != nullptr && best == *kept) {
        bestPace_ = *pace;
    } else {
        bestPace_ = best.HasRecording() ? store_.LoadPace(best.recording) : std::nullopt;
    }
}

}  // namespace kipkip
