/*
 * Holds three frames of draw calls, the one being drawn, the newest shown and the one before, and
 * rotates them on each Shown. Starting copies the work surface once per frame. Add stamps each
 * call with the current owner and a running index. Keep or Forget drop what counts as kept.
 */
#include "device/drawrecord.h"

#include <algorithm>
#include <utility>

namespace kipkip {

void DrawRecord::Keep(bool keep)
{
    if (keep == keeping_) {
        return;
    }
    keeping_ = keep;
    kept_ = 0;
    started_ = false;
    drawing_.calls.clear();
    drawing_.repeatable = true;
}

void DrawRecord::Owner(const void* owner, bool follows)
{
    owner_ = owner;
    follows_ = follows;
    index_ = 0;
}

void DrawRecord::Starting(const Surface& work, std::uint64_t sprites)
{
    if (!keeping_ || started_) {
        return;
    }
    started_ = true;
    drawing_.base = work;
    drawing_.sprites = sprites;
}

void DrawRecord::Add(DrawCall call)
{
    if (!keeping_) {
        return;
    }
    if (drawing_.calls.size() >= kMostCalls) {
        drawing_.repeatable = false;
        return;
    }
    call.owner = owner_;
    // A call of no object never follows.
    call.follows = follows_ && owner_ != nullptr;
    call.index = index_++;
    drawing_.calls.push_back(std::move(call));
}

void DrawRecord::Shown(const Surface& work, std::uint64_t sprites)
{
    ++shown_;
    if (!keeping_) {
        return;
    }
    Starting(work, sprites);
    // The three frames trade places, so their buffers are reused rather than made anew.
    std::swap(previous_, newest_);
    std::swap(newest_, drawing_);
    drawing_.calls.clear();
    drawing_.repeatable = true;
    started_ = false;
    index_ = 0;
    // Counts up to two shown frames; after the first Shown only the newest is real.
    kept_ = std::min(kept_ + 1, 2);
}

}  // namespace kipkip
