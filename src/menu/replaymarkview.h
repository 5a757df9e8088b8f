// menu/replaymarkview.h
// What marks a record's game being watched: a small panel in the bottom-left corner, over the
// ground, clear of the game's counters at the top, with "REPLAY", the record's initials and its
// height. Before the watched game comes to the screen, while the games its recording played
// earlier run unseen, the frame is darkened under a centred "PLEASE WAIT", a bar of how far
// they have come, and word that any key cancels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "device/kivdraw.h"
#include "device/surface.h"
#include "menu/menufont.h"
#include "menu/menupainter.h"
#include "records/record.h"

namespace kipkip {

class ReplayMarkView {
public:
    static constexpr std::string_view kWait = "PLEASE WAIT";
    static constexpr std::string_view kCancel = "ANY KEY CANCELS";

    // The font must outlive the view.
    explicit ReplayMarkView(const MenuFont& font) : font_(font), painter_(font) {}

    // The mark's text for the record ("REPLAY KIP 1234 M") and where its panel stands on the
    // 320x240 frame (right and bottom exclusive).
    static std::string MarkText(const Record& record);
    static TRect MarkBox(const Record& record);
    static TRect WaitBox();
    // The progress bar inside the wait's panel, and how many of its inner columns are lit when
    // `done` of `total` ticks have been played (all of them when there is nothing to play).
    static TRect BarBox();
    static int BarFill(std::uint64_t done, std::uint64_t total);

    void DrawMark(Surface& frame, const Record& record) const;
    void DrawWait(Surface& frame, std::uint64_t done, std::uint64_t total) const;

private:
    const MenuFont& font_;
    MenuPainter painter_;
};

}  // namespace kipkip
