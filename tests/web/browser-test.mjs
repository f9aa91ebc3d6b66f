// Plays the browser build in headless Chromium against a local server: the page loads and draws its first
// frame, ?autoplay&levels=3 finishes three sales, a reload keeps the balance, and the level scene looks as the
// native build draws it (same layout, colours within a tolerance).
//   node browser-test.mjs URL NATIVE_SCREENSHOT.png OUT_DIR
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";
import { PNG } from "pngjs";

const [url, nativeShot, outDir] = process.argv.slice(2);
const WIDTH = 540, HEIGHT = 960;
// Pictures are compared as a grid of this many cells.
const COLS = 9, ROWS = 16;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no Chromium on PATH (set CHROMIUM)");
}

function fail(message) {
  console.error("browser test: " + message);
  process.exit(1);
}

const args = ["--disable-gpu-sandbox", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--disable-quic", "--no-first-run", "--use-gl=angle", "--use-angle=swiftshader",
  "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"];
// Chromium refuses to start as root without this; players are not root, so only then.
if (process.getuid?.() === 0) args.push("--no-sandbox");
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "ec-chromium-"));
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile,
  defaultViewport: { width: WIDTH, height: HEIGHT } });
const consoleErrors = [];

async function open(query) {
  const page = await browser.newPage();
  const lines = [];
  page.on("console", (m) => {
    lines.push(m.text());
    if (m.type() === "error") consoleErrors.push(m.text());
  });
  page.on("pageerror", (e) => consoleErrors.push(String(e)));
  await page.goto(url + query, { waitUntil: "load" });
  return { page, lines };
}

async function waitFor(opened, fn, seconds, what) {
  try {
    await opened.page.waitForFunction(fn, { timeout: seconds * 1000, polling: 100 });
  } catch {
    fail(`timed out after ${seconds} s waiting for ${what}; the page said:\n` + opened.lines.slice(-30).join("\n"));
  }
}

function summaryOf(lines) {
  return lines.find((l) => l.startsWith("autoplay:"));
}

try {
  // 1. Three sales by the automated player.
  const first = await open("?autoplay&levels=3&seed=1");
  await waitFor(first, () => window.Module && Module.firstFrameAt !== undefined, 60, "the first frame");
  const timing = await first.page.evaluate(() => ({
    firstFrame: Module.firstFrameAt,
    load: performance.getEntriesByType("navigation")[0].loadEventStart,
  }));
  await waitFor(first, () => window.exactChangeExitCode !== undefined, 120, "three autoplayed sales");
  const exit = await first.page.evaluate(() => window.exactChangeExitCode);
  const sales = first.lines.filter((l) => /^day \d+ level \d+:/.test(l));
  if (exit !== 0) fail(`the game exited with ${exit}`);
  if (sales.length !== 3) fail(`expected three sales, saw ${sales.length}:\n${first.lines.join("\n")}`);
  // A fresh save's balance is what the run earned: the summary's balance, or its revenue.
  const summary = summaryOf(first.lines) || "";
  const earned = (summary.match(/balance (\d+\.\d\d)/) || summary.match(/revenue (\d+\.\d\d)/) || [])[1];
  console.log(`browser test: three sales played (${summary})`);
  if (!earned) fail(`no summary line: ${summary}`);
  console.log(`browser test: first frame ${Math.round(timing.firstFrame)} ms after the page was asked for, ` +
    `${Math.round(timing.firstFrame - timing.load)} ms after its load event`);
  // Give the page's copy to IndexedDB a moment to finish.
  await new Promise((r) => setTimeout(r, 1000));
  await first.page.close();

  // 2. A reload resumes from the saved progress: the next sale is day 1 level 4.
  const second = await open("?autoplay&levels=1&seed=1");
  await waitFor(second, () => window.Module && Module.firstFrameAt !== undefined, 60, "the first frame");
  const reloadedBalance = await second.page.evaluate(() => Module.ccall("ExactChangeSavedText", "string", ["string"], ["moneyv3"]));
  if (reloadedBalance !== earned) fail(`the reload lost the balance: ${earned} earned, ${reloadedBalance} after it`);
  console.log(`browser test: the reload kept the balance ${reloadedBalance}`);
  await waitFor(second, () => window.exactChangeExitCode !== undefined, 120, "the sale after the reload");
  const next = second.lines.find((l) => /^day \d+ level \d+:/.test(l)) || "";
  if (!next.startsWith("day 2 level 1:") && !next.startsWith("day 1 level 4:"))
    fail(`after the reload the game did not resume where it was saved: "${next}"`);
  console.log(`browser test: the reload resumed with "${next}"`);
  await second.page.close();

  // 3. The lobby of a fresh game, compared with the native headless picture of the same scene.
  const fresh = await browser.createBrowserContext();
  const page = await fresh.newPage();
  await page.setViewport({ width: WIDTH, height: HEIGHT, hasTouch: true, isMobile: true });
  const lobby = { page, lines: [] };
  page.on("console", (m) => lobby.lines.push(m.text()));
  page.on("pageerror", (e) => consoleErrors.push(String(e)));
  await page.goto(url + "?seed=1", { waitUntil: "load" });
  await waitFor(lobby, () => window.Module && Module.firstFrameAt !== undefined, 60, "the first frame");
  await new Promise((r) => setTimeout(r, 2500));
  const shotFile = path.join(outDir, "browser-lobby.png");
  await page.screenshot({ path: shotFile });
  const diff = compare(PNG.sync.read(fs.readFileSync(shotFile)), PNG.sync.read(fs.readFileSync(nativeShot)));
  console.log(`browser test: the lobby matches the native picture in ${(100 * diff.match).toFixed(1)} % of its cells`);
  if (diff.match < 0.85) fail(`the browser's lobby differs from the native one (${shotFile} vs ${nativeShot})`);

  // 4. A finger on the phone's screen: a touch on "Tap to play" starts the level and the pill goes away.
  await page.touchscreen.tap(WIDTH / 2, Math.round(HEIGHT * 0.64));
  await new Promise((r) => setTimeout(r, 1500));
  const afterTap = path.join(outDir, "browser-after-tap.png");
  await page.screenshot({ path: afterTap });
  // The pill's white lettering: plenty before the tap, next to none once the pill has gone.
  const lettering = (file) => whitePixels(PNG.sync.read(fs.readFileSync(file)), 0.26, 0.6, 0.74, 0.67);
  const [before, after] = [lettering(shotFile), lettering(afterTap)];
  if (!(before > 500 && after < before / 5))
    fail(`a touch on "Tap to play" did not start the level (${before} white pixels before, ${after} after)`);
  console.log("browser test: a touch on the screen started the level");
  await fresh.close();

  const serious = consoleErrors.filter((e) => !/favicon/.test(e));
  if (serious.length) fail("errors in the console:\n" + serious.join("\n"));
  console.log("browser test: passed");
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

// Compares two pictures cell by cell (a 9 x 16 grid of mean colours), whatever their sizes: the share of
// cells whose mean colours are within a tolerance.
// The mean colour of one cell of a 9 x 16 grid over the picture.
function cellMean(png, cx, cy) {
  const x0 = Math.floor((cx * png.width) / COLS), x1 = Math.floor(((cx + 1) * png.width) / COLS);
  const y0 = Math.floor((cy * png.height) / ROWS), y1 = Math.floor(((cy + 1) * png.height) / ROWS);
  let r = 0, g = 0, bl = 0, n = 0;
  for (let y = y0; y < y1; y += 2)
    for (let x = x0; x < x1; x += 2) {
      const i = (y * png.width + x) * 4;
      r += png.data[i]; g += png.data[i + 1]; bl += png.data[i + 2]; n++;
    }
  return [r / n, g / n, bl / n];
}

// Nearly white pixels in a part of the picture given in fractions of its width and height.
function whitePixels(png, left, top, right, bottom) {
  let n = 0;
  for (let y = Math.floor(top * png.height); y < bottom * png.height; y++)
    for (let x = Math.floor(left * png.width); x < right * png.width; x++) {
      const i = (y * png.width + x) * 4;
      if (png.data[i] > 235 && png.data[i + 1] > 235 && png.data[i + 2] > 235) n++;
    }
  return n;
}

function compare(a, b) {
  const cols = COLS, rows = ROWS;
  const mean = cellMean;
  let same = 0;
  for (let cy = 0; cy < rows; cy++)
    for (let cx = 0; cx < cols; cx++) {
      const p = mean(a, cx, cy), q = mean(b, cx, cy);
      const d = Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
      if (d < 40) same++;
    }
  return { match: same / (cols * rows) };
}
