/*
 * Lays out and draws the two replay screens on the 320x240 frame: the corner mark naming the
 * watched record, and the centred wait panel with its progress bar. The box functions are static
 * and built only from constants and the record, so BarBox derives from WaitBox and BarFill from
 * BarBox, and the draw methods paint exactly those rectangles.
 */
#include "menu/replaymarkview.h"

namespace kipkip {
namespace {

constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 240;
constexpr int kCornerGap = 2;  // between the mark and the frame's edges
constexpr int kPadding = 4;    // around the text, inside the panel
constexpr std::string_view kReplay = "REPLAY";
constexpr int kWaitWidth = 160;
constexpr int kLineGap = 4;
constexpr int kBarHeight = 6;
// Padding above and below, the wait line and the cancel line, the bar, and one gap on either side
// of the bar.
constexpr int kWaitHeight = 2 * kPadding + 2 * MenuFont::kHeight + kBarHeight + 2 * kLineGap;

}  // namespace

std::string ReplayMarkView::MarkText(const Record& record)
{
    return std::string(kReplay) + " " + record.initials + " " + std::to_string(record.score) + " M";
}

TRect ReplayMarkView::MarkBox(const Record& record)
{
    const int width = MenuFont::Width(MarkText(record)) + 2 * kPadding;
    const int height = MenuFont::kHeight + 2 * kPadding;
    const int bottom = kFrameHeight - kCornerGap;
    // The width grows with the initials and the score, so a longer mark reaches further right from
    // the fixed bottom-left corner.
    return {kCornerGap, bottom - height, kCornerGap + width, bottom};
}

TRect ReplayMarkView::WaitBox()
{
    const int left = (kFrameWidth - kWaitWidth) / 2;
    const int top = (kFrameHeight - kWaitHeight) / 2;
    return {left, top, left + kWaitWidth, top + kWaitHeight};
}

TRect ReplayMarkView::BarBox()
{
    const TRect box = WaitBox();
    const int top = box.top + kPadding + MenuFont::kHeight + kLineGap;
    // Inset twice the padding on each side: the panel spans 80..240, so the bar spans 88..232, 144
    // pixels wide.
    return {box.left + 2 * kPadding, top, box.right - 2 * kPadding, top + kBarHeight};
}

int ReplayMarkView::BarFill(std::uint64_t done, std::uint64_t total)
{
    const TRect bar = BarBox();
    // Two fewer than the bar's width leaves a one-pixel shaded border on each side: 142 lit
    // columns at most.
    const auto width = static_cast<std::uint64_t>(bar.right - bar.left - 2);
    if (total == 0 || done >= total) {
        return static_cast<int>(width);
    }
    // Multiplying before dividing keeps the fraction: 50 of 200 ticks gives 142 * 50 / 200 = 35
    // columns.
    return static_cast<int>(width * done / total);
}

void ReplayMarkView::DrawMark(Surface& frame, const Record& record) const
{
    const TRect box = MarkBox(record);
    MenuPainter::Panel(frame, box);
    const int x = box.left + kPadding;
    const int y = box.top + kPadding;
    font_.Draw(frame, x, y, kReplay, MenuPainter::kHeading);
    // The rest starts with the space after "REPLAY" and is drawn six letter advances to the right,
    // so the two colours read as one line.
    const std::string rest = MarkText(record).substr(kReplay.size());
    font_.Draw(frame, x + static_cast<int>(kReplay.size()) * MenuFont::kAdvance, y, rest,
               MenuPainter::kText);
}

// Twice dimmed: a quarter of the light, so the games running unseen read as a backdrop only.
void ReplayMarkView::DrawWait(Surface& frame, std::uint64_t done, std::uint64_t total) const
{
    MenuPainter::Dim(frame);
    MenuPainter::Dim(frame);
    const TRect box = WaitBox();
    MenuPainter::Panel(frame, box);
    painter_.CentredText(frame, box, box.top + kPadding, kWait, MenuPainter::kChosen);
    const TRect bar = BarBox();
    MenuPainter::Fill(frame, bar, MenuPainter::kBevelShade);
    // The lit part sits one pixel inside the shaded bar on every side and grows rightwards from
    // its left edge.
    MenuPainter::Fill(
        frame, {bar.left + 1, bar.top + 1, bar.left + 1 + BarFill(done, total), bar.bottom - 1},
        MenuPainter::kHeading);
    painter_.CentredText(frame, box, bar.bottom + kLineGap, kCancel, MenuPainter::kBevelLight);
}

}  // namespace kipkip
