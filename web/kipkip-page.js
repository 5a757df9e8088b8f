// The page around the game: it loads kipkip.wasm (showing how far it has come), starts the game
// once the player clicks or presses a key (a browser lets a page play sound only after that),
// scales the canvas to the window by whole numbers, and shows in itself what the game would show
// in a message box on the desktop (never alert(), which would hold the game and anything driving
// the page).
//
// URL parameters:
//   ?autostart     starts the game without waiting for the player (for tests; the browser may
//                  then keep it silent).
//   ?replay=FILE   plays the recording FILE (a URL relative to the page) in the window, as the
//                  desktop's `kipkip --replay FILE`.
//   &trace         with replay: runs it without a window at full speed, as `kipkip --headless
//                  --replay FILE --trace T`, and when the run ends puts the trace's lines in
//                  <pre id="trace"> (its data-status: the program's exit status). Starts at once.
//   &ticks=N       with replay: ends the run after tick N, as the desktop's --ticks N.
//   &stats         with replay: the program prints its run's statistics (--stats) to the
//                  console when it ends.
//   &data=FOLDER   with replay: the recording was made on a data folder of its own, which the
//                  game reads as the desktop's `--dir FOLDER`. FOLDER/index.txt names its files,
//                  one path relative to FOLDER a line (e.g. files/dificulty.dat); blank lines
//                  and lines starting with # are skipped.
// The page marks the canvas with data-first-frame-ms: performance.now() when the game first
// presented a frame.
//
// A game keeps the player's files (the high score, the records with their recordings, the
// settings) under the program's home folder, which the page keeps in the browser's IndexedDB:
// read before the game starts, and copied back after each write the game makes
// (kipkip-files.js). A replay keeps nothing and leaves them alone.
//
// The music is played by the page (kipkip-music.js), on the AudioContext made here in the
// gesture that starts the game, which SDL's audio then uses too.
"use strict";

(function () {
    const canvas = document.getElementById("canvas");
    const loading = document.getElementById("loading");
    const loadingText = document.getElementById("loading-text");
    const loadingBar = document.getElementById("loading-bar");
    const gate = document.getElementById("gate");
    const messages = document.getElementById("messages");
    const fullScreenButton = document.getElementById("fullscreen");
    const params = new URLSearchParams(window.location.search);

    // A message in the page: "warning" and "error" as the desktop's boxes, "info" for the
    // page's own news. Each can be closed; none holds the game.
    function showMessage(kind, title, text) {
        const box = document.createElement("div");
        box.className = "message " + kind;
        box.setAttribute("role", kind === "error" ? "alert" : "status");
        const heading = document.createElement("strong");
        heading.textContent = title;
        const body = document.createElement("p");
        body.textContent = text;
        const close = document.createElement("button");
        close.type = "button";
        close.className = "close";
        close.textContent = "×";
        close.setAttribute("aria-label", "Close");
        close.addEventListener("click", () => box.remove());
        box.append(close, heading, body);
        messages.append(box);
    }

    function setLoading(text, done, total) {
        loadingText.textContent = text;
        if (total > 0) {
            loadingBar.max = total;
            loadingBar.value = done;
        } else {
            loadingBar.removeAttribute("value");
        }
    }

    // The largest whole number of canvas pixels per frame pixel that fits the window; at least 1.
    function fit() {
        const scale = Math.max(1, Math.floor(Math.min(window.innerWidth / canvas.width,
                                                      window.innerHeight / canvas.height)));
        canvas.style.width = canvas.width * scale + "px";
        canvas.style.height = canvas.height * scale + "px";
    }
    window.addEventListener("resize", fit);
    document.addEventListener("fullscreenchange", fit);
    // SDL sets the canvas's own size when the window opens or the menu changes its scale.
    new MutationObserver(fit).observe(canvas, {attributes: true, attributeFilter: ["width", "height"]});
    fit();

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        loading.hidden = true;
        showMessage("error", "KipKip cannot run here",
                    "This browser has no WebAssembly, which KipKip needs. A current Firefox, " +
                    "Chromium, Chrome, Edge or Safari has it (unless it has been switched off).");
        return;
    }

    if (document.fullscreenEnabled) {
        fullScreenButton.hidden = false;
        fullScreenButton.addEventListener("click", () => {
            if (document.fullscreenElement) {
                document.exitFullscreen();
            } else {
                document.documentElement.requestFullscreen().catch((error) =>
                    showMessage("warning", "Full screen", "The browser refused: " + error.message));
            }
            canvas.focus();
        });
    }

    const replay = params.get("replay");
    const tracing = replay !== null && params.has("trace");
    // A file beside the page as an ArrayBuffer; `onProgress(done, total)` is told as it comes
    // (total 0 while unknown). XMLHttpRequest rather than a fetch read as a stream: Chromium now
    // and then reports such a fetch as aborted after its last byte has been read.
    function download(url, onProgress) {
        return new Promise((resolve, reject) => {
            const request = new XMLHttpRequest();
            request.open("GET", url);
            request.responseType = "arraybuffer";
            request.onprogress = (event) =>
                onProgress(event.loaded, event.lengthComputable ? event.total : 0);
            request.onload = () => {
                if (request.status === 200) {
                    resolve(request.response);
                } else {
                    reject(new Error(url + ": " + request.status + " " + request.statusText));
                }
            };
            request.onerror = () => reject(new Error(url + " could not be downloaded"));
            request.send();
        });
    }

    const music =
        typeof KipKipMusic === "function" ? KipKipMusic(showMessage, download) : null;
    // Where the files the page hands the program live in its file system.
    const replayFolder = "/replay";
    const dataFolder = "/data";
    const traceFile = "/trace.jsonl";

    async function fetchBytes(url) {
        const response = await fetch(url);
        if (!response.ok) {
            throw new Error(url + ": " + response.status + " " + response.statusText);
        }
        return new Uint8Array(await response.arrayBuffer());
    }

    function writeFile(path, bytes) {
        Module.FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
        Module.FS.writeFile(path, bytes);
    }

    // The names of a data folder's index.txt; a name that would leave the folder is refused.
    function dataNames(index) {
        const names = [];
        for (const line of index.split("\n")) {
            const name = line.trim();
            if (name === "" || name.startsWith("#")) {
                continue;
            }
            if (name.split("/").some((part) => part === "" || part === "." || part === "..")) {
                throw new Error("index.txt names \"" + name + "\", which is not a path inside the folder");
            }
            names.push(name);
        }
        return names;
    }

    // The program's arguments: for a game, the player's data directory; for a replay, the
    // recording (and the data folder) copied into its file system first.
    async function programArguments() {
        if (replay === null) {
            return ["--dir", files.keptFolder];
        }
        const recording = replayFolder + "/" + (replay.split("/").pop() || "recording");
        writeFile(recording, await fetchBytes(replay));
        const args = tracing ? ["--headless", "--replay", recording, "--trace", traceFile]
                             : ["--replay", recording];
        if (params.has("ticks")) {
            args.push("--ticks", params.get("ticks"));
        }
        if (params.has("stats")) {
            args.push("--stats");
        }
        if (params.has("data")) {
            const folder = params.get("data").replace(/\/+$/, "");
            const index = new TextDecoder().decode(await fetchBytes(folder + "/index.txt"));
            Module.FS.mkdirTree(dataFolder);
            for (const name of dataNames(index)) {
                writeFile(dataFolder + "/" + name, await fetchBytes(folder + "/" + name));
            }
            args.push("--dir", dataFolder);
        }
        return args;
    }

    function showTrace(status) {
        const trace = document.createElement("pre");
        trace.id = "trace";
        trace.dataset.status = String(status);
        if (Module.FS.analyzePath(traceFile).exists) {
            trace.textContent = Module.FS.readFile(traceFile, {encoding: "utf8"});
        }
        document.body.append(trace);
    }

    // The player's files, kept in the browser's storage (kipkip-files.js).
    const files = KipKipFiles(showMessage);

    let started = false;
    function start() {
        if (started) {
            return;
        }
        started = true;
        gate.hidden = true;
        window.removeEventListener("keydown", onGateKey, true);
        // A run without a window (a traced replay) has no sound to make.
        if (music !== null && !tracing) {
            const context = music.start();
            if (context !== null) {
                // SDL opens its audio on the context it finds here.
                Module.SDL2 = {audioContext: context};
            }
        }
        canvas.focus();
        programArguments().then(runProgram).then(ended).catch((error) =>
            showMessage("error", "KipKip could not start", error.message));
    }

    // Runs the program's main with these arguments: a promise of its exit status. (callMain
    // would lose it: main returns long after the call, once its loop has given the page many
    // turns, and emscripten's runtime then tells nobody.)
    function runProgram(args) {
        const argv = ["kipkip", ...args].map((arg) => Module.allocateUTF8(arg));
        const table = Module._malloc(4 * (argv.length + 1));
        Module.HEAPU32.set([...argv, 0], table / 4);
        return Module.ccall("main", "number", ["number", "number"], [argv.length, table],
                            {async: true});
    }

    let hasEnded = false;
    function ended(status) {
        if (hasEnded) {
            return;
        }
        hasEnded = true;
        if (tracing) {
            showTrace(status);
        }
        showMessage(status === 0 ? "info" : "error", "KipKip has ended",
                    (status === 0 ? "" : "It ended with status " + status + ". ") +
                    "Reload the page to play again.");
    }
    function onGateKey(event) {
        event.preventDefault();
        start();
    }
    function openGate() {
        loading.hidden = true;
        if (params.has("autostart") || tracing) {
            start();
            return;
        }
        gate.hidden = false;
        gate.addEventListener("click", start);
        window.addEventListener("keydown", onGateKey, true);
        gate.focus();
    }

    // emscripten's runtime reads this object when kipkip.js loads.
    window.Module = {
        canvas: canvas,
        noInitialRun: true,
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        showMessage: showMessage,
        music: music,
        // The preloaded data reports "Downloading data... (done/total)".
        setStatus: (text) => {
            const progress = /\((\d+)\/(\d+)\)/.exec(text);
            if (progress) {
                setLoading("Loading the game's data…", Number(progress[1]), Number(progress[2]));
            }
        },
        onRuntimeInitialized: () => files.open(replay !== null).then(openGate),
        keptFiles: files.kept,
        onFirstFrame: () => {
            canvas.dataset.firstFrameMs = performance.now().toFixed(1);
            // The desktop too loads its SoundFont once the first frame is up.
            music?.loadSoundFont();
        },
        // When the program calls exit() itself rather than returning from main.
        onExit: ended,
        onAbort: (what) => {
            loading.hidden = true;
            showMessage("error", "KipKip stopped", String(what));
        },
    };

    // The program itself, read here so that its progress can be shown; the runtime then
    // compiles it from these bytes.
    function loadProgram() {
        return download("kipkip.wasm", (done, total) =>
            setLoading("Loading the game… " + Math.round(done / 1024) + " KB", done, total))
            .then((buffer) => new Uint8Array(buffer));
    }

    loadProgram().then((bytes) => {
        Module.wasmBinary = bytes;
        const script = document.createElement("script");
        script.src = "kipkip.js";
        script.onerror = () => showMessage("error", "KipKip could not load", "kipkip.js did not load.");
        document.body.append(script);
    }).catch((error) => {
        loading.hidden = true;
        showMessage("error", "KipKip could not load", error.message);
    });
})();
