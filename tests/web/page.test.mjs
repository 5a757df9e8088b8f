// The page in Debian's chromium, headless, driven by puppeteer-core (scripts/webtest serves the
// page and sets the environment): it loads cleanly, draws the title the desktop draws, starts a
// game on a key, and replays stored recordings into the same trace as the desktop build.
import assert from "node:assert/strict";
import {existsSync, readdirSync, readFileSync} from "node:fs";
import {join} from "node:path";
import {after, afterEach, before, describe, test} from "node:test";
import puppeteer from "puppeteer-core";

const pageUrl = process.env.KIPKIP_PAGE;
const site = process.env.KIPKIP_SITE;
const desktopOut = process.env.KIPKIP_DESKTOP_OUT;
const games = (process.env.KIPKIP_GAMES || "").split(",").filter((name) => name !== "");
// Console messages the page may log without failing: Chromium's notice that SDL's audio uses the
// deprecated ScriptProcessorNode.
const allowedConsole = [/ScriptProcessorNode/];
// A replay's run at full speed, the longest stored game included, with time to spare for a
// loaded machine.
const replayTimeoutMs = 240000;

let browser;
// The tabs a test opened, closed after it whatever its outcome (a game left running in one
// would slow the next tests down).
const tabs = [];
// The browser contexts (each with storage of its own) a test made, closed after it likewise.
const contexts = [];

before(async () => {
    assert.ok(pageUrl && site && desktopOut, "run these through scripts/webtest");
    browser = await puppeteer.launch({
        executablePath: process.env.KIPKIP_CHROMIUM || "/usr/bin/chromium",
        headless: false,  // the arguments below make it headless, the way these tests name it
        args: ["--headless=new", "--no-sandbox", "--use-gl=swiftshader", "--window-size=1000,800",
               "--autoplay-policy=no-user-gesture-required"],
    });
});

afterEach(async () => {
    await Promise.all(tabs.splice(0).filter((tab) => !tab.isClosed()).map((tab) => tab.close()));
    await Promise.all(contexts.splice(0).map((context) => context.close()));
});

after(async () => {
    await browser?.close();
});

// A new tab on the page with `query`; its console errors, uncaught exceptions and failed
// requests are gathered in `problems`, and every line it logs in `logs`. `where` is the browser
// context (the browser's own when not given); `prepare` runs in the page before any of its
// scripts.
async function open(query, {where = browser, prepare} = {}) {
    const page = await where.newPage();
    tabs.push(page);
    if (prepare) {
        await page.evaluateOnNewDocument(prepare);
    }
    const problems = [];
    const logs = [];
    page.on("console", (message) => {
        const text = message.text();
        logs.push(text);
        if (message.type() === "error" && !allowedConsole.some((allowed) => allowed.test(text))) {
            problems.push("console: " + text);
        }
    });
    page.on("pageerror", (error) => problems.push("exception: " + error.message));
    page.on("requestfailed", (request) =>
        problems.push("request failed: " + request.url() + " (" + request.failure()?.errorText + ")"));
    page.on("response", (response) => {
        if (response.status() >= 400) {
            problems.push("HTTP " + response.status() + ": " + response.url());
        }
    });
    await page.goto(pageUrl + query, {waitUntil: "load"});
    return {page, problems, logs};
}

// The desktop's BMP (24-bit, bottom-up) as {width, height, rgb}: rgb holds 3 bytes a pixel,
// top row first.
function readBmp(path) {
    const file = readFileSync(path);
    const offset = file.readUInt32LE(10);
    const width = file.readInt32LE(18);
    const height = file.readInt32LE(22);
    assert.equal(file.readUInt16LE(28), 24, path + " is not a 24-bit BMP");
    const stride = (width * 3 + 3) & ~3;
    const rgb = new Uint8Array(width * height * 3);
    for (let y = 0; y < height; ++y) {
        const row = offset + (height - 1 - y) * stride;
        for (let x = 0; x < width; ++x) {
            const at = (y * width + x) * 3;
            rgb[at] = file[row + x * 3 + 2];
            rgb[at + 1] = file[row + x * 3 + 1];
            rgb[at + 2] = file[row + x * 3];
        }
    }
    return {width, height, rgb};
}

// What the canvas shows, as on the screen (a screenshot of the element: what a player sees,
// whatever kind of context SDL drew with), brought down to width x height pixels by taking one
// pixel of each whole-number-scaled block: {width, height, rgb} as readBmp's.
async function shownPicture(page, width, height) {
    const canvas = await page.$("#canvas");
    const png = await canvas.screenshot({encoding: "base64"});
    const rgba = await page.evaluate(async (png, width, height) => {
        const image = new Image();
        image.src = "data:image/png;base64," + png;
        await image.decode();
        const small = document.createElement("canvas");
        small.width = width;
        small.height = height;
        const context = small.getContext("2d");
        context.imageSmoothingEnabled = false;
        context.drawImage(image, 0, 0, width, height);
        return Array.from(context.getImageData(0, 0, width, height).data);
    }, png, width, height);
    const rgb = new Uint8Array(width * height * 3);
    for (let i = 0; i < width * height; ++i) {
        rgb.set(rgba.slice(i * 4, i * 4 + 3), i * 3);
    }
    return {width, height, rgb};
}

// The share of pixels of two pictures of one size whose channels are all within `slack`.
function sameShare(a, b, slack = 8) {
    let same = 0;
    const pixels = a.width * a.height;
    for (let i = 0; i < pixels; ++i) {
        let close = true;
        for (let c = 0; c < 3; ++c) {
            close &&= Math.abs(a.rgb[i * 3 + c] - b.rgb[i * 3 + c]) <= slack;
        }
        same += close ? 1 : 0;
    }
    return same / pixels;
}

function litShare(picture) {
    let lit = 0;
    for (let i = 0; i < picture.width * picture.height; ++i) {
        lit += picture.rgb[i * 3] + picture.rgb[i * 3 + 1] + picture.rgb[i * 3 + 2] > 24 ? 1 : 0;
    }
    return lit / (picture.width * picture.height);
}

// The part of a picture inside the rectangle at x, y of w x h pixels.
function crop(picture, x, y, w, h) {
    const rgb = new Uint8Array(w * h * 3);
    for (let row = 0; row < h; ++row) {
        const from = ((y + row) * picture.width + x) * 3;
        rgb.set(picture.rgb.subarray(from, from + w * 3), row * w * 3);
    }
    return {width: w, height: h, rgb};
}

// The menu's panel on the 320x240 frame: what the menu draws whatever is behind it (the title's
// high score and clouds differ between the desktop's run and the page's).
const menuPanel = [50, 70, 220, 100];

// Makes the page see one standard controller (headless Chromium has no pads of its own): run in
// the page before its scripts (open's `prepare`), it gives window.kipkipTestPad to press and
// release its buttons (indices of the standard mapping, 9 being Start) and to plug it in.
function fakeController() {
    const buttons = Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}));
    const pad = {id: "KipKip test pad (STANDARD GAMEPAD)", index: 0, connected: true,
                 mapping: "standard", axes: [0, 0, 0, 0], buttons, timestamp: 0};
    window.kipkipTestPad = {
        press(index, down) {
            buttons[index] = {pressed: down, touched: down, value: down ? 1 : 0};
            pad.timestamp = performance.now();
        },
        plug() {
            const event = new Event("gamepadconnected");
            event.gamepad = pad;
            window.dispatchEvent(event);
        },
    };
    navigator.getGamepads = () => [pad, null, null, null];
}

// Holds `key` down for `holdMs` and lets it go: long enough for the game's ticks to see it.
async function press(page, key, holdMs = 100) {
    await page.keyboard.down(key);
    await new Promise((resolve) => setTimeout(resolve, holdMs));
    await page.keyboard.up(key);
}

async function waitForFirstFrame(page) {
    await page.waitForFunction(() => document.getElementById("canvas").dataset.firstFrameMs,
                               {timeout: 60000});
}

// Polls the shown picture until `done(picture)` or the time is up; the last picture either way.
async function watchPicture(page, width, height, done, timeoutMs) {
    const until = Date.now() + timeoutMs;
    for (;;) {
        const picture = await shownPicture(page, width, height);
        if (done(picture) || Date.now() > until) {
            return picture;
        }
        await new Promise((resolve) => setTimeout(resolve, 200));
    }
}

describe("the page", () => {
    test("loads and opens its start gate with no console error", async () => {
        const {page, problems} = await open("");
        await page.waitForFunction(() => !document.getElementById("gate").hidden, {timeout: 60000});
        assert.deepEqual(problems, []);
    });

    test("draws the title the desktop draws, then a key starts a game", async () => {
        const title = readBmp(join(desktopOut, "title.bmp"));
        const {page, problems} = await open("?autostart");
        await waitForFirstFrame(page);
        const times = await page.evaluate(() => ({
            firstFrame: Number(document.getElementById("canvas").dataset.firstFrameMs),
            loaded: performance.getEntriesByType("navigation")[0].loadEventEnd,
        }));
        // A figure for the report, not a pass mark: speed is measured in bench/.
        console.log(`first frame ${times.firstFrame.toFixed(0)} ms after the navigation began ` +
                    `(the load event ended at ${times.loaded.toFixed(0)} ms)`);
        const shown = await watchPicture(page, title.width, title.height,
                                         (picture) => sameShare(picture, title) >= 0.95, 10000);
        const share = sameShare(shown, title);
        assert.ok(share >= 0.95, `only ${(share * 100).toFixed(1)}% of the title's pixels shown`);
        assert.ok(litShare(title) > 0.05, "the desktop's title is nearly black: nothing to compare");

        await press(page, "Space", 200);
        const game = await watchPicture(page, title.width, title.height,
                                        (picture) => sameShare(picture, title) < 0.85, 10000);
        const left = sameShare(game, title);
        assert.ok(left < 0.85, `the picture stayed the title's (${(left * 100).toFixed(1)}% alike)`);
        assert.ok(litShare(game) > 0.05, "the game's picture is nearly black");
        assert.deepEqual(problems, []);
    });
});

describe("the menu", () => {
    // Escape, the desktop's key, cannot be the page's alone: the browser keeps it in full screen.
    const openers = [
        {name: "Tab", press: (page) => page.keyboard.press("Tab")},
        {name: "a controller's Start", fakePad: true,
         press: async (page) => {
             await page.evaluate(() => window.kipkipTestPad.press(9, true));
             await new Promise((resolve) => setTimeout(resolve, 200));
             await page.evaluate(() => window.kipkipTestPad.press(9, false));
         }},
    ];
    for (const opener of openers) {
        test(`${opener.name} opens the menu the desktop opens with Escape`, async () => {
            const menu = crop(readBmp(join(desktopOut, "menu.bmp")), ...menuPanel);
            const {page, problems} = await open("", {prepare: opener.fakePad && fakeController});
            await page.waitForFunction(() => !document.getElementById("gate").hidden,
                                       {timeout: 60000});
            await page.click("#gate");
            await waitForFirstFrame(page);
            if (opener.fakePad) {
                await page.evaluate(() => window.kipkipTestPad.plug());
            }
            // On the title, past its fade-in, as the desktop's menu was opened.
            const title = readBmp(join(desktopOut, "title.bmp"));
            await watchPicture(page, 320, 240, (picture) => sameShare(picture, title) >= 0.95,
                               10000);
            const before = crop(await shownPicture(page, 320, 240), ...menuPanel);
            assert.ok(sameShare(before, menu) < 0.5, "the menu's panel is there before it opens");
            await opener.press(page);
            const showsMenu = (picture) => sameShare(crop(picture, ...menuPanel), menu) >= 0.95;
            const shown = await watchPicture(page, 320, 240, showsMenu, 10000);
            const share = sameShare(crop(shown, ...menuPanel), menu);
            assert.ok(share >= 0.95, `only ${(share * 100).toFixed(1)}% of the menu's panel shown`);
            assert.deepEqual(problems, []);
        });
    }
});

describe("a recording replayed in the page's window", () => {
    // Half a minute of the longest stored game, at the game's own pace.
    const ticks = 1600;
    test(`plays ${ticks} ticks and reports its pace`, {skip: !games.includes("three_games")},
         async () => {
        const {page, problems, logs} =
            await open(`?replay=games/three_games/game.rec&ticks=${ticks}&stats&autostart`);
        await page.waitForFunction(() => document.querySelector(".message.info"),
                                   {timeout: replayTimeoutMs});
        const statsLines = logs.filter((line) => line.startsWith("ticks "));
        assert.equal(statsLines.length, 1, "no statistics line from the run");
        // The pace is a figure for the report, not a pass mark: speed is measured in bench/.
        console.log(`in the page's window: ${statsLines[0]}`);
        const field = (name) => new RegExp(`(?:^|, )${name} ([0-9.]+)`).exec(statsLines[0])?.[1];
        assert.equal(field("ticks"), String(ticks));
        assert.ok(Number(field("ticks per second")) > 0, statsLines[0]);
        assert.ok(field("skipped") !== undefined, statsLines[0]);
        assert.deepEqual(problems, []);
    });
});

describe("a recording replayed in the page with its trace", () => {
    for (const name of games) {
        test(`${name}: the trace is the desktop's, line for line`, async () => {
            const folder = "games/" + name;
            const desktopLines = readFileSync(join(desktopOut, name + ".jsonl"), "utf8")
                                     .split("\n");
            // A game played on a table of its own has its data folder beside it (stage.py).
            const data = existsSync(join(site, folder, "data", "index.txt"));
            const query = `?replay=${folder}/game.rec&trace` + (data ? `&data=${folder}/data` : "");
            const started = Date.now();
            const {page, problems} = await open(query);
            await page.waitForSelector("#trace", {timeout: replayTimeoutMs});
            const {status, text} = await page.$eval("#trace", (pre) => ({
                status: pre.dataset.status, text: pre.textContent}));
            console.log(`${name}: ${desktopLines.length - 1} ticks replayed in the page in ` +
                        `${((Date.now() - started) / 1000).toFixed(1)} s`);
            assert.equal(status, "0");
            const pageLines = text.split("\n");
            assert.ok(desktopLines.length > 100, "the desktop's trace is too short to tell much");
            const differing = desktopLines.findIndex((line, i) => line !== pageLines[i]);
            assert.equal(differing, -1,
                         `line ${differing + 1} differs:\n desktop: ${desktopLines[differing]}\n ` +
                         `page:    ${pageLines[differing]}`);
            assert.equal(pageLines.length, desktopLines.length, "the page's trace is longer");
            assert.deepEqual(problems, []);
            });
    }
});

// The player's folder in the program, as the page keeps it.
const keptFolder = "/home/web_user/.local/share/kipkip";
const hiScoreFile = keptFolder + "/kipkip.dat";
const assets = new URL("../../assets/", import.meta.url);

// A modded data folder for the player's folder: the game's own scene, art, sounds and music
// with a difficulty table of four-second levels on wide floors, so that a game is over in
// seconds and climbs. [name in files/, base64 of its bytes] pairs.
function shortGameFiles() {
    const files = [];
    const add = (name, bytes) => files.push([name, bytes.toString("base64")]);
    for (const [folder, pattern] of [["bitmap", /\.bmp$/], ["wave", /\.wav$/],
                                     ["anime", /\.anm$/], ["midi", /^bgm\.mid$/]]) {
        for (const name of readdirSync(new URL(folder, assets)).filter((n) => pattern.test(n))) {
            add(name, readFileSync(new URL(folder + "/" + name, assets)));
        }
    }
    add("data.toy", readFileSync(new URL("text/toybox.txt", assets)));
    const table = readFileSync(new URL("text/dificulty.txt", assets), "latin1").split("\n")
        .map((line) => line.replace(/^(\s*lv\d+\s+).*?(\r?)$/, "$1\t4,4,\t5,6,\t10,90,\t4$2"));
    add("dificulty.dat", Buffer.from(table.join("\n"), "latin1"));
    return files;
}

// A new tab whose game plays on the short levels: the page is opened without ?autostart, the
// data folder put in its player's folder while it waits at its gate, and a key starts it.
async function openShortGame(options) {
    const opened = await open("", options);
    const {page} = opened;
    await page.waitForFunction(() => !document.getElementById("gate").hidden, {timeout: 60000});
    await page.evaluate((folder, files) => {
        Module.FS.mkdirTree(folder);
        for (const [name, data] of files) {
            Module.FS.writeFile(folder + "/" + name, Uint8Array.from(atob(data),
                                                                     (c) => c.charCodeAt(0)));
        }
    }, keptFolder + "/files", shortGameFiles());
    await press(page, "Space");
    await waitForFirstFrame(page);
    return opened;
}

// A browser context of its own: storage and locks no other test shares.
async function newContext() {
    const context = await browser.createBrowserContext();
    contexts.push(context);
    return context;
}

// The bytes IndexedDB holds for `path` of the program's files, read from the database itself
// (not through the program); null when it holds none.
async function storedFile(page, path) {
    return page.evaluate((path) => new Promise((resolve, reject) => {
        const request = indexedDB.open("/home/web_user");
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
            const db = request.result;
            if (!db.objectStoreNames.contains("FILE_DATA")) {
                db.close();
                resolve(null);
                return;
            }
            const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get(path);
            get.onerror = () => reject(get.error);
            get.onsuccess = () => {
                db.close();
                resolve(get.result && get.result.contents ? Array.from(get.result.contents) : null);
            };
        };
    }), path);
}

// The file as the program sees it; null when it has none.
async function programFile(page, path) {
    return page.evaluate((path) => (Module.FS.analyzePath(path).exists
                                    ? Array.from(Module.FS.readFile(path)) : null), path);
}


// Plays from the title: walking left, Space starts a game and jumps from floor to floor (and
// past the game-over screen and the initials into the next game) until `done()` or the time is
// up; the last `done()`. A game's height is written as the high score when it is over.
async function climbUntil(page, done, timeoutMs) {
    await page.keyboard.down("ArrowLeft");
    const until = Date.now() + timeoutMs;
    try {
        for (;;) {
            await press(page, "Space");
            const result = await done();
            if (result || Date.now() > until) {
                return result;
            }
            await new Promise((resolve) => setTimeout(resolve, 400));
        }
    } finally {
        await page.keyboard.up("ArrowLeft");
    }
}

async function messagesOf(page) {
    return page.$$eval("#messages .message", (boxes) => boxes.map((box) => box.textContent));
}

async function waitForMessage(page, pattern, timeoutMs) {
    await page.waitForFunction((source) => [...document.querySelectorAll("#messages .message")]
                                   .some((box) => new RegExp(source).test(box.textContent)),
                               {timeout: timeoutMs}, pattern.source);
}

async function waitForStored(page, path, timeoutMs) {
    const until = Date.now() + timeoutMs;
    for (;;) {
        const stored = await storedFile(page, path);
        if (stored || Date.now() > until) {
            return stored;
        }
        await new Promise((resolve) => setTimeout(resolve, 200));
    }
}

describe("what the browser keeps", () => {
    test("a high score set in one load is there after a reload", async () => {
        const {page, problems} = await openShortGame({where: await newContext()});
        const stored = await climbUntil(page, () => storedFile(page, hiScoreFile), 60000);
        assert.ok(stored, "no high score reached IndexedDB while the hero climbed");

        // The reloaded page waits at its gate: the game has not run, so what the program finds
        // is what was read from IndexedDB.
        await page.goto(pageUrl, {waitUntil: "load"});
        await page.waitForFunction(() => !document.getElementById("gate").hidden, {timeout: 60000});
        const read = await programFile(page, hiScoreFile);
        assert.ok(read, "the program has no high score after the reload");
        assert.deepEqual(read, await storedFile(page, hiScoreFile));
        assert.ok(read.length >= 8, "the high score file is too short: " + read.length + " bytes");
        assert.deepEqual(problems, []);
    });

    test("a second tab is told the game is open elsewhere and keeps nothing until it closes",
         async () => {
        const where = await newContext();
        const first = await open("?autostart", {where});
        await waitForFirstFrame(first.page);
        const second = await openShortGame({where});
        await waitForMessage(second.page, /open in another tab/, 30000);
        assert.ok(!(await messagesOf(first.page)).some((text) => /another tab/.test(text)),
                  "the first tab was told it is the other");

        // The second tab's height waits for the data directory's lock, as the desktop's second
        // copy's does, and it says so once it has waited.
        const told = await climbUntil(second.page, async () => (await messagesOf(second.page))
                                          .some((text) => /another copy of KipKip/.test(text)),
                                      60000);
        assert.ok(told, "the second tab never said that another copy holds the high score");
        assert.equal(await programFile(second.page, hiScoreFile), null,
                     "the second tab wrote its high score while the first was open");
        assert.equal(await storedFile(second.page, hiScoreFile), null,
                     "a high score reached IndexedDB while the first tab had nothing to keep");

        // Once the first closes, the second keeps its files, the waiting height first.
        await first.page.close();
        await waitForMessage(second.page, /keeps your files again/, 30000);
        assert.ok(await waitForStored(second.page, hiScoreFile, 20000),
                  "the waiting high score did not reach IndexedDB after the first tab closed");
        assert.deepEqual(first.problems, []);
        // What the game told of the waits, which it also logs line by line as errors.
        const waits = [/high score cannot be saved in$/, /kipkip\.dat:$/,
                       /another copy of KipKip is (writing it|changing the records)/,
                       /goes on and keeps it until it ends\.$/, /kept as soon as it is done\.$/];
        assert.deepEqual(second.problems.filter((problem) => !waits.some((wait) =>
                             new RegExp("^console: (kipkip: )?[^]*" + wait.source, "i").test(problem))),
                         []);
    });

    test("without Web Locks, a second tab is told over a BroadcastChannel", async () => {
        const where = await newContext();
        const prepare = () => Object.defineProperty(Navigator.prototype, "locks",
                                                    {get: () => undefined});
        const first = await open("", {where, prepare});
        await first.page.waitForFunction(() => !document.getElementById("gate").hidden,
                                         {timeout: 60000});
        const second = await open("", {where, prepare});
        await waitForMessage(second.page, /open in another tab/, 30000);
        assert.equal(await second.page.evaluate(() => navigator.locks), undefined);
        assert.ok(!(await messagesOf(first.page)).some((text) => /another tab/.test(text)),
                  "the first tab was told it is the other");
        assert.deepEqual(first.problems, []);
        assert.deepEqual(second.problems, []);
    });

    // Each way a browser refuses, with the reason the page must give: the page says so and the
    // game plays with its files in memory.
    const refusals = [
        {name: "no IndexedDB", reason: /cannot be kept[^]*no IndexedDB/, prepare: () => {
            delete window.indexedDB;
        }},
        {name: "IndexedDB that will not open", reason: /cannot be kept[^]*storage is off/,
         prepare: () => {
             IDBFactory.prototype.open = () => {
                 throw new DOMException("storage is off for this site", "SecurityError");
             };
         }},
    ];
    for (const {name, reason, prepare} of refusals) {
        test(`${name}: the page says the files cannot be kept, and the game plays`, async () => {
            const {page, problems} = await openShortGame({where: await newContext(), prepare});
            await waitForMessage(page, reason, 30000);
            const written = await climbUntil(page, () => programFile(page, hiScoreFile), 60000);
            assert.ok(written, "the game wrote no high score into its memory");
            assert.deepEqual(problems, []);
        });
    }
});

// The music is FluidSynth in the page's AudioWorklet; its level is read from an AnalyserNode on
// the synthesiser's output after the music's own level (what is heard).
describe("the music", () => {
    // The peak of the music's output over `ms` milliseconds, 0 to 1.
    async function musicPeak(page, ms) {
        return page.evaluate(async (ms) => {
            const probe = window.musicProbe;
            const samples = new Float32Array(probe.fftSize);
            let peak = 0;
            for (const until = performance.now() + ms; performance.now() < until;) {
                probe.getFloatTimeDomainData(samples);
                for (const sample of samples) {
                    peak = Math.max(peak, Math.abs(sample));
                }
                await new Promise((resolve) => setTimeout(resolve, 20));
            }
            return peak;
        }, ms);
    }

    // Reads the peak a second at a time until `done(peak)` or `tries` seconds have passed; the
    // last peak read.
    async function watchPeak(page, done, tries) {
        let peak = await musicPeak(page, 1000);
        for (let i = 1; i < tries && !done(peak); ++i) {
            peak = await musicPeak(page, 1000);
        }
        return peak;
    }

    test("plays once a game starts, silent on the title and while the menu holds the game, and " +
         "the music key switches it off and on", async () => {
        const {page, problems} = await open("?autostart");
        await waitForFirstFrame(page);
        await page.waitForFunction(
            () => ["ready", "failed"].includes(document.getElementById("music").dataset.state),
            {timeout: 60000});
        assert.equal(await page.$eval("#music", (box) => box.dataset.state), "ready");
        await page.evaluate(() => {
            const music = Module.music;
            window.musicProbe = music.context.createAnalyser();
            window.musicProbe.fftSize = 2048;
            music.output.connect(window.musicProbe);
        });
        assert.equal(await page.evaluate(() => Module.music.context.state), "running");
        // The title plays no music: what the probe reads later is the game's song.
        const title = await musicPeak(page, 1000);
        assert.ok(title < 0.001, `the title is not silent (peak ${title})`);

        await press(page, "Space", 200);
        const playing = await watchPeak(page, (peak) => peak > 0.02, 10);
        assert.ok(playing > 0.02, `no music after the game started (peak ${playing})`);

        await page.keyboard.press("m");
        const off = await watchPeak(page, (peak) => peak === 0, 3);
        assert.equal(off, 0, "the music went on with the music switched off");
        await page.keyboard.press("m");
        const on = await watchPeak(page, (peak) => peak > 0.02, 5);
        assert.ok(on > 0.02, `the music did not come back (peak ${on})`);

        // The menu holds the game, and its music with it, as on the desktop.
        await page.keyboard.press("Escape");
        const held = await watchPeak(page, (peak) => peak === 0, 3);
        assert.equal(held, 0, "the music went on while the menu held the game");
        await page.keyboard.press("Escape");
        const released = await watchPeak(page, (peak) => peak > 0.02, 5);
        assert.ok(released > 0.02, `the music did not go on after the menu (peak ${released})`);

        const anchors = await page.evaluate(() => Module.music.anchors);
        // Figures for the report: how loud, and how often the worklet's time line moved on.
        console.log(`music peak ${playing.toFixed(3)} playing, ${on.toFixed(3)} back on; ` +
                    `the worklet's time line set ${anchors} time(s)`);
        assert.deepEqual(problems, []);
    });

    test("a browser without AudioWorklet is told why there is no music, and the game runs on",
         async () => {
        const {page, problems} = await open("?autostart", {prepare: () => {
            delete window.AudioWorkletNode;
        }});
        await waitForFirstFrame(page);
        assert.equal(await page.$eval("#music", (box) => box.dataset.state), "failed");
        const warning = await page.$eval("#messages", (box) => box.textContent);
        assert.match(warning, /No music.*no AudioWorklet.*plays on without music/s);
        const title = await shownPicture(page, 320, 240);
        await press(page, "Space", 200);
        const game = await watchPicture(page, 320, 240,
                                        (picture) => sameShare(picture, title) < 0.85, 10000);
        assert.ok(sameShare(game, title) < 0.85, "the game did not start without its music");
        assert.deepEqual(problems, []);
    });
});
