// device/frameblender.h
// A frame as the game stands between its last two ticks: the drawing device's newest frame drawn
// again from its record (device/drawrecord.h), each thing the frame before drew too placed part
// of the way from where it was to where it is. A thing is the same thing in both frames when the
// same object drew it as the same of its calls. One that appeared, or moved further than a tick's
// motion can take it (a floor wrapping round the edge, a level built anew), is drawn where it is
// now, and so is every digit of a number; each is drawn with its newest picture, and the frame's
// clear and fades are the newest frame's. The game's own drawing never runs again: it sets the
// screen places and hit boxes the game reads.
#pragma once

#include <vector>

#include "device/surface.h"

namespace kipkip {

class TKivDraw;

class FrameBlender {
public:
    // The farthest a thing moves in one tick and is still drawn between its places, in work
    // pixels on either axis: the hero's jump starts at 8 a tick and the camera follows it.
    static constexpr int kFarthestBetween = 32;

    // `between`: 0 draws each matched thing where the frame before had it, 1 where the newest
    // has it (the newest frame itself). False, leaving `frame` as it was, when the device has no
    // frame it can draw again (none shown yet, one with a line or rectangle, or a sprite made or
    // dropped since).
    bool Draw(TKivDraw& draw, float between, Surface& frame);

private:
    struct Place {
        const void* owner;
        int index;
        int x;
        int y;
    };

    void KeepPlacesBefore(const TKivDraw& draw);
    const Place* PlaceBefore(const void* owner, int index) const;

    std::vector<Place> before_;  // the frame before's places, sorted by owner and index
};

}  // namespace kipkip
