// --dir: the names of the command line keep meaning the files where the program started, and the
// data directory becomes the current one.
#include "options/datadirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/tempdir.h"

namespace kipkip {
namespace {

TEST(DataDirectory, MakesTheNamesAbsoluteThenEntersTheDirectory)
{
    // Each test runs from inside a fresh temporary folder, so relative names and the data folder
    // resolve against it.
    test::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "data");
    test::ScopedCurrentPath inside(dir.Path());
    Options options;
    options.dataDir = "data";
    options.traceFile = "trace.jsonl";
    options.recordFile = "out/run.rec";
    options.shots = {{5, "five.bmp"}};
    // Already absolute, so it must come through unchanged.
    options.midiLogFile = "/elsewhere/midi.log";
    options.configFile = "rel/k.conf";
    options.controllerMappings = "pads.txt";
    options.framesDir = "frames";
    // nullopt means the directory was entered without error.
    ASSERT_EQ(EnterDataDirectory(options), std::nullopt);
    EXPECT_EQ(std::filesystem::current_path(), dir.Path() / "data");
    // Relative names are made absolute against where the run started, not against the data
    // directory it now sits in.
    EXPECT_EQ(options.traceFile, (dir.Path() / "trace.jsonl").string());
    EXPECT_EQ(options.recordFile, (dir.Path() / "out/run.rec").string());
    EXPECT_EQ(options.shots[0].file, (dir.Path() / "five.bmp").string());
    EXPECT_EQ(options.midiLogFile, "/elsewhere/midi.log");
    EXPECT_EQ(options.configFile, (dir.Path() / "rel/k.conf").string());
    EXPECT_EQ(options.controllerMappings, (dir.Path() / "pads.txt").string());
    EXPECT_EQ(options.framesDir, (dir.Path() / "frames").string());
    EXPECT_EQ(options.replayFile, "") << "a name not given stays unnamed";
}

TEST(DataDirectory, WithoutDirNothingChanges)
{
    Options options;
    options.traceFile = "trace.jsonl";
    const auto here = std::filesystem::current_path();
    // With dataDir left empty, neither the names nor the current directory change.
    EXPECT_EQ(EnterDataDirectory(options), std::nullopt);
    EXPECT_EQ(options.traceFile, "trace.jsonl");
    EXPECT_EQ(std::filesystem::current_path(), here);
}

TEST(DataDirectory, AMissingDirectoryIsNamed)
{
    test::TempDir dir;
    test::ScopedCurrentPath inside(dir.Path());
    dir.Write("a-file", "x");
    // A name that does not exist and one that names a plain file give the same message, and the
    // current directory stays where it was.
    for (const char* name : {"no-such-folder", "a-file"}) {
        Options options;
        options.dataDir = name;
        EXPECT_EQ(EnterDataDirectory(options),
                  "the data directory " + std::string(name) + " does not exist");
        EXPECT_EQ(std::filesystem::current_path(), dir.Path());
    }
}

}  // namespace
}  // namespace kipkip
