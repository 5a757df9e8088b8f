/*
 * Encodes the surface's current view as a 24-bit BMP and writes it over `file`, returning true
 * when ReplaceFile reports no error.
 */
#include "outputs/framefile.h"

#include <cstdint>
#include <vector>

#include "device/surface.h"
#include "platform/bmpwriter.h"
#include "platform/files.h"

namespace kipkip {

bool SaveFrame(const Surface& frame, const std::string& file)
{
    std::vector<std::uint8_t> bytes = EncodeBmp24(frame.View());
    return ReplaceFile(file, bytes, Sync::kLater) == std::nullopt;
}

}  // namespace kipkip
