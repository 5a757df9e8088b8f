// layers/pacelayer.h
// The marker of a record's pace while a game is played, a layer over the game that never holds
// it: on each frame of play, the record's marker is drawn at the height the record's game had
// reached at the same tick of its own. With no pace to follow, no form watched, out of play (the
// title, game over), or when the game tick is not known, it draws nothing. It draws over the
// stack's copy of the frame, so nothing the game computes or saves sees the marker.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "layers/layer.h"
#include "layers/paceplace.h"
#include "menu/menufont.h"
#include "menu/pacemarkerview.h"
#include "records/pace.h"

namespace kipkip {

class TMainForm;

class PaceLayer : public Layer {
public:
    // The tick within the game being played, 0 at its first tick; nothing when no game is
    // being played. Pace heights are kept by that count.
    using GameTick = std::function<std::optional<std::uint64_t>()>;

    // The font outlives the layer.
    PaceLayer(const MenuFont& font, GameTick gameTick) : view_(font), gameTick_(std::move(gameTick))
    {}

    // The form whose game is followed; it outlives the layer (or is watched no more).
    void Watch(const TMainForm& form) { form_ = &form; }
    // The pace to show and whose it is; nullptr: none. The pace outlives the following.
    void Follow(const Pace* pace, std::string initials);

    // Open for the whole run: it lies under every other layer and lets them open.
    bool IsOpen() const override { return true; }
    bool HoldsGame() const override { return false; }
    bool LetsOthersOpen() const override { return true; }
    // Keeps where the marker was at this tick, for a frame drawn between it and the next.
    bool Observe() override;
    bool Draw(Surface& frame) const override;
    // The marker moves between its places with the world it marks, and jumps where the world
    // does (a new game, the camera thrown far).
    bool DrawBetween(Surface& frame, float between) const override;

private:
    // Where the marker goes on the frame now, or nothing when none is drawn.
    std::optional<PacePlace> Place() const;

    PaceMarkerView view_;
    GameTick gameTick_;
    const TMainForm* form_ = nullptr;  // not owned
    const Pace* pace_ = nullptr;       // not owned
    std::string initials_;
    std::optional<PacePlace> before_;  // at the tick before the last
    std::optional<PacePlace> last_;    // at the last tick
};

}  // namespace kipkip
