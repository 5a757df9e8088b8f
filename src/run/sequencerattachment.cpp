/*
 * Gives the audio path a sequencer pass that plays the song on construction and takes it back on
 * destruction, so the passes last only as long as this object.
 */
#include "run/sequencerattachment.h"

#include "device/audiopath.h"
#include "device/kivmidi.h"

namespace kipkip {

SequencerAttachment::SequencerAttachment(AudioPath& path, TKivMidi& midi) : path_(path)
{
    path_.SetSequencer([&midi] { midi.SmfPlay(); });
}

SequencerAttachment::~SequencerAttachment()
{
    path_.SetSequencer(nullptr);
}

}  // namespace kipkip
