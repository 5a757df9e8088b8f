// tests/support/gameform.h
// The real game in its main window over fake ports, stepped by hand: a step is one expiry of
// its timer with the first button held or not, and the game can be taken to its title waiting
// for the button, or into play.
#pragma once

#include "device/soundmixer.h"
#include "platform/silentmidiout.h"
#include "run/mainform.h"
#include "support/fakeports.h"
#include "support/sizedbitmaps.h"

namespace kipkip::test {

struct GameForm {
    FakeVideo video;
    SizedBitmaps bitmaps;
    FakeFont fonts;
    FakeInput input;
    FakeTimer timer;
    SoundMixer mixer;
    SilentMidiOut midiOut;
    TMainForm form{{video, bitmaps, fonts, input, timer, mixer, midiOut, true}};

    void Step(bool button = false)
    {
        input.keyboard.fill(0);
        input.keyboard[TMainForm::kDefaultKeys.Button1] = button ? 0x80 : 0;
        timer.Expire();
    }
    // False when the title never came.
    bool ToTitle()
    {
        for (int i = 0; i < 50 && !form.TitleAwaitsButton(); ++i) {
            Step();
        }
        return form.TitleAwaitsButton();
    }
    // False when no game started.
    bool StartPlaying()
    {
        if (!ToTitle()) {
            return false;
        }
        Step(true);
        Step();
        return form.GameRunning();
    }
};

}  // namespace kipkip::test
