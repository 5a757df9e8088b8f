// The page in Debian's chromium, headless, driven by puppeteer-core (scripts/webtest serves the
// page and sets the environment): it loads cleanly, draws the title the desktop draws, starts a
// game on a key, and replays stored recordings into the same trace as the desktop build.
import assert from "node:assert/strict";
import {existsSync, readFileSync} from "node:fs";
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
    await Promise.all(tabs.splice(0).map((tab) => tab.close()));
});

after(async () => {
    await browser?.close();
});

// A new tab on the page with `query`; its console errors, uncaught exceptions and failed
// requests are gathered in `problems`.
async function open(query) {
    const page = await browser.newPage();
    tabs.push(page);
    const problems = [];
    page.on("console", (message) => {
        const text = message.text();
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
    return {page, problems};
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

        await page.keyboard.down("Space");
        await new Promise((resolve) => setTimeout(resolve, 200));
        await page.keyboard.up("Space");
        const game = await watchPicture(page, title.width, title.height,
                                        (picture) => sameShare(picture, title) < 0.85, 10000);
        const left = sameShare(game, title);
        assert.ok(left < 0.85, `the picture stayed the title's (${(left * 100).toFixed(1)}% alike)`);
        assert.ok(litShare(game) > 0.05, "the game's picture is nearly black");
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

        await page.keyboard.down("Space");
        await new Promise((resolve) => setTimeout(resolve, 200));
        await page.keyboard.up("Space");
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
        const page = await browser.newPage();
        tabs.push(page);
        await page.evaluateOnNewDocument(() => {
            delete window.AudioWorkletNode;
        });
        const problems = [];
        page.on("pageerror", (error) => problems.push("exception: " + error.message));
        await page.goto(pageUrl + "?autostart", {waitUntil: "load"});
        await waitForFirstFrame(page);
        assert.equal(await page.$eval("#music", (box) => box.dataset.state), "failed");
        const warning = await page.$eval("#messages", (box) => box.textContent);
        assert.match(warning, /No music.*no AudioWorklet.*plays on without music/s);
        const title = await shownPicture(page, 320, 240);
        await page.keyboard.down("Space");
        await new Promise((resolve) => setTimeout(resolve, 200));
        await page.keyboard.up("Space");
        const game = await watchPicture(page, 320, 240,
                                        (picture) => sameShare(picture, title) < 0.85, 10000);
        assert.ok(sameShare(game, title) < 0.85, "the game did not start without its music");
        assert.deepEqual(problems, []);
    });
});
