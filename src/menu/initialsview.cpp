/*
 * Draws the initials entry as a panel near the bottom of a 320x240 frame: heading, score in
 * metres, the enlarged initials with arrows around the chosen one, and a help line. Draw lays the
 * lines out top down by adding line heights to y. Letters places the big letters and arrows.
 * BigLetter renders a glyph into a small surface, then paints each lit pixel as a kBigScale
 * square.
 */
#include "menu/initialsview.h"

#include <string_view>

namespace kipkip {
namespace {

constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 240;
constexpr int kPanelWidth = 256;  // the help line and a margin either side
constexpr int kMargin = 6;        // inside the panel, above and below
constexpr int kLineGap = 2;
constexpr int kBigScale = 2;
constexpr int kBigAdvance = 20;  // from one big letter's left edge to the next one's
constexpr int kBigHeight = MenuFont::kHeight * kBigScale;
// The sum follows Draw's layout: margin, heading and score lines with gaps, arrow row, big
// letters, arrow row, gap, help line, margin. A change to Draw's advances must be matched here.
constexpr int kPanelHeight = kMargin + 2 * (MenuFont::kHeight + kLineGap) + MenuFont::kHeight +
                             kBigHeight + MenuFont::kHeight + kLineGap + MenuFont::kHeight +
                             kMargin;
constexpr int kBottomGap = 4;  // between the panel and the frame's bottom edge

}  // namespace

TRect InitialsView::PanelBox()
{
    const int left = (kFrameWidth - kPanelWidth) / 2;
    // The panel is centred across, so left is (320 - 256) / 2 = 32. Its bottom sits kBottomGap
    // rows above the frame's bottom.
    const int top = kFrameHeight - kBottomGap - kPanelHeight;
    return {left, top, left + kPanelWidth, top + kPanelHeight};
}

void InitialsView::BigLetter(Surface& frame, int x, int y, char letter, std::uint32_t colour) const
{
    // The cell is one pixel wider than the advance so the whole glyph fits.
    Surface cell(MenuFont::kAdvance + 1, MenuFont::kHeight, frame.Format());
    font_.Draw(cell, 0, 0, std::string_view(&letter, 1), colour);
    for (int cy = 0; cy < cell.Height(); ++cy) {
        for (int cx = 0; cx < cell.Width(); ++cx) {
            const std::uint32_t value = cell.Pixel(cx, cy);
            // Pixels left at zero count as background and are skipped, so the panel shows through.
            if (value == 0) {
                continue;
            }
            for (int dy = 0; dy < kBigScale; ++dy) {
                for (int dx = 0; dx < kBigScale; ++dx) {
                    // Positions are worked in 64 bits, and pixels outside the frame are clipped.
                    const long long px = static_cast<long long>(x) + cx * kBigScale + dx;
                    const long long py = static_cast<long long>(y) + cy * kBigScale + dy;
                    if (px >= 0 && py >= 0 && px < frame.Width() && py < frame.Height()) {
                        frame.SetPixel(static_cast<int>(px), static_cast<int>(py), value);
                    }
                }
            }
        }
    }
}

// The up arrow's row at `top`, the letters under it and the down arrow's row under them.
void InitialsView::Letters(Surface& frame, const TRect& box, int top,
                           const InitialsEntry& entry) const
{
    const std::string& initials = entry.Initials();
    const int count = static_cast<int>(initials.size());
    const int bigWidth = (MenuFont::kAdvance + 1) * kBigScale;
    // The group's width is the advance times count - 1 plus one big letter's width; the group is
    // centred in the panel.
    const int lettersLeft = box.left + (kPanelWidth - ((count - 1) * kBigAdvance + bigWidth)) / 2;
    const int lettersTop = top + MenuFont::kHeight;
    for (int i = 0; i < count; ++i) {
        const int x = lettersLeft + i * kBigAdvance;
        const bool chosen = static_cast<std::size_t>(i) == entry.Cursor();
        BigLetter(frame, x, lettersTop, initials[static_cast<std::size_t>(i)],
                  chosen ? MenuPainter::kChosen : MenuPainter::kText);
        if (chosen) {
            // Each arrow is centred over its big letter by one glyph's width.
            const int arrowX = x + (bigWidth - MenuFont::Width("A")) / 2;
            font_.Draw(frame, arrowX, top, std::string(1, MenuFont::kArrowUp),
                       MenuPainter::kCursor);
            font_.Draw(frame, arrowX, lettersTop + kBigHeight, std::string(1, MenuFont::kArrowDown),
                       MenuPainter::kCursor);
        }
    }
}

void InitialsView::Draw(Surface& frame, const InitialsEntry& entry) const
{
    const TRect box = PanelBox();
    MenuPainter::Panel(frame, box);
    int y = box.top + kMargin;
    painter_.CentredText(frame, box, y, "NEW RECORD", MenuPainter::kHeading);
    y += MenuFont::kHeight + kLineGap;
    painter_.CentredText(frame, box, y, std::to_string(entry.Score()) + " M", MenuPainter::kText);
    y += MenuFont::kHeight + kLineGap;

    Letters(frame, box, y, entry);
    // y skips the arrow row, the big letters and the lower arrow row plus a gap, as kPanelHeight
    // counts them.
    y += MenuFont::kHeight + kBigHeight + MenuFont::kHeight + kLineGap;
    painter_.CentredText(frame, box, y, kHelp, MenuPainter::kBevelLight);
}

}  // namespace kipkip
