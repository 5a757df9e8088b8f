// The game's music in the page. The game keeps its own MIDI sequencer and hands its messages to
// the page (platform/fluidsynth/pagesynth.cpp calls Module.music), each with the time of the
// sequencer pass that sent it; FluidSynth, as js-synthesizer builds it for the web, plays them
// in an AudioWorklet (kipkip-music-worklet.js keeps the passes' timing there) on the same
// AudioContext as the game's other sound, which SDL plays.
//
// The context is made in the player's gesture that starts the game (a browser lets a page play
// sound only after one); the SoundFont is fetched once the game has shown its first frame, as
// the desktop loads its SoundFont beside the title, with its progress shown in the page. Until
// it has loaded the game holds its music. A browser that cannot play it (no Web Audio, or no
// AudioWorklet, which browsers give only to pages from https or from this computer) gets a
// message in the page, and the game plays on without music.
"use strict";

(function () {
    const soundFont = "TimGM6mb.sf2";
    // Added to the AudioWorklet in this order: FluidSynth, js-synthesizer's processor, our side.
    const workletScripts = ["libfluidsynth-2.4.6.js", "js-synthesizer.worklet.min.js",
                            "kipkip-music-worklet.js"];
    // The desktop's synthesiser's settings (platform/fluidsynth/fluidmidiout.cpp): its gain, and
    // a plain General MIDI sound without reverb or chorus.
    const settings = {initialGain: 0.4, polyphony: 64, reverbActive: false, chorusActive: false};
    // What Module.music.state() answers (PageSynth::Poll).
    const kLoading = 0;
    const kReady = 1;
    const kFailed = 2;

    // The music of one page; `showMessage` and `download` are the page's (kipkip-page.js).
    window.KipKipMusic = function (showMessage, download) {
        const box = document.getElementById("music");
        const boxText = document.getElementById("music-text");
        const boxBar = document.getElementById("music-bar");
        let state = kLoading;
        let context = null;
        let synth = null;
        let output = null;  // the synthesiser's sound after the music's level: what is heard
        let port = null;
        let settingUp = null;
        let loading = false;
        let level = 1;
        let pending = [];  // [time, bytes] sent since the last flush
        let flushing = false;

        const music = {
            // Passes that came too late for the worklet's time line, which moved on (the
            // first message sets it too): a figure for the tests.
            anchors: 0,
            get context() {
                return context;
            },
            get output() {
                return output;
            },
            state: () => state,
        };

        function fail(why) {
            if (state === kFailed) {
                return;
            }
            state = kFailed;
            pending = [];
            box.hidden = true;
            box.dataset.state = "failed";
            showMessage("warning", "No music", why + " The game plays on without music.");
        }

        // The messages of one go of the page's thread (SDL's audio callback runs several passes)
        // reach the worklet as one.
        function flush() {
            flushing = false;
            if (port !== null && pending.length > 0) {
                port.postMessage(pending);
                pending = [];
            }
        }

        async function setUpSynth() {
            for (const script of workletScripts) {
                await context.audioWorklet.addModule(script);
            }
            synth = new JSSynth.AudioWorkletNodeSynthesizer();
            const node = synth.createAudioNode(context, settings);
            output = context.createGain();
            output.gain.value = level;
            node.connect(output).connect(context.destination);
            const channel = new MessageChannel();
            channel.port1.onmessage = () => {
                music.anchors += 1;
            };
            await synth.callFunction("kipkipMusicConnect", channel.port2, [channel.port2]);
            port = channel.port1;
            flush();
        }

        // Makes the AudioContext the game's sound plays on (null when the browser has none) and
        // starts the synthesiser on it. Call it in the player's gesture.
        music.start = function () {
            const AudioContextClass = window.AudioContext || window.webkitAudioContext;
            if (!AudioContextClass) {
                fail("This browser has no Web Audio.");
                return null;
            }
            try {
                context = new AudioContextClass();
            } catch (error) {
                fail("The browser would not make an AudioContext: " + error.message + ".");
                return null;
            }
            context.resume();
            if (!context.audioWorklet || typeof AudioWorkletNode !== "function") {
                fail("This browser gives the page no AudioWorklet to play music in (browsers " +
                     "give one only to pages served over https or from this computer).");
            } else if (typeof JSSynth !== "object") {
                fail("The synthesiser's script (js-synthesizer.min.js) did not load.");
            } else {
                settingUp = setUpSynth().catch((error) =>
                    fail("The synthesiser did not start: " + error.message));
            }
            return context;
        };

        function fetchSoundFont() {
            return download(soundFont, (loaded, total) => {
                boxText.textContent = "Loading the music… " + (loaded / 1048576).toFixed(1) +
                                      (total > 0 ? " of " + (total / 1048576).toFixed(1) : "") +
                                      " MB";
                if (total > 0) {
                    boxBar.max = total;
                    boxBar.value = loaded;
                }
            });
        }

        // Fetches the SoundFont and loads it into the synthesiser; once is enough.
        music.loadSoundFont = async function () {
            if (settingUp === null || loading) {
                return;
            }
            loading = true;
            box.hidden = false;
            box.dataset.state = "loading";
            boxText.textContent = "Loading the music…";
            try {
                const bytes = await fetchSoundFont();
                await settingUp;
                if (state === kFailed) {
                    return;
                }
                boxText.textContent = "Preparing the music…";
                boxBar.removeAttribute("value");
                await synth.loadSFont(bytes);
                state = kReady;
                box.hidden = true;
                box.dataset.state = "ready";
            } catch (error) {
                fail("The music's SoundFont did not load: " + error.message);
            }
        };

        // A MIDI message (Uint8Array) of the pass whose time is `timeMs`.
        music.send = function (timeMs, bytes) {
            if (state === kFailed) {
                return;
            }
            pending.push([timeMs, bytes]);
            if (!flushing) {
                flushing = true;
                queueMicrotask(flush);
            }
        };

        // The music's level, 0 to 1: the game's music volume, 0 while it is switched off.
        music.setLevel = function (value) {
            level = value;
            if (output !== null) {
                output.gain.setValueAtTime(value, context.currentTime);
            }
        };

        return music;
    };
})();
