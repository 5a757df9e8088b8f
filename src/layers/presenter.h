// layers/presenter.h
// What the player sees, between the layer stack and the loop's screen. Where the loop shows a
// frame as each tick presents it, every frame goes straight on. Where it shows them at the
// display's refreshes (platform/refreshpacer.h), each refresh draws the game between its last
// two ticks (device/frameblender.h) with the open layers over it at the same moment: a steady
// motion then moves on every refresh of any display, and nothing the game computes, saves or
// traces changes. While a layer holds the game, or where the game's frame cannot be drawn again,
// a refresh shows the game's last frame as it is under the layers.
#pragma once

#include <cstdint>

#include "device/frameblender.h"
#include "device/surface.h"
#include "platform/frameloop.h"
#include "run/ticklistener.h"

namespace kipkip {

class LayerStack;
class TKivDraw;

class Presenter : public VideoPort, public TickListener {
public:
    // The loop outlives the presenter.
    explicit Presenter(FrameLoop& loop) : loop_(loop) {}

    // The game's drawing device and the layers over it, before the first refresh; both outlive
    // the presenter.
    void Show(TKivDraw& game, const LayerStack& layers);

    bool Present(const FrameView& frame) override;
    void SetFullScreen(bool fullScreen) override { loop_.SetFullScreen(fullScreen); }
    void Refresh(const RefreshMoment& moment) override;

    // The picture of the last refresh; empty before the first.
    const Surface& Shown() const { return shown_; }
    // Refreshes whose game was drawn between two ticks.
    std::uint64_t Blended() const { return blended_; }

private:
    FrameLoop& loop_;
    TKivDraw* game_ = nullptr;
    const LayerStack* layers_ = nullptr;
    FrameBlender blender_;
    Surface shown_;
    std::uint64_t blended_ = 0;
};

}  // namespace kipkip
