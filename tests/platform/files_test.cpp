/*
 * Checks the file layer the game reads and writes through. Windows-style names, with backslashes,
 * any case and Shift-JIS bytes, resolve to the files on disk, and reads give the exact bytes or
 * nothing. ReplaceFile and WriteNewFile return std::nullopt on success and a reason on failure. A
 * replacement keeps the name, mode and link of the file it replaces, and follows no link at a
 * temporary name. Files that are not regular are refused without blocking, and faults forced
 * through the support hooks at fsync or rename must leave the old file and no temporary.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/failingcalls.h"
#include "support/tempdir.h"

namespace kipkip {
namespace {

namespace fs = std::filesystem;

std::string AsText(const std::optional<std::vector<std::uint8_t>>& bytes)
{
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

TEST(Files, WindowsNamesFindTheFileWhateverTheCase)
{
    test::TempDir dir;
    dir.Write("Files/Data.TOY", "scene");
    // "キップ" (Kip) in Shift-JIS names a folder that is "キップ" in UTF-8 on disk.
    dir.Write("\xe3\x82\xad\xe3\x83\x83\xe3\x83\x97/Back.bmp", "bitmap");
    test::ScopedCurrentPath inside(dir.Path());
    EXPECT_EQ(AsText(ReadWholeFile("files\\data.toy")), "scene");
    EXPECT_EQ(AsText(ReadWholeFile("FILES/DATA.toy")), "scene");
    // An absolute path that mixes the system's separator with backslashes resolves too.
    EXPECT_EQ(AsText(ReadWholeFile(dir.Path().string() + "\\files\\data.toy")), "scene");
    EXPECT_EQ(AsText(ReadWholeFile("\x83\x4c\x83\x62\x83\x76\\back.bmp")), "bitmap");
    EXPECT_TRUE(FileExists("files\\DATA.toy"));
    EXPECT_FALSE(FileExists("files"));  // a folder is no file
    EXPECT_FALSE(FileExists("files\\data.to"));
    EXPECT_EQ(AsText(ReadWholeFile("files\\missing.toy")), "<none>");
}

TEST(Files, ReadGivesExactlyTheBytesOfTheFile)
{
    test::TempDir dir;
    using namespace std::string_literals;
    // Holds a NUL, a CR LF pair and a high byte, so any stop at NUL or any translation of line
    // ends shows.
    std::string bytes = "a\0b\r\n\xff"s;
    std::string path = dir.Write("raw.bin", bytes);
    EXPECT_EQ(AsText(ReadWholeFile(path)), bytes);
    EXPECT_EQ(AsText(ReadWholeFile(dir.Write("empty", ""))), "");
}

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted so that comparisons do not depend on the order the directory lists its entries.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const fs::path& file)
{
    struct stat status {};
    stat(file.c_str(), &status);
    // Keeps the permission bits, with setuid, setgid and sticky, and drops the file type bits.
    return status.st_mode & 07777;
}

TEST(Files, AReplacementTakesTheOldNameAndModeAndLeavesNothingElseBehind)
{
    test::TempDir dir;
    const std::string path = dir.Write("KipKip.dat", "OLDSCORE");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    // The lowercase name finds KipKip.dat, and afterwards the folder still lists only that name:
    // the old case is kept and no temporary is left.
    EXPECT_EQ(ReplaceFile((dir.Path() / "kipkip.dat").string(), BytesOf("ABCDEFGH")), std::nullopt);
    EXPECT_EQ(AsText(ReadWholeFile(path)), "ABCDEFGH");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"KipKip.dat"});
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The mode is kept again with Sync::kLater, after a second chmod to 0640.
    EXPECT_EQ(ReplaceFile(path, BytesOf("12345678"), Sync::kLater), std::nullopt);
    EXPECT_EQ(ModeOf(path), 0640u);
}

TEST(Files, AReplacementWritesThroughALinkAndNeverFollowsOneAtItsTemporaryName)
{
    test::TempDir dir;
    const std::string outside = dir.Write("outside/secret", "untouched");
    const std::string target = dir.Write("store/real.conf", "old");
    fs::create_directory(dir.Path() / "data");
    const fs::path link = dir.Path() / "data" / "kipkip.conf";
    fs::create_symlink(target, link);
    // A link planted where the temporary file used to be made once had the game write outside.
    for (const char* planted : {"kipkip.conf.new", "real.conf.new"}) {
        fs::create_symlink(outside, dir.Path() / "data" / planted);
        fs::create_symlink(outside, dir.Path() / "store" / planted);
    }
    // The replacement goes through the link to store/real.conf. The planted links at both .new
    // names are still listed afterwards, and outside/secret is unchanged.
    EXPECT_EQ(ReplaceFile(link.string(), BytesOf("new")), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::Contents(target), "new");
    EXPECT_EQ(test::Contents(outside), "untouched");
    EXPECT_EQ(Entries(dir.Path() / "store"),
              (std::vector<std::string>{"kipkip.conf.new", "real.conf", "real.conf.new"}));
}

TEST(Files, WhatIsNotARegularFileIsNeitherReadNorReplacedAndNeverWaitedOn)
{
    test::TempDir dir;
    const fs::path fifo = dir.Path() / "kipkip-records.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: an open for reading would block
    const FileRead read = ReadFilePrefix(fifo.string(), 100);
    // The FIFO exists, so missing stays false while bytes is empty and the error names the kind of
    // file.
    EXPECT_FALSE(read.bytes);
    EXPECT_FALSE(read.missing);
    EXPECT_EQ(read.error, "not a regular file");
    EXPECT_FALSE(ReadWholeFile(fifo.string()));
    const std::optional<std::string> why = ReplaceFile(fifo.string(), BytesOf("x"));
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("not a regular file"), std::string::npos) << *why;
    EXPECT_TRUE(fs::is_fifo(fifo));
    fs::create_directory(dir.Path() / "folder");
    // A folder is refused too, and the listing afterwards shows that neither refusal left a
    // temporary behind.
    EXPECT_TRUE(ReplaceFile((dir.Path() / "folder").string(), {}));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "folder"));
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"folder", "kipkip-records.txt"}));
}

TEST(Files, AReadOnlyFileIsReportedNotReplaced)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write a read-only file, and the replacement keeps its mode";
    }
    test::TempDir dir;
    const std::string path = dir.Write("kipkip.conf", "mine");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const std::optional<std::string> why = ReplaceFile(path, BytesOf("theirs"));
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("read-only"), std::string::npos) << *why;
    EXPECT_EQ(test::Contents(path), "mine");
}

TEST(Files, AReadOnlyFileReplacedByRootKeepsItsMode)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root may replace a read-only file";
    }
    test::TempDir dir;
    const std::string path = dir.Write("kipkip.conf", "mine");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // Root's write succeeds, yet the file keeps 0444 rather than taking a writable mode.
    EXPECT_EQ(ReplaceFile(path, BytesOf("root's")), std::nullopt);
    EXPECT_EQ(ModeOf(path), 0444u);
}

// A failed step of a replacement, at every step that can fail: the old file stays byte for byte
// and no temporary is left.
TEST(Files, AFailedReplacementLeavesTheOldFileAndNoTemporary)
{
    test::TempDir dir;
    const std::string path = dir.Write("kipkip-records.txt", "the old table");
    struct Case {
        const char* step;
        int* fault;
    };
    const Case cases[] = {{"fsync", &test::failNextFsync}, {"rename", &test::failNextRename}};
    for (const Case& c : cases) {
        *c.fault = ENOSPC;
        const std::optional<std::string> why = ReplaceFile(path, BytesOf("a new table"));
        *c.fault = 0;
        ASSERT_TRUE(why) << c.step;
        // The reason is exactly the system's text for the error, with nothing added.
        EXPECT_EQ(*why, std::strerror(ENOSPC)) << c.step;
        EXPECT_EQ(test::Contents(path), "the old table") << c.step;
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"kipkip-records.txt"}) << c.step;
    }
    EXPECT_TRUE(ReplaceFile((dir.Path() / "no/such/folder/file").string(), {}));
}

// A replacement makes its temporary file in the same way, so a link planted at a temporary's
// name is never followed either.
TEST(Files, ANewFileNeverReplacesOneNorFollowsALinkAtItsName)
{
    test::TempDir dir;
    const std::string path = dir.Write("0001.rec", "a record's");
    bool taken = false;
    // WriteNewFile reports an existing name through taken as well as by returning a reason, and
    // leaves that file as it was.
    EXPECT_TRUE(WriteNewFile(path, BytesOf("another"), taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(test::Contents(path), "a record's");
    // A link already at the name counts as taken and is not followed, so the record it points to
    // stays as it was.
    fs::create_symlink(path, dir.Path() / "0002.rec");
    EXPECT_TRUE(WriteNewFile((dir.Path() / "0002.rec").string(), BytesOf("another"), taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(test::Contents(path), "a record's");
    EXPECT_EQ(WriteNewFile((dir.Path() / "0003.rec").string(), BytesOf("new"), taken),
              std::nullopt);
    EXPECT_FALSE(taken);
    EXPECT_EQ(test::Contents(dir.Path() / "0003.rec"), "new");

    test::failNextFsync = EIO;
    // A failed fsync is a failure without taken, and it leaves no file at the name.
    EXPECT_TRUE(WriteNewFile((dir.Path() / "0004.rec").string(), BytesOf("lost"), taken));
    test::failNextFsync = 0;
    EXPECT_FALSE(taken);
    EXPECT_FALSE(fs::exists(dir.Path() / "0004.rec"));
}

}  // namespace
}  // namespace kipkip
