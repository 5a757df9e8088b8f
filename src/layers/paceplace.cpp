/*
 * Maps a height in metres to a screen row: the climb layer's y minus metres times kPixelsPerMetre,
 * reported as above or below when the row falls off the screen.
 */
#include "layers/paceplace.h"

namespace kipkip {

std::optional<PacePlace> PacePlace::Of(const TGameMainMode& mode, std::int32_t metres,
                                       int screenHeight)
{
    const LayerRecord* climb = mode.box ? mode.box->FindLayer("") : nullptr;
    if (climb == nullptr) {
        return std::nullopt;
    }
    // The sum is worked in 64 bits so a large height cannot overflow int.
    const std::int64_t row = static_cast<std::int64_t>(climb->y) -
                             static_cast<std::int64_t>(metres) * TGameMainMode::kPixelsPerMetre;
    if (row < 0) {
        return PacePlace{PaceMarkerView::Where::kAbove, 0};
    }
    if (row >= screenHeight) {
        return PacePlace{PaceMarkerView::Where::kBelow, 0};
    }
    return PacePlace{PaceMarkerView::Where::kOnScreen, static_cast<int>(row)};
}

}  // namespace kipkip
