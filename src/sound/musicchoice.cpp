/*
 * Picks the music's sink by looking up muted and heard in a four-row table; the log flag passes
 * through unchanged.
 */
#include "sound/musicchoice.h"

namespace kipkip {
namespace {

struct SinkRow {
    bool muted;
    bool heard;
    MusicSink sink;
};

// Only the unmuted, heard row gets the synthesiser; the other three are silent.
constexpr SinkRow kSinks[] = {
    {false, true, MusicSink::Synthesiser},
    {false, false, MusicSink::Silent},
    {true, true, MusicSink::Silent},
    {true, false, MusicSink::Silent},
};

}  // namespace

MusicChoice ChooseMusicOutput(bool muted, bool heard, bool logged)
{
    for (const SinkRow& row : kSinks) {
        if (row.muted == muted && row.heard == heard) {
            return {row.sink, logged};
        }
    }
    // Not reached, since the four rows cover every pair of flags, but it gives the function a
    // return on every path.
    return {MusicSink::Silent, logged};
}

}  // namespace kipkip
