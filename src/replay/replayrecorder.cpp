/*
 * Builds a recording's text: Observe adds a line each time the held input changes, Seed adds a
 * seed line, and Text puts the header before them; Flush writes the whole text over path_.
 */
#include "replay/replayrecorder.h"

#include "platform/files.h"
#include "replay/replayfile.h"

namespace kipkip {

void ReplayRecorder::Observe(std::uint32_t tick, const InputScript::Held& held)
{
    lastTick_ = tick;
    std::string words = InputScript::Format(held);
    // The same hold as the last line written adds nothing; only lastTick_ moves on.
    if (lastHeld_ && *lastHeld_ == words) {
        return;
    }
    lastHeld_ = words;
    lastWritten_ = tick;
    lines_.push_back(std::to_string(tick) + " " + words);
}

void ReplayRecorder::Seed(std::uint32_t tick, std::uint32_t seed)
{
    lines_.push_back("seed " + std::to_string(tick) + " " + std::to_string(seed));
}

std::string ReplayRecorder::Text() const
{
    std::string text = std::string(ReplayFile::kMagic) + "\nhiscore " + std::to_string(hiScore_) +
                       "\n" + ReplayFile::KeysLine(keys_) + "\n" + ReplayFile::PadLine(pad_) + "\n";
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    // Ticks observed after the last written line end the text with a line at the last tick, so the
    // run's length is kept.
    if (lastHeld_ && lastTick_ > lastWritten_) {
        text += std::to_string(lastTick_) + " " + *lastHeld_ + "\n";
    }
    return text;
}

bool ReplayRecorder::Flush() const
{
    return ReplaceFile(path_, BytesOf(Text())) == std::nullopt;
}

}  // namespace kipkip
