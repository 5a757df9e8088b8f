// The records as a layer over the real game: the board opens on the title's second button (never
// on Escape, which is the menu's) or when the menu asks for it while no game runs, names itself
// in the trace, keeps Escape to itself, and closes on the second button; a record kept without
// its recording has nothing to watch.
#include "layers/recordslayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "keeping/recordskeeper.h"
#include "records/recordsdisk.h"
#include "support/layerrig.h"

namespace kipkip {
namespace {

MenuControls::Tick Commands(std::vector<MenuCommand> commands, bool open = false)
{
    MenuControls::Tick tick;
    tick.commands = std::move(commands);
    tick.open = open;
    return tick;
}

// Two records of a table of version 2, neither with its recording.
constexpr const char* kTable =
    "kipkip-records 2\n"
    "record ABC 50 50 1 0 2026-12-11 100 *\n"
    "record KIP 40 40 1 0 2026-12-10 100 *\n";

class RecordsLayerTest : public ::testing::Test, protected test::LayerRig {
protected:
    RecordsLayerTest()
    {
        std::ofstream(dir.Path() / "kipkip-records.txt") << kTable;
        records.Watch(game.form);
    }

    RecordsDisk disk{{}, RecordsFile::Access::kReadOnly};
    RecordsKeeper keeper{disk};
    MenuSettings settings;
    RecordsLayer records{{stage, keeper, nullptr, nullptr, game.bitmaps, game.fonts, path, nullptr,
                          sounds, &font, [this]() -> const MenuSettings& { return settings; }}};
};

TEST_F(RecordsLayerTest, TheBoardOpensOnTheTitlesSecondButtonOnly)
{
    const struct {
        const char* what;
        bool title;
        MenuControls::Tick tick;
        bool opens;
    } cases[] = {
        {"the second button on the title", true, Commands({MenuCommand::Back}), true},
        {"Escape on the title", true, Commands({MenuCommand::Back}, true), false},
        {"the first button on the title", true, Commands({MenuCommand::Choose}), false},
        {"the second button before the title", false, Commands({MenuCommand::Back}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameForm other;
        RecordsLayer layer({stage, keeper, nullptr, nullptr, other.bitmaps, other.fonts, path,
                            nullptr, sounds, &font,
                            [this]() -> const MenuSettings& { return settings; }});
        layer.Watch(other.form);
        if (c.title) {
            ASSERT_TRUE(other.ToTitle());
        }
        layer.Offer(c.tick);
        EXPECT_EQ(layer.IsOpen(), c.opens);
        EXPECT_EQ(layer.Where(), c.opens ? "records" : "");
    }
}

TEST_F(RecordsLayerTest, TheMenuOpensTheBoardOnlyWhileNoGameRuns)
{
    ASSERT_TRUE(game.StartPlaying());
    records.OpenBoard();
    EXPECT_FALSE(records.IsOpen()) << "a game in play";

    test::GameForm onTitle;
    RecordsLayer layer({stage, keeper, nullptr, nullptr, onTitle.bitmaps, onTitle.fonts, path,
                        nullptr, sounds, &font,
                        [this]() -> const MenuSettings& { return settings; }});
    layer.Watch(onTitle.form);
    ASSERT_TRUE(onTitle.ToTitle());
    layer.OpenBoard();
    EXPECT_TRUE(layer.IsOpen());
}

TEST_F(RecordsLayerTest, TheBoardKeepsEscapeAndClosesOnTheSecondButton)
{
    ASSERT_TRUE(game.ToTitle());
    records.OpenBoard();
    ASSERT_TRUE(records.IsOpen());
    EXPECT_TRUE(records.HoldsGame());
    EXPECT_FALSE(records.LetsOthersOpen()) << "the menu does not open over the board";
    Surface frame = game.form.Draw().WorkSurface();
    EXPECT_TRUE(records.Draw(frame));

    // The first record has no recording: choosing it shows nothing and stays on the board.
    records.Act(Commands({MenuCommand::Choose}));
    EXPECT_EQ(records.Where(), "records");
    EXPECT_EQ(records.Watched(), nullptr);

    EXPECT_EQ(records.Act(Commands({MenuCommand::Back})), Layer::Held::kIgnored)
        << "what closed the board acts on nothing under it";
    EXPECT_FALSE(records.IsOpen());
    EXPECT_EQ(records.Where(), "");
    EXPECT_FALSE(records.Draw(frame));
    EXPECT_TRUE(stage.told.empty());
}

}  // namespace
}  // namespace kipkip
