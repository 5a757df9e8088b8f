// Screenshots of the page as a player sees it, taken by Debian's chromium headless: the title,
// the menu (Tab), the records table (B on the title) and a game being played.
//   node tests/web/screenshots.mjs URL FOLDER
// URL is the served page (scripts/web serve); FOLDER gets title.png, menu.png, records.png and
// play.png, each of the whole 1000x800 window.
import {mkdirSync} from "node:fs";
import {join} from "node:path";
import puppeteer from "puppeteer-core";

const [url, folder] = process.argv.slice(2);
if (!url || !folder) {
    console.error("usage: node tests/web/screenshots.mjs URL FOLDER");
    process.exit(2);
}
mkdirSync(folder, {recursive: true});

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function press(page, key) {
    await page.keyboard.down(key);
    await pause(150);
    await page.keyboard.up(key);
}

const browser = await puppeteer.launch({
    executablePath: process.env.KIPKIP_CHROMIUM || "/usr/bin/chromium",
    headless: false,  // the arguments below make it headless
    args: ["--headless=new", "--no-sandbox", "--use-gl=swiftshader", "--window-size=1000,800",
           "--autoplay-policy=no-user-gesture-required"],
    defaultViewport: {width: 1000, height: 800},
});
try {
    const page = await browser.newPage();
    await page.goto(url, {waitUntil: "load"});
    await page.waitForFunction(() => !document.getElementById("gate").hidden, {timeout: 60000});
    await page.click("#gate");
    await page.waitForFunction(() => document.getElementById("canvas").dataset.firstFrameMs,
                               {timeout: 60000});
    await pause(3000);  // past the title's fade-in
    const shoot = (name) => page.screenshot({path: join(folder, name + ".png")});
    await shoot("title");
    await press(page, "Tab");
    await pause(800);
    await shoot("menu");
    await press(page, "Tab");
    await pause(800);
    await press(page, "KeyB");
    await pause(1500);
    await shoot("records");
    await press(page, "KeyB");
    await pause(1500);
    await press(page, "Space");
    await page.keyboard.down("ArrowRight");
    await pause(2500);
    await press(page, "Space");
    await pause(1200);
    await page.keyboard.up("ArrowRight");
    await shoot("play");
} finally {
    await browser.close();
}
