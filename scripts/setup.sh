#!/usr/bin/env bash
# Installs the Debian packages the build needs. As root it installs what is missing; as a
# normal user it prints the apt-get line to run and fails.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpng-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comfortaa fonts-quicksand fonts-dejavu-core
)
if [ "${ZD_WITH_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev clang-format clang-tidy)
  packages+=(strace python3)  # the storage fault drill
  packages+=(xvfb xdotool x11-utils)  # the windowed tests (x11-utils: xprop, for the icon)
fi
if [ "${ZD_WITH_WEB:-0}" = 1 ]; then
  packages+=(emscripten dpkg-dev python3)  # the browser build, its libraries from source packages
fi
if [ "${ZD_WITH_WEB_TESTS:-0}" = 1 ]; then
  packages+=(chromium)  # the browser tests: playwright-core from npm drives Debian's chromium
  command -v npm >/dev/null || packages+=(npm)  # a machine's own Node.js may bring its npm
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi
