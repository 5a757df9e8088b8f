/*
 * Tests the --check report. CheckAll writes one JSON object per line for each file in the given
 * order, naming its kind, ok and either that kind's counts or the error, and returns false when a
 * file fails. Records are told by their first line or by the records file's name, bitmaps, waves
 * and MIDI by their extension whatever its case, and the rest are read as data text. Constructing
 * DataChecker with true adds one line per text entry.
 */
#include "outputs/datachecker.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/fatalerror.h"
#include "support/bmpbytes.h"
#include "support/smfbytes.h"
#include "support/tempdir.h"
#include "support/wavebytes.h"

namespace kipkip {
namespace {

// good.toy holds two blocks and two entries, the comment line not counted; bad.toy fails on a
// value that is not a number, and the quotes in its error are escaped inside the JSON string.
TEST(DataChecker, ReportsCountsOrTheErrorPerFile)
{
    test::TempDir dir;
    std::string good = dir.Write("good.toy", "{\na 1\n# note\nb x\n}\n{\n}\n");
    std::string bad = dir.Write("bad.toy", "{\nbad 1-1\n}\n");
    std::ostringstream out;
    EXPECT_FALSE(DataChecker(false).CheckAll({good, bad}, out));
    EXPECT_EQ(out.str(), "{\"file\":\"" + good +
                             "\",\"kind\":\"text\",\"ok\":true,\"blocks\":2,\"entries\":2}\n"
                             "{\"file\":\"" +
                             bad + "\",\"kind\":\"text\",\"ok\":false,\"error\":\"" + bad +
                             ": line 2: \\\"1-1\\\" is not a number\"}\n");
    // A failing file is reported, not fatal: no shutdown is requested.
    EXPECT_FALSE(ShutdownRequested());
}

TEST(DataChecker, ARecordsFileIsKnownByItsFirstLineWhateverItsName)
{
    test::TempDir dir;
    // A name that would otherwise be checked as a bitmap, and a data text that only mentions
    // the records further down.
    std::string records =
        dir.Write("table.bmp", "kipkip-records 1\nrecord ABC 12 12 1 0 2026-12-11 100 a.rec\n");
    // A file without an extension is known as records by its first line too, and its bad initials
    // fail with the line named.
    std::string bad = dir.Write("bad-records", "kipkip-records 1\ninitials abc\n");
    // A data text whose first line opens a block stays text though a later line reads like a
    // records header.
    std::string text = dir.Write("text.toy", "{\nkipkip-records 1\n}\n");
    std::ostringstream out;
    EXPECT_FALSE(DataChecker(false).CheckAll({records, bad, text}, out));
    // Records report their version, how many records there are and the stored initials, empty
    // here.
    EXPECT_EQ(out.str(),
              "{\"file\":\"" + records +
                  "\",\"kind\":\"records\",\"ok\":true,\"version\":1,\"records\":1,\"initials\":"
                  "\"\"}\n"
                  "{\"file\":\"" +
                  bad + "\",\"kind\":\"records\",\"ok\":false,\"error\":\"" + bad +
                  ": line 2: \\\"initials\\\" takes three letters A to Z\"}\n"
                  "{\"file\":\"" +
                  text + "\",\"kind\":\"text\",\"ok\":true,\"blocks\":1,\"entries\":1}\n");
}

// --check calls a file records exactly when the game would read it as records: by the name the
// game reads, or by the reader's own first-line rule. What the game sets aside, --check fails.
TEST(DataChecker, RecordsAreTheFilesTheGameReadsAsRecords)
{
    // Each case writes one file into its own folder and checks only the start of its report line.
    struct Case {
        const char* name;
        std::string content;
        const char* expected;  // what the report line holds after the file's name
    };
    const std::string record = "record ABC 12 12 1 0 2026-12-11 100 a.rec\n";
    // Files named kipkip-records.txt are records even when empty or starting with a byte order
    // mark, and both fail; under another name the same contents are text. A tab may follow the
    // header word, version 2 reads with * for the file, a version one past the largest 64-bit
    // value is named as later, and version 0 fails.
    const Case cases[] = {
        {"kipkip-records.txt", "", "\"kind\":\"records\",\"ok\":false"},
        {"kipkip-records.txt", "\xEF\xBB\xBFkipkip-records 1\n",
         "\"kind\":\"records\",\"ok\":false"},
        {"empty.txt", "", "\"kind\":\"text\""},
        {"bom.txt", "\xEF\xBB\xBFkipkip-records 1\n", "\"kind\":\"text\""},
        {"tab.txt", "kipkip-records\t1\n" + record,
         "\"kind\":\"records\",\"ok\":true,\"version\":1,\"records\":1"},
        {"none.txt", "kipkip-records 2\nrecord ABC 12 12 1 0 2026-12-11 100 *\n",
         "\"kind\":\"records\",\"ok\":true,\"version\":2,\"records\":1"},
        {"huge.txt", "kipkip-records 18446744073709551616\n",
         "\"kind\":\"records\",\"ok\":false,\"error\":\"%s: written by a later version of "
         "the game (records version 18446744073709551616)\"}"},
        {"zero.txt", "kipkip-records 0\n", "\"kind\":\"records\",\"ok\":false"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string file = dir.Write(c.name, c.content);
        std::ostringstream out;
        DataChecker(false).CheckAll({file}, out);
        std::string expected = c.expected;
        // An expected text may hold %s where the file's path goes, since the path is only known
        // once the folder exists.
        if (const std::size_t at = expected.find("%s"); at != std::string::npos) {
            expected.replace(at, 2, file);
        }
        EXPECT_TRUE(out.str().starts_with("{\"file\":\"" + file + "\"," + expected))
            << c.name << " " << c.content << "\n"
            << out.str();
    }
}

// With dumping on, each entry gets its block and entry index, its key converted to UTF-8 and as
// raw bytes in hex, and its value as sixteen bytes in hex: 1 then -1, each four bytes
// little-endian, padded with zeros.
TEST(DataChecker, DumpShowsEveryEntryAsKeyAndSixteenBytes)
{
    test::TempDir dir;
    // The key "背景" (background) in Shift-JIS.
    std::string file = dir.Write("scene.toy", "{\n\x94\x77\x8c\x69 1,-1\n}\n");
    std::ostringstream out;
    EXPECT_TRUE(DataChecker(true).CheckAll({file}, out));
    std::string lines = out.str();
    EXPECT_NE(
        lines.find(
            "\n{\"block\":0,\"entry\":0,\"key\":\"\xe8\x83\x8c\xe6\x99\xaf\",\"keyHex\":\"9477"
            "8c69\",\"value\":\"01000000ffffffff0000000000000000\"}\n"),
        std::string::npos)
        << lines;
}

// A 3 by 2 four-bit bitmap with one palette colour passes with an upper-case extension; losing its
// last byte cuts the pixels short, and a missing file is still of the bitmap kind since the kind
// comes from its name.
TEST(DataChecker, BitmapsReportTheirSizeAndBitsOrWhyNot)
{
    test::TempDir dir;
    test::BmpSpec layout;
    layout.width = 3;
    layout.height = 2;
    layout.bits = 4;
    layout.palette = {0xFFFFFF};
    layout.rows = {{0, 0, 0}, {0, 0, 0}};
    std::vector<std::uint8_t> bytes = test::BmpBytes(layout);
    std::string good = dir.Write("Sprite.BMP", std::string(bytes.begin(), bytes.end()));
    std::string cut = dir.Write("cut.bmp", std::string(bytes.begin(), bytes.end() - 1));
    std::string missing = (dir.Path() / "missing.bmp").string();
    std::ostringstream out;
    EXPECT_FALSE(DataChecker(false).CheckAll({good, cut, missing}, out));
    EXPECT_EQ(out.str(),
              "{\"file\":\"" + good +
                  "\",\"kind\":\"bitmap\",\"ok\":true,\"width\":3,\"height\":2,\"bits\":4}\n"
                  "{\"file\":\"" +
                  cut +
                  "\",\"kind\":\"bitmap\",\"ok\":false,\"error\":\"truncated: the pixels run "
                  "past the end of the file\"}\n"
                  "{\"file\":\"" +
                  missing +
                  "\",\"kind\":\"bitmap\",\"ok\":false,\"error\":\"the file cannot be "
                  "read\"}\n");
}

// Six 16-bit samples over two channels make three frames; cutting one byte leaves the data chunk
// starting at byte 36 running past the end.
TEST(DataChecker, WavesReportTheirFormatAndLengthOrWhyNot)
{
    test::TempDir dir;
    std::vector<std::uint8_t> bytes = test::PcmWave(2, 22050, 16, test::Pcm16({1, 2, 3, 4, 5, 6}));
    std::string good = dir.Write("Fly.WAV", std::string(bytes.begin(), bytes.end()));
    std::string cut = dir.Write("cut.wav", std::string(bytes.begin(), bytes.end() - 1));
    std::string missing = (dir.Path() / "missing.wav").string();
    std::ostringstream out;
    EXPECT_FALSE(DataChecker(false).CheckAll({good, cut, missing}, out));
    EXPECT_EQ(out.str(),
              "{\"file\":\"" + good +
                  "\",\"kind\":\"wave\",\"ok\":true,\"channels\":2,\"rate\":22050,\"bits\":"
                  "16,\"frames\":3}\n"
                  "{\"file\":\"" +
                  cut +
                  "\",\"kind\":\"wave\",\"ok\":false,\"error\":\"the 'data' chunk at byte 36 "
                  "runs past the end of the image\"}\n"
                  "{\"file\":\"" +
                  missing +
                  "\",\"kind\":\"wave\",\"ok\":false,\"error\":\"the file cannot be "
                  "read\"}\n");
}

// Each track holds a note-on at tick 0 and ends 480 ticks later. The song passes as format 1 with
// three tracks, cutting its last byte breaks the third track, named track 2 as counted from zero,
// and format 2 is refused.
TEST(DataChecker, MidiFilesReportFormatTracksAndDivisionOrWhyNot)
{
    test::TempDir dir;
    test::TrackBytes track;
    track.Event(0, {0x90, 60, 64}).EndOfTrack(480);
    const test::Bytes song = test::SmfFile(1, 96, {track, track, track});
    const test::Bytes format2 = test::SmfFile(2, 480, {track});
    std::string good = dir.Write("Song.MID", std::string(song.begin(), song.end()));
    std::string cut = dir.Write("cut.mid", std::string(song.begin(), song.end() - 1));
    std::string refused = dir.Write("two.mid", std::string(format2.begin(), format2.end()));
    std::ostringstream out;
    EXPECT_FALSE(DataChecker(false).CheckAll({good, cut, refused}, out));
    EXPECT_EQ(out.str(),
              "{\"file\":\"" + good +
                  "\",\"kind\":\"midi\",\"ok\":true,\"format\":1,\"tracks\":3,\"division\":96}\n"
                  "{\"file\":\"" +
                  cut +
                  "\",\"kind\":\"midi\",\"ok\":false,\"error\":\"track 2: the track runs past "
                  "the end of the file\"}\n"
                  "{\"file\":\"" +
                  refused +
                  "\",\"kind\":\"midi\",\"ok\":false,\"error\":\"format 2 is not played (only 0 "
                  "and 1)\"}\n");
}

}  // namespace
}  // namespace kipkip
