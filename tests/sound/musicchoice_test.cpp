// Which output the music goes to, for every run.
#include "sound/musicchoice.h"

#include <gtest/gtest.h>

namespace kipkip {
namespace {

TEST(MusicChoice, TheSynthesiserOnlyWhenTheSoundIsHeardAndNotMuted)
{
    struct Case {
        bool muted;
        bool heard;
        MusicSink sink;
    };
    // Only the unmuted, heard row picks the synthesiser; the other three rows stay silent.
    const Case cases[] = {
        {false, true, MusicSink::Synthesiser},
        {false, false, MusicSink::Silent},
        {true, true, MusicSink::Silent},
        {true, false, MusicSink::Silent},
    };
    for (const Case& c : cases) {
        // Logging never changes the sink: each row is checked both ways, and the flag comes back
        // as given.
        for (bool logged : {false, true}) {
            EXPECT_EQ(ChooseMusicOutput(c.muted, c.heard, logged), (MusicChoice{c.sink, logged}))
                << c.muted << c.heard << logged;
        }
    }
}

}  // namespace
}  // namespace kipkip
