// The browser build as a visitor meets it, in headless Chromium driven by
// puppeteer-core:
//
//   node test_page.mjs PAGE_DIR REFERENCE_DIR [ARTIFACT_DIR]
//
// PAGE_DIR is what scripts/web.sh wrote; REFERENCE_DIR holds the desktop
// build's pictures of the same windows in the same font (web_reference). The
// page is served from 127.0.0.1 and looked at in a 1024 x 768 viewport.
// Screenshots of each step go to ARTIFACT_DIR when it is given. Every wait
// has a limit, and the whole run has one.
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchChromium, servePage } from "./browser.mjs";
import { decodePng, rgbAt } from "./png.mjs";

const [pageDir, referenceDir, artifactDir] = process.argv.slice(2);
if (!pageDir || !referenceDir) {
  console.error("usage: node test_page.mjs PAGE_DIR REFERENCE_DIR [ARTIFACT_DIR]");
  process.exit(2);
}
if (artifactDir)
  mkdirSync(artifactDir, { recursive: true });

// The whole run ends within five minutes, whatever hangs.
const watchdog = setTimeout(() => {
  console.error("test_page: still running after 300 s; stopped");
  process.exit(1);
}, 300_000);

// The page as laid out in twips, at 15 twips a pixel; windows are placed by
// their client areas.
const viewport = { width: 1024, height: 768 };
const px = (twips) => twips / 15;
const centred = (width, height) => ({
  left: Math.floor((viewport.width - width) / 2),
  top: Math.floor((viewport.height - height) / 2),
  width, height,
});
const main = centred(px(9390), px(5535));       // 626 x 369
const aboutBox = centred(px(5040), px(1980));   // 336 x 132
const countDialog = centred(px(6000), px(1515)); // 400 x 101
// The text boxes, inside the frame `data` at (120, 840); where the text
// cursor blinks, the inside of the box is left out of comparisons.
const textBox = (top) => ({ left: px(120 + 1560) + 2, top: px(840 + top) + 2, width: px(735) - 4, height: px(375) - 4 });
const tallText = textBox(360);
const fatText = textBox(1320);
const weightText = textBox(840);
const hamPicture = { left: px(360), top: px(120), width: px(540), height: px(540) };

const { server, origin } = await servePage(pageDir, {
  // A first page to come from, so that the page under test is not the
  // only entry of its tab's history (see the last step).
  "/before.html": "<!doctype html><title>before</title>",
});
const browser = await launchChromium(viewport);
await browser.defaultBrowserContext().overridePermissions(origin,
  ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
const page = await browser.newPage();
const console_ = [];
page.on("console", (message) => console_.push(`${message.type()}: ${message.text()}`));
page.on("pageerror", (error) => console_.push(`page error: ${error}`));

// --- checks -----------------------------------------------------------------
let failed = 0, passed = 0, shots = 0;
async function step(name, body) {
  try {
    await body();
    ++passed;
    console.log(`ok - ${name}`);
  } catch (error) {
    ++failed;
    console.log(`not ok - ${name}\n  ${String(error.message ?? error).replace(/\n/g, "\n  ")}`);
  }
}

async function screenshot() {
  const png = Buffer.from(await page.screenshot({ type: "png" }));
  if (artifactDir)
    writeFileSync(join(artifactDir, `${String(++shots).padStart(2, "0")}.png`), png);
  return decodePng(png);
}

// Takes screenshots until `fault` finds none in one, for at most `limit` ms;
// the page draws in its own time.
async function untilPicture(fault, limit = 10_000) {
  const end = Date.now() + limit;
  let last;
  for (;;) {
    const shot = await screenshot();
    last = fault(shot);
    if (!last)
      return shot;
    if (Date.now() > end)
      throw new Error(last);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

const inside = (x, y, r) => x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
const hex = (rgb) => "#" + rgb.toString(16).padStart(6, "0");

// The reference picture, placed at `at` in the screenshot, pixel for pixel,
// but for the rectangles of `skip` (in the reference's coordinates). Where
// Qt blends (the edges of glyphs and of rounded frames) its x86 build and
// its WebAssembly build may round a channel differently by one level; that
// much is taken as agreeing.
const agree = (a, b) => [16, 8, 0].every((shift) => Math.abs(((a >> shift) & 255) - ((b >> shift) & 255)) <= 1);
function differs(shot, name, at, skip = []) {
  const reference = decodePng(readFileSync(join(referenceDir, name)));
  if (reference.width !== at.width || reference.height !== at.height)
    return `${name} is ${reference.width} x ${reference.height}, the window ${at.width} x ${at.height}`;
  let count = 0, first = "";
  for (let y = 0; y < reference.height; ++y)
    for (let x = 0; x < reference.width; ++x) {
      if (skip.some((r) => inside(x, y, r)))
        continue;
      const want = rgbAt(reference, x, y), got = rgbAt(shot, at.left + x, at.top + y);
      if (!agree(want, got) && count++ === 0)
        first = ` (first at ${x}, ${y}: ${hex(got)}, desktop ${hex(want)})`;
    }
  return count ? `${count} pixels differ from the desktop build's ${name} at (${at.left}, ${at.top})${first}` : null;
}

// The hamster grid: cells of 40 pixels from (10, 10), 25 to a row on a page
// 1024 pixels wide, hamster k (from 0) in row k div 25, column k mod 25, its
// pixels from 4 to 28 right of and 1 to 30 below its cell's corner. Every
// hamster is the same picture; an empty cell is background only. Cells under
// the count dialog, with its title bar and border, are not looked at.
function hamsterFault(shot, expected) {
  const perRow = 25, step = 40;
  const background = rgbAt(shot, 2, 2);
  const sprite = (column, row) => {
    const values = [];
    for (let y = 1; y <= 30; ++y)
      for (let x = 4; x <= 28; ++x)
        values.push(rgbAt(shot, 10 + step * column + x, 10 + step * row + y));
    return values;
  };
  const first = sprite(0, 0);
  if (first.every((rgb) => rgb === background))
    return `no hamster in the first cell (background ${hex(background)})`;
  const covered = { left: countDialog.left - 8, top: countDialog.top - 40,
                    width: countDialog.width + 16, height: countDialog.height + 48 };
  let seen = 0;
  for (let row = 0; 10 + step * (row + 1) <= viewport.height; ++row)
    for (let column = 0; column < perRow; ++column) {
      const x0 = 10 + step * column, y0 = 10 + step * row;
      const corners = [[x0, y0], [x0 + step - 1, y0], [x0, y0 + step - 1], [x0 + step - 1, y0 + step - 1]];
      if (corners.some(([x, y]) => inside(x, y, covered)))
        continue;
      const k = row * perRow + column;
      const cell = sprite(column, row);
      const isHamster = cell.every((rgb, i) => rgb === first[i]);
      const isEmpty = cell.every((rgb) => rgb === background);
      if (k < expected && !isHamster)
        return `cell ${k} (row ${row}, column ${column}) holds no hamster like the first`;
      if (k >= expected && !isEmpty)
        return `cell ${k} (row ${row}, column ${column}) is not empty`;
      if (isHamster)
        ++seen;
    }
  // Right of the last column and left of the first, only background.
  for (let y = 0; y < 10 + step * 5; ++y)
    for (const x of [0, 9, 10 + step * perRow, viewport.width - 1])
      if (rgbAt(shot, x, y) !== background)
        return `(${x}, ${y}) is ${hex(rgbAt(shot, x, y))}, not the background ${hex(background)}`;
  return seen === expected ? null : `${seen} hamsters seen, ${expected} expected`;
}

async function typeKeys(...keys) {
  for (const key of keys) {
    if (key.length === 1 || !/^[A-Z]/.test(key))
      await page.keyboard.type(key);
    else
      await page.keyboard.press(key);
  }
}

async function withAlt(key) {
  await page.keyboard.down("Alt");
  await page.keyboard.press(key);
  await page.keyboard.up("Alt");
}

const click = (window, r) =>
  page.mouse.click(window.left + r.left + r.width / 2, window.top + r.top + r.height / 2);

// --- the visit --------------------------------------------------------------
try {
  await page.goto(`${origin}/before.html`);
  await page.goto(`${origin}/pomrick.html`, { waitUntil: "domcontentloaded" });

  await step("the page is called ポムリック and shows its progress while it loads", async () => {
    const title = await page.title();
    if (title !== "ポムリック")
      throw new Error(`title "${title}"`);
    const loading = await page.evaluate(() => {
      const panel = document.getElementById("loading");
      return { state: document.body.dataset.state, shown: panel.checkVisibility(),
               text: panel.textContent, progress: !!panel.querySelector("progress") };
    });
    if (loading.state !== "loading" || !loading.shown || !loading.progress || !loading.text.includes("ポムリック"))
      throw new Error(`while loading: ${JSON.stringify(loading)}`);
  });

  await page.waitForFunction(() => document.body.dataset.state !== "loading", { timeout: 60_000 });
  const state = await page.evaluate(() => document.body.dataset.state);
  if (state !== "running")
    throw new Error(`the program did not start: the page is "${state}": ${await page.evaluate(
      () => document.getElementById("failure").textContent)}`);

  await step("the main window opens in the middle of the page, as on the desktop", async () => {
    await untilPicture((shot) => differs(shot, "main.png", main, [tallText]));
  });

  await step("a text box's context menu is in the visitor's Japanese", async () => {
    // Opened at the pointer, over the empty weight box.
    const at = { x: main.left + weightText.left + 10, y: main.top + weightText.top + 10 };
    await page.mouse.click(at.x, at.y, { button: "right" });
    const menu = decodePng(readFileSync(join(referenceDir, "menu.png")));
    await untilPicture((shot) => differs(shot, "menu.png", { left: at.x, top: at.y, width: menu.width, height: menu.height }));
    await page.keyboard.press("Escape");
    // The focus back in the height box, where the visit goes on.
    await click(main, tallText);
    await untilPicture((shot) => differs(shot, "main.png", main, [tallText, weightText]));
  });

  await step("160, 50 and 25 with Enter give 104 hamsters, on the page and for a screen reader", async () => {
    await typeKeys("160", "Tab", "50", "Tab", "25", "Enter");
    await untilPicture((shot) => differs(shot, "main-160-50-25.png", main, [fatText]));
    const spoken = await page.waitForFunction(() => document.getElementById("spoken").textContent,
                                              { timeout: 5_000 }).then((handle) => handle.jsonValue());
    for (const part of ["あなたのはむ数は 104匹 です。", "あなたの適正はむ数は 71匹 ～ 100匹 です。", "19.5", "-11.2", "56.3"])
      if (!spoken.includes(part))
        throw new Error(`the live region says "${spoken}", without "${part}"`);
  });

  await step("Alt+V covers the page with exactly 104 hamsters under the count dialog", async () => {
    await withAlt("v");
    await untilPicture((shot) => hamsterFault(shot, 104)
                                 || differs(shot, "count-104.png", countDialog));
  });

  // The picture of the display: the canvas without the dialog, which where
  // the dialog is not is what the page shows.
  const pictureFault = (picture, shot) => {
    if (picture.width !== viewport.width || picture.height !== viewport.height)
      return `the picture is ${picture.width} x ${picture.height}`;
    const fault = hamsterFault(picture, 104);
    if (fault)
      return `in the picture: ${fault}`;
    const covered = { left: countDialog.left - 8, top: countDialog.top - 40,
                      width: countDialog.width + 16, height: countDialog.height + 48 };
    for (let y = 0; y < viewport.height; ++y)
      for (let x = 0; x < viewport.width; ++x)
        if (!inside(x, y, covered) && rgbAt(picture, x, y) !== rgbAt(shot, x, y))
          return `the picture differs from the page at (${x}, ${y})`;
    return null;
  };
  const display = await screenshot();

  await step("Ctrl+C puts the picture of the hamsters on the clipboard", async () => {
    await page.keyboard.down("Control");
    await page.keyboard.press("c");
    await page.keyboard.up("Control");
    const copied = await page.waitForFunction(async () => {
      try {
        for (const item of await navigator.clipboard.read())
          if (item.types.includes("image/png")) {
            const bytes = new Uint8Array(await (await item.getType("image/png")).arrayBuffer());
            let text = "";
            for (const byte of bytes)
              text += String.fromCharCode(byte);
            return btoa(text);
          }
      } catch {}
      return false;
    }, { timeout: 10_000, polling: 250 }).then((handle) => handle.jsonValue());
    const fault = pictureFault(decodePng(Buffer.from(copied, "base64")), display);
    if (fault)
      throw new Error(`on the clipboard: ${fault}`);
  });

  await step("Ctrl+S has the browser download the picture as はむちゃんたち.png", async () => {
    const downloads = mkdtempSync(join(tmpdir(), "pomrick-downloads-"));
    try {
      const session = await page.createCDPSession();
      await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
      await page.keyboard.down("Control");
      await page.keyboard.press("s");
      await page.keyboard.up("Control");
      const file = join(downloads, "はむちゃんたち.png");
      const end = Date.now() + 10_000;
      while (!existsSync(file)) {
        if (Date.now() > end)
          throw new Error(`nothing downloaded (${readdirSync(downloads).join(", ") || "no file"})`);
        await new Promise((resolve) => setTimeout(resolve, 200));
      }
      const fault = pictureFault(decodePng(readFileSync(file)), display);
      if (fault)
        throw new Error(`in the download: ${fault}`);
    } finally {
      rmSync(downloads, { recursive: true, force: true });
    }
  });

  await step("Enter closes the count dialog and brings the main window back as it was", async () => {
    await page.keyboard.press("Enter");
    await untilPicture((shot) => differs(shot, "main-160-50-25.png", main, [fatText])
                                 || (rgbAt(shot, 20, 20) !== rgbAt(shot, 2, 2) ? "the hamsters are still shown" : null));
  });

  await step("a click on the hamster picture opens the about box", async () => {
    await click(main, hamPicture);
    await untilPicture((shot) => differs(shot, "about.png", aboutBox));
    await page.keyboard.press("Enter");
    await untilPicture((shot) => differs(shot, "main-160-50-25.png", main, [fatText]));
  });

  await step("F1 opens the about box", async () => {
    await page.keyboard.press("F1");
    await untilPicture((shot) => differs(shot, "about.png", aboutBox));
    await page.keyboard.press("Enter");
    await untilPicture((shot) => differs(shot, "main-160-50-25.png", main, [fatText]));
  });

  await step("the main window stays in the middle of a page that changes size", async () => {
    const wider = { width: 1280, height: 800 };
    await page.setViewport({ ...wider, deviceScaleFactor: 1 });
    const moved = { ...main, left: Math.floor((wider.width - main.width) / 2),
                    top: Math.floor((wider.height - main.height) / 2) };
    await untilPicture((shot) => differs(shot, "main-160-50-25.png", moved, [fatText]));
    await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
    await untilPicture((shot) => differs(shot, "main-160-50-25.png", main, [fatText]));
  });

  await step("終了 leaves a page that says the program has ended", async () => {
    await withAlt("q");
    await page.waitForFunction(() => document.body.dataset.state === "ended", { timeout: 10_000 });
    const ended = await page.evaluate(() => ({
      text: document.getElementById("ended").checkVisibility() ? document.getElementById("ended").textContent : "",
      canvas: document.getElementById("screen").checkVisibility(),
    }));
    await screenshot();
    if (!ended.text.includes("ポムリックを終了しました") || ended.canvas)
      throw new Error(`after 終了: ${JSON.stringify(ended)}`);
  });

  await step("終了 closes a tab the page may close, one a script opened", async () => {
    await page.goto(`${origin}/before.html`);
    const opened = new Promise((resolve) => browser.once("targetcreated", (target) => resolve(target.page())));
    await page.evaluate((url) => { window.open(url); }, `${origin}/pomrick.html`);
    const popup = await opened;
    await popup.waitForFunction(() => document.body.dataset.state === "running", { timeout: 60_000 });
    const closed = new Promise((resolve) => popup.once("close", resolve));
    await popup.bringToFront();
    await popup.keyboard.down("Alt");
    await popup.keyboard.press("q");
    await popup.keyboard.up("Alt");
    const outcome = await Promise.race([closed.then(() => "closed"),
                                        new Promise((resolve) => setTimeout(resolve, 10_000, "still open"))]);
    if (outcome !== "closed")
      throw new Error(`after 終了 the tab is ${outcome}, showing "${await popup.evaluate(() => document.body.dataset.state)}"`);
  });

  await step("a font that does not arrive is said, not drawn as boxes", async () => {
    const visit = await browser.newPage();
    await visit.setRequestInterception(true);
    visit.on("request", (request) => request.url().endsWith("/VL-Gothic-Regular.ttf")
      ? request.respond({ status: 404, body: "" }) : request.continue());
    await visit.goto(`${origin}/pomrick.html`);
    await visit.waitForFunction(() => document.body.dataset.state === "failed", { timeout: 60_000 });
    const said = await visit.evaluate(() => document.getElementById("failed").checkVisibility()
                                            && document.getElementById("failed").textContent);
    await visit.close();
    if (!said || !said.includes("VL-Gothic-Regular.ttf を読み込めませんでした"))
      throw new Error(`the page says "${said}"`);
  });
} catch (error) {
  ++failed;
  console.log(`not ok - the visit stopped: ${error.message}`);
} finally {
  if (failed)
    console.log(`the page's console:\n  ${console_.join("\n  ")}`);
  await browser.close();
  server.close();
  clearTimeout(watchdog);
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
