// tests/support/layerrig.h
// What a screen over the game is made with in a test: the real game in its window, a data
// directory of its own as the current folder, the audio path, the menu's sounds and font, and a
// stage that notes what it is asked.
#pragma once

#include "device/audiopath.h"
#include "device/soundmixer.h"
#include "menu/menufont.h"
#include "menu/menusounds.h"
#include "platform/fatalcapture.h"
#include "support/gameform.h"
#include "support/stagelog.h"
#include "support/tempdir.h"

namespace kipkip::test {

struct LayerRig {
    TempDir dir;
    ScopedCurrentPath inside{dir.Path()};
    FatalCapture fatal;
    GameForm game;
    SoundMixer menuMixer;
    AudioPath path{game.mixer};
    MenuSounds sounds{menuMixer};
    StageLog stage;
    const MenuFont font = MenuFont::BuiltIn().value();
};

}  // namespace kipkip::test
