// A game's pace: its heights tick by tick, the text that keeps only their changes, and the file.
#include "records/pace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "records/pacefile.h"
#include "records/pacetext.h"
#include "support/tempdir.h"

namespace kipkip {
namespace {

namespace fs = std::filesystem;

// Adds each height as the next tick, in order. A height that Add refuses fails the calling test,
// so a returned Pace holds one tick per height given.
Pace PaceOf(const std::vector<std::int32_t>& heights)
{
    Pace pace;
    for (std::int32_t height : heights) {
        EXPECT_TRUE(pace.Add(height)) << height;
    }
    return pace;
}

// Every error is prefixed with the name "pace.txt", which the expected messages below begin with.
// The span views the text's bytes for the duration of the call.
std::optional<Pace> Parse(std::string_view text, std::string& error)
{
    return PaceText::Parse(
        "pace.txt", std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        error);
}

TEST(Pace, GivesTheHeightOfEachTickAndTheLastOnePastTheEnd)
{
    // Ticks 0 to 4 hold the heights 0, 0, 1, 3, 2. Any tick from 5 on, up to UINT64_MAX, reads the
    // last height, 2.
    const Pace pace = PaceOf({0, 0, 1, 3, 2});
    struct Case {
        std::uint64_t tick;
        std::int32_t height;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 3}, {4, 2}, {5, 2}, {UINT64_MAX, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(pace.HeightAt(c.tick), c.height) << "tick " << c.tick;
    }
    EXPECT_EQ(pace.Ticks(), 5u);

    // A pace with no ticks reads 0 at every tick instead of failing.
    const Pace empty;
    EXPECT_EQ(empty.Ticks(), 0u);
    EXPECT_EQ(empty.HeightAt(0), 0);
    EXPECT_EQ(empty.HeightAt(99), 0);
}

TEST(Pace, KeepsNoHeightOutOfRangeAndNoTickPastTheBound)
{
    Pace pace;
    // Heights one past either bound are refused and not counted, so Ticks stays 0.
    EXPECT_FALSE(pace.Add(Pace::kMaxHeight + 1));
    EXPECT_FALSE(pace.Add(Pace::kMinHeight - 1));
    EXPECT_EQ(pace.Ticks(), 0u);
    EXPECT_TRUE(pace.Add(Pace::kMinHeight));
    // Tick 0 already holds kMinHeight, so starting at 1 fills the pace to exactly kMaxTicks.
    for (std::uint64_t tick = 1; tick < Pace::kMaxTicks; ++tick) {
        pace.Add(static_cast<std::int32_t>(tick % 7));
    }
    ASSERT_EQ(pace.Ticks(), Pace::kMaxTicks);
    EXPECT_FALSE(pace.Add(5)) << "a full pace takes no more";
    EXPECT_EQ(pace.Ticks(), Pace::kMaxTicks);
    // Past the bound, a read falls back to the last stored tick, kMaxTicks - 1.
    EXPECT_EQ(pace.HeightAt(Pace::kMaxTicks + 10), pace.HeightAt(Pace::kMaxTicks - 1));
}

TEST(PaceText, WritesOnlyTheChangesAndReadsBackTheSamePace)
{
    // Only the ticks where the height changes get a line: 0 (height 0), 3 (1), 5 (2) and 6 (-1).
    // Ticks 1, 2, 4 and 7 repeat the height before them. The end line gives the count, 8.
    const Pace pace = PaceOf({0, 0, 0, 1, 1, 2, -1, -1});
    const std::string text = PaceText::Format(pace);
    EXPECT_EQ(text, "kipkip-pace 1\n0 0\n3 1\n5 2\n6 -1\nend 8\n");

    // Extremes exercise the widest numbers. The longest pace changes height on every tick, so
    // every one of its kMaxTicks ticks needs a line, which makes it the largest text the format
    // can produce.
    const Pace extremes = PaceOf({Pace::kMaxHeight, Pace::kMinHeight, 0});
    const Pace longest = [] {
        Pace p;
        for (std::uint64_t tick = 0; tick < Pace::kMaxTicks; ++tick) {
            p.Add(tick % 2 == 0 ? Pace::kMinHeight : Pace::kMaxHeight);
        }
        return p;
    }();
    // The empty pace and a single tick are included, so the round trip also covers a file with
    // only the header and end lines.
    for (const Pace& original : {pace, extremes, Pace{}, PaceOf({7}), longest}) {
        const std::string formatted = PaceText::Format(original);
        EXPECT_LE(formatted.size(), PaceText::kMaxSize) << "every pace fits the bound";
        std::string error;
        const std::optional<Pace> back = Parse(formatted, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, original) << formatted.substr(0, 80);
    }
}

TEST(PaceText, ReadsCrLfAndBlanksBetweenWords)
{
    std::string error;
    // CRLF endings, tabs, runs of spaces and a last line without a newline are all accepted.
    // Height 4 from tick 0 and 5 from tick 2, ending at 3, give 4, 4, 5.
    const std::optional<Pace> pace = Parse("kipkip-pace 1\r\n0\t4\r\n  2  5 \r\nend 3", error);
    ASSERT_TRUE(pace) << error;
    EXPECT_EQ(*pace, PaceOf({4, 4, 5}));
}

TEST(PaceText, ABadFileIsRefusedWithItsLineAndWhatIsWrong)
{
    struct Case {
        std::string text;
        std::string error;  // what follows "pace.txt: "
    };
    const std::string head = "kipkip-pace 1\n";
    // Lines are counted from 1 at the header, blank lines included. Only the start of each message
    // is fixed.
    const Case cases[] = {
        {"", "empty: not a pace file"},
        {"kipkip-pace 2\nend 0\n", "line 1: not a pace file: the first line must be"},
        {"kipkip-records 1\n", "line 1: not a pace file"},
        {"kipkip-pace\n", "line 1: not a pace file"},
        {"kipkip-pace 1 x\nend 0\n", "line 1: not a pace file"},
        {head, "cut short: the \"end\" line is missing"},
        {head + "0 0\n5 1\n", "cut short: the \"end\" line is missing"},
        {head + "0 0\nend 1\n\n", "line 4: nothing may follow the \"end\" line"},
        {head + "end 0\nend 0\n", "line 3: nothing may follow the \"end\" line"},
        {head + "0 0\n\nend 1\n", "line 3: a line holds a tick and a height"},
        {head + "0 0 0\nend 1\n", "line 2: a line holds a tick and a height"},
        {head + "# note\nend 0\n", "line 2: the tick takes a whole number"},
        {head + "5 1\nend 9\n", "line 2: the first height is the one at tick 0"},
        {head + "0 1\n4 2\n4 3\nend 9\n", "line 4: the ticks must rise from line to line"},
        {head + "0 1\n4 2\n3 3\nend 9\n", "line 4: the ticks must rise from line to line"},
        {head + "0 1\n4 1\nend 9\n", "line 3: the height is the same as on the line before"},
        {head + "0 1\n4 2\nend 4\n", "line 4: the game ends before the last height given"},
        {head + "0 1\nend 0\n", "line 3: the game ends before the last height given"},
        {head + "end 3\n", "line 2: a game of 3 ticks needs its height at tick 0"},
        {head + "-1 0\nend 1\n", "line 2: the tick takes a whole number from 0 to 359999"},
        {head + "360000 0\nend 1\n", "line 2: the tick takes a whole number from 0 to 359999"},
        {head + "0x1 0\nend 1\n", "line 2: the tick takes a whole number"},
        {head + "0 10000000\nend 1\n", "line 2: the height takes a whole number from -9999999"},
        {head + "0 -10000000\nend 1\n", "line 2: the height takes a whole number"},
        {head + "0 1.5\nend 1\n", "line 2: the height takes a whole number"},
        {head + "0 0\nend 360001\n", "line 3: the number of ticks takes a whole number from 0"},
        {head + "0 0\nend -1\n", "line 3: the number of ticks takes a whole number"},
        {head + "0 0\nend 99999999999999999999999\n", "line 3: the number of ticks takes"},
        {head + "0 0\nend " + std::string(40, '9') + "\n", "line 3: the line is longer than 32"},
        {head + "0 0\nend 1" + std::string(40, ' ') + "\n", "line 3: the line is longer than 32"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Pace> pace = Parse(c.text, error);
        EXPECT_FALSE(pace) << c.text;
        // Matching by prefix lets the tail of each message, such as the allowed range, change
        // without breaking the case.
        EXPECT_TRUE(error.starts_with("pace.txt: " + c.error)) << c.text << "\n" << error;
    }
}

TEST(PaceText, AFileOverTheSizeBoundIsRefusedBeforeItIsRead)
{
    // A valid pace padded with kMaxSize newlines is refused. The error is exactly the size
    // message, not a complaint about lines after "end", so the size is checked before any line is
    // parsed.
    const std::string text = "kipkip-pace 1\n0 0\nend 1\n" + std::string(PaceText::kMaxSize, '\n');
    std::string error;
    EXPECT_FALSE(Parse(text, error));
    EXPECT_EQ(error,
              "pace.txt: too long: larger than " + std::to_string(PaceText::kMaxSize) + " bytes");
}

TEST(PaceFile, LoadsThePaceItsTextHolds)
{
    test::TempDir dir;
    const Pace pace = PaceOf({0, 1, 1, 2});
    // Write returns the file's path, which Load reads back and compares with the pace that was
    // formatted.
    const std::string path = dir.Write("0001.pace", PaceText::Format(pace));
    std::string error;
    const std::optional<Pace> loaded = PaceFile::Load(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(*loaded, pace);
}

TEST(PaceFile, AFileThatCannotBeUsedGivesNoPaceAndSaysWhy)
{
    test::TempDir dir;
    struct Case {
        std::string path;
        std::string error;  // what follows the path
    };
    // The damaged file has no end line, and the huge one exceeds kMaxSize by 5 bytes. Both check
    // that PaceText's errors reach the caller after the path.
    const std::string damaged = dir.Write("damaged.pace", "kipkip-pace 1\n0 0\n");
    const std::string huge =
        dir.Write("huge.pace", "kipkip-pace 1\n" + std::string(PaceText::kMaxSize + 5, '\n'));
    fs::create_directory(dir.Path() / "folder.pace");
    const std::string fifo = (dir.Path() / "fifo.pace").string();
    // Opening a FIFO for reading with no writer blocks, so Load must refuse it by its file type
    // before opening it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Case cases[] = {
        {(dir.Path() / "missing.pace").string(), ": there is no such file"},
        {damaged, ": cut short"},
        {huge, ": too long"},
        {(dir.Path() / "folder.pace").string(), ": cannot be read"},
        {fifo, ": cannot be read: not a regular file"},  // never waited on
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PaceFile::Load(c.path, error)) << c.path;
        // Each error begins with the path given, followed by the reason.
        EXPECT_TRUE(error.starts_with(c.path + c.error)) << error;
    }
}

}  // namespace
}  // namespace kipkip
