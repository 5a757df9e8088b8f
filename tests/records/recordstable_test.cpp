/*
 * Checks the table of best games, kept in score order. The tests cover where a score would enter,
 * how an insert either pushes out the last record or hands the refused game back, how Restore
 * keeps 0 m records that Insert refuses, and which field values keep a record out altogether.
 * Insert and Restore return an empty optional when the game entered; otherwise they return the
 * game that did not enter or the record pushed out. A full table of evenly spaced scores lets each
 * expected place be worked out by arithmetic.
 */
#include "records/recordstable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kipkip {
namespace {

// Best is set equal to the score, with level 1 and coins 0, so only the initials, score and
// recording differ between the test's games.
Record Game(std::string initials, std::int32_t score, std::string recording = "r.rec")
{
    return {std::move(initials), score, score, 1, 0, "2026-12-11", 100, std::move(recording)};
}

// The initials of the table's records in order.
std::string Order(const RecordsTable& table)
{
    std::string order;
    for (const Record& record : table.Records()) {
        order += record.initials + " ";
    }
    return order;
}

// Ten records, AAA to JJJ, with scores 1000, 900, down to 100. Each insert must return nothing,
// which shows every one of them entered.
RecordsTable FullTable()
{
    RecordsTable table;
    for (int i = 0; i < 10; ++i) {
        const char letter = static_cast<char>('A' + i);
        EXPECT_FALSE(table.Insert(Game(std::string(3, letter), 1000 - 100 * i)));
    }
    return table;
}

TEST(RecordsTable, KeepsTheBestFirstAndAnOlderRecordAheadOfAnEqualScore)
{
    RecordsTable table;
    EXPECT_FALSE(table.Insert(Game("AAA", 50)));
    EXPECT_FALSE(table.Insert(Game("BBB", 80)));
    EXPECT_FALSE(table.Insert(Game("CCC", 50)));
    EXPECT_FALSE(table.Insert(Game("DDD", 10)));
    EXPECT_FALSE(table.Insert(Game("EEE", 80)));
    // BBB and EEE both scored 80. BBB was inserted first, so it stays ahead; likewise AAA stays
    // ahead of CCC at 50.
    EXPECT_EQ(Order(table), "BBB EEE AAA CCC DDD ");
}

TEST(RecordsTable, PlaceIsWhereAGameWithThatScoreWouldEnter)
{
    RecordsTable empty;
    EXPECT_EQ(empty.Place(1), 0u) << "any game that climbed enters an empty table";
    EXPECT_EQ(empty.Place(0), std::nullopt) << "a game that climbed nothing does not";
    const RecordsTable full = FullTable();  // 1000, 900, ..., 100
    struct Case {
        std::int32_t score;
        std::optional<std::size_t> place;
    };
    const Case cases[] = {
        {1001, 0},
        {1000, 1},  // a tie goes behind the older record
        {950, 1},
        {101, 9},
        {100, std::nullopt},  // ties the last of a full table: does not pass it
        {0, std::nullopt},
        {-1, std::nullopt},
        {Record::kMaxScore + 1, std::nullopt},  // more than kipkip.dat can hold
    };
    for (const Case& c : cases) {
        // A score of 1000 ties AAA and lands behind it, at place 1. A score of 100 ties JJJ in the
        // last place, and a full table has no place behind that.
        EXPECT_EQ(full.Place(c.score), c.place) << "score " << c.score;
    }
    EXPECT_EQ(empty.Place(-1), std::nullopt);
}

TEST(RecordsTable, InsertIntoAFullTablePushesOutTheLastRecord)
{
    RecordsTable table = FullTable();
    // 450 falls between FFF (500) and GGG (400), so it takes place 6. JJJ, the lowest, is pushed
    // out and returned.
    const std::optional<Record> out = table.Insert(Game("NEW", 450, "new.rec"));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->initials, "JJJ");
    EXPECT_EQ(out->score, 100);
    EXPECT_EQ(Order(table), "AAA BBB CCC DDD EEE FFF NEW GGG HHH III ");
}

TEST(RecordsTable, AGameThatDoesNotEnterComesBackUntouched)
{
    RecordsTable table = FullTable();
    const Record game = Game("LOW", 100, "low.rec");
    // Score 100 only ties the last record, so the game is handed back unchanged. The table then
    // equals a freshly built full table.
    EXPECT_EQ(table.Insert(game), game);
    EXPECT_EQ(table, FullTable());
}

TEST(RecordsTable, AGameOfNoHeightNeverEntersButOneKeptByAnEarlierVersionStays)
{
    RecordsTable table;
    const Record none = Game("NIL", 0, "nil.rec");
    EXPECT_EQ(table.Insert(none), none);
    EXPECT_TRUE(table.Empty());
    // Restore keeps this 0 m record, which Insert refused just above. This is what lets a table
    // written by an earlier version read back whole.
    EXPECT_FALSE(table.Restore(Game("OLD", 0, "old.rec")));
    EXPECT_FALSE(table.Restore(Game("TOP", 7, "top.rec")));
    // ONE, inserted after OLD was restored, still goes ahead of it because 1 beats 0. The final
    // order is therefore TOP 7, ONE 1, OLD 0.
    EXPECT_FALSE(table.Insert(Game("ONE", 1, "one.rec")));
    EXPECT_EQ(table.Insert(none), none) << "not even behind a record of 0 m";
    EXPECT_EQ(Order(table), "TOP ONE OLD ");
}

TEST(RecordsTable, ARecordTheFileCannotHoldNeverEnters)
{
    Record badInitials = Game("ab1", 10);
    Record badRecording = Game("ABC", 10, "../kipkip.dat");
    Record bestBelowScore = Game("ABC", 10);
    bestBelowScore.best = 9;
    // Restore takes a 0 m record, yet it refuses each of these records just as Insert does. Each
    // is checked against a fresh table, and every table must stay empty.
    for (const Record& bad : {badInitials, badRecording, bestBelowScore}) {
        RecordsTable table;
        EXPECT_EQ(table.Insert(bad), bad);
        EXPECT_EQ(table.Restore(bad), bad);
        EXPECT_TRUE(table.Empty());
    }
}

TEST(RecordsTable, LastInitialsAreThreeCapitalLetters)
{
    RecordsTable table;
    EXPECT_TRUE(table.SetLastInitials("KIP"));
    for (const char* bad : {"", "KI", "KIPP", "kip", "K P", "KÍP"}) {
        EXPECT_FALSE(table.SetLastInitials(bad)) << bad;
    }
    EXPECT_EQ(table.LastInitials(), "KIP");
}

}  // namespace
}  // namespace kipkip
