#include "layers/presenter.h"

#include "device/kivdraw.h"
#include "layers/layerstack.h"

namespace kipkip {

void Presenter::Show(TKivDraw& game, const LayerStack& layers)
{
    game_ = &game;
    layers_ = &layers;
    game.KeepRecord(loop_.Refreshes());
}

bool Presenter::Present(const FrameView& frame)
{
    // Only a loop that refreshes between ticks draws from the record; interpolation can be
    // switched while the loop runs.
    if (game_ != nullptr) {
        game_->KeepRecord(loop_.Refreshes());
    }
    // Shown at the next refresh, drawn again from the game's record and the layers.
    return loop_.Refreshes() || loop_.Present(frame);
}

void Presenter::Refresh(const RefreshMoment& moment)
{
    if (game_ == nullptr || layers_ == nullptr) {
        return;
    }
    // A held game stands still, but what a layer shows over it (a watched game) may move.
    const bool held = layers_->HoldsGame();
    const bool blended =
        moment.between < 1.0f && !held && blender_.Draw(*game_, moment.between, shown_);
    if (blended) {
        ++blended_;
    } else {
        shown_ = layers_->GameFrameNow();
    }
    layers_->DrawLayers(shown_, blended || held ? moment.between : 1.0f);
    loop_.Present(shown_.View());
}

}  // namespace kipkip
