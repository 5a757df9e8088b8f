/*
 * Draws a frame between two ticks by replaying the newest recorded frame's calls onto a copy of
 * its starting surface. Before the replay, the places of the previous frame's following calls are
 * collected and sorted by owner and index, so each newest call finds the same call of the frame
 * before by binary search. A match within kFarthestBetween on both axes is drawn part way between
 * its two places; any other call is drawn where the newest frame had it.
 */
#include "device/frameblender.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "device/kivdraw.h"

namespace kipkip {
namespace {

// Orders places by owner, then by index within the owner; std::less gives a total order even for
// pointers into unrelated objects.
bool Earlier(const void* ownerA, int indexA, const void* ownerB, int indexB)
{
    if (ownerA != ownerB) {
        return std::less<const void*>()(ownerA, ownerB);
    }
    return indexA < indexB;
}

int Between(int from, int to, float between)
{
    // Rounds to the nearest pixel, halves away from zero: from 10 to 13 at 0.5 gives 10 +
    // lround(1.5) = 12, and from 13 to 10 gives 13 + lround(-1.5) = 11.
    return from + static_cast<int>(std::lround(static_cast<float>(to - from) * between));
}

}  // namespace

bool FrameBlender::Draw(TKivDraw& draw, float between, Surface& frame)
{
    const DrawnFrame* newest = draw.Record().Newest();
    // A changed sprite table means a recorded sprite pointer may no longer name the sprite it
    // drew, so the frame is refused.
    if (newest == nullptr || !newest->repeatable || newest->sprites != draw.SpriteTable()) {
        return false;
    }
    KeepPlacesBefore(draw);
    // Starts from the copy of the work surface taken before the newest frame's first call.
    frame = newest->base;
    for (const DrawCall& call : newest->calls) {
        int x = call.x;
        int y = call.y;
        // A call that does not follow is not looked up and stays where the newest frame put it.
        const Place* before = call.follows ? PlaceBefore(call.owner, call.index) : nullptr;
        // A move further than kFarthestBetween on either axis also stays at the newest place: x
        // going from 100 to 140 is 40, more than 32.
        if (before != nullptr && std::abs(call.x - before->x) <= kFarthestBetween &&
            std::abs(call.y - before->y) <= kFarthestBetween) {
            x = Between(before->x, call.x, between);
            y = Between(before->y, call.y, between);
        }
        switch (call.kind) {
            case DrawCall::Kind::kCell:
                TKivDraw::DrawCell(frame, x, y, *call.sprite, call.cell, call.clip);
                break;
            case DrawCall::Kind::kText:
                // Text goes through the device because it needs the device's font port; the other
                // kinds use static routines.
                draw.TextOn(frame, x, y, call.text, call.color);
                break;
            case DrawCall::Kind::kClear:
                frame.Fill(0);
                break;
            case DrawCall::Kind::kFade:
                TKivDraw::Fade_Pixel(frame, call.step);
                break;
            case DrawCall::Kind::kWhiteFade:
                TKivDraw::White_Pixel(frame, call.step);
                break;
        }
    }
    return true;
}

void FrameBlender::KeepPlacesBefore(const TKivDraw& draw)
{
    // Rebuilt on every Draw; with no frame before, the list stays empty and every call keeps its
    // newest place.
    before_.clear();
    const DrawnFrame* previous = draw.Record().Previous();
    if (previous == nullptr) {
        return;
    }
    for (const DrawCall& call : previous->calls) {
        if (call.follows) {
            before_.push_back({call.owner, call.index, call.x, call.y});
        }
    }
    std::sort(before_.begin(), before_.end(), [](const Place& a, const Place& b) {
        return Earlier(a.owner, a.index, b.owner, b.index);
    });
}

const FrameBlender::Place* FrameBlender::PlaceBefore(const void* owner, int index) const
{
    // The probe's x and y play no part in the ordering; the first place not earlier than (owner,
    // index) is a match only when both are equal.
    auto found = std::lower_bound(
        before_.begin(), before_.end(), Place{owner, index, 0, 0},
        [](const Place& a, const Place& b) { return Earlier(a.owner, a.index, b.owner, b.index); });
    return found != before_.end() && found->owner == owner && found->index == index ? &*found
                                                                                    : nullptr;
}

}  // namespace kipkip
