/*
 * Draws the followed pace's marker over each frame of play. Place checks that a pace, a watched
 * form, a running game and a known tick all exist, then turns the pace's height at that tick into
 * a screen place. Observe runs once per game tick and keeps the last two places, so DrawBetween
 * can slide the marker between ticks.
 */
#include "layers/pacelayer.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "device/frameblender.h"
#include "run/mainform.h"

namespace kipkip {
namespace {

constexpr PaceMarkerView::Where kOnScreen = PaceMarkerView::Where::kOnScreen;

}  // namespace

void PaceLayer::Follow(const Pace* pace, std::string initials)
{
    pace_ = pace;
    initials_ = std::move(initials);
}

std::optional<PacePlace> PaceLayer::Place() const
{
    // Any missing piece means no marker is drawn this frame.
    if (pace_ == nullptr || form_ == nullptr || !form_->GameRunning()) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> tick = gameTick_ ? gameTick_() : std::nullopt;
    if (!tick) {
        return std::nullopt;
    }
    return PacePlace::Of(*form_->MainMode(), pace_->HeightAt(*tick), TMainForm::kClientHeight);
}

bool PaceLayer::Observe()
{
    // before_ must take the old last_ before it is overwritten.
    before_ = last_;
    last_ = Place();
    return true;
}

bool PaceLayer::Draw(Surface& frame) const
{
    return DrawBetween(frame, 1.0f);
}

bool PaceLayer::DrawBetween(Surface& frame, float between) const
{
    std::optional<PacePlace> place = Place();
    if (!place) {
        return false;
    }
    // The marker slides only when both places are on screen and no more than kFarthestBetween
    // apart; otherwise it snaps. Example: before 100, now 120, between 0.25 gives 100 + lround(5)
    // = 105.
    const bool moved = before_ && before_->where == place->where && place->where == kOnScreen &&
                       std::abs(place->y - before_->y) <= FrameBlender::kFarthestBetween;
    if (moved) {
        place->y =
            before_->y +
            static_cast<int>(std::lround(static_cast<float>(place->y - before_->y) * between));
    }
    view_.Draw(frame, {0, 0, frame.Width(), frame.Height()}, place->where, place->y, initials_);
    return true;
}

}  // namespace kipkip
