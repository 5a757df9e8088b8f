// keeping/recordskeeper.h
// The records table of a run: read from the data directory when the run starts, and a game that
// enters it kept with its initials, its recording and its pace. Another copy of the game may keep
// records in the same directory at the same time, so a keep happens under the directory's lock:
// it reads the table on disk again, enters its game there, writes the new files under fresh names,
// saves the table, and only then removes the files of a record that was pushed out. A copy that
// finds the lock taken never waits for it: the game waits for a later loop tick (Retry).
//
// A file that could not be used is reported once; a table that must not be written in this run
// (a later version's file, or one that could not be set aside) is still shown, and games do not
// enter it.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "keeping/gamelog.h"
#include "records/recordsstore.h"
#include "records/recordstable.h"

namespace kipkip {

class RecordsKeeper {
public:
    // Loop ticks a game may wait for another copy before the player is told.
    static constexpr int kPatientTicks = 150;

    // Reads the table and the best record's pace, and removes what a keep cut short by a kill
    // left in the folder. A pace that cannot be read is no fault: the marker has nothing to show.
    explicit RecordsKeeper(RecordsStore& store);

    const RecordsTable& Table() const { return table_; }
    // What the player must be told about the file, once; empty when it was read or missing.
    const std::string& Message() const { return message_; }

    // Reads the table on disk again (when no other copy is changing it), so that what is shown
    // now counts the games another copy has kept since. What the player must be told, if
    // anything (the file was found damaged, and set aside).
    std::optional<std::string> Refresh();
    // Where a game ending with `score` enters the table, or nothing when it does not (or the
    // table cannot be written in this run).
    std::optional<std::size_t> Place(std::int32_t score) const;
    // Enters the game with its recording (`recording`, the run's cut at the game's end), at once
    // or, while another copy holds the records, at a later Retry. The record stays in the table
    // shown in this run even when it could not be saved. What the player must be told, if
    // anything.
    std::optional<std::string> Keep(const LoggedGame& game, const std::string& initials,
                                    const std::string& recording);
    // Called once a loop tick: keeps the games that wait, when the lock can be had.
    std::optional<std::string> Retry();
    // The end of the run: waits up to `patience` for the games that still wait.
    std::optional<std::string> Finish(std::chrono::milliseconds patience);
    bool Waiting() const { return !waiting_.empty(); }

    // The heights by tick of the best record, when it has them.
    const Pace* BestPace() const { return bestPace_ ? &*bestPace_ : nullptr; }
    // Counts the changes of the best record, so that whoever follows its pace knows to look again.
    std::uint64_t BestChanges() const { return bestChanges_; }
    // Where a record's recording is.
    std::string RecordingPath(const Record& record) const;

private:
    struct Game {
        LoggedGame game;
        std::string initials;
        std::string recording;
    };

    std::optional<std::string> KeepWaiting();
    std::optional<std::string> KeepLocked(const Game& game);
    std::string WriteFiles(const RecordsTable& table, const Game& game, std::string& trouble);
    void RemoveUnnamed(const RecordsTable& table, const Record& out);
    void RemoveLeftOvers();
    void Show(RecordsTable table, const Record* kept = nullptr, const Pace* pace = nullptr);

    RecordsStore& store_;
    RecordsTable table_;
    bool writable_ = true;
    std::string message_;
    std::deque<Game> waiting_;
    int waitedTicks_ = 0;
    // Records whose table could not be saved: they join the next table that is.
    std::vector<Record> unsaved_;
    std::optional<Record> best_;  // the record the pace belongs to
    std::optional<Pace> bestPace_;
    std::uint64_t bestChanges_ = 0;
};

}  // namespace kipkip
