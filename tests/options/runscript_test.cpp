// The scripted keys of a run: a recording's or an input script's, read before the run starts.
#include "options/runscript.h"

#include <gtest/gtest.h>

#include "support/tempdir.h"

namespace kipkip {
namespace {

// A recording alone fills Replay with its high score and per-frame keys and leaves Keys empty;
// loading again with an input script named as well keeps the recording and also fills Keys.
TEST(RunScript, ARecordingBringsItsKeysAndAnInputScriptBesideItThePlayers)
{
    test::TempDir dir;
    Options options;
    options.replayFile = dir.Write("run.rec", "kipkip-replay 1\nhiscore 5\n1 none\n4 space\n");
    RunScript script;
    std::string error;
    ASSERT_TRUE(script.Load(options, error)) << error;
    ASSERT_TRUE(script.Replay());
    EXPECT_EQ(script.Replay()->hiScore, 5);
    // HeldAt takes a frame number; frame 4 is the one the recording's last line sets.
    EXPECT_TRUE(script.Replay()->script.HeldAt(4).keys.test(0x39));
    EXPECT_FALSE(script.Keys());

    options.inputFile = dir.Write("input.txt", "1 none\n2 escape\n");
    ASSERT_TRUE(script.Load(options, error)) << error;
    ASSERT_TRUE(script.Replay());
    ASSERT_TRUE(script.Keys());
    EXPECT_TRUE(script.Keys()->HeldAt(2).keys.test(0x01));
}

TEST(RunScript, AnInputScriptBringsItsKeysOnly)
{
    test::TempDir dir;
    Options options;
    options.inputFile = dir.Write("input.txt", "1 none\n2 space\n");
    RunScript script;
    std::string error;
    ASSERT_TRUE(script.Load(options, error)) << error;
    EXPECT_FALSE(script.Replay());
    ASSERT_TRUE(script.Keys());
    EXPECT_TRUE(script.Keys()->HeldAt(2).keys.test(0x39));
}

// With neither file named, Load still succeeds and both accessors come back empty.
TEST(RunScript, APlayedRunHasNoScript)
{
    RunScript script;
    std::string error;
    ASSERT_TRUE(script.Load(Options{}, error));
    EXPECT_FALSE(script.Replay());
    EXPECT_FALSE(script.Keys());
}

// A recording with a bad value and a script with a misspelt key must name the file followed by its
// line; the missing recording names only the file, so its suffix is empty.
TEST(RunScript, ABadFileIsAnErrorThatNamesItsLine)
{
    test::TempDir dir;
    const std::string badRecording = dir.Write("bad.rec", "kipkip-replay 1\nhiscore x\n");
    const std::string badScript = dir.Write("bad.txt", "1 none\n2 spcae\n");
    struct Case {
        std::string Options::*field;
        std::string file;
        std::string line;
    };
    // Each case holds a pointer to the Options member to fill, so one loop covers both the
    // recording and the script.
    const Case cases[] = {{&Options::replayFile, badRecording, ": line 2: "},
                          {&Options::inputFile, badScript, ": line 2: "},
                          {&Options::replayFile, (dir.Path() / "none.rec").string(), ""}};
    for (const Case& c : cases) {
        Options options;
        options.*c.field = c.file;
        RunScript script;
        std::string error;
        EXPECT_FALSE(script.Load(options, error)) << c.file;
        // The name and the line suffix are matched as one string, so the line must follow the name
        // directly.
        EXPECT_NE(error.find(c.file + c.line), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace kipkip
