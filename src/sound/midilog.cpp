/*
 * Logs each message as a line of its pass time and uppercase hex bytes, then passes it on; short
 * messages are unpacked from the low byte up and trimmed to their status's length, and resets get
 * a line of their own.
 */
#include "sound/midilog.h"

#include <array>

namespace kipkip {

int MidiLog::ShortLength(std::uint8_t status)
{
    // Checked before the wider channel range: 0xC0 to 0xDF take one data byte, the rest of 0x80 to
    // 0xEF take two, so 0xC5 gives 2 and 0x90 gives 3.
    if (status >= 0xC0 && status <= 0xDF) {
        return 2;  // program change, channel pressure
    }
    if (status >= 0x80 && status <= 0xEF) {
        return 3;
    }
    switch (status) {
        case 0xF1:  // time code quarter frame
        case 0xF3:  // song select
            return 2;
        case 0xF2:  // song position
            return 3;
        default:
            // Real-time and other one-byte messages, and a data byte where a status should be.
            return 1;
    }
}

void MidiLog::Short(std::uint32_t message)
{
    // The status is the lowest byte of the packed message, so 0x00403C90 unpacks to 90 3C 40.
    std::array<std::uint8_t, 3> bytes = {static_cast<std::uint8_t>(message),
                                         static_cast<std::uint8_t>(message >> 8),
                                         static_cast<std::uint8_t>(message >> 16)};
    Write(std::span<const std::uint8_t>(bytes).first(
        static_cast<std::size_t>(ShortLength(bytes[0]))));
    output_.Short(message);
}

bool MidiLog::Long(std::span<const std::uint8_t> bytes)
{
    Write(bytes);
    return output_.Long(bytes);
}

void MidiLog::Reset()
{
    {
        std::lock_guard lock(mutex_);
        // A reset has no bytes, so it writes its own line under the same lock instead of going
        // through Write.
        lines_ << clock_() << " reset\n";
    }
    output_.Reset();
}

void MidiLog::Write(std::span<const std::uint8_t> bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Each line is written whole under the lock, so lines from the audio thread and the game
    // thread never interleave.
    std::lock_guard lock(mutex_);
    lines_ << clock_();
    for (std::uint8_t byte : bytes) {
        // High nibble first: 0x3C is written as 3C.
        lines_ << ' ' << kHex[byte >> 4] << kHex[byte & 0x0F];
    }
    lines_ << '\n';
}

}  // namespace kipkip
