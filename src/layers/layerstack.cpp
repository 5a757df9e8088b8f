/*
 * Stands between the game and the real screen and timer. BeforeTick reads the controls, offers
 * them to the closed layers or hands them to the top one, then Settle rebuilds the open list and
 * the hold. Present and Show draw the open layers over a copy of the game's frame. CreatePeriodic
 * drops the game's timer expiries while it is held, and AfterTick asks every layer whether the run
 * goes on.
 */
#include "layers/layerstack.h"

#include <algorithm>

#include "device/audiopath.h"
#include "replay/tickinput.h"
#include "run/framecopy.h"
#include "run/gameinput.h"

namespace kipkip {

void LayerStack::Add(Layer& layer)
{
    layers_.push_back(&layer);
    Settle();
}

const Surface& LayerStack::Shown() const
{
    // Falls back to the game's own frame when no layer drew or none is open.
    return drawn_ && !open_.empty() ? shown_ : GameFrameNow();
}

std::string LayerStack::Where() const
{
    // Searches from the top layer down.
    for (auto layer = open_.rbegin(); layer != open_.rend(); ++layer) {
        if (std::string where = (*layer)->Where(); !where.empty()) {
            return where;
        }
    }
    return "closed";
}

bool LayerStack::Present(const FrameView& frame)
{
    if (open_.empty()) {
        // Nothing is open, so the frame passes straight through, and Shown returns the game's
        // frame.
        drawn_ = false;
        return parts_.screen.Present(frame);
    }
    if (held_) {
        // While held, the frame is kept in under_ and redrawn each tick by Show.
        CopyFrame(frame, under_);
        return Show();
    }
    // The game runs: its frame is drawn over once, and kept only once it is held.
    CopyFrame(frame, shown_);
    drawn_ = DrawLayers(shown_);
    return parts_.screen.Present(drawn_ ? shown_.View() : frame);
}

std::uint32_t LayerStack::CreatePeriodic(std::uint32_t intervalMs, std::function<void()> onExpiry)
{
    return parts_.timer.CreatePeriodic(intervalMs, [this, onExpiry = std::move(onExpiry)] {
        // An expiry that comes while the game is held is dropped, not delayed.
        if (!held_) {
            onExpiry();
        }
    });
}

void LayerStack::BeforeTick(std::uint64_t)
{
    const InputScript::Held held = parts_.input.Held();
    const MenuControls::Tick tick = controls_.Read(held.keys, held.pad, parts_.bindings());
    Layer* top = Top();
    // The top layer is taken before Offer runs; if a closed layer opens, it takes the tick and
    // that top layer does not act.
    if (!Offer(tick) && top != nullptr && top->Act(tick) == Layer::Held::kIgnored) {
        controls_.IgnoreHeld();
    }
    // Settle runs before Show, so a layer opened or closed this tick is drawn as it now stands.
    Settle();
    if (held_) {
        Show();
    }
}

bool LayerStack::AfterTick(std::uint64_t)
{
    bool goesOn = true;
    for (Layer* layer : layers_) {
        // The call comes before the && so that every layer observes, even after one has ended the
        // run.
        goesOn = layer->Observe() && goesOn;
    }
    return goesOn;
}

bool LayerStack::Offer(const MenuControls::Tick& tick)
{
    if (Layer* top = Top(); top != nullptr && !top->LetsOthersOpen()) {
        return false;
    }
    for (Layer* layer : layers_) {
        if (layer->IsOpen()) {
            continue;
        }
        layer->Offer(tick);
        if (layer->IsOpen()) {
            return true;
        }
    }
    return false;
}

void LayerStack::Settle()
{
    // The old top is kept so that a change of top can make the held controls be ignored.
    Layer* const top = Top();
    std::erase_if(open_, [](const Layer* layer) { return !layer->IsOpen(); });
    for (Layer* layer : layers_) {
        if (layer->IsOpen() && std::find(open_.begin(), open_.end(), layer) == open_.end()) {
            // A newly opened layer goes on top, in the order the layers were added.
            open_.push_back(layer);
        }
    }
    if (Top() != top) {
        controls_.IgnoreHeld();
    }
    Hold(std::any_of(open_.begin(), open_.end(),
                     [](const Layer* layer) { return layer->HoldsGame(); }));
}

void LayerStack::Hold(bool held)
{
    if (held == held_) {
        return;
    }
    held_ = held;
    parts_.path.HoldGame(held);
    if (held) {
        // The held frame is the game's frame at the moment of holding.
        under_ = GameFrameNow();
    } else if (parts_.game != nullptr) {
        parts_.game->HideHeld();
    }
}

const Surface& LayerStack::GameFrameNow() const
{
    // Stands in when no game frame has been given.
    static const Surface kNone;
    return gameFrame_ ? gameFrame_() : kNone;
}

bool LayerStack::DrawLayers(Surface& frame, float between) const
{
    bool drawn = false;
    for (const Layer* layer : open_) {
        // The draw call comes first so that every open layer draws, whatever the ones before it
        // returned.
        drawn = layer->DrawBetween(frame, between) || drawn;
    }
    return drawn;
}

bool LayerStack::Show()
{
    if (under_.Empty()) {
        // With no kept frame, nothing is presented, and this still counts as success.
        return true;
    }
    shown_ = under_;
    drawn_ = DrawLayers(shown_);
    return parts_.screen.Present(drawn_ ? shown_.View() : under_.View());
}

}  // namespace kipkip
