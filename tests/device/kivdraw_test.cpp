/*
 * Tests TKivDraw, the drawing device, run over test::FakeDrawing, which supplies its video output,
 * bitmap decoding and fonts. Init clamps sizes to a 640x480 screen and centres smaller pictures,
 * and fades move each channel by amounts that depend on the pixel format. Sprites are bitmaps cut
 * into cells and drawn through the clip rectangle, and text, lines and rectangles take the current
 * font, pen and brush. An unseen device answers every call as a seen one would but writes no
 * pixel. Test bitmaps are text files of width, height and pixel values written into a scratch
 * folder, and most cases use a 16-bit 8x4 device whose pixels read back as 5-6-5 words.
 */
#include "device/kivdraw.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/fakedrawing.h"
#include "support/tempdir.h"

namespace kipkip {
namespace {

TEST(KivDrawInit, SizesOutsideTheScreenBecomeTheLargest)
{
    test::FakeDrawing screen;
    TKivDraw& draw = screen.draw;
    struct Case {
        int width, height, usedWidth, usedHeight, originX, originY;
    };
    // Width 0 and width 1000 both become 640, and height -5 becomes 480; a 320x240 picture is
    // centred at ((640-320)/2, (480-240)/2) = (160, 120).
    const Case cases[] = {
        {0, 240, 640, 240, 0, 120},
        {1000, -5, 640, 480, 0, 0},
        {320, 240, 320, 240, 160, 120},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(draw.Init(c.width, c.height, false, 16));
        EXPECT_EQ(draw.SurfaceWidth(), c.usedWidth);
        EXPECT_EQ(draw.SurfaceHeight(), c.usedHeight);
        EXPECT_EQ(draw.FullScreenX(), c.originX);
        EXPECT_EQ(draw.FullScreenY(), c.originY);
    }
}

TEST(KivDrawInit, WidthAndHeightPropertiesIgnoreValuesAboveTheScreen)
{
    test::FakeDrawing screen;
    TKivDraw& draw = screen.draw;
    // Values above the screen keep the screen's size, but 0 is stored as given, and Init() with no
    // sizes then treats that 0 as the full 640.
    draw.SetWidth(700);
    EXPECT_EQ(draw.Width(), 640);
    draw.SetWidth(0);
    EXPECT_EQ(draw.Width(), 0);
    draw.SetHeight(481);
    EXPECT_EQ(draw.Height(), 480);
    ASSERT_TRUE(draw.Init());
    EXPECT_EQ(draw.SurfaceWidth(), 640);
}

TEST(KivDrawInit, NothingDrawsBeforeInit)
{
    test::FakeDrawing screen;
    test::FakeVideo& video = screen.video;
    TKivDraw& draw = screen.draw;
    // Before Init every drawing call fails and nothing reaches the video.
    EXPECT_FALSE(draw.Clear());
    EXPECT_FALSE(draw.Fade(8));
    EXPECT_FALSE(draw.WhiteFade(8));
    EXPECT_FALSE(draw.Update());
    EXPECT_EQ(video.presents, 0);
}

// One pixel through a fade, in every pixel kind.
struct FadeCase {
    const char* what;
    PixelFormat format;
    bool white;
    int step;
    std::uint32_t before;
    std::uint32_t after;
};

TEST(KivDrawFades, MoveEachChannelByTheStepInItsOwnUnits)
{
    using namespace pixelformats;
    // A 5-bit channel moves by step/8 and a 6-bit one by step/4. For 5-6-5 with step 8, red goes
    // 10 to 9, green 20 to 18 and blue 30 to 29; with step 64, red and blue hit 0 and green goes
    // 63 to 47. A step of 7 moves only green, by one. In 24-bit a step of 256 is ignored.
    const FadeCase cases[] = {
        // 5-6-5: step 8 is one unit of red and blue and two of green.
        {"565 fade", kRgb565, false, 8, (10u << 11) | (20u << 5) | 30u,
         (9u << 11) | (18u << 5) | 29u},
        {"565 fade floors at 0", kRgb565, false, 64, (1u << 11) | (63u << 5) | 7u, (47u << 5)},
        {"565 step below 8 moves no 5-bit channel", kRgb565, false, 7, 0xFFFF, 0xFFFF - (1u << 5)},
        {"555 white", kRgb555, true, 8, 0, (1u << 10) | (1u << 5) | 1u},
        {"24-bit white 255 is white", kRgb24, true, 255, 0x123456, 0xFFFFFF},
        {"24-bit step 256 changes nothing", kRgb24, true, 256, 0x123456, 0x123456},
        {"32-bit fade keeps the fourth byte", kXrgb32, false, 0x10, 0xAA0F2030, 0xAA001020},
        {"8-bit palette pixels never change", kIndexed8, false, 255, 0x7F, 0x7F},
    };
    for (const FadeCase& c : cases) {
        // Both corners of a 3x2 surface are checked, so the fade covers every pixel, not just the
        // first.
        Surface surface(3, 2, c.format);
        surface.Fill(c.before);
        if (c.white) {
            TKivDraw::White_Pixel(surface, c.step);
        } else {
            TKivDraw::Fade_Pixel(surface, c.step);
        }
        EXPECT_EQ(surface.Pixel(2, 1), c.after) << c.what;
        EXPECT_EQ(surface.Pixel(0, 0), c.after) << c.what;
    }
}

TEST(KivDrawUpdate, PresentsTheWorkSurface)
{
    test::FakeDrawing screen;
    test::FakeVideo& video = screen.video;
    TKivDraw& draw = screen.draw;
    ASSERT_TRUE(draw.Init(2, 2, false, 16));
    draw.WorkSurface().SetPixel(1, 1, 0xF800);
    ASSERT_TRUE(draw.Update());
    ASSERT_EQ(video.presents, 1);
    // Pixels go out little-endian at 16 bits with a pitch of 4 bytes, so pixel (1,1) is bytes 6
    // and 7: 0x00, 0xF8.
    EXPECT_EQ(video.last, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0x00, 0xF8}));
}

// A 5-6-5 device of 8x4 pixels with sprites read from test bitmaps in a scratch folder.
struct SpriteFixture : testing::Test {
    test::TempDir dir;
    test::FakeDrawing screen;
    TKivDraw& draw = screen.draw;

    SpriteFixture() { draw.Init(8, 4, false, 16); }

    // A bitmap of `width` x `height` whose pixels count up from `first` (0 stays transparent).
    std::string Bitmap(const std::string& name, int width, int height, int first = 1)
    {
        // Values count up from `first`, so each drawn pixel shows where in the bitmap it came
        // from, and with `first` of 1 or more no pixel is transparent.
        std::string text = std::to_string(width) + " " + std::to_string(height);
        for (int i = 0; i < width * height; ++i) {
            text += " " + std::to_string(first + i);
        }
        return dir.Write(name, text);
    }

    std::string Row(int y)
    {
        std::string row;
        // Each value is followed by a space, hence the trailing space in every expected row.
        for (int x = 0; x < draw.WorkSurface().Width(); ++x) {
            row += std::to_string(draw.WorkSurface().Pixel(x, y)) + " ";
        }
        return row;
    }
};

TEST_F(SpriteFixture, CellsAreCutByIntegerDivisionAndZeroMeansTheWholeBitmap)
{
    // A 192x64 bitmap in 32x32 cells gives 192/32 = 6 cells per row and 2 rows, so 12 cells.
    ASSERT_TRUE(draw.CreateSprite("coin", Bitmap("coin.bmp", 192, 64), 32, 32));
    int perRow = 0, count = 0, width = 0, height = 0;
    ASSERT_TRUE(draw.GetSpriteInfo("coin", perRow, count));
    EXPECT_EQ(perRow, 6);
    EXPECT_EQ(count, 12);
    ASSERT_TRUE(draw.GetSpriteSurfSize("coin", width, height));
    EXPECT_EQ(width, 192);
    EXPECT_EQ(height, 64);

    // A cell size of 0x0 makes the whole 50x20 bitmap one cell.
    ASSERT_TRUE(draw.CreateSprite("strip", Bitmap("strip.bmp", 50, 20), 0, 0));
    ASSERT_TRUE(draw.GetSpriteSize("strip", width, height));
    EXPECT_EQ(width, 50);
    EXPECT_EQ(height, 20);
    ASSERT_TRUE(draw.CreateSprite("big", Bitmap("big.bmp", 10, 10), 16, 16));
    ASSERT_TRUE(draw.GetSpriteInfo("big", perRow, count));
    EXPECT_EQ(count, 0);  // a cell larger than the bitmap
    EXPECT_FALSE(draw.Draw(0, 0, "big", 0, 0, 0));
}

TEST_F(SpriteFixture, TheSameFileIsKeptAnotherReloadsAndAFailedReloadDropsTheName)
{
    std::string first = Bitmap("a.bmp", 4, 4);
    ASSERT_TRUE(draw.CreateSprite("hero", first, 2, 2));
    // The same name with the same file keeps the earlier sprite and its 2x2 cells, and the bitmap
    // is decoded only once.
    ASSERT_TRUE(draw.CreateSprite("hero", first, 4, 1));  // kept: cell sizes unchanged
    int width = 0, height = 0;
    draw.GetSpriteSize("hero", width, height);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(screen.bitmaps.decodes, 1);

    ASSERT_TRUE(draw.CreateSprite("hero", Bitmap("b.bmp", 6, 2), 3, 2));
    draw.GetSpriteSize("hero", width, height);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(draw.SpriteCount(), 1);

    // A failed reload drops "hero" altogether, and "junk" is never added, so no sprite is left.
    EXPECT_FALSE(draw.CreateSprite("hero", (dir.Path() / "missing.bmp").string(), 2, 2));
    EXPECT_EQ(draw.GetSpriteSurf("hero"), nullptr);
    EXPECT_FALSE(draw.CreateSprite("junk", dir.Write("junk.bmp", "not a bitmap"), 2, 2));
    EXPECT_EQ(draw.SpriteCount(), 0);
}

TEST_F(SpriteFixture, NamesAreExactAndGoWithDeleteAndReleaseAll)
{
    ASSERT_TRUE(draw.CreateSprite("Coin", Bitmap("c.bmp", 2, 2), 0, 0));
    int width = -1, height = -1;
    EXPECT_FALSE(draw.GetSpriteSize("coin", width, height));
    // Names are case-sensitive, and a failed lookup leaves the out-arguments as they were.
    EXPECT_EQ(width, -1);  // out-arguments untouched
    EXPECT_TRUE(draw.DeleteSprite("Coin"));
    EXPECT_FALSE(draw.DeleteSprite("Coin"));
    ASSERT_TRUE(draw.CreateSprite("Coin", Bitmap("c.bmp", 2, 2), 0, 0));
    draw.ReleaseAll();
    EXPECT_EQ(draw.GetSpriteSurf("Coin"), nullptr);
    // ReleaseAll also leaves the device uninitialised, so a new sprite is refused.
    EXPECT_FALSE(draw.CreateSprite("Coin", Bitmap("c.bmp", 2, 2), 0, 0));  // not initialised
}

TEST_F(SpriteFixture, ACellIsPickedByRowAndColumnAndZeroPixelsAreTransparent)
{
    // 4x2 cells of 2x1: cell 3 is the second row's second cell, pixels 7 and 8.
    ASSERT_TRUE(draw.CreateSprite("s", Bitmap("s.bmp", 4, 2), 2, 1));
    // Pixels 1 to 8 in 2x1 cells give 2 cells per row and 4 cells. Cell 3 is row 3/2 = 1, column
    // 3%2 = 1, which holds values 7 and 8, drawn at x 1 and 2.
    ASSERT_TRUE(draw.Draw(1, 0, "s", 3, 0, 0));
    EXPECT_EQ(Row(0), "0 7 8 0 0 0 0 0 ");
    // A bitmap with a hole: "0" pixels leave what is below.
    ASSERT_TRUE(draw.CreateSprite("hole", dir.Write("hole.bmp", "3 1 5 0 6"), 0, 0));
    ASSERT_TRUE(draw.Draw(1, 0, "hole", 0, 0, 0));
    // The hole sprite's 0 at x 2 leaves the 8 beneath it.
    EXPECT_EQ(Row(0), "0 5 8 6 0 0 0 0 ");
    EXPECT_FALSE(draw.Draw(0, 0, "s", 4, 0, 0));  // cell == CellCount
    EXPECT_FALSE(draw.Draw(0, 0, "s", -1, 0, 0));
    EXPECT_FALSE(draw.Draw(0, 0, "none", 0, 0, 0));
}

TEST_F(SpriteFixture, CellsAreClippedToTheClipRectangle)
{
    ASSERT_TRUE(draw.CreateSprite("s", Bitmap("s.bmp", 3, 2, 10), 0, 0));
    // This leaves x 2 to 5 and rows from 1 on drawable. The bitmap holds 10 to 15 in two rows of
    // three.
    draw.SetClip(2, 1, 6, -1);
    // Straddling the left edge: only the visible part, at the clip edge.
    ASSERT_TRUE(draw.Draw(1, 0, "s", 0, 0, 0));
    EXPECT_EQ(Row(0), "0 0 0 0 0 0 0 0 ");
    EXPECT_EQ(Row(1), "0 0 14 15 0 0 0 0 ");
    // Wholly outside: nothing drawn, still a success.
    for (auto [x, y] : {std::pair{-1, 0}, {6, 0}, {3, -1}, {3, 4}}) {
        EXPECT_TRUE(draw.Draw(x, y, "s", 0, 0, 0)) << x << "," << y;
    }
    EXPECT_EQ(Row(2), "0 0 0 0 0 0 0 0 ");
    ASSERT_TRUE(draw.Draw(5, 2, "s", 0, 0, 0));  // the right edge cuts it
    EXPECT_EQ(Row(2), "0 0 0 0 0 10 0 0 ");
    EXPECT_EQ(Row(3), "0 0 0 0 0 13 0 0 ");
}

TEST_F(SpriteFixture, AClipRectangleBeyondTheSurfaceNeverDrawsOutsideIt)
{
    ASSERT_TRUE(draw.CreateSprite("s", Bitmap("s.bmp", 4, 4), 0, 0));
    // A clip larger than the surface is cut to the surface.
    draw.SetClip(-20, -20, 100, 100);
    EXPECT_TRUE(draw.Draw(-2, -2, "s", 0, 0, 0));
    EXPECT_TRUE(draw.Draw(6, 2, "s", 0, 0, 0));
    // At (-2,-2), bitmap row 2 (values 9 to 12) lands on row 0, with its last two pixels at x 0
    // and 1. At (6,2), bitmap row 1 (values 5 to 8) lands on row 3, cut after x 7.
    EXPECT_EQ(Row(0), "11 12 0 0 0 0 0 0 ");
    EXPECT_EQ(Row(3), "0 0 0 0 0 0 5 6 ");
}

TEST_F(SpriteFixture, TextTakesTheFontsColourWhereTheGlyphsAreAndIsClipped)
{
    draw.SetFont(TFont{"", 16, true, 0xFF0000});
    ASSERT_TRUE(draw.TextOutA(5, 2, "ab"));  // a 4x2 block with its top-left pixel left out
    // The colour 0xFF0000 becomes 63488 = 0xF800, full red in 5-6-5, and the block from x 5 is cut
    // at the surface's right edge, x 7.
    EXPECT_EQ(Row(2), "0 0 0 0 0 0 63488 63488 ");
    EXPECT_EQ(Row(3), "0 0 0 0 0 63488 63488 63488 ");
    screen.fonts.usable = false;
    // With the fake fonts unusable, text fails.
    EXPECT_FALSE(draw.TextOutA(0, 0, "ab"));
}

TEST_F(SpriteFixture, LinesLeaveOutTheirLastPixelAndRectanglesTheirRightAndBottom)
{
    draw.SetPen(TPen{0x0000FF});
    draw.MoveTo(0, 0);
    ASSERT_TRUE(draw.LineTo(4, 0));
    // Blue 0x0000FF becomes 31, and the line from x 0 to x 4 lights x 0 to 3.
    EXPECT_EQ(Row(0), "31 31 31 31 0 0 0 0 ");
    draw.SetBrush(TBrush{0x00FF00});
    ASSERT_TRUE(draw.Rectangle(TRect{4, 1, 8, 4}));
    // The pen outlines columns 4 and 7 and rows 1 and 3 of {4,1,8,4}; the brush's green, 63 << 5 =
    // 2016, fills the inside.
    EXPECT_EQ(Row(1), "0 0 0 0 31 31 31 31 ");
    EXPECT_EQ(Row(2), "0 0 0 0 31 2016 2016 31 ");
}

TEST_F(SpriteFixture, FullScreenShowsThePictureInTheMiddleOf640By480)
{
    ASSERT_TRUE(draw.Init(320, 240, true, 16));
    EXPECT_TRUE(screen.video.fullScreen);
    draw.WorkSurface().SetPixel(0, 0, 0x1234);
    ASSERT_TRUE(draw.Update());
    // Full screen always presents 640x480, and the 320x240 picture's (0,0) lands at byte (120*640
    // + 160)*2, with 0x1234 stored low byte first.
    ASSERT_EQ(screen.video.last.size(), 640u * 480u * 2u);
    std::size_t origin = (120u * 640u + 160u) * 2u;
    EXPECT_EQ(screen.video.last[origin], 0x34);
    EXPECT_EQ(screen.video.last[origin + 1], 0x12);
    EXPECT_FALSE(draw.DrawGrid(10, true));  // windowed only
}

TEST_F(SpriteFixture, UpdateTmpCopiesTheFrameToTheSpareSurface)
{
    draw.WorkSurface().SetPixel(3, 2, 77);
    ASSERT_TRUE(draw.UpdateTmp());
    EXPECT_EQ(draw.SpareSurface().Pixel(3, 2), 77u);
}

std::vector<std::uint8_t> Pixels(const Surface& surface)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < surface.Height(); ++y) {
        // Whole rows are copied, pitch and all, so any padding bytes are compared too.
        pixels.insert(pixels.end(), surface.Row(y), surface.Row(y) + surface.Pitch());
    }
    return pixels;
}

// The fixture's device beside another just like it but unseen, both over the same sprite.
struct UnseenFixture : SpriteFixture {
    test::FakeDrawing unseenScreen;
    TKivDraw& unseen = unseenScreen.draw;

    UnseenFixture()
    {
        // Both devices load the same bitmap with the same cells, so any difference between them
        // comes from the unseen flag alone.
        unseen.Init(8, 4, false, 16);
        const std::string bitmap = Bitmap("s.bmp", 4, 2);
        draw.CreateSprite("s", bitmap, 2, 1);
        unseen.CreateSprite("s", bitmap, 2, 1);
        unseen.SetUnseen(true);
    }
};

TEST_F(UnseenFixture, AnUnseenDeviceAnswersAsASeenOneButWritesNoPixelAndPresentsNothing)
{
    struct Case {
        const char* what;
        std::function<bool(TKivDraw&)> operation;
        bool writes;  // what the seen device shows or keeps changes
    };
    // The return values must match, "writes" records whether the seen device changed its surfaces
    // or presented, and a cell at x 9 is outside the surface but still answers true.
    static constexpr TRect kBox{4, 1, 8, 4};
    const Case cases[] = {
        {"a cell", [](TKivDraw& d) { return d.Draw(1, 0, "s", 3, 0, 0); }, true},
        {"a cell past the last", [](TKivDraw& d) { return d.Draw(1, 0, "s", 4, 0, 0); }, false},
        {"an unknown sprite", [](TKivDraw& d) { return d.Draw(1, 0, "t", 0, 0, 0); }, false},
        {"a cell outside the clip", [](TKivDraw& d) { return d.Draw(9, 0, "s", 0, 0, 0); }, false},
        {"text", [](TKivDraw& d) { return d.TextOutA(1, 1, "ab"); }, true},
        {"a line", [](TKivDraw& d) { return d.LineTo(4, 0); }, true},
        {"a rectangle", [](TKivDraw& d) { return d.Rectangle(kBox); }, true},
        {"a fade", [](TKivDraw& d) { return d.Fade(40); }, true},
        {"a white fade", [](TKivDraw& d) { return d.WhiteFade(40); }, true},
        {"the spare copy", [](TKivDraw& d) { return d.UpdateTmp(); }, true},
        {"a present", [](TKivDraw& d) { return d.Update(); }, true},
        {"a grid", [](TKivDraw& d) { return d.DrawGrid(1, true); }, true},
        {"a clear", [](TKivDraw& d) { return d.Clear(); }, true},
    };
    // Taken once, because no case may change the unseen device's spare surface.
    const std::vector<std::uint8_t> unseenSpare = Pixels(unseen.SpareSurface());
    for (const Case& c : cases) {
        for (TKivDraw* device : {&draw, &unseen}) {
            // Both work surfaces are refilled before each case, so the seen device's write shows
            // as a difference from the fill.
            device->WorkSurface().Fill(0x1234);
        }
        const std::vector<std::uint8_t> work = Pixels(draw.WorkSurface());
        const std::vector<std::uint8_t> spare = Pixels(draw.SpareSurface());
        const int presents = screen.video.presents;
        EXPECT_EQ(c.operation(unseen), c.operation(draw)) << c.what;
        const bool seenWrote = Pixels(draw.WorkSurface()) != work ||
                               Pixels(draw.SpareSurface()) != spare ||
                               screen.video.presents != presents;
        EXPECT_EQ(seenWrote, c.writes) << c.what;
        // The unseen work surface must still hold exactly what the seen one held before the call.
        EXPECT_EQ(Pixels(unseen.WorkSurface()), work) << c.what;
        EXPECT_EQ(Pixels(unseen.SpareSurface()), unseenSpare) << c.what;
        EXPECT_EQ(unseenScreen.video.presents, 0) << c.what;
    }

    // Seen again, it draws as the other does: its pen moved with the line it did not draw.
    unseen.SetUnseen(false);
    // Both pens stand at (4,0), where the "a line" case left them, so the line runs from (4,0) to
    // (4,3) on each device.
    for (TKivDraw* device : {&draw, &unseen}) {
        device->Clear();
        device->SetPen(TPen{0x0000FF});
        device->LineTo(4, 3);
        device->Update();
    }
    EXPECT_EQ(Pixels(unseen.WorkSurface()), Pixels(draw.WorkSurface()));
    // Equal presented bytes show that, once seen again, Update presents as usual.
    EXPECT_EQ(unseenScreen.video.last, screen.video.last);
}

}  // namespace
}  // namespace kipkip
