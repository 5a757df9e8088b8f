// The page around the game: it loads kipkip.wasm (showing how far it has come), starts the game
// once the player clicks or presses a key (a browser lets a page play sound only after that),
// scales the canvas to the window by whole numbers, and shows in itself what the game would show
// in a message box on the desktop (never alert(), which would hold the game and anything driving
// the page).
//
// URL parameters: ?autostart starts the game without waiting for the player (for tests; the
// browser may then keep it silent).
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

    let started = false;
    function start() {
        if (started) {
            return;
        }
        started = true;
        gate.hidden = true;
        window.removeEventListener("keydown", onGateKey, true);
        canvas.focus();
        Module.callMain([]);
    }
    function onGateKey(event) {
        event.preventDefault();
        start();
    }
    function openGate() {
        loading.hidden = true;
        if (params.has("autostart")) {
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
        // The preloaded data reports "Downloading data... (done/total)".
        setStatus: (text) => {
            const progress = /\((\d+)\/(\d+)\)/.exec(text);
            if (progress) {
                setLoading("Loading the game's data…", Number(progress[1]), Number(progress[2]));
            }
        },
        onRuntimeInitialized: openGate,
        onExit: (status) => {
            showMessage(status === 0 ? "info" : "error", "KipKip has ended",
                        (status === 0 ? "" : "It ended with status " + status + ". ") +
                        "Reload the page to play again.");
        },
        onAbort: (what) => {
            loading.hidden = true;
            showMessage("error", "KipKip stopped", String(what));
        },
    };

    // The program itself, read here so that its progress can be shown; the runtime then
    // compiles it from these bytes.
    async function loadProgram() {
        const response = await fetch("kipkip.wasm");
        if (!response.ok) {
            throw new Error("kipkip.wasm: " + response.status + " " + response.statusText);
        }
        const total = Number(response.headers.get("Content-Length")) || 0;
        const reader = response.body.getReader();
        const parts = [];
        let done = 0;
        for (;;) {
            const {done: ended, value} = await reader.read();
            if (ended) {
                break;
            }
            parts.push(value);
            done += value.length;
            setLoading("Loading the game… " + Math.round(done / 1024) + " KB", done, total);
        }
        const bytes = new Uint8Array(done);
        let at = 0;
        for (const part of parts) {
            bytes.set(part, at);
            at += part.length;
        }
        return bytes;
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
