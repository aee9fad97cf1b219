// Drives the browser build in headless Chromium as a phone: the page served as a host would,
// touches on the canvas, the game's state and its interface objects read from the page.
import { spawn, execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const pageDir = process.env.ZD_WEB_PAGE || path.join(root, "build-web/page");
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

export async function startServer(dir = pageDir) {
  if (!existsSync(path.join(dir, "index.html"))) throw new Error(`no built page in ${dir}`);
  const server = spawn("python3", [path.join(root, "web/serve.py"), dir, "--port", "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const url = await new Promise((resolve, reject) => {
    let out = "";
    server.stdout.on("data", (d) => {
      out += d;
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) resolve(m[1]);
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return { url, stop: () => server.kill() };
}

export async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    // No calls home from a machine without a network; WebGL drawn by SwiftShader when there is
    // no GPU.
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
}

// A page of the game in `context`, with every console error and page error kept.
export async function openGame(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.logs = [];
  page.on("console", (m) => {
    page.logs.push(m.text());
    if (m.type() === "error") page.errors.push(m.text());
  });
  page.on("pageerror", (e) => page.errors.push(String(e)));
  await page.goto(url);
  await waitForGame(page);
  return page;
}

export async function waitForGame(page) {
  await page.waitForFunction(() => typeof Module === "object" && Module.calledRun && Module._zd_web_state, null,
    { timeout: 30000 });
  await waitFor(page, (s) => s.scene && s.scene.length > 0);
}

export async function state(page) {
  const text = await page.evaluate(() => Module.ccall("zd_web_state", "string", [], []));
  return text ? JSON.parse(text) : {};
}

export async function waitFor(page, predicate, timeout = 20000) {
  const until = Date.now() + timeout;
  let s = {};
  while (Date.now() < until) {
    s = await state(page);
    if (predicate(s)) return s;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out; last state ${JSON.stringify(s).slice(0, 300)}`);
}

// The rectangle of an active interface object in CSS pixels, or null.
export async function rect(page, objectPath) {
  return page.evaluate((p) => {
    const c = Module.canvas;
    const text = Module.ccall("zd_web_rect", "string", ["string", "number", "number"], [p, c.width, c.height]);
    if (!text) return null;
    const [x, y, w, h] = text.split(" ").map(Number);
    const k = c.clientWidth / c.width;
    return { x: x * k, y: y * k, width: w * k, height: h * k };
  }, objectPath);
}

// Waits until the object is shown and still (a panel sliding in); its rectangle.
export async function settled(page, objectPath, timeout = 15000) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    const r = await rect(page, objectPath);
    if (r && last && Math.abs(r.x - last.x) < 0.5 && Math.abs(r.y - last.y) < 0.5) return r;
    last = r;
    await page.waitForTimeout(120);
  }
  throw new Error(`${objectPath} was not shown`);
}

// Taps the middle of the object once it is shown and still.
export async function tap(page, objectPath, timeout = 15000) {
  const r = await settled(page, objectPath, timeout);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  return r;
}

export async function shown(page, objectPath) {
  return (await rect(page, objectPath)) !== null;
}

// Waits for the page's saves to reach IndexedDB: none pending, twice over a short while (a save
// may be on its way from the frame that just ran).
export async function flushed(page) {
  for (let i = 0; i < 2; i++) {
    await page.waitForFunction(() => Module.zdFlushes > 0 && !Module.zdFlushing(), null, { timeout: 10000 });
    await page.waitForTimeout(300);
  }
}

// The preferences file as the game last wrote it into the page's storage folder.
export async function prefs(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(FS.readFile("/save/prefs.json", { encoding: "utf8" }));
    } catch {
      return {};
    }
  });
}

// A screenshot of the page as the player sees it (saved to `file`), read back as pixels: the
// result's at(x, y) gives [r, g, b] at a point in CSS pixels, count(box, test) the pixels of a
// box of CSS pixels that pass `test`.
export async function picture(page, file) {
  const png = await page.screenshot({ path: file, scale: "css" });
  const image = await page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    return { width: bitmap.width, height: bitmap.height,
      data: Array.from(g.getImageData(0, 0, bitmap.width, bitmap.height).data) };
  }, png.toString("base64"));
  const k = image.width / phone.viewport.width;
  const px = (x, y) => {
    const i = (Math.floor(y * k) * image.width + Math.floor(x * k)) * 4;
    return [image.data[i], image.data[i + 1], image.data[i + 2]];
  };
  return {
    width: image.width,
    height: image.height,
    at: px,
    count(box, test) {
      let n = 0;
      for (let y = box.y; y < box.y + box.height; y += 1 / k)
        for (let x = box.x; x < box.x + box.width; x += 1 / k) if (test(px(x, y))) n++;
      return n;
    },
  };
}
