// The records of a run: a game that enters the table is kept with its recording, a record pushed
// out takes its recording with it, and a table that must not be written takes no game. A keep
// that fails at any step loses nothing the saved table names, and two copies of the game on one
// folder keep each other's records.
#include "keeping/recordskeeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/directorylock.h"
#include "records/recordsdisk.h"
#include "records/recordsfile.h"
#include "records/recordsfolder.h"
#include "support/tempdir.h"

namespace kipkip {
namespace {

namespace fs = std::filesystem;

// Adds the heights in the order given.
Pace PaceOf(std::initializer_list<std::int32_t> heights)
{
    Pace pace;
    for (std::int32_t height : heights) {
        pace.Add(height);
    }
    return pace;
}

// Fills every field a record keeps with fixed values, so a test can check each one after a load.
// For example, best is score + 5, so 120 gives 125.
LoggedGame GameEnding(std::int32_t score, Pace pace = PaceOf({0, 1, 2}))
{
    LoggedGame game;
    game.score = score;
    game.best = score + 5;
    game.level = 2;
    game.coins = 4;
    game.slowestSpeed = 70;
    game.pace = std::move(pace);
    return game;
}

// A run's keeper over a data directory, as the game makes it.
class GameRun {
public:
    // disk_ is declared before keeper_, so it is built first and is alive when the keeper takes
    // it.
    explicit GameRun(const std::string& data) : disk_(data), keeper_(disk_) {}
    RecordsKeeper* operator->() { return &keeper_; }
    RecordsKeeper& Keeper() { return keeper_; }

private:
    RecordsDisk disk_;
    RecordsKeeper keeper_;
};

TEST(RecordsKeeper, AGameIsKeptWithItsRecordingInAnEmptyDirectory)
{
    test::TempDir dir;
    GameRun run(dir.Path().string());
    RecordsKeeper& keeper = run.Keeper();
    EXPECT_EQ(keeper.Message(), "");
    // Place gives the zero-based row a score would take. An empty table puts any score of at least
    // 1 at row 0.
    EXPECT_EQ(keeper.Place(1), 0u);
    EXPECT_EQ(keeper.Place(0), std::nullopt) << "a game of 0 m climbed nothing";
    // Keep returns nullopt when there is nothing to tell the player; the first recording is
    // numbered 0001.rec.
    EXPECT_EQ(keeper.Keep(GameEnding(120), "KIP", "kipkip-replay 1\n"), std::nullopt);

    EXPECT_EQ(test::Contents(dir.Path() / "records" / "0001.rec"), "kipkip-replay 1\n");
    const RecordsFile::Loaded loaded = RecordsFile::Load(dir.Path().string());
    ASSERT_EQ(loaded.table.Records().size(), 1u);
    const Record& kept = loaded.table.Records()[0];
    EXPECT_EQ(kept.initials, "KIP");
    EXPECT_EQ(kept.score, 120);
    EXPECT_EQ(kept.best, 125);
    EXPECT_EQ(kept.level, 2);
    EXPECT_EQ(kept.coins, 4);
    EXPECT_EQ(kept.speed, 70);
    EXPECT_EQ(kept.recording, "0001.rec");
    EXPECT_TRUE(Record::ValidDate(kept.date)) << kept.date;
    EXPECT_EQ(loaded.table.LastInitials(), "KIP");
    // The keeper's own table must equal what a fresh load from disk gives.
    EXPECT_EQ(keeper.Table(), loaded.table);
}

TEST(RecordsKeeper, ARecordPushedOutOfAFullTableTakesItsRecordingAlong)
{
    test::TempDir dir;
    const std::string data = dir.Path().string();
    GameRun first(data);
    // Ten keeps fill the table with scores 10 to 100, with recordings numbered 0001 to 0010 in
    // keeping order.
    for (std::int32_t score = 10; score <= 100; score += 10) {
        ASSERT_EQ(first->Keep(GameEnding(score), "ABC", "run " + std::to_string(score)),
                  std::nullopt);
    }
    GameRun next(data);  // as the next run reads them
    RecordsKeeper& keeper = next.Keeper();
    EXPECT_EQ(keeper.Place(10), std::nullopt) << "a tie does not pass the oldest";
    // In the full ten-row table, 15 beats only the 10 in the last row, so it takes row 9 and
    // pushes the 10 out.
    ASSERT_EQ(keeper.Place(15), 9u);
    EXPECT_EQ(keeper.Keep(GameEnding(15), "XYZ", "run 15"), std::nullopt);
    // The pushed-out 10 was kept first, so 0001.rec goes with it, while the numbering carries on
    // to 0011 for the newcomer.
    EXPECT_FALSE(fs::exists(dir.Path() / "records" / "0001.rec")) << "the score of 10 left";
    EXPECT_EQ(test::Contents(dir.Path() / "records" / "0011.rec"), "run 15");
    EXPECT_EQ(RecordsFile::Load(data).table.Records().back().initials, "XYZ");
}

TEST(RecordsKeeper, TheBestPaceIsTheBestRecordsFromTheMomentItIsMade)
{
    test::TempDir dir;
    const std::string data = dir.Path().string();
    GameRun run(data);
    RecordsKeeper& keeper = run.Keeper();
    // BestPace is nullptr before any record and then follows the highest score kept. A lower score
    // such as 20 leaves it alone, and 80 replaces it.
    EXPECT_EQ(keeper.BestPace(), nullptr);
    keeper.Keep(GameEnding(50, PaceOf({0, 3, 6})), "ABC", "best");
    ASSERT_NE(keeper.BestPace(), nullptr);
    keeper.Keep(GameEnding(20, PaceOf({0, 1})), "ABC", "second");
    EXPECT_EQ(*keeper.BestPace(), PaceOf({0, 3, 6}));
    keeper.Keep(GameEnding(80, PaceOf({0, 9})), "ABC", "new best");
    EXPECT_EQ(*keeper.BestPace(), PaceOf({0, 9}));

    GameRun next(data);  // the next run reads it from the best record's pace file
    ASSERT_NE(next->BestPace(), nullptr);
    EXPECT_EQ(*next->BestPace(), PaceOf({0, 9}));
    // The 80 was the third keep, so its pace file is 0003.pace; without that file a new run has no
    // best pace.
    fs::remove(dir.Path() / "records" / "0003.pace");
    EXPECT_EQ(GameRun(data)->BestPace(), nullptr) << "a lost pace shows no marker";
}

TEST(RecordsKeeper, ATableOfALaterVersionIsToldOfAndTakesNoGame)
{
    test::TempDir dir;
    // A table file stating version 9 is left untouched, and the keeper offers no place to any
    // score.
    dir.Write("kipkip-records.txt", "kipkip-records 9\n");
    GameRun run(dir.Path().string());
    EXPECT_NE(run->Message().find("later version"), std::string::npos) << run->Message();
    EXPECT_EQ(run->Place(1000), std::nullopt);
    EXPECT_EQ(test::Contents(dir.Path() / "kipkip-records.txt"), "kipkip-records 9\n");
}

// The game's store with one step made to fail, as a full disk or a failing device would.
class FailingStore : public RecordsDisk {
public:
    // Names the one store call made to fail; kNone lets every call through.
    enum class Step { kNone, kWriteRecording, kWritePace, kSaveTable, kRemove };

    FailingStore(const std::string& data, Step step) : RecordsDisk(data), step_(step) {}
    void Heal() { step_ = Step::kNone; }

    // SaveTable returns a message instead of saving when the step is kSaveTable.
    std::optional<std::string> SaveTable(const RecordsTable& table) override
    {
        return step_ == Step::kSaveTable ? "disk full" : RecordsDisk::SaveTable(table);
    }
    std::optional<std::string> WriteNew(std::string_view name, std::string_view text,
                                        bool& taken) override
    {
        // A name ending in the pace extension counts as a pace file and any other name as a
        // recording, so each step fails only its own kind of write and sets taken to false.
        const Step step =
            name.ends_with(Record::kPaceExtension) ? Step::kWritePace : Step::kWriteRecording;
        if (step_ == step) {
            taken = false;
            return "disk full";
        }
        return RecordsDisk::WriteNew(name, text, taken);
    }
    void Remove(std::string_view name) override
    {
        // With kRemove, the removal is skipped silently, as if the process had stopped before it.
        if (step_ != Step::kRemove) {
            RecordsDisk::Remove(name);
        }
    }

private:
    Step step_;
};

// Every recording and pace the saved table names is there.
void ExpectEveryNamedFileThere(const fs::path& dir, const RecordsTable& table)
{
    // Only recordings are checked here, and records without one are skipped.
    for (const Record& record : table.Records()) {
        if (record.HasRecording()) {
            EXPECT_TRUE(fs::exists(dir / "records" / record.recording)) << record.recording;
        }
    }
}

std::vector<std::int32_t> ScoresIn(const RecordsTable& table)
{
    std::vector<std::int32_t> scores;
    for (const Record& record : table.Records()) {
        scores.push_back(record.score);
    }
    return scores;
}

TEST(RecordsKeeper, AKeepThatFailsAtAnyStepLosesNothingTheSavedTableNames)
{
    using Step = FailingStore::Step;
    struct Case {
        Step step;
        bool saved;          // the new table reached the disk
        bool recorded;       // the new record has its recording
        bool told;           // the player hears of it
        bool pushedOutGone;  // the record pushed out took its files along
    };
    // Before the keep there are ten records, 100 down to 10. Keeping 55 puts it in row 5 and
    // pushes out the 10. A failed recording or pace write is told, but the table is still saved;
    // only a failed recording leaves the record without one. A failed save keeps the old table and
    // the pushed-out files. A skipped removal leaves the pushed-out files and tells nothing.
    const Case cases[] = {
        {Step::kNone, true, true, false, true},
        {Step::kWriteRecording, true, false, true, true},
        {Step::kWritePace, true, true, true, true},
        {Step::kSaveTable, false, false, true, false},
        {Step::kRemove, true, true, false, false},
    };
    const std::vector<std::int32_t> before = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        test::TempDir dir;
        const std::string data = dir.Path().string();
        {
            GameRun full(data);
            for (std::int32_t score : before) {
                ASSERT_EQ(full->Keep(GameEnding(score), "OLD", "run"), std::nullopt);
            }
        }
        // Read before the keep, because the 10 in the last row is the record the 55 pushes out.
        const std::string pushedOut =
            RecordsFile::Load(data).table.Records().back().recording;  // the score of 10
        // The keeper is built straight over the failing store, so its first Keep meets the chosen
        // failing step.
        FailingStore store(data, c.step);
        RecordsKeeper keeper(store);
        const std::optional<std::string> told = keeper.Keep(GameEnding(55), "NEW", "new run");
        EXPECT_EQ(told.has_value(), c.told) << told.value_or("");

        const RecordsTable onDisk = RecordsFile::Load(data).table;
        ExpectEveryNamedFileThere(dir.Path(), onDisk);
        const std::vector<std::int32_t> after = {100, 90, 80, 70, 60, 55, 50, 40, 30, 20};
        EXPECT_EQ(ScoresIn(onDisk), c.saved ? after : before);
        EXPECT_EQ(fs::exists(dir.Path() / "records" / pushedOut), !c.pushedOutGone);
        // The player sees the game's record in this run whatever happened.
        EXPECT_EQ(ScoresIn(keeper.Table()), after);
        // When the table was saved, row 5 holds the 55. Otherwise the folder must still hold only
        // the old ten recordings and ten paces, 20 names.
        if (c.saved) {
            const Record& kept = onDisk.Records()[5];
            EXPECT_EQ(kept.HasRecording(), c.recorded);
            if (c.recorded) {
                EXPECT_EQ(test::Contents(dir.Path() / "records" / kept.recording), "new run");
            }
        } else {
            // No new file is left behind a table that was not saved.
            EXPECT_EQ(RecordsFolder::Names(data).size(), 20u);
        }
    }
}

TEST(RecordsKeeper, ARecordWhoseTableWasNotSavedJoinsTheNextTableThatIs)
{
    test::TempDir dir;
    const std::string data = dir.Path().string();
    FailingStore store(data, FailingStore::Step::kSaveTable);
    RecordsKeeper keeper(store);
    // The failed save is told, leaves no table file, and removes the files it had written for this
    // record.
    ASSERT_TRUE(keeper.Keep(GameEnding(70), "ONE", "first run"));
    EXPECT_FALSE(fs::exists(dir.Path() / "kipkip-records.txt"));
    EXPECT_TRUE(RecordsFolder::Names(data).empty()) << "its files went with the failed save";
    store.Heal();  // the disk has room again
    // After Heal, the next keep saves a table holding both games: the 70 from the failed save
    // comes back without a recording, and the 50 comes with its own.
    EXPECT_EQ(keeper.Keep(GameEnding(50), "TWO", "second run"), std::nullopt);
    const RecordsTable onDisk = RecordsFile::Load(data).table;
    ASSERT_EQ(ScoresIn(onDisk), (std::vector<std::int32_t>{70, 50}));
    EXPECT_FALSE(onDisk.Records()[0].HasRecording());
    EXPECT_EQ(test::Contents(dir.Path() / "records" / onDisk.Records()[1].recording), "second run");
}

TEST(RecordsKeeper, TheNextStartRemovesOnlyTheGamesOwnFilesThatNoTableNames)
{
    test::TempDir dir;
    const std::string data = dir.Path().string();
    {
        // Keeping 10 to 110 into ten rows pushes out the 10, whose 0001.rec and 0001.pace stay
        // because removal is skipped.
        FailingStore killed(data, FailingStore::Step::kRemove);  // as if killed before removing
        RecordsKeeper keeper(killed);
        for (std::int32_t score = 10; score <= 110; score += 10) {
            keeper.Keep(GameEnding(score), "ABC", "run");
        }
    }
    // Three stray files are added: a numbered recording no table names, a name outside the game's
    // numbering, and one named only by a table set aside as damaged.
    dir.Write("records/0042.rec", "left by a kill before the table was saved");
    dir.Write("records/mine.rec", "the player's own");
    dir.Write("records/0043.rec", "named by a table set aside as damaged");
    dir.Write("kipkip-records.txt.damaged-1", "kipkip-records 1\nrecord ABC 1 1 1 1 x 0043.rec\n");
    // Building the next run's keeper tidies the folder. Numbered files that no table names are
    // removed, while the damaged table's file and the name outside the numbering stay.
    GameRun next(data);
    std::vector<std::string> names = RecordsFolder::Names(data);
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"0043.rec", "mine.rec"};
    for (const Record& record : next->Table().Records()) {
        expected.push_back(record.recording);
        expected.push_back(Record::PaceNameOf(record.recording));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << "0001.rec and 0001.pace, pushed out, and 0042.rec are gone";
}

TEST(RecordsKeeper, TwoCopiesOnOneFolderKeepEachOthersRecords)
{
    test::TempDir dir;
    const std::string data = dir.Path().string();
    // All three copies read the still-empty table before any keep.
    GameRun stale(data);  // reads the table before the other copy keeps anything
    GameRun other(data);
    GameRun watcher(data);
    for (std::int32_t score : {50, 60, 70, 80, 90}) {
        ASSERT_EQ(other->Keep(GameEnding(score), "OTH", "other " + std::to_string(score)),
                  std::nullopt);
    }
    // A third copy shows what it read when its run started until it looks again.
    EXPECT_TRUE(watcher->Table().Empty());
    // Refresh returns nullopt on success and rereads the other copy's five records.
    EXPECT_EQ(watcher->Refresh(), std::nullopt);
    EXPECT_EQ(ScoresIn(watcher->Table()), (std::vector<std::int32_t>{90, 80, 70, 60, 50}));
    for (std::int32_t score : {15, 55, 75, 95, 25, 35, 45}) {
        // Each keep by the stale copy merges with what is on disk, so its seven scores and the
        // other copy's five compete for the same ten rows.
        ASSERT_EQ(stale->Keep(GameEnding(score), "STA", "stale " + std::to_string(score)),
                  std::nullopt);
    }
    const RecordsTable onDisk = RecordsFile::Load(data).table;
    // Of the twelve scores, 15 and 25 fall out of the ten rows.
    EXPECT_EQ(ScoresIn(onDisk),
              (std::vector<std::int32_t>{95, 90, 80, 75, 70, 60, 55, 50, 45, 35}));
    ExpectEveryNamedFileThere(dir.Path(), onDisk);
    // Every row's recording holds the text of the copy that kept it, so neither copy overwrote the
    // other's numbered file.
    for (const Record& record : onDisk.Records()) {
        const std::string who = record.initials == "OTH" ? "other " : "stale ";
        EXPECT_EQ(test::Contents(dir.Path() / "records" / record.recording),
                  who + std::to_string(record.score));
    }
    EXPECT_EQ(stale->Table(), onDisk);
    // Ten rows with a recording and a pace each make 20 files; the files of the two pushed-out
    // records are gone.
    EXPECT_EQ(RecordsFolder::Names(data).size(), 20u) << "the pushed-out records' files went";
}

TEST(RecordsKeeper, AGameWaitsWhileAnotherCopyHoldsTheRecords)
{
    test::TempDir dir;
    const std::string data = dir.Path().string();
    GameRun run(data);
    std::optional<DirectoryLock> other = DirectoryLock::TryTake(data);
    ASSERT_TRUE(other);
    // With the lock held, Keep shows the game in the table but leaves it waiting, and no table
    // file is written yet.
    EXPECT_EQ(run->Keep(GameEnding(40), "WAI", "waiting run"), std::nullopt);
    EXPECT_TRUE(run->Waiting());
    EXPECT_FALSE(fs::exists(dir.Path() / "kipkip-records.txt"));
    EXPECT_EQ(ScoresIn(run->Table()), std::vector<std::int32_t>{40}) << "shown while it waits";
    // Keep was the first try. These retries stay silent until the kPatientTicks-th try, which
    // tells the player that another copy holds the folder.
    for (int tick = 2; tick < RecordsKeeper::kPatientTicks; ++tick) {  // Keep tried once
        ASSERT_EQ(run->Retry(), std::nullopt) << tick;
    }
    const std::optional<std::string> told = run->Retry();
    ASSERT_TRUE(told);
    EXPECT_NE(told->find("Another copy of KipKip"), std::string::npos) << *told;
    // Finish with no time to wait returns true here, while the lock is still held.
    EXPECT_TRUE(run->Finish(std::chrono::milliseconds(0)));  // still held at the end
    other.reset();

    GameRun again(data);
    EXPECT_EQ(again->Keep(GameEnding(30), "WAI", "a run"), std::nullopt);
    other = DirectoryLock::TryTake(data);
    // The 35 waits behind the lock; the Retry after the release saves it, leaving 35 and 30 on
    // disk.
    EXPECT_EQ(again->Keep(GameEnding(35), "WAI", "a later run"), std::nullopt);
    other.reset();
    EXPECT_EQ(again->Retry(), std::nullopt);
    EXPECT_FALSE(again->Waiting());
    EXPECT_EQ(ScoresIn(RecordsFile::Load(data).table), (std::vector<std::int32_t>{35, 30}));
}

}  // namespace
}  // namespace kipkip
