#include "platform/fluidsynth/pagesynth.h"

#include <emscripten.h>

#include <array>

namespace kipkip {
namespace {

// The page's side is Module.music (web/kipkip-music.js); a page without it has no music.
EM_JS(void, PageMusicSend, (double timeMs, const std::uint8_t* bytes, int length), {
    if (Module.music) {
        Module.music.send(timeMs, HEAPU8.slice(bytes, bytes + length));
    }
});

EM_JS(int, PageMusicState, (), { return Module.music ? Module.music.state() : 2; });

EM_JS(void, PageMusicLevel, (double level), {
    if (Module.music) {
        Module.music.setLevel(level);
    }
});

constexpr std::uint8_t kSystemReset = 0xFF;

// The bytes of a channel message by its status: two for program change and channel pressure,
// three for the rest; none for system messages.
std::size_t LengthOf(std::uint8_t status)
{
    if (status < 0x80 || status >= 0xF0) {
        return 0;
    }
    const std::uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

}  // namespace

void PageSynth::Short(std::uint32_t message)
{
    const std::array<std::uint8_t, 3> bytes = {
        static_cast<std::uint8_t>(message & 0xFF),
        static_cast<std::uint8_t>((message >> 8) & 0x7F),
        static_cast<std::uint8_t>((message >> 16) & 0x7F),
    };
    if (const std::size_t length = LengthOf(bytes[0]); length != 0) {
        Send(std::span(bytes).first(length));
    }
}

bool PageSynth::Long(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 2 || bytes.front() != 0xF0 || bytes.back() != 0xF7) {
        return false;
    }
    Send(bytes);
    return true;
}

void PageSynth::Reset()
{
    Send(std::span(&kSystemReset, 1));
}

void PageSynth::Send(std::span<const std::uint8_t> bytes)
{
    PageMusicSend(static_cast<double>(clock_()), bytes.data(), static_cast<int>(bytes.size()));
}

PageSynth::State PageSynth::Poll() const
{
    switch (PageMusicState()) {
        case 0:
            return State::Loading;
        case 1:
            return State::Ready;
        default:
            return State::Failed;
    }
}

void PageSynth::SetLevel(double level)
{
    if (level != level_) {
        level_ = level;
        PageMusicLevel(level);
    }
}

}  // namespace kipkip
