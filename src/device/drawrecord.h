// device/drawrecord.h
// What the drawing device drew for the frames it presented last, kept as calls that can be drawn
// again: each sprite cell and text with its place, the object that drew it and the call's place
// among that object's, and the whole-frame effects (clear, fades) in their order. A frame drawn
// between two ticks is the newest frame's calls drawn again, each moved between its two places
// (device/frameblender.h); the record itself changes nothing the game draws or reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "device/surface.h"
#include "device/trect.h"

namespace kipkip {

struct TSpriteSurf;

struct DrawCall {
    enum class Kind : std::uint8_t { kCell, kText, kClear, kFade, kWhiteFade };

    Kind kind = Kind::kCell;
    const void* owner = nullptr;  // the scene object that drew it; null when none did
    int index = 0;                // its place among the owner's calls in this frame
    bool follows = false;  // whether it may be drawn between two places (a number's digits may not)
    int x = 0;
    int y = 0;
    const TSpriteSurf* sprite = nullptr;  // kCell
    int cell = 0;                         // kCell
    TRect clip;                           // kCell
    std::string text;                     // kText
    std::uint32_t color = 0;              // kText: 0xRRGGBB
    int step = 0;                         // kFade, kWhiteFade
};

struct DrawnFrame {
    Surface base;  // the work surface before the frame's first call
    std::vector<DrawCall> calls;
    // False when the frame holds a drawing the record cannot repeat (a line, a rectangle).
    bool repeatable = true;
    std::uint64_t sprites = 0;  // the device's sprite table as it stood: see TKivDraw::SpriteTable
};

class DrawRecord {
public:
    // A frame of more calls is not kept to be drawn again: the record stays bounded even where
    // frames are drawn and never shown.
    static constexpr std::size_t kMostCalls = 1 << 16;

    // Whether frames are kept at all: only a screen drawn between ticks needs them, and keeping
    // one copies the work surface it starts from. Stopping forgets what was kept.
    void Keep(bool keep);
    bool Keeps() const { return keeping_; }
    // The calls from now on are the object's, counted from 0; null for calls of no object.
    void Owner(const void* owner, bool follows);
    // Before each call: the first of a frame keeps the surface it starts from.
    void Starting(const Surface& work, std::uint64_t sprites);
    void Add(DrawCall call);
    void Unrepeatable() { drawing_.repeatable = false; }
    // The frames kept so far are no longer the last shown (the device drew unseen meanwhile).
    void Forget() { kept_ = 0; }
    // The frame drawn since the last one shown was shown, as `work` now holds it: it becomes the
    // newest. A frame of no calls starts from the picture shown.
    void Shown(const Surface& work, std::uint64_t sprites);

    // Null until a frame, or two, have been shown since the start or the last Forget.
    const DrawnFrame* Newest() const { return kept_ >= 1 ? &newest_ : nullptr; }
    const DrawnFrame* Previous() const { return kept_ >= 2 ? &previous_ : nullptr; }
    // Frames shown so far: tells a frame from the next even when both drew the same.
    std::uint64_t ShownCount() const { return shown_; }

private:
    DrawnFrame drawing_;
    DrawnFrame newest_;
    DrawnFrame previous_;
    bool keeping_ = true;
    bool started_ = false;
    std::uint64_t shown_ = 0;
    int kept_ = 0;  // of the newest and the previous frame, how many are real
    const void* owner_ = nullptr;
    bool follows_ = false;
    int index_ = 0;
};

}  // namespace kipkip
