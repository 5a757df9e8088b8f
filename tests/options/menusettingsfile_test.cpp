// The menu's changes saved to the player's settings file: only what changed, keys by the name
// the player gave them, and a change that could not be written tried again.
#include "options/menusettingsfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/keycodes.h"
#include "run/mainform.h"
#include "support/tempdir.h"

namespace kipkip {
namespace {

// A namer that knows only three keys and names them in lower case, so a key the file wrote as Z
// shows as z once the saver has rewritten it.
std::string KeyName(std::uint8_t code)
{
    switch (code) {
        case keycodes::kZ:
            return "z";
        case keycodes::kX:
            return "x";
        case keycodes::kC:
            return "c";
        default:
            return "no name";
    }
}

// A settings file that gave "up = Z" and a speed of 90, and the run started from it.
class MenuSettingsFileTest : public ::testing::Test {
protected:
    // The options, the bindings and the file agree, so the run is exactly what the file gave and
    // nothing counts as changed at first.
    MenuSettingsFileTest()
    {
        options.keyNames[0] = "Z";
        options.speed = 90;
        bindings.keys.Up = keycodes::kZ;
        path = folder.Write("kipkip.conf", kText);
    }

    // Builds the saver from the options in force, the bindings, the file as loaded (its path, the
    // options it gave and its warnings) and the namer. Here the file's options and the ones in
    // force are the same.
    MenuSettingsFile Made(const std::string& at)
    {
        return MenuSettingsFile(options, bindings, {at, options, {}},
                                [](std::uint8_t code) { return KeyName(code); });
    }

    static constexpr const char* kText = "# mine\nup = Z\nspeed = 90\n";
    test::TempDir folder;
    Options options;
    Bindings bindings{TMainForm::kDefaultKeys, kDefaultPadBinding};
    std::string path;
};

TEST_F(MenuSettingsFileTest, WritesOnlyWhatChangedSinceTheLastSave)
{
    MenuSettingsFile file = Made(path);
    MenuSettings settings = file.Settings();
    EXPECT_EQ(settings.speed, 90);
    EXPECT_EQ(settings.bindings.keys.Up, keycodes::kZ);

    // Save returns nullopt when it succeeds, including when there is nothing to write.
    EXPECT_EQ(file.Save(settings), std::nullopt);
    EXPECT_EQ(test::Contents(path), kText) << "nothing changed, nothing written";

    // A key the file lacks is appended after its last line, leaving comments and the other lines
    // as they were.
    settings.musicVolume = 80;
    EXPECT_EQ(file.Save(settings), std::nullopt);
    EXPECT_EQ(test::Contents(path), "# mine\nup = Z\nspeed = 90\nmusic-volume = 80\n");

    // The player edits the file by hand meanwhile: the volume saved before is not written
    // again, only the speed now changed.
    folder.Write("kipkip.conf", "# mine\nup = Z\nspeed = 90\nmusic-volume = 55\n");
    // Only keys changed since the last save are written, so the hand-edited 55 survives while
    // speed is replaced on its own line.
    settings.speed = 70;
    EXPECT_EQ(file.Save(settings), std::nullopt);
    EXPECT_EQ(test::Contents(path), "# mine\nup = Z\nspeed = 70\nmusic-volume = 55\n");
    // After a save, Settings matches what was saved.
    EXPECT_EQ(file.Settings(), settings);

    // A false flag is written as no.
    settings.paceMarker = false;
    EXPECT_EQ(file.Save(settings), std::nullopt);
    EXPECT_EQ(test::Contents(path),
              "# mine\nup = Z\nspeed = 70\nmusic-volume = 55\npace-marker = no\n");
    EXPECT_FALSE(file.Settings().paceMarker);
}

TEST_F(MenuSettingsFileTest, AReboundKeyIsWrittenByNameAndAnUnchangedOneKeepsThePlayersName)
{
    MenuSettingsFile file = Made(path);
    MenuSettings settings = file.Settings();
    // The file has none of these three keys, so all three are appended: the key under the namer's
    // name, and pad indexes 0 and 2 as pad1 and pad3.
    settings.bindings.keys.Button1 = keycodes::kX;
    settings.bindings.padButtons[0] = PadButton::North;
    settings.bindings.padButtons[2] = PadButton::South;
    EXPECT_EQ(file.Save(settings), std::nullopt);
    EXPECT_EQ(test::Contents(path),
              "# mine\nup = Z\nspeed = 90\nbutton1 = x\npad1 = y\npad3 = a\n");

    // Up and button1 swapped: both are rebound, so both are written by the namer's names.
    std::swap(settings.bindings.keys.Up, settings.bindings.keys.Button1);
    EXPECT_EQ(file.Save(settings), std::nullopt);
    // up now holds x and is written by the namer. button1 now holds the file's old key, but it too
    // differs from the last save, so it is written as z, not Z.
    EXPECT_EQ(test::Contents(path),
              "# mine\nup = x\nspeed = 90\nbutton1 = z\npad1 = y\npad3 = a\n");
}

TEST_F(MenuSettingsFileTest, AFailedSaveGivesTheReasonAndALaterSaveTriesTheChangeAgain)
{
    // Where the settings folder should be there is a file.
    const std::string blocked = (folder.Path() / "config" / "kipkip.conf").string();
    // A file named config stands where the folder should be made, so the save fails.
    folder.Write("config", "not a folder");
    MenuSettingsFile file = Made(blocked);
    MenuSettings settings = file.Settings();
    settings.fullScreen = true;
    const std::optional<std::string> error = file.Save(settings);
    ASSERT_TRUE(error);
    // The reason names the path that could not be written.
    EXPECT_NE(error->find("could not be saved to " + blocked), std::string::npos) << *error;

    std::filesystem::remove(folder.Path() / "config");
    // The failed change is still pending: once the blocker is gone, the same settings save, and
    // the new file holds only that one key.
    EXPECT_EQ(file.Save(settings), std::nullopt);
    EXPECT_EQ(test::Contents(blocked), "fullscreen = yes\n");

    // An empty path leaves nowhere to save; the change stays pending, so every attempt fails
    // again.
    MenuSettingsFile nowhere = Made("");
    settings = nowhere.Settings();
    settings.bindings.keys.Button2 = keycodes::kC;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<std::string> reason = nowhere.Save(settings);
        ASSERT_TRUE(reason) << "attempt " << attempt;
        EXPECT_NE(reason->find("cannot be saved"), std::string::npos) << *reason;
    }
    // Nothing differs from what Settings gives, so there is nothing to write and no error comes
    // back, even without a path.
    EXPECT_EQ(nowhere.Save(nowhere.Settings()), std::nullopt) << "nothing left to save";
}

TEST(MenuSettingsFile, FromCommandLineListsTheItemsWhoseValueDiffersFromTheFiles)
{
    Options fromFile;
    fromFile.keyNames[0] = "w";
    fromFile.speed = 80;
    const Bindings bindings{TMainForm::kDefaultKeys, kDefaultPadBinding};
    // FromCommandLine compares the options in force against the file's and lists the menu items
    // whose values differ.
    const auto listed = [&](const Options& inForce) {
        return MenuSettingsFile(inForce, bindings, {"", fromFile, {}},
                                [](std::uint8_t code) { return KeyName(code); })
            .FromCommandLine();
    };
    using Change = void (*)(Options&);
    // The seven keyNames map in order to up, down, left, right and the three buttons, and
    // padButtons map to the three pad items.
    const struct {
        Change change;
        std::set<MenuItem> items;
    } cases[] = {
        {[](Options&) {}, {}},
        {[](Options& o) { o.musicVolume = 5; }, {MenuItem::MusicVolume}},
        {[](Options& o) { o.effectsVolume = 0; }, {MenuItem::EffectsVolume}},
        {[](Options& o) { o.scale = 2; }, {MenuItem::Scale}},
        {[](Options& o) { o.fullScreen = true; }, {MenuItem::FullScreen}},
        {[](Options& o) { o.vsync = false; }, {MenuItem::Vsync}},
        {[](Options& o) { o.autopause = false; }, {MenuItem::Autopause}},
        {[](Options& o) { o.speed = 60; }, {MenuItem::Speed}},
        {[](Options& o) { o.paceMarker = false; }, {MenuItem::PaceMarker}},
        {[](Options& o) { o.interpolate = false; }, {MenuItem::Interpolate}},
        {[](Options& o) { o.keyNames[0] = "z"; }, {MenuItem::KeyUp}},
        {[](Options& o) { o.keyNames[1] = "z"; }, {MenuItem::KeyDown}},
        {[](Options& o) { o.keyNames[2] = "z"; }, {MenuItem::KeyLeft}},
        {[](Options& o) { o.keyNames[3] = "z"; }, {MenuItem::KeyRight}},
        {[](Options& o) { o.keyNames[4] = "z"; }, {MenuItem::KeyButton1}},
        {[](Options& o) { o.keyNames[5] = "z"; }, {MenuItem::KeyButton2}},
        {[](Options& o) { o.keyNames[6] = "z"; }, {MenuItem::KeyButton3}},
        {[](Options& o) { o.padButtons[0] = PadButton::North; }, {MenuItem::PadButton1}},
        {[](Options& o) { o.padButtons[1] = PadButton::North; }, {MenuItem::PadButton2}},
        {[](Options& o) { o.padButtons[2] = PadButton::North; }, {MenuItem::PadButton3}},
        // Settings the menu has no item for, and options that are no settings at all.
        {[](Options& o) { o.soundFontFile = "/elsewhere.sf2"; }, {}},
        {[](Options& o) { o.traceFile = "trace.jsonl"; }, {}},
        // Given again with the file's own value.
        {[](Options& o) { o.speed = 80; }, {}},
        {[](Options& o) {
             o.speed = 60;
             o.fullScreen = true;
             o.keyNames[4] = "x";
             o.padButtons[2] = PadButton::LeftShoulder;
             // An option with no menu item, so it adds nothing to the list.
             o.controllerMappings = "pads.txt";
         },
         {MenuItem::Speed, MenuItem::FullScreen, MenuItem::KeyButton1, MenuItem::PadButton3}},
    };
    // Each case starts from the file's options, so only its own change can differ.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Options inForce = fromFile;
        cases[i].change(inForce);
        EXPECT_EQ(listed(inForce), cases[i].items) << "case " << i;
    }
}

TEST(MenuSettingsFile, NoticesTellEachWarningWithoutTheFilesPath)
{
    // This path, followed by a colon and a space, is what Notices strips from the front of a
    // warning.
    const std::string path = "/home/ann/.config/kipkip/kipkip.conf";
    // A single warning comes back without a number, while several are numbered k/n. A warning that
    // is only the path and a reason comes back under the words settings file.
    const struct {
        std::vector<std::string> warnings;
        std::vector<std::string> notices;
    } cases[] = {
        {{}, {}},
        {{path + ": line 5: unknown setting \"mystery\""}, {"line 5: unknown setting \"mystery\""}},
        {{path + ": cannot be read"}, {"settings file: cannot be read"}},
        {{path + ": line 2: scale: 9 is not 1 to 8", path + ": line 7: no key is called \"x1\"",
          "controller mappings: pads.txt: line 1: bad mapping"},
         {"1/3 line 2: scale: 9 is not 1 to 8", "2/3 line 7: no key is called \"x1\"",
          "3/3 controller mappings: pads.txt: line 1: bad mapping"}},
        // Only the settings file's own path is taken away.
        {{"/home/ann/kipkip.conf: line 5: x"}, {"/home/ann/kipkip.conf: line 5: x"}},
    };
    const Bindings bindings{TMainForm::kDefaultKeys, kDefaultPadBinding};
    for (const auto& c : cases) {
        // Only the warnings vary between cases.
        const MenuSettingsFile file(Options{}, bindings, {path, Options{}, c.warnings},
                                    [](std::uint8_t code) { return KeyName(code); });
        EXPECT_EQ(file.Notices(), c.notices) << c.warnings.size() << " warnings";
    }
}

}  // namespace
}  // namespace kipkip
