#include "layers/pacelayer.h"

#include <utility>

#include "run/mainform.h"

namespace kipkip {

void PaceLayer::Follow(const Pace* pace, std::string initials)
{
    pace_ = pace;
    initials_ = std::move(initials);
}

std::optional<PacePlace> PaceLayer::Place() const
{
    if (pace_ == nullptr || form_ == nullptr || !form_->GameRunning()) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> tick = gameTick_ ? gameTick_() : std::nullopt;
    if (!tick) {
        return std::nullopt;
    }
    return PacePlace::Of(*form_->MainMode(), pace_->HeightAt(*tick), TMainForm::kClientHeight);
}

bool PaceLayer::Draw(Surface& frame) const
{
    const std::optional<PacePlace> place = Place();
    if (!place) {
        return false;
    }
    view_.Draw(frame, {0, 0, frame.Width(), frame.Height()}, place->where, place->y, initials_);
    return true;
}

}  // namespace kipkip
