/*
 * Checks the reading and writing of the records text file: a first line naming the format and its
 * version, then "initials" and "record" lines, comments and blank lines. Parse returns a status
 * (read, damaged or newer), the table, and an error that names the file and usually the line. In
 * the damaged and newer cases tested here, the table comes back empty. Format writes a table so
 * that parsing and formatting it again gives the same text. It writes version 2 when a record
 * lacks its recording and version 1 otherwise. FirstLine and IsRecords are checked to tell files
 * apart by the same first-line rule the reader uses.
 */
#include "records/recordstext.h"

#include <gtest/gtest.h>

#include <string>

namespace kipkip {
namespace {

using Status = RecordsTextResult::Status;

// The name passed here begins every error message. The text's characters are viewed as the bytes
// the reader takes.
RecordsTextResult Parse(std::string_view text)
{
    return RecordsText::Parse(
        "kipkip-records.txt",
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

constexpr std::string_view kHeader = "kipkip-records 1\n";
// Eight fields follow the word "record": initials, score, best, level, coins, date, speed and
// recording, in the order a later test's comment line lists them.
constexpr std::string_view kGoodRecord = "record ABC 1234 1301 12 40 2026-12-11 70 0001.rec";

TEST(RecordsText, ReadsEveryFieldOfARecord)
{
    const RecordsTextResult result =
        Parse(std::string(kHeader) + "initials KIP\n" + std::string(kGoodRecord) + "\n");
    ASSERT_EQ(result.status, Status::kRead) << result.error;
    ASSERT_EQ(result.table.Records().size(), 1u);
    // The brace order matches the line's field order, so 1234 is the score and 1301 the best
    // height.
    const Record expected{"ABC", 1234, 1301, 12, 40, "2026-12-11", 70, "0001.rec"};
    EXPECT_EQ(result.table.Records()[0], expected);
    EXPECT_EQ(result.table.LastInitials(), "KIP");
}

TEST(RecordsText, FormatReadsBackAsTheSameTable)
{
    RecordsTable table;
    table.SetLastInitials("ZED");
    table.Insert({"ABC", 1234, 1301, 12, 40, "2026-12-11", 100, "0001.rec"});
    table.Insert({"KIP", 980, 1002, -3, 0, "2024-02-29", 50, "a_b-c.9.rec"});
    // A score of 456975 is accepted here, while 456976 is refused in the bad-line cases. That
    // makes it the highest score the file takes.
    table.Insert({"ABC", 456975, 9999999, 99999, 9999999, "2026-01-01", 90, "x"});
    // QQQ ties KIP at 980 but is inserted later, so it goes behind KIP. The round trip has to keep
    // that order.
    table.Insert({"QQQ", 980, 980, 0, 1, "2026-12-10", 60, "tie.rec"});
    const std::string text = RecordsText::Format(table);
    EXPECT_TRUE(text.starts_with("kipkip-records 1\n")) << text;
    const RecordsTextResult back = Parse(text);
    ASSERT_EQ(back.status, Status::kRead) << back.error;
    EXPECT_EQ(back.table, table);
    // Formatting the table that was read back must give the same text byte for byte, so Format's
    // output does not depend on how a table was built.
    EXPECT_EQ(RecordsText::Format(back.table), text);

    // An empty table formats to text that reads back as a table with no records and empty last
    // initials.
    const RecordsTextResult empty = Parse(RecordsText::Format(RecordsTable{}));
    ASSERT_EQ(empty.status, Status::kRead) << empty.error;
    EXPECT_TRUE(empty.table.Empty());
    EXPECT_EQ(empty.table.LastInitials(), "");
}

TEST(RecordsText, TakesCommentsBlankLinesCrLfAndRecordsInAnyOrder)
{
    // Comments may be indented, lines may end in CR LF, fields may be separated by a tab or by
    // several spaces, and the last line needs no newline.
    const RecordsTextResult result = Parse(
        "kipkip-records 1\r\n# mine\r\n\r\n  # indented\r\n"
        "record LOW 5 5 1 0 2026-12-11 100 low.rec\r\n"
        "record TOP 9 9 1 0 2026-12-11 100 top.rec\r\n"
        "record\tEVN  5 5 1 0 2026-12-11 100 even.rec");
    ASSERT_EQ(result.status, Status::kRead) << result.error;
    ASSERT_EQ(result.table.Records().size(), 3u);
    // Records are ordered by score as they are read. TOP, with 9, moves ahead of LOW, with 5, even
    // though it comes later in the file.
    EXPECT_EQ(result.table.Records()[0].initials, "TOP");
    EXPECT_EQ(result.table.Records()[1].initials, "LOW") << "the earlier of equal scores";
    // EVN also has 5 but comes on a later line than LOW, so it stays behind LOW.
    EXPECT_EQ(result.table.Records()[2].initials, "EVN");
}

// Earlier versions entered games of 0 m; their tables read as they are and are written back
// unchanged.
TEST(RecordsText, ReadsTheGamesOfNoHeightAnEarlierVersionKept)
{
    const std::string text =
        "kipkip-records 1\n"
        "# record initials score best level coins date speed recording\n"
        "initials ABC\n"
        "record TOP 9 9 1 0 2026-12-11 100 top.rec\n"
        "record NIL 0 3 0 0 2026-12-10 100 nil.rec\n"
        "record ZER 0 0 0 0 2026-12-11 100 zer.rec\n";
    const RecordsTextResult result = Parse(text);
    ASSERT_EQ(result.status, Status::kRead) << result.error;
    ASSERT_EQ(result.table.Records().size(), 3u);
    EXPECT_EQ(result.table.Records()[1].initials, "NIL") << "the earlier of equal scores";
    // Format reproduces this text exactly, including the field comment line. The two 0 m records
    // are kept in file order.
    EXPECT_EQ(RecordsText::Format(result.table), text);
}

TEST(RecordsText, ABadLineIsRefusedWithItsNumberAndWhatIsWrong)
{
    struct Case {
        std::string line;
        std::string error;  // what the message says after "line 3: "
    };
    // A recording name of 65 characters, refused for its length.
    const std::string longName(65, 'r');
    const Case cases[] = {
        {"record ABC 1234 1301 12 40 2026-12-11 70", "a record has eight fields"},
        {std::string(kGoodRecord) + " extra", "a record has eight fields"},
        {"record AB 1 1 1 1 2026-12-11 100 r.rec", "the initials must be three letters"},
        {"record abc 1 1 1 1 2026-12-11 100 r.rec", "the initials must be three letters"},
        {"record ABCD 1 1 1 1 2026-12-11 100 r.rec", "the initials must be three letters"},
        {"record ABC 456976 456976 1 1 2026-12-11 100 r.rec", "the score takes a whole number"},
        {"record ABC -1 1 1 1 2026-12-11 100 r.rec", "the score takes a whole number"},
        {"record ABC 1x 1 1 1 2026-12-11 100 r.rec", "the score takes a whole number"},
        {"record ABC 99999999999 1 1 1 2026-12-11 100 r.rec", "the score takes a whole number"},
        {"record ABC 10 9 1 1 2026-12-11 100 r.rec", "the best height must be from the score"},
        {"record ABC 10 10000000 1 1 2026-12-11 100 r.rec", "the best height takes"},
        {"record ABC 1 1 100000 1 2026-12-11 100 r.rec", "the level takes"},
        {"record ABC 1 1 1 -1 2026-12-11 100 r.rec", "the coin count takes"},
        {"record ABC 1 1 1 1 2026-02-30 100 r.rec", "the date must be a day"},
        {"record ABC 1 1 1 1 2026-1-01 100 r.rec", "the date must be a day"},
        {"record ABC 1 1 1 1 2026-12-1x 100 r.rec", "the date must be a day"},
        {"record ABC 1 1 1 1 2026-12-11 49 r.rec", "the speed takes"},
        {"record ABC 1 1 1 1 2026-12-11 101 r.rec", "the speed takes"},
        {"record ABC 1 1 1 1 2026-12-11 100 ../kipkip.dat", "the recording must be a plain"},
        {"record ABC 1 1 1 1 2026-12-11 100 records/r.rec", "the recording must be a plain"},
        {"record ABC 1 1 1 1 2026-12-11 100 .hidden", "the recording must be a plain"},
        {"record ABC 1 1 1 1 2026-12-11 100 " + longName, "the recording must be a plain"},
        {"initials AB", "\"initials\" takes three letters"},
        {"initials ABC DEF", "\"initials\" takes three letters"},
        {"score ABC 1", "\"score\" does not begin a line"},
        {"\x01sc\xC3\xB6re\x7F", "\"?sc??re?\" does not begin a line"},
        {"# " + std::string(300, 'x'), "the line is longer than 256 characters"},
    };
    for (const Case& c : cases) {
        const RecordsTextResult result =
            Parse(std::string(kHeader) + "# fields\n" + c.line + "\n" + std::string(kGoodRecord));
        EXPECT_EQ(result.status, Status::kDamaged) << c.line;
        EXPECT_TRUE(result.table.Empty()) << c.line;
        EXPECT_TRUE(result.error.starts_with("kipkip-records.txt: line 3: " + c.error))
            << c.line << "\n"
            << result.error;
    }
    const RecordsTextResult twice = Parse(std::string(kHeader) + "initials KIP\ninitials KIP\n");
    EXPECT_EQ(twice.error, "kipkip-records.txt: line 3: the initials are given twice");
}

TEST(RecordsText, TheFirstLineMustNameTheFormat)
{
    // Not a records file at all, then one whose version cannot be told.
    for (const char* text : {"", "\n", "kipkip-replay 1\n", "# kipkip-records 1\n",
                             "\xEF\xBB\xBFkipkip-records 1\n"}) {
        // Empty text, another format's header, a header behind "#" and a header behind a byte
        // order mark are all refused as not being a records file.
        const RecordsTextResult result = Parse(text);
        EXPECT_EQ(result.status, Status::kDamaged) << text;
        EXPECT_TRUE(result.error.starts_with("kipkip-records.txt: line 1: not a records file"))
            << result.error;
    }
    for (const char* text :
         {"kipkip-records\n", "kipkip-records 0\n", "kipkip-records one\n",
          "kipkip-records 1 more\n", "kipkip-records -1\n", "kipkip-records +1\n"}) {
        // These lines do name the format but give no usable version. A missing number, 0, a word,
        // a trailing word or a sign all get the first-line message.
        const RecordsTextResult result = Parse(text);
        EXPECT_EQ(result.status, Status::kDamaged) << text;
        EXPECT_TRUE(result.error.starts_with(
            "kipkip-records.txt: line 1: the first line must be \"kipkip-records 1\""))
            << result.error;
    }
}

// The rule --check goes by is the one the reader goes by: its words are the reader's words.
TEST(RecordsText, TheFirstLineRuleTellsRecordsByTheFirstWord)
{
    using Kind = RecordsFirstLine::Kind;
    struct Case {
        std::string text;
        Kind kind;
        int version;
    };
    const Case cases[] = {
        {"", Kind::kNotRecords, 0},
        {"\xEF\xBB\xBFkipkip-records 1\n", Kind::kNotRecords, 0},
        {"kipkip-records-1\n", Kind::kNotRecords, 0},
        {"KIPKIP-RECORDS 1\n", Kind::kNotRecords, 0},
        {"kipkip-records 1", Kind::kReadable, 1},
        {"kipkip-records\t1\r\nrecord", Kind::kReadable, 1},
        {"  kipkip-records  2 \rinitials ABC", Kind::kReadable, 2},
        {"kipkip-records 0001\n", Kind::kReadable, 1},
        {"kipkip-records 000\n", Kind::kNoVersion, 0},
        {"kipkip-records\n1\n", Kind::kNoVersion, 0},
        {"kipkip-records 1x\n", Kind::kNoVersion, 0},
        {"kipkip-records 3\n", Kind::kLater, 0},
        {"kipkip-records 10\n", Kind::kLater, 0},
        {"kipkip-records 18446744073709551616\n", Kind::kLater, 0},
        {"kipkip-records " + std::string(300, '9') + "\n", Kind::kLater, 0},
    };
    for (const Case& c : cases) {
        const auto bytes =
            std::span(reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size());
        const RecordsFirstLine first = RecordsText::FirstLine(bytes);
        // Versions 1 and 2 are readable, and leading zeros are allowed: "0001" reads as 1, while
        // "000" is no version. Leading spaces, a tab between the words, and a lone CR ending the
        // line are all accepted. The word must match case exactly. Anything above 2, however many
        // digits it has, is later. In every case here, a version other than 0 is reported only
        // when the line is readable.
        EXPECT_EQ(first.kind, c.kind) << c.text;
        EXPECT_EQ(first.version, c.version) << c.text;
        EXPECT_EQ(RecordsText::IsRecords(bytes), c.kind != Kind::kNotRecords) << c.text;
    }
}

TEST(RecordsText, ALaterVersionIsToldApartAndNotRead)
{
    // Its lines may mean anything to the later version, and it may be larger.
    const std::string later =
        "kipkip-records 3\nrecord whatever\n" + std::string(RecordsText::kMaxSize, '#');
    const RecordsTextResult result = Parse(later);
    // The later file has a line the reader would refuse and is larger than kMaxSize, yet its
    // status is kNewer. The version is settled before either the size or the content can mark the
    // file damaged.
    EXPECT_EQ(result.status, Status::kNewer);
    EXPECT_TRUE(result.table.Empty());
    EXPECT_EQ(result.error,
              "kipkip-records.txt: written by a later version of the game (records version 3)");
    // However many digits its version has: never mistaken for a damaged file and set aside.
    for (const std::string& version :
         {std::string("18446744073709551616"), "000" + std::string(400, '7')}) {
        // Versions too long for any integer type, even behind leading zeros, still read as later,
        // and the message still names them.
        const RecordsTextResult huge = Parse("kipkip-records " + version + "\n");
        EXPECT_EQ(huge.status, Status::kNewer) << version;
        EXPECT_NE(huge.error.find("later version of the game (records version "), std::string::npos)
            << huge.error;
    }
}

// Removing a record removes its recording and the pace beside it: a table in which that would
// remove another record's file is damaged, at the line of the second record to name it.
TEST(RecordsText, NoTwoRecordsNameOneFile)
{
    struct Case {
        std::string second;  // the record on line 3, after "0001.rec" on line 2
        std::string error;   // empty: read
    };
    const std::string fields = "record KIP 5 5 1 0 2026-12-10 100 ";
    // The pace name is the recording's name with its extension swapped, or ".pace" added if it has
    // none. So "0001" has the pace "0001.pace", the same as the pace of "0001.rec". "0001.rec.rec"
    // has the pace "0001.rec.pace", and the comparison is case-sensitive, so those last cases are
    // read.
    const Case cases[] = {
        {std::string(kGoodRecord), "line 3: the recording 0001.rec is named by another record"},
        {fields + "0001.rec", "line 3: the recording 0001.rec is named by another record"},
        {fields + "0001.pace", "line 3: the recording 0001.pace is named by another record"},
        {fields + "0001",
         "line 3: the pace 0001.pace of the recording 0001 is named by another "
         "record"},
        {fields + "0001.rec.rec", ""},
        {fields + "0001.REC", ""},
        {fields + "0002.rec", ""},
    };
    for (const Case& c : cases) {
        const RecordsTextResult result =
            Parse(std::string(kHeader) + std::string(kGoodRecord) + "\n" + c.second + "\n");
        if (c.error.empty()) {
            EXPECT_EQ(result.status, Status::kRead) << c.second << ": " << result.error;
            continue;
        }
        EXPECT_EQ(result.status, Status::kDamaged) << c.second;
        EXPECT_TRUE(result.table.Empty()) << c.second;
        EXPECT_EQ(result.error, "kipkip-records.txt: " + c.error);
    }
    // In the other order too: a recording named like the pace of a later record's.
    const RecordsTextResult paceFirst =
        Parse(std::string(kHeader) + fields + "0001.pace\n" + std::string(kGoodRecord) + "\n");
    EXPECT_EQ(paceFirst.error,
              "kipkip-records.txt: line 3: the pace 0001.pace of the recording 0001.rec is named "
              "by another record");
}

// A game whose recording could not be written keeps its place, marked "*"; such a table is
// version 2, so that a game of version 1 never reads the mark as damage of its own table.
TEST(RecordsText, AGameWithoutItsRecordingMakesTheTableVersion2)
{
    RecordsTable table;
    table.Insert({"ABC", 1234, 1301, 12, 40, "2026-12-11", 100, "0001.rec"});
    EXPECT_TRUE(RecordsText::Format(table).starts_with("kipkip-records 1\n"));
    table.Insert({"KIP", 980, 1002, 9, 31, "2026-12-10", 70, std::string(Record::kNoRecording)});
    table.Insert({"QQQ", 12, 12, 0, 0, "2026-12-09", 100, std::string(Record::kNoRecording)});
    const std::string text = RecordsText::Format(table);
    EXPECT_TRUE(text.starts_with("kipkip-records 2\n")) << text;
    EXPECT_NE(text.find("record KIP 980 1002 9 31 2026-12-10 70 *\n"), std::string::npos) << text;
    const RecordsTextResult back = Parse(text);
    ASSERT_EQ(back.status, Status::kRead) << back.error << "\n" << text;
    // Both games without a recording carry the same "*" mark. They are not taken to share a file,
    // so the table reads back equal.
    EXPECT_EQ(back.table, table) << "two games without a recording name no file in common";
    EXPECT_TRUE(back.table.Records()[0].HasRecording());
    EXPECT_FALSE(back.table.Records()[1].HasRecording());

    const RecordsTextResult inVersion1 =
        Parse(std::string(kHeader) + "record KIP 980 1002 9 31 2026-12-10 70 *\n");
    EXPECT_EQ(inVersion1.status, Status::kDamaged);
    EXPECT_EQ(inVersion1.error,
              "kipkip-records.txt: line 2: a game without its recording "
              "(\"*\") needs the first line \"kipkip-records 2\"");
    const RecordsTextResult version2 = Parse("kipkip-records 2\n" + std::string(kGoodRecord));
    ASSERT_EQ(version2.status, Status::kRead) << "version 2 reads every table of version 1";
    // A version 2 file whose records all have recordings is written back as version 1.
    EXPECT_EQ(RecordsText::Format(version2.table).substr(0, 17), "kipkip-records 1\n");
    // Only a lone "*" is the mark. Doubled, with an extension or behind another character, it
    // makes the line damaged.
    for (const char* mark : {"**", "*.rec", "-*"}) {
        EXPECT_EQ(
            Parse("kipkip-records 2\nrecord KIP 9 9 9 9 2026-12-10 70 " + std::string(mark)).status,
            Status::kDamaged)
            << mark;
    }
}

TEST(RecordsText, TooLongIsMoreThanTenRecordsOrMoreThanTheSizeLimit)
{
    std::string eleven(kHeader);
    for (int i = 0; i < 11; ++i) {
        eleven += "record ABC 1234 1301 12 40 2026-12-11 70 " + std::to_string(i) + ".rec\n";
    }
    const RecordsTextResult records = Parse(eleven);
    EXPECT_EQ(records.status, Status::kDamaged);
    EXPECT_EQ(records.error, "kipkip-records.txt: line 12: too long: more than 10 records");

    std::string large(kHeader);
    // Padding continues until the text is more than kMaxSize. The size error names no line, and
    // its message gives the limit as 65536 bytes.
    while (large.size() <= RecordsText::kMaxSize) {
        large += "# padding padding padding padding padding padding padding padding\n";
    }
    const RecordsTextResult size = Parse(large);
    EXPECT_EQ(size.status, Status::kDamaged);
    EXPECT_EQ(size.error, "kipkip-records.txt: too long: larger than 65536 bytes");
}

}  // namespace
}  // namespace kipkip
