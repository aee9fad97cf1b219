#!/usr/bin/env bash
# The browser build: installs what it needs (as root; as a normal user it prints the apt-get
# line), builds the dependency libraries once into a cache folder outside the tree
# (scripts/web-deps.sh), builds the page into build-web/page and serves it on 127.0.0.1.
#   bash scripts/web.sh [--port N] [--no-serve]
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
build=${ZD_WEB_BUILD:-build-web}  # the build folder
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=$2; shift 2 ;;
    --no-serve) serve=0; shift ;;
    *) echo "usage: bash scripts/web.sh [--port N] [--no-serve]" >&2; exit 2 ;;
  esac
done
ZD_WITH_WEB=1 bash scripts/setup.sh
# emscripten's JavaScript tools find their modules (acorn) where Debian puts them.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
deps=$(bash scripts/web-deps.sh | tail -n 1)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZD_WEB_DEPS="$deps" \
  -DZD_BUILD_TESTS="${ZD_WEB_TESTS:-OFF}" -DZD_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j"${ZD_WEB_JOBS:-$(nproc)}" ${ZD_WEB_TARGETS:+--target $ZD_WEB_TARGETS}
[ "$serve" = 1 ] || exit 0
exec python3 web/serve.py "$build/page" --port "$port"
