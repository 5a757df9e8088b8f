// The player's screenshot: the current frame in the current folder, named by the local time,
// its full path told.
#include "outputs/screenshotsaver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/formrig.h"
#include "support/tempdir.h"

namespace kipkip {
namespace {

TEST(ScreenshotSaver, NamesTheFileByTheLocalDateAndTime)
{
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(ScreenshotSaver::NameAt(1'765'400'000), "kipkip-20251210-205320.bmp");
    EXPECT_EQ(ScreenshotSaver::NameAt(1'765'400'000, 2), "kipkip-20251210-205320-2.bmp");
    EXPECT_EQ(ScreenshotSaver::NameAt(1'765'400'000, 13), "kipkip-20251210-205320-13.bmp");
}

// Shots in one second, around a file of the player's that has the name of the second shot:
// every shot gets a file of its own and the player's file stays as it was.
TEST(ScreenshotSaver, ShotsInOneSecondNeverReplaceAFile)
{
    setenv("TZ", "UTC", 1);
    tzset();
    test::TempDir dir;
    test::ScopedCurrentPath inside(dir.Path());
    const std::time_t second = 1'765'400'000;
    dir.Write(ScreenshotSaver::NameAt(second, 2), "the player's own");
    test::FormRig rig;
    ScreenshotSaver saver(rig.Shown());
    rig.Tick(saver);
    const std::vector<std::optional<std::string>> saved = {
        saver.SaveAt(second), saver.SaveAt(second), saver.SaveAt(second)};
    const std::vector<std::optional<std::string>> expected = {"kipkip-20251210-205320.bmp",
                                                              "kipkip-20251210-205320-3.bmp",
                                                              "kipkip-20251210-205320-4.bmp"};
    EXPECT_EQ(saved, expected);
    for (const std::optional<std::string>& name : expected) {
        EXPECT_EQ(std::filesystem::file_size(dir.Path() / *name), 54u + 320 * 240 * 3) << *name;
    }
    EXPECT_EQ(test::Contents(dir.Path() / ScreenshotSaver::NameAt(second, 2)), "the player's own");
}

// The player is told the file's full path, whatever folder the game runs in.
TEST(ScreenshotSaver, SavesTheCurrentFrameInTheCurrentFolderAndPrintsItsFullPath)
{
    test::TempDir dir;
    test::ScopedCurrentPath inside(dir.Path());
    test::FormRig rig;
    ScreenshotSaver saver(rig.Shown());
    rig.Tick(saver);
    testing::internal::CaptureStdout();
    saver.SaveScreenshot();
    const std::string printed = testing::internal::GetCapturedStdout();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        files.push_back(entry.path().filename());
    }
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].string().starts_with("kipkip-")) << files[0];
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / files[0]), 54u + 320 * 240 * 3);

    const std::string said = "kipkip: saved ";
    ASSERT_TRUE(printed.starts_with(said) && printed.ends_with("\n")) << printed;
    const std::filesystem::path path =
        printed.substr(said.size(), printed.size() - said.size() - 1);
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_EQ(path.filename(), files[0]);
    EXPECT_TRUE(std::filesystem::equivalent(path, dir.Path() / files[0])) << path;
}

}  // namespace
}  // namespace kipkip
