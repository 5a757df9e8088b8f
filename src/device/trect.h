// device/trect.h
// A rectangle of the work surface, as the drawing device and the screens over the game take it.
#pragma once

namespace kipkip {

struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0;
};

}  // namespace kipkip
