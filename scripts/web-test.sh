#!/usr/bin/env bash
# The browser build's tests: builds the page and the game-logic suites with emscripten (the
# libraries from the cache of scripts/web-deps.sh), runs the suites as wasm under node, then
# plays the page in Debian's headless Chromium as a phone (tests/web, playwright-core from npm).
# A seeded bot game is compared with the desktop game's at ZD_DESKTOP_GAME (default: the
# optimized build's, when built).
set -euo pipefail
cd "$(dirname "$0")/.."
ZD_WITH_WEB=1 ZD_WITH_WEB_TESTS=1 bash scripts/setup.sh
jobs=${ZD_WEB_JOBS:-$(nproc)}
ZD_WEB_TESTS=ON ZD_WEB_JOBS=$jobs bash scripts/web.sh --no-serve
ctest --test-dir "${ZD_WEB_BUILD:-build-web}" --output-on-failure -j"$jobs"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
desktop=${ZD_DESKTOP_GAME:-build-release/bin/zorizu-duvazuv}
if [ -x "$desktop" ]; then export ZD_DESKTOP_GAME=$(realpath "$desktop"); else unset ZD_DESKTOP_GAME; fi
ZD_WEB_PAGE=$PWD/${ZD_WEB_BUILD:-build-web}/page node --test tests/web/game.test.mjs
