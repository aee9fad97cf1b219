#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZD_SANITIZE=OFF -DZD_BUILD_TESTS=OFF -DZD_BUILD_BENCH=OFF -DZD_BUILD_FUZZ=OFF -DZD_WERROR=OFF >/dev/null
cmake --build build-release --target zorizu-duvazuv -j"$(nproc)"
exec ./build-release/bin/zorizu-duvazuv "$@"
