// A windowed run under a virtual X server, with its message boxes caught instead of shown.
#include "app/gamerunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "run/exitstatus.h"

namespace kipkip {
namespace {

struct CaughtBoxes : MessageBoxPort {
    void Warn(std::string_view message) override { warnings.emplace_back(message); }
    void ShowError(std::string_view message) override { errors.emplace_back(message); }

    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("kipkip-window-run-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(dir);
        options.dataDir = dir.string();
        options.scale = 1;
        options.ticks = 50;  // a second: time enough for a failed load to be known
        options.soundFontFile = (dir / "missing.sf2").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    int Run()
    {
        return GameRunner(options, std::chrono::steady_clock::now(), &boxes, source).Run();
    }

    std::filesystem::path dir;
    Options options;
    MenuSettingsFile::Source source;
    CaughtBoxes boxes;
};

// A player who starts the game from the desktop is told, once, why there is no music and how
// to get it; the game then runs.
TEST_F(WindowRun, AMissingSoundFontIsToldInABoxAndTheGameRuns)
{
    EXPECT_EQ(Run(), exitstatus::kDone);
    ASSERT_EQ(boxes.warnings.size(), 1u);
    const std::string& box = boxes.warnings.front();
    EXPECT_NE(box.find("MIDIマッパーを開けませんでした。"), std::string::npos) << box;
    EXPECT_NE(box.find("missing.sf2"), std::string::npos) << box;
    EXPECT_NE(box.find("fluid-soundfont-gm"), std::string::npos) << box;
    EXPECT_NE(box.find("--soundfont"), std::string::npos) << box;
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(WindowRun, MusicTurnedDownToNothingIsNotMissed)
{
    options.musicVolume = 0;
    EXPECT_EQ(Run(), exitstatus::kDone);
    EXPECT_TRUE(boxes.warnings.empty());
}

// Settings that cannot be used are told on standard error and in the menu's Options page; no
// box holds the start for them.
TEST_F(WindowRun, BadSettingsAndAMissingMappingsFileOpenNoBox)
{
    options.musicVolume = 0;  // nor for the music
    source.path = (dir / "kipkip.conf").string();
    source.warnings = {source.path + ": line 1: unknown setting \"mystery\""};
    options.controllerMappings = (dir / "missing-pads.txt").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(), exitstatus::kDone);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(boxes.warnings.empty()) << boxes.warnings.front();
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_NE(told.find("controller mappings: " + options.controllerMappings), std::string::npos)
        << told;
}

// The test's X server has a screen of 1280x1024 and no window manager: 3x is the largest
// window that fits it with room for a window manager's frame.
TEST_F(WindowRun, ASavedScaleTooLargeForTheDesktopOpensAtTheLargestThatFits)
{
    options.musicVolume = 0;
    options.stats = true;
    options.ticks = 2;
    options.scale = 8;
    const struct {
        bool onCommandLine;
        std::string window;
    } cases[] = {
        {false, "window 960x720 scale 3,"},
        {true, "window 2560x1920 scale 8,"},  // --scale is taken as given
    };
    for (const auto& c : cases) {
        options.scaleAsked = c.onCommandLine;
        testing::internal::CaptureStdout();
        EXPECT_EQ(Run(), exitstatus::kDone);
        const std::string stats = testing::internal::GetCapturedStdout();
        EXPECT_NE(stats.find(c.window), std::string::npos) << stats;
    }
}

}  // namespace
}  // namespace kipkip
