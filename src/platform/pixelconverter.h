// platform/pixelconverter.h
// A frame's pixels in the format of the window's own surface, so that the window's scaler can
// write a texture SDL shows without converting it again on every present. Colours are widened
// exactly: a channel of fewer than 8 bits has its bits repeated below itself (5-bit 0x10
// becomes 0x84, 0x1F becomes 0xFF), so white stays white and the steps stay even. Written
// without SDL so it is tested headless.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ports.h"

namespace kipkip {

class PixelConverter {
public:
    // From 16-bit pixels whose channels have 4 to 8 bits each, or 32-bit ones whose channels
    // are whole bytes, to 32-bit pixels whose channels are whole bytes (the fourth byte 0).
    static bool Converts(const PixelFormat& from, const PixelFormat& to);

    // Only for formats that Converts accepts.
    PixelConverter(const PixelFormat& from, const PixelFormat& to);

    const PixelFormat& From() const { return from_; }
    const PixelFormat& To() const { return to_; }

    // Where each channel of a pixel goes: a plain value, so a loop over pixels keeps it in
    // registers.
    struct Moves {
        struct Channel {
            std::uint32_t mask = 0;
            int shift = 0;  // of the channel's lowest bit in the frame pixel
            int up = 0;     // the channel's value moved to the top of a byte
            int down = 0;   // and its top bits repeated below it
            int targetShift = 0;
        };
        std::array<Channel, 3> channels{};

        std::uint32_t Convert(std::uint32_t pixel) const
        {
            std::uint32_t out = 0;
            for (const Channel& c : channels) {
                const std::uint32_t value = (pixel & c.mask) >> c.shift;
                out |= ((value << c.up) | (value >> c.down)) << c.targetShift;
            }
            return out;
        }
    };

    const Moves& ChannelMoves() const { return moves_; }
    std::uint32_t Convert(std::uint32_t pixel) const { return moves_.Convert(pixel); }

    // For a 16-bit format, every pixel converted, so a frame is converted by looking its
    // pixels up; empty for a 32-bit one.
    const std::vector<std::uint32_t>& Table() const { return table_; }

private:
    PixelFormat from_;
    PixelFormat to_;
    Moves moves_;
    std::vector<std::uint32_t> table_;
};

}  // namespace kipkip
