// The music's side inside the AudioWorklet, loaded after libfluidsynth and
// js-synthesizer.worklet.js (kipkip-music.js adds all three). The page connects it to the
// synthesiser there through js-synthesizer's callFunction, handing over a port on which the
// game's MIDI messages arrive, each with the time of the sequencer pass that sent it.
//
// A pass's messages are played together, in the order they were sent, at the sample the pass's
// time falls on: a FluidSynth sequencer driven by the synthesiser's own rendering calls back at
// that tick, and the messages go to the synthesiser from there. The pass times are put on the
// sequencer's clock with one offset, so the passes keep their spacing exactly. The offset is
// chosen at the first message, kLeadMs ahead of the clock (the room the page's thread needs to
// deliver a pass on time); a pass that arrives too late for it (the page's thread was held up,
// or the game's sound stood still, its menu open) moves the offset on to put that pass kLeadMs
// ahead again, and the music goes on from there.
"use strict";

(function () {
    const kLeadMs = 40;
    const kTimerEvent = 17;  // FluidSynth's FLUID_SEQ_TIMER
    // GS and XG resets carry device 0x10; FluidSynth obeys them only with this id (as the
    // desktop's synthesiser is set).
    const kDeviceId = 16;

    function connect(synth, port) {
        const wasm = AudioWorkletGlobalScope.wasmModule;
        const setInt = wasm.cwrap("fluid_settings_setint", "number", ["number", "string", "number"]);
        setInt(wasm._fluid_synth_get_settings(synth.getRawSynthesizer()), "synth.device-id",
               kDeviceId);

        let sequencer = null;
        let client = -1;
        let offset = null;
        let nextId = 1;
        let last = {tick: -1, id: 0};
        const batches = new Map();  // timer id -> the messages it plays
        const early = [];           // what came before the sequencer was made

        function tickNow() {
            return wasm._fluid_sequencer_get_tick(sequencer.getRaw()) >>> 0;
        }

        function apply(bytes) {
            const status = bytes[0];
            const channel = status & 0x0F;
            switch (status & 0xF0) {
                case 0x80: synth.midiNoteOff(channel, bytes[1]); break;
                // Velocity 0 is a note-off, which FluidSynth's note-on already honours.
                case 0x90: synth.midiNoteOn(channel, bytes[1], bytes[2]); break;
                case 0xA0: synth.midiKeyPressure(channel, bytes[1], bytes[2]); break;
                case 0xB0: synth.midiControl(channel, bytes[1], bytes[2]); break;
                case 0xC0: synth.midiProgramChange(channel, bytes[1]); break;
                case 0xD0: synth.midiChannelPressure(channel, bytes[1]); break;
                case 0xE0: synth.midiPitchBend(channel, bytes[1] | (bytes[2] << 7)); break;
                default:
                    if (status === 0xF0) {
                        // FluidSynth takes a system-exclusive message without its F0 and F7.
                        synth.midiSysEx(bytes.subarray(1, bytes.length - 1));
                    } else if (status === 0xFF) {
                        // The game's reset: the system reset puts the voices into their
                        // release, so every voice is cut after it.
                        synth.midiSystemReset();
                        synth.midiAllSoundsOff();
                    }
            }
        }

        function play(time, type, event) {
            if (type !== kTimerEvent) {
                return;
            }
            const id = event.getData();
            const batch = batches.get(id);
            batches.delete(id);
            (batch || []).forEach(apply);
        }

        function schedule([timeMs, bytes]) {
            const now = tickNow();
            if (offset === null || timeMs + offset < now) {
                offset = now + kLeadMs - timeMs;
                port.postMessage({anchored: now});
            }
            const tick = timeMs + offset;
            // A pass's messages (and those sent between passes, stamped with the next pass's
            // time) share one timer, so nothing can reorder them.
            if (tick !== last.tick || !batches.has(last.id)) {
                last = {tick, id: nextId};
                nextId = (nextId % 0x7FFFFFFF) + 1;
                batches.set(last.id, []);
                sequencer.sendEventToClientAt(client, {type: "timer", data: last.id}, tick, true);
            }
            batches.get(last.id).push(bytes);
        }

        port.onmessage = (message) => {
            if (sequencer === null) {
                early.push(...message.data);
            } else {
                message.data.forEach(schedule);
            }
        };
        AudioWorkletGlobalScope.JSSynth.Synthesizer.createSequencer().then((made) => {
            made.registerSynthesizer(synth);
            client = AudioWorkletGlobalScope.JSSynth.Synthesizer.registerSequencerClient(
                made, "kipkip", play, 0);
            sequencer = made;
            early.splice(0).forEach(schedule);
        });
    }

    // js-synthesizer's callFunction looks the name up here.
    globalThis.kipkipMusicConnect = connect;
})();
