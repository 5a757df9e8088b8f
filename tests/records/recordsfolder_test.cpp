// The records' recordings: the names the game gives and owns, files written once and never
// replaced, the folder made when missing.
#include "records/recordsfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/tempdir.h"

namespace kipkip {
namespace {

namespace fs = std::filesystem;

Record RecordWith(std::string recording)
{
    return {"KIP", 10, 12, 0, 1, "2026-12-11", 100, std::move(recording)};
}

TEST(Record, APaceIsNamedAfterItsRecording)
{
    EXPECT_EQ(Record::PaceNameOf("0007.rec"), "0007.pace");
    EXPECT_EQ(Record::PaceNameOf("mine"), "mine.pace");
}

TEST(RecordsFolder, OnlyNumberedNamesAreTheGamesOwn)
{
    // NumberedName pads the number to four digits, so 7 becomes "0007.rec". 12345 already has five
    // digits and keeps all of them, so four is a minimum width and never a cut.
    EXPECT_EQ(RecordsFolder::NumberedName(7), "0007.rec");
    EXPECT_EQ(RecordsFolder::NumberedName(12345), "12345.rec");
    for (const char* own : {"0001.rec", "0001.pace", "12345.rec"}) {
        EXPECT_TRUE(RecordsFolder::IsNumberedName(own)) << own;
    }
    // The whole name has to fit the pattern. "x0001.pace" has a letter before the digits,
    // "0001.rec.tmp" runs past the ending, and ".rec" has no digits at all, so all three are
    // refused.
    for (const char* other : {"mine.rec", "0001.rec.tmp", ".rec", "0001.txt", "x0001.pace"}) {
        EXPECT_FALSE(RecordsFolder::IsNumberedName(other)) << other;
    }
}

TEST(RecordsFolder, ARecordNamesItsRecordingAndItsPace)
{
    RecordsTable table;
    table.Insert(RecordWith("0003.rec"));
    table.Insert(RecordWith(std::string(Record::kNoRecording)));
    EXPECT_TRUE(RecordsFolder::Named(table, "0003.rec"));
    EXPECT_TRUE(RecordsFolder::Named(table, "0003.pace"));
    EXPECT_FALSE(RecordsFolder::Named(table, "0004.rec"));
    EXPECT_FALSE(RecordsFolder::Named(table, Record::kNoRecording));
}

TEST(RecordsFolder, WritesMakeTheFolderNeverReplaceAndRemovalTakesOneFile)
{
    test::TempDir dir;
    const std::string data = dir.Path().string();
    bool taken = true;
    // taken starts out true so the test can see WriteNew clear it. A nullopt result means the
    // write succeeded and the folder was made.
    EXPECT_EQ(RecordsFolder::WriteNew(data, "0001.rec", "kipkip-replay 1\n", taken), std::nullopt);
    EXPECT_FALSE(taken);
    EXPECT_EQ(test::Contents(dir.Path() / "records" / "0001.rec"), "kipkip-replay 1\n");
    EXPECT_TRUE(RecordsFolder::WriteNew(data, "0001.rec", "another", taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(test::Contents(dir.Path() / "records" / "0001.rec"), "kipkip-replay 1\n");
    dir.Write("records/0002.rec", "another record's");
    EXPECT_EQ(RecordsFolder::Names(data).size(), 2u);
    RecordsFolder::Remove(data, "0001.rec");
    RecordsFolder::Remove(data, "0001.rec");  // already gone: no fault
    EXPECT_EQ(RecordsFolder::Names(data), std::vector<std::string>{"0002.rec"});
}

TEST(RecordsFolder, AWriteThatFailsSaysWhere)
{
    test::TempDir dir;
    // A plain file named "records" stands where the folder would be made, so the write fails.
    // taken stays false because the name was free and the write itself failed.
    dir.Write("records", "a file where the folder should be");
    bool taken = false;
    const std::optional<std::string> error =
        RecordsFolder::WriteNew(dir.Path().string(), "0001.rec", "text", taken);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(taken);
    EXPECT_NE(error->find("0001.rec cannot be written"), std::string::npos) << *error;
}

}  // namespace
}  // namespace kipkip
