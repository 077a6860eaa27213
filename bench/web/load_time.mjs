// How long the page takes to be usable in headless Chromium, served from
// 127.0.0.1: from the start of the navigation until the program says it is
// up (the main window painted, the progress indication gone).
//
//   node bench/web/load_time.mjs [PAGE_DIR] [RUNS]
//
// A first visit (a fresh browser context, nothing cached) and a second one
// (the same context reloaded: the browser's cache holds the program and the
// fonts) take turns, RUNS times each (default 7); medians, and the second's
// as a ratio of the first's. Uses tests/web's puppeteer-core (scripts/web.sh
// --test installs it). The figures include the software WebGL of headless
// Chromium and whatever else the machine is doing.
import { launchChromium, servePage } from "../../tests/web/browser.mjs";

const pageDir = process.argv[2] ?? "build-web/page";
const runs = Number(process.argv[3] ?? 7);
const { server, origin } = await servePage(pageDir);
const browser = await launchChromium({ width: 1024, height: 768 });

async function untilUp(page, navigate) {
  const started = performance.now();
  await navigate();
  await page.waitForFunction(() => document.body.dataset.state === "running", { timeout: 120_000, polling: 10 });
  return performance.now() - started;
}

const first = [], second = [];
try {
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    first.push(await untilUp(page, () => page.goto(`${origin}/pomrick.html`)));
    second.push(await untilUp(page, () => page.reload()));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const ms = (value) => `${Math.round(value)} ms`;
console.log(`first visit:  median ${ms(median(first))} (${first.map(ms).join(", ")})`);
console.log(`second visit: median ${ms(median(second))} (${second.map(ms).join(", ")})`);
console.log(`second / first: ${(median(second) / median(first)).toFixed(2)}`);
