// What the browser test and the load-time bench share: the page served from
// 127.0.0.1, and Debian's Chromium started headless by puppeteer-core.
import { createServer } from "node:http";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { extname, join, normalize } from "node:path";
import puppeteer from "puppeteer-core";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".ttf": "font/ttf", ".txt": "text/plain; charset=utf-8" };

// Serves the files of `pageDir`, and the pages of `extra` (path to HTML), on
// a free port of 127.0.0.1.
export async function servePage(pageDir, extra = {}) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    if (extra[path] !== undefined) {
      response.writeHead(200, { "Content-Type": types[".html"] });
      response.end(extra[path]);
      return;
    }
    const file = join(pageDir, normalize(path).replace(/^(\.\.[/\\])+/, ""));
    if (!existsSync(file) || !types[extname(file)]) {
      response.writeHead(404);
      response.end();
      return;
    }
    // With its length, as a web server sends a file, for the page's progress.
    const body = readFileSync(file);
    response.writeHead(200, { "Content-Type": types[extname(file)], "Content-Length": body.length });
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

// The browser: CHROMIUM, or chromium on PATH.
function chromium() {
  if (process.env.CHROMIUM)
    return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("no chromium on PATH (set CHROMIUM to the browser's path)");
  }
}

// Headless, with a fresh profile, a viewport of `viewport` CSS pixels at one
// device pixel each, and Japanese as the language the visitor reads.
export function launchChromium(viewport) {
  const args = [
    "--lang=ja", "--accept-lang=ja",
    // WebGL, which Qt draws through, in software.
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    // No traffic of its own: this machine reaches no network.
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
    "--no-first-run", `--window-size=${viewport.width},${viewport.height}`,
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0)
    args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromium(), headless: true, args,
                            defaultViewport: { ...viewport, deviceScaleFactor: 1 } });
}
