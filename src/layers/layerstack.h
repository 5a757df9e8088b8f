// layers/layerstack.h
// The screens over the game as one stack, between the game and the loop: the game's only screen,
// its only timer gate and the only reader of the menu's controls.
//
// Once a loop tick, before the game's step, the stack reads the player's controls and gives them
// to the top open layer, or first offers them to the closed layers when nothing is open or the
// top one lets others open over it (a layer that opens takes the tick). At the tick's end it
// takes the layers as they now stand: a closed one leaves the stack, a newly opened one goes on
// top, and whatever is held when the top changes acts only once it is released and pressed
// again. While an open layer holds the game, the game's timer expiries are kept from it (the
// loop ticks on, the game does not, so its ticks, recording and seeds are those of a run without
// the layers), its sound holds where it is, and the keys it still sees held when it is let go
// stay hidden from it until they are released.
//
// Every frame the game presents while a layer is open is shown with the open layers drawn over
// one copy, bottom first; while the game is held its last frame is kept, and that is done again
// each loop tick over it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "device/surface.h"
#include "layers/layer.h"
#include "menu/menucontrols.h"
#include "menu/menusettings.h"
#include "platform/ports.h"
#include "run/ticklistener.h"

namespace kipkip {

class AudioPath;
class GameInput;
class TickInput;

class LayerStack : public VideoPort, public TimerPort, public TickListener {
public:
    // All of it outlives the stack.
    struct Parts {
        VideoPort& screen;  // where the frames go
        TimerPort& timer;   // the loop's timer service
        TickInput& input;   // the player's keys, sampled once a loop tick
        AudioPath& path;    // whose game sound holds while the game does
        GameInput* game;    // what the game reads, when it is the player's keys (not in a replay)
        std::function<Bindings()> bindings;  // the player's, which the controls answer too
    };
    // The game's own frame as it stands now.
    using GameFrame = std::function<const Surface&()>;

    explicit LayerStack(Parts parts) : parts_(std::move(parts)) {}

    // Layers are offered the controls in the order they were added; one added when the stack
    // starts open lies under every other. Each outlives the stack.
    void Add(Layer& layer);
    // Where the game's own frame is, for the held game's last frame and the shown frame.
    void ShowGame(GameFrame frame) { gameFrame_ = std::move(frame); }

    bool HoldsGame() const { return held_; }
    // Draws the open layers over `frame`, bottom first, whatever frame it is: the game's last, or
    // one drawn `between` of the way from the tick before it (layer.h); whether any drew.
    bool DrawLayers(Surface& frame, float between = 1.0f) const;
    // The game's own last frame, without the layers.
    const Surface& GameFrameNow() const;
    // The frame as the player sees it now: with the layers that drew over it, else the game's.
    const Surface& Shown() const;
    // Where the top open layer that names itself stands, as the trace writes it; "closed" when
    // none does.
    std::string Where() const;

    bool Present(const FrameView& frame) override;
    void SetFullScreen(bool fullScreen) override { parts_.screen.SetFullScreen(fullScreen); }

    std::uint32_t CreatePeriodic(std::uint32_t intervalMs, std::function<void()> onExpiry) override;
    void Kill(std::uint32_t id) override { parts_.timer.Kill(id); }
    std::uint32_t NowMs() override { return parts_.timer.NowMs(); }

    void BeforeTick(std::uint64_t) override;
    // False once a layer ends the run.
    bool AfterTick(std::uint64_t) override;

private:
    Layer* Top() const { return open_.empty() ? nullptr : open_.back(); }
    // Offers the controls to the closed layers, when they may open; whether one did.
    bool Offer(const MenuControls::Tick& tick);
    // Takes the layers as they now stand.
    void Settle();
    void Hold(bool held);
    // Shows the open layers over the kept frame.
    bool Show();

    Parts parts_;
    GameFrame gameFrame_;
    MenuControls controls_;
    std::vector<Layer*> layers_;  // in the order they were added
    std::vector<Layer*> open_;    // bottom first
    bool held_ = false;
    bool drawn_ = false;  // whether a layer drew over the last frame shown
    Surface under_;       // the held game's last frame
    Surface shown_;       // the game's frame with the layers over it
};

}  // namespace kipkip
