/*
 * Tests loading and saving the records table in a data directory, each test in its own temporary
 * directory. Save writes RecordsText::Format's text to kipkip-records.txt, and Load reads it back
 * into a Loaded that holds the table, a writable flag and a message. A missing file loads as an
 * empty, writable table. A damaged file is moved aside to the next free .damaged-N name with its
 * bytes intact. A later version, a path that cannot be read, or a read-only load leaves the file
 * where it is and clears writable.
 */
#include "records/recordsfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "records/recordstext.h"
#include "support/tempdir.h"

namespace kipkip {
namespace {

namespace fs = std::filesystem;

// Built fresh on each call, so the tests compare separate tables by value: the saved one, the
// formatted text and the loaded one.
RecordsTable OneRecord()
{
    RecordsTable table;
    table.SetLastInitials("KIP");
    table.Insert({"KIP", 321, 400, 3, 7, "2026-12-11", 80, "0001.rec"});
    return table;
}

TEST(RecordsFile, SavesAndLoadsTheTableInTheDataDirectory)
{
    test::TempDir dir;
    // A successful save returns no error. The file must then hold exactly the bytes Format gives,
    // so the stored form is the records text itself.
    EXPECT_EQ(RecordsFile::Save(dir.Path().string(), OneRecord()), std::nullopt);
    EXPECT_EQ(test::Contents(dir.Path() / "kipkip-records.txt"), RecordsText::Format(OneRecord()));
    const RecordsFile::Loaded loaded = RecordsFile::Load(dir.Path().string());
    EXPECT_EQ(loaded.table, OneRecord());
    EXPECT_TRUE(loaded.writable);
    EXPECT_EQ(loaded.message, "");
}

TEST(RecordsFile, NoFileIsAnEmptyTableWithNothingToSay)
{
    test::TempDir dir;
    const RecordsFile::Loaded loaded = RecordsFile::Load(dir.Path().string());
    EXPECT_TRUE(loaded.table.Empty());
    EXPECT_TRUE(loaded.writable);
    EXPECT_EQ(loaded.message, "");
    // A load that finds nothing must not create the records file or any other entry.
    EXPECT_TRUE(fs::is_empty(dir.Path())) << "loading creates nothing";
}

TEST(RecordsFile, ADamagedFileIsSetAsideWithEveryByteAndNeverOverAnother)
{
    // The header plus more than kMaxSize further bytes. It must be refused by size, whatever its
    // lines hold.
    std::string oversized = "kipkip-records 1\n" + std::string(RecordsText::kMaxSize + 100, '#');
    std::string eleven = "kipkip-records 1\n";
    for (int i = 0; i < 11; ++i) {
        eleven += "record ABC 1 1 1 1 2026-12-11 100 r" + std::to_string(i) + ".rec\n";
    }
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"a bad field", "kipkip-records 1\nrecord ABC 1 1 1 1 2026-13-11 100 r.rec\n",
         "line 2: the date"},
        {"truncated in a record", "kipkip-records 1\nrecord ABC 1 1", "line 2: a record has"},
        {"empty", "", "line 1: not a records file"},
        {"binary", std::string("\0\xFF\x01kipkip", 9), "line 1: not a records file"},
        {"more than ten records", eleven, "line 12: too long"},
        {"larger than the limit", oversized, "too long: larger than"},
    };
    // Each case starts in a new directory in which .damaged-1 is already taken. The damaged file
    // must therefore go to .damaged-2, and the earlier one must keep its contents.
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string file = dir.Write("kipkip-records.txt", c.bytes);
        dir.Write("kipkip-records.txt.damaged-1", "an earlier damaged file");
        const RecordsFile::Loaded loaded = RecordsFile::Load(dir.Path().string());
        EXPECT_TRUE(loaded.table.Empty()) << c.what;
        EXPECT_TRUE(loaded.writable) << c.what;
        EXPECT_NE(loaded.message.find(c.error), std::string::npos)
            << c.what << ": " << loaded.message;
        EXPECT_NE(loaded.message.find("kipkip-records.txt.damaged-2"), std::string::npos)
            << c.what << ": " << loaded.message;
        // The original name is freed by moving, not copying, so the next save starts a new file.
        EXPECT_FALSE(fs::exists(file)) << c.what;
        EXPECT_EQ(test::Contents(dir.Path() / "kipkip-records.txt.damaged-1"),
                  "an earlier damaged file");
        EXPECT_EQ(test::Contents(dir.Path() / "kipkip-records.txt.damaged-2"), c.bytes) << c.what;
    }
}

TEST(RecordsFile, ALaterVersionIsLeftAsItIsAndNotWritten)
{
    test::TempDir dir;
    // Version 3 is one this code does not read. The file must stay byte for byte, and the
    // directory must still hold only that one entry, so nothing was set aside or created.
    const std::string later = "kipkip-records 3\nsomething new\n";
    const std::string file = dir.Write("kipkip-records.txt", later);
    const RecordsFile::Loaded loaded = RecordsFile::Load(dir.Path().string());
    EXPECT_TRUE(loaded.table.Empty());
    EXPECT_FALSE(loaded.writable);
    EXPECT_NE(loaded.message.find("later version"), std::string::npos) << loaded.message;
    EXPECT_EQ(test::Contents(file), later);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(RecordsFile, AFileThatCannotBeReadIsLeftAndNotWritten)
{
    test::TempDir dir;
    // A directory under the records name makes reading fail. Since writable is false, the caller
    // must not save over it either.
    fs::create_directory(dir.Path() / "kipkip-records.txt");
    const RecordsFile::Loaded loaded = RecordsFile::Load(dir.Path().string());
    EXPECT_FALSE(loaded.writable);
    EXPECT_NE(loaded.message.find("cannot be read"), std::string::npos) << loaded.message;
    EXPECT_TRUE(fs::is_directory(dir.Path() / "kipkip-records.txt"));
}

TEST(RecordsFile, ASaveNeverReplacesWhatIsNotAFile)
{
    test::TempDir dir;
    fs::create_directory(dir.Path() / "kipkip-records.txt");
    // Save reports an error instead of replacing the directory, and the error says why.
    const std::optional<std::string> error = RecordsFile::Save(dir.Path().string(), OneRecord());
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("could not be saved to"), std::string::npos) << *error;
    EXPECT_NE(error->find("not a regular file"), std::string::npos) << *error;
    EXPECT_TRUE(fs::is_directory(dir.Path() / "kipkip-records.txt"));
}

TEST(RecordsFile, AReadOnlyLoadLeavesADamagedFileWhereItIs)
{
    test::TempDir dir;
    const std::string file = dir.Write("kipkip-records.txt", "kipkip-records 1\nrecord ?\n");
    // With kReadOnly, a damaged file is neither renamed nor rewritten. Its exact bytes stay in
    // place, and the message says so.
    const RecordsFile::Loaded loaded =
        RecordsFile::Load(dir.Path().string(), RecordsFile::Access::kReadOnly);
    EXPECT_FALSE(loaded.writable);
    EXPECT_NE(loaded.message.find("left as it is"), std::string::npos) << loaded.message;
    EXPECT_EQ(test::Contents(file), "kipkip-records 1\nrecord ?\n");
}

}  // namespace
}  // namespace kipkip
