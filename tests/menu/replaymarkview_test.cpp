// The mark of a record being watched: small, in its corner, the rest of the frame as it was,
// even for the widest record; and the wait before the watched game, over a darkened frame.
#include "menu/replaymarkview.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/panelcheck.h"

namespace kipkip {
namespace {

using test::Rgb565;

// The backdrop every case paints first, and the value the frame outside the mark is expected to
// keep after drawing.
constexpr std::uint32_t kBackdrop = 0xFFFF;
constexpr std::uint32_t kQuarterBackdrop = 0x39E7;  // 0xFFFF dimmed twice

class ReplayMarkViewTest : public ::testing::Test {
protected:
    // MenuFont::BuiltIn gives an optional, so each test opens with ASSERT_TRUE(font) before
    // dereferencing it. The frame is the 320 by 240 size that the box checks below assume.
    ReplayMarkViewTest() : font(MenuFont::BuiltIn()) { frame.Fill(kBackdrop); }

    std::optional<MenuFont> font;
    Surface frame{320, 240, pixelformats::kRgb565};
};

TEST_F(ReplayMarkViewTest, TheMarkSitsInTheBottomLeftCornerAndLeavesTheRestAlone)
{
    ASSERT_TRUE(font);
    // The number in the text is the record's second field: the first case holds 312 and 340 and
    // shows 312. The last case puts every field at its maximum, giving the widest mark.
    const struct {
        Record record;
        std::string text;
    } cases[] = {
        {{"KIP", 312, 340, 3, 17, "2026-12-11", 100, "a.rec"}, "REPLAY KIP 312 M"},
        {{"ABC", 0, 0, 0, 0, "2026-12-11", 70, "a.rec"}, "REPLAY ABC 0 M"},
        {{"ZZZ", Record::kMaxScore, Record::kMaxHeight, Record::kMaxLevel, Record::kMaxCoins,
          "2026-12-28", 50, "a.rec"},
         "REPLAY ZZZ 456975 M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReplayMarkView::MarkText(c.record), c.text);
        const TRect box = ReplayMarkView::MarkBox(c.record);
        ASSERT_TRUE(test::Inside(box, 320, 240));
        EXPECT_LT(box.right, 160) << "within the left half";
        EXPECT_GT(box.top, 200) << "below the game's counters, in the bottom rows";
        // Refilled on each pass, because otherwise the previous case's drawing would count as a
        // change outside this box.
        frame.Fill(kBackdrop);
        ReplayMarkView(*font).DrawMark(frame, c.record);
        EXPECT_EQ(test::BrokenEdge(frame, box), "");
        EXPECT_EQ(test::ChangedOutside(frame, box, kBackdrop), 0);
        // Within the face, heading-coloured pixels must be exactly those of REPLAY, and
        // text-coloured ones exactly those of the rest. substr(6) drops the six letters of REPLAY,
        // so " KIP 312 M" is what gets counted in kText.
        const TRect face = test::FaceOf(box);
        EXPECT_EQ(test::CountIn(frame, face, Rgb565(MenuPainter::kHeading)),
                  test::LitPixels(*font, "REPLAY", MenuPainter::kHeading));
        EXPECT_EQ(test::CountIn(frame, face, Rgb565(MenuPainter::kText)),
                  test::LitPixels(*font, c.text.substr(6), MenuPainter::kText));
    }
}

TEST_F(ReplayMarkViewTest, TheWaitDarkensTheFrameUnderACentredPanelWithItsProgress)
{
    ASSERT_TRUE(font);
    const TRect box = ReplayMarkView::WaitBox();
    ASSERT_TRUE(test::Inside(box, 320, 240));
    EXPECT_EQ(box.left + box.right, 320) << "centred across";
    // Down the frame a difference of one is allowed, since an odd spare height cannot split
    // evenly.
    EXPECT_LE(std::abs(box.top + box.bottom - 240), 1) << "centred down";
    const TRect bar = ReplayMarkView::BarBox();
    ASSERT_TRUE(test::Inside(bar, 320, 240));
    // The bar's inner width is two less than its full width; the heading-coloured count below
    // likewise takes two off its height.
    const int inner = bar.right - bar.left - 2;
    // The fill truncates: with an inner width of 100, 999 of 1000 gives 99 columns, so the bar is
    // full only when done reaches total. A total of zero counts as full.
    const struct {
        std::uint64_t done;
        std::uint64_t total;
        int lit;  // columns of the bar
    } cases[] = {
        {0, 1000, 0},        {500, 1000, inner / 2}, {999, 1000, inner * 999 / 1000},
        {1000, 1000, inner}, {7, 0, inner},  // nothing to play before the game: done
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.done);
        EXPECT_EQ(ReplayMarkView::BarFill(c.done, c.total), c.lit);
        frame.Fill(kBackdrop);
        ReplayMarkView(*font).DrawWait(frame, c.done, c.total);
        EXPECT_EQ(test::BrokenEdge(frame, box), "");
        // Outside the panel every pixel must be the backdrop darkened, so a pixel left untouched
        // shows up as a change.
        EXPECT_EQ(test::ChangedOutside(frame, box, kQuarterBackdrop), 0);
        const TRect face = test::FaceOf(box);
        EXPECT_EQ(test::CountIn(frame, face, Rgb565(MenuPainter::kChosen)),
                  test::LitPixels(*font, ReplayMarkView::kWait, MenuPainter::kChosen));
        EXPECT_EQ(test::CountIn(frame, face, Rgb565(MenuPainter::kBevelLight)),
                  test::LitPixels(*font, ReplayMarkView::kCancel, MenuPainter::kBevelLight));
        // The bar's fill is the only heading-coloured thing on the face, so its count is lit
        // columns times the inner height.
        EXPECT_EQ(test::CountIn(frame, face, Rgb565(MenuPainter::kHeading)),
                  c.lit * (bar.bottom - bar.top - 2));
    }
}

}  // namespace
}  // namespace kipkip
