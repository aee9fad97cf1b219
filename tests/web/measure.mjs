// Figures for bench/README.md, measured in headless Chromium as a phone: the download
// (gzip-compressed, as served), the first frame after the page's load, and the frame times of
// a seeded bot game.   node tests/web/measure.mjs [runs]
import { gzipSync } from "node:zlib";
import { readFileSync } from "node:fs";
import path from "node:path";
import { startServer, launch, phone, pageDir } from "./harness.mjs";

const runs = Number(process.argv[2] || 5);
let total = 0;
for (const f of ["index.html", "index.js", "index.worker.js", "index.wasm", "index.data"]) {
  const bytes = readFileSync(path.join(pageDir, f));
  const gz = gzipSync(bytes, { level: 9 }).length;
  total += gz;
  console.log(`${f}: ${(bytes.length / 1e6).toFixed(2)} MB, gzip ${(gz / 1e6).toFixed(2)} MB`);
}
console.log(`download: ${(total / 1e6).toFixed(2)} MB gzip`);

const server = await startServer();
const browser = await launch();
const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const first = [];
for (let i = 0; i < runs; i++) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(server.url + "?nosw=1");
  await page.waitForFunction(() => Module.zdFirstFrameAt !== undefined, null, { timeout: 30000 });
  first.push(await page.evaluate(() => Module.zdFirstFrameAt));
  await context.close();
}
console.log(`first frame after the page's load: median ${median(first).toFixed(0)} ms of ${runs} (${first.map((x) => x.toFixed(0)).join(", ")})`);

// A player's survival game: shots tapped where the game's planner aims, frames as the page
// gives them.
{
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(server.url + "?nosw=1&scene=Survival&seed=3&stats=1");
  await page.waitForFunction(() => Module.calledRun && Module._zd_web_state, null, { timeout: 30000 });
  await page.waitForTimeout(1500);
  const until = Date.now() + 20000;
  while (Date.now() < until) {
    const aim = await page.evaluate(() => {
      const c = Module.canvas;
      const t = Module.ccall("zd_web_planned_touch", "string", ["number"], [c.height]);
      if (!t) return null;
      const [x, y] = t.split(" ").map(Number);
      return { x: (x * c.clientWidth) / c.width, y: (y * c.clientWidth) / c.width };
    });
    if (aim) await page.touchscreen.tap(aim.x, aim.y);
    await page.waitForTimeout(700);
  }
  console.log("played: " + (await page.evaluate(() => Module.ccall("zd_web_frame_stats", "string", [], []))));
  await context.close();
}

const context = await browser.newContext(phone);
const page = await context.newPage();
const lines = [];
page.on("console", (m) => lines.push(m.text()));
await page.goto(server.url + "?nosw=1&scene=Survival&seed=3&autoplay=100&stats=1");
await page.waitForFunction(() => Module.zdEnded, null, { timeout: 300000 });
await page.waitForTimeout(200);
for (const l of lines) if (/^(cpu per drawn|frames |autoplay)/.test(l)) console.log(`bot game: ${l}`);
await browser.close();
server.stop();
