// layers/layer.h
// A screen over the game: the menu, the records, the pace marker. The layer stack (layerstack.h)
// reads the player's controls once a loop tick and hands them to the top open layer, offers them
// to the closed layers that may open, holds the game while a layer that holds it is open, and
// draws the open layers, bottom first, over a copy of the game's frame. A layer opens and closes
// itself (in Offer, in Act, or when another layer asks it to); the stack sees it at the tick's
// end.
#pragma once

#include <string>

#include "device/surface.h"
#include "menu/menucontrols.h"

namespace kipkip {

class Layer {
public:
    // What the controls held after an Act do next.
    enum class Held {
        kHeeded,
        kIgnored,  // until released: a key just bound must not act as its new signal too
    };

    virtual ~Layer() = default;

    virtual bool IsOpen() const = 0;
    // Whether no game tick passes and the game's sound holds while the layer is open.
    virtual bool HoldsGame() const { return true; }
    // Whether a closed layer may open over this one while it is on top.
    virtual bool LetsOthersOpen() const { return false; }

    // The tick's controls, while the layer is closed and may open: it opens if they (or the
    // game) ask for it.
    virtual void Offer(const MenuControls::Tick&) {}
    // The tick's controls, while the layer is the top open one.
    virtual Held Act(const MenuControls::Tick&) { return Held::kHeeded; }
    // After every loop tick, open or not: what the layer follows of the game. False ends the run.
    virtual bool Observe() { return true; }

    // Draws the layer over the frame the player sees, while it is open; false when it drew
    // nothing this time.
    virtual bool Draw(Surface& frame) const = 0;
    // The same over a frame drawn `between` of the way from the game's tick before its last
    // (0) to its last (1) (layers/presenter.h): a layer that marks the world moves with it.
    virtual bool DrawBetween(Surface& frame, float /*between*/) const { return Draw(frame); }
    // Where the layer stands, as the trace writes it; empty when it names nothing.
    virtual std::string Where() const { return {}; }
};

}  // namespace kipkip
