// The browser build played as on a phone (touch, 390 x 844 CSS pixels at pixel ratio 3) in
// headless Chromium: menus, a level, survival kept across a reload, settings, storage trouble,
// the offline cache, and a seeded bot game that ends as on desktop.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, writeFileSync, mkdirSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { startServer, launch, openGame, waitForGame, state, waitFor, rect, settled, tap, shown, flushed, prefs, picture, phone, root, pageDir } from "./harness.mjs";

const shots = process.env.ZD_WEB_SHOTS || path.join(root, "build-web/screenshots");
mkdirSync(shots, { recursive: true });
let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const bubbles = (s) => s.grid.flat().filter((c) => c >= 0).length;
const noErrors = (page) => assert.deepEqual(page.errors, [], "errors in the browser console");

// Taps where the game's own shot planner would aim (a finger on the screen, as a player's),
// until a shot bursts a group (fewer bubbles than before it); every shot must land (one more move).
async function shootUntilBurst(page, most = 8) {
  for (let i = 0; i < most; i++) {
    const before = await waitFor(page, (s) => s.grid && !s.paused);
    const aim = await page.waitForFunction(() => {
      const c = Module.canvas;
      const text = Module.ccall("zd_web_planned_touch", "string", ["number"], [c.height]);
      if (!text) return null;
      const [x, y, burst] = text.split(" ").map(Number);
      const k = c.clientWidth / c.width;
      return { x: x * k, y: y * k, burst };
    }, null, { timeout: 10000 }).then((h) => h.jsonValue());
    await page.touchscreen.tap(aim.x, aim.y);
    await waitFor(page, (s) => s.moves === before.moves + 1, 15000);
    // The flight and the burst take their time before the next shot.
    const settled = await waitFor(page, (s) => bubbles(s) < bubbles(before), aim.burst > 0 ? 5000 : 800)
      .catch(() => null);
    await page.waitForTimeout(600);
    if (settled) return { before, after: await state(page) };
  }
  throw new Error("no shot burst a group");
}

test("a phone plays level 1 from the main menu, pauses and goes home", async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url);
  const s = await state(page);
  assert.equal(s.scene, "MainMenu");
  // The canvas fills the screen at the device's pixel ratio.
  const size = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height,
    cw: Module.canvas.clientWidth, ch: Module.canvas.clientHeight, scroll: document.scrollingElement.scrollHeight }));
  assert.deepEqual(size, { w: 1170, h: 2532, cw: 390, ch: 844, scroll: 844 });
  await settled(page, "MainMenu/PlayBtn");
  const menu = await picture(page, path.join(shots, "main-menu.png"));
  // The PLAY button's green face, drawn where the game says the button is.
  const play = await rect(page, "MainMenu/PlayBtn");
  const green = menu.count(play, ([r, g, b]) => g > 120 && g > r + 30 && g > b + 30);
  assert.ok(green > play.width * play.height * 0.2, `PLAY shows green (${green} pixels)`);

  await tap(page, "MainMenu/PlayBtn");
  // The game's sound is playing once touched (a phone's browser holds it until then).
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 5000 });
  await tap(page, "MainMenu/ModeSelectionUI/UI/Window/PuzzleBtn");
  await waitFor(page, (s) => s.scene === "LevelSelection");
  await settled(page, "LevelSelectionCanvas/Panel/Levels/LevelsList/LevelItem");
  await picture(page, path.join(shots, "level-list.png"));
  await tap(page, "LevelSelectionCanvas/Panel/Levels/LevelsList/LevelItem");
  const level = await waitFor(page, (s) => s.scene === "LevelBased" && s.grid);
  assert.equal(level.moves, 0);
  await page.waitForTimeout(1500);  // the level's intro
  await shootUntilBurst(page);
  await picture(page, path.join(shots, "level-1-after-burst.png"));

  await tap(page, "GameUI/TopBar/PauseBtn");
  await waitFor(page, (s) => s.paused);
  const home = await settled(page, "PauseUI/UI/Window/HomeBtn");
  const paused = await picture(page, path.join(shots, "level-paused.png"));
  assert.ok(paused.count(home, ([r, g, b]) => r > 150 && r > g + 40) > home.width * home.height * 0.2,
    "the HOME button is drawn in its pink");
  await tap(page, "PauseUI/UI/Window/HomeBtn");
  await waitFor(page, (s) => s.scene === "MainMenu");

  // Turned on its side, the canvas follows at the same pixel ratio, and the menu is drawn anew.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => Module.canvas.width === 844 * 3 && Module.canvas.height === 390 * 3, null,
    { timeout: 5000 });
  const turned = await settled(page, "MainMenu/PlayBtn");
  assert.ok(turned.x + turned.width <= 844 && turned.y + turned.height <= 390, "PLAY is on the turned screen");
  noErrors(page);
  await context.close();
});

test("only the first finger plays: a second one on the pause button does nothing", async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url + "?scene=LevelBased&level=1");
  const before = await waitFor(page, (s) => s.scene === "LevelBased" && s.grid);
  await page.waitForTimeout(1500);  // the level's intro
  const pause = await settled(page, "GameUI/TopBar/PauseBtn");
  const cdp = await context.newCDPSession(page);
  const planned = await page.evaluate(() => {
    const c = Module.canvas;
    const [x, y] = Module.ccall("zd_web_planned_touch", "string", ["number"], [c.height]).split(" ").map(Number);
    return { x: (x * c.clientWidth) / c.width, y: (y * c.clientWidth) / c.width };
  });
  const aim = { x: planned.x, y: planned.y, id: 0 };
  const second = { x: pause.x + pause.width / 2, y: pause.y + pause.height / 2, id: 1 };
  const touch = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  await touch("touchStart", [aim]);
  await page.waitForTimeout(100);
  await touch("touchStart", [aim, second]);
  await page.waitForTimeout(100);
  await touch("touchEnd", [aim]);  // the second finger lifts, the first stays down
  await page.waitForTimeout(300);
  let s = await state(page);
  assert.equal(s.moves, before.moves, "no shot while the first finger is down");
  assert.equal(s.paused, false, "the second finger pressed nothing");
  await touch("touchEnd", []);
  s = await waitFor(page, (t) => t.moves === before.moves + 1);
  assert.equal(s.paused, false);
  noErrors(page);
  await context.close();
});

test("a survival game left with Home is continued after a page reload", async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url);
  await tap(page, "MainMenu/PlayBtn");
  await tap(page, "MainMenu/ModeSelectionUI/UI/Window/SurvivalBtn");
  await waitFor(page, (s) => s.scene === "Survival" && s.grid);
  await page.waitForTimeout(1000);
  await shootUntilBurst(page);
  await tap(page, "GameUI/TopBar/PauseBtn");
  const left = await waitFor(page, (s) => s.paused);
  await tap(page, "PauseUI/UI/Window/HomeBtn");
  await waitFor(page, (s) => s.scene === "MainMenu");
  await flushed(page);

  await page.reload();
  await waitForGame(page);
  await tap(page, "MainMenu/PlayBtn");
  await tap(page, "MainMenu/ModeSelectionUI/UI/Window/SurvivalBtn");
  await tap(page, "MainMenu/ContinuePromptUI/UI/Window/OKBtn");
  const back = await waitFor(page, (s) => s.scene === "Survival" && s.grid);
  assert.equal(back.score, left.score);
  assert.deepEqual(back.grid, left.grid);
  noErrors(page);
  await context.close();
});

test("the settings switches are kept across a reload", async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url);
  await tap(page, "MainMenu/SettingsBtn");
  await tap(page, "MainMenu/SettingsUI/UI/Window/SoundBtn");
  await tap(page, "MainMenu/SettingsUI/UI/Window/MusicBtn");
  await tap(page, "MainMenu/SettingsUI/UI/Window/CloseBtn");
  await page.waitForFunction(() => {
    try {
      const p = JSON.parse(FS.readFile("/save/prefs.json", { encoding: "utf8" }));
      return p.SoundState === 0 && p.MusicState === 0;
    } catch { return false; }
  }, null, { timeout: 10000 });
  await flushed(page);
  const set = await prefs(page);
  await page.reload();
  await waitForGame(page);
  const kept = await prefs(page);
  assert.equal(kept.SoundState, set.SoundState);
  assert.equal(kept.MusicState, set.MusicState);
  assert.equal(kept.SoundState, 0, "sound switched off");
  assert.equal(kept.MusicState, 0, "music switched off");
  noErrors(page);
  await context.close();
});

test("without storage the player is told once and plays on", async () => {
  const context = await browser.newContext(phone);
  // As in a private window that refuses IndexedDB.
  await context.addInitScript(() => {
    Object.defineProperty(window, "indexedDB", { get() { throw new DOMException("refused", "SecurityError"); } });
  });
  const page = await openGame(context, server.url);
  await waitFor(page, () => true);
  await page.waitForFunction(() => Module.ccall("zd_web_rect", "string", ["string", "number", "number"],
    ["Notice", Module.canvas.width, Module.canvas.height]) !== "", null, { timeout: 10000 });
  await tap(page, "MainMenu/PlayBtn");
  await tap(page, "MainMenu/ModeSelectionUI/UI/Window/PuzzleBtn");
  await waitFor(page, (s) => s.scene === "LevelSelection");
  assert.equal(page.logs.filter((l) => l.startsWith("storage:")).length, 1, "told once");
  noErrors(page);
  await context.close();
});

test("after the first visit the game starts offline", async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || location.reload(), null,
    { timeout: 10000 }).catch(() => {});
  await context.setOffline(true);
  await page.reload();
  await waitForGame(page);
  assert.equal((await state(page)).scene, "MainMenu");
  await context.setOffline(false);
  await context.close();
});

test("a new build replaces the cached one at the next visit and the saves stay", async () => {
  const copy = mkdtempSync(path.join(os.tmpdir(), "zd-page-"));
  cpSync(pageDir, copy, { recursive: true });
  const host = await startServer(copy);
  const context = await browser.newContext(phone);
  try {
    const page = await openGame(context, host.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await tap(page, "MainMenu/SettingsBtn");
    await tap(page, "MainMenu/SettingsUI/UI/Window/SoundBtn");
    await page.waitForFunction(() => {
      try { return JSON.parse(FS.readFile("/save/prefs.json", { encoding: "utf8" })).SoundState === 0; } catch { return false; }
    }, null, { timeout: 10000 });
    await flushed(page);
    const caches = () => page.evaluate(() => caches.keys());
    const [first] = await caches();
    assert.match(first, /^zorizu-duvazuv-[0-9a-f]{16}$/);

    // The next build: another service worker, under another name.
    const sw = readFileSync(path.join(copy, "sw.js"), "utf8");
    writeFileSync(path.join(copy, "sw.js"), sw.replace(/var BUILD = "[^"]*"/, 'var BUILD = "next"'));
    await page.reload();
    await waitForGame(page);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === "zorizu-duvazuv-next";
    }, null, { timeout: 15000, polling: 200 });
    await page.reload();
    await waitForGame(page);
    assert.equal((await prefs(page)).SoundState, 0, "the setting saved under the old build is kept");
    noErrors(page);
  } finally {
    await context.close();
    host.stop();
  }
});

test("a seeded bot game ends as on desktop", { skip: !process.env.ZD_DESKTOP_GAME && "ZD_DESKTOP_GAME not set" }, async () => {
  const dir = mkdtempSync(path.join(os.tmpdir(), "zd-web-"));
  const dump = path.join(dir, "state.json");
  const summary = execFileSync(process.env.ZD_DESKTOP_GAME, ["--headless", "--scene", "Survival", "--seed", "3",
    "--autoplay", "100", "--data-dir", dir, "--dump-state", dump,
    // The board's layout follows the screen's shape: the same as the phone's.
    "--width", String(phone.viewport.width), "--height", String(phone.viewport.height)],
    { env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" } }).toString();
  const desktop = JSON.parse(readFileSync(dump, "utf8"));
  const context = await browser.newContext(phone);
  const page = await openGame(context, server.url + "?scene=Survival&seed=3&autoplay=100");
  await page.waitForFunction(() => Module.zdEnded, null, { timeout: 240000 });
  const ended = await page.evaluate(() => Module.zdEnded);
  assert.equal(ended.summary, summary.trim().split("\n").pop());
  const web = JSON.parse(ended.state);
  assert.deepEqual({ score: web.score, moves: web.moves, grid: web.grid },
    { score: desktop.score, moves: desktop.moves, grid: desktop.grid });
  noErrors(page);
  await context.close();
});
