#!/usr/bin/env bash
# Builds the libraries the browser build links (zlib, libpng, freetype, SDL2, SDL2_mixer,
# SDL2_ttf) with emscripten from Debian's own source packages, once, into a cache folder outside
# the source tree named after their versions and this script's own hash; later runs find it
# there. Prints the prefix (the folder with include/ and lib/) as its last line.
#
# The source packages come through apt with a private source list made from the machine's own
# (each entry copied with its type changed to deb-src), so no host is named here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${ZD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zorizu-duvazuv/web}
jobs=${ZD_WEB_JOBS:-$(nproc)}
sources=(zlib libpng1.6 freetype libsdl2 libsdl2-mixer libsdl2-ttf)
mkdir -p "$cache"
# emscripten's JavaScript tools find their modules (acorn) where Debian puts them.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

# The private apt folder: deb-src twins of the machine's own entries.
apt_dir=$cache/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
rm -f "$apt_dir/sources.list.d/"*
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")

# The source versions: from the lists fetched at the last run, fetched now when there are none.
# Every version the lists offer, newest first: a mirror may lack the newest one's files.
versions_of() { apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -Vru; }
version_of() { versions_of "$1" | head -n 1; }
if [ -z "$(version_of zlib)" ]; then
  apt-get "${apt_opts[@]}" -qq update >&2
fi
key="emcc-$(emcc -dumpversion)-$(sha1sum "$0" | cut -c1-8)"
for s in "${sources[@]}"; do
  v=$(version_of "$s")
  [ -n "$v" ] || { echo "web-deps: no source package $s" >&2; exit 1; }
  key="$key-$s-$(versions_of "$s" | tr '\n' ,)"
done
key=$(echo "$key" | sha1sum | cut -c1-16)
prefix=$cache/deps-$key
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/src-$key
# A run cut short goes on from the last library it finished.
mkdir -p "$work" "$prefix"
if [ ! -f "$work/.fetched" ]; then
  rm -f "$prefix/versions.txt"
  (cd "$work" && for s in "${sources[@]}"; do
    for v in $(versions_of "$s"); do
      if apt-get "${apt_opts[@]}" -qq source "$s=$v" >/dev/null 2>&1; then
        echo "$s $v" >>"$prefix/versions.txt"
        continue 2
      fi
    done
    echo "web-deps: the source of $s could not be fetched" >&2
    exit 1
  done)
  touch "$work/.fetched"
fi
dir_of() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }
have() { [ -f "$prefix/lib/$1" ]; }
fail() { tail -n 40 "$work/log" >&2; exit 1; }

export CFLAGS="-O2 -pthread" CXXFLAGS="-O2 -pthread" LDFLAGS="-pthread"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
configure() {  # a static library for wasm, installed into the prefix
  emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
    --disable-shared --enable-static "$@" >"$work/log" 2>&1 || fail
  emmake make -j"$jobs" >>"$work/log" 2>&1 || fail
  emmake make install >>"$work/log" 2>&1 || fail
}
cmake_build() {  # the same through CMake, for sources that ship no configure script
  emcmake cmake -S . -B wasm-build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$CFLAGS" "$@" >"$work/log" 2>&1 || fail
  cmake --build wasm-build -j"$jobs" >>"$work/log" 2>&1 || fail
  cmake --install wasm-build >>"$work/log" 2>&1 || fail
}

echo "web-deps: building zlib, libpng, freetype, SDL2, SDL2_mixer, SDL2_ttf into $prefix" >&2
have libz.a || (cd "$(dir_of zlib)" && CHOST=wasm32 emconfigure ./configure --static --prefix="$prefix" >"$work/log" 2>&1 &&
  emmake make -j"$jobs" libz.a >>"$work/log" 2>&1 && emmake make install >>"$work/log" 2>&1) || fail
export CPPFLAGS="-I$prefix/include" LDFLAGS="-pthread -L$prefix/lib"
have libpng16.a || (cd "$(dir_of libpng1.6)" && configure --disable-hardware-optimizations --without-binconfigs)
have libfreetype.a || (cd "$(dir_of freetype)" && configure --with-zlib=yes --with-png=no --with-bzip2=no \
  --with-harfbuzz=no --with-brotli=no)
# Threads, for the game's worker threads; no joystick or loadable modules in a page.
have libSDL2.a || (cd "$(dir_of libsdl2)" && configure --enable-pthreads --disable-joystick --disable-haptic \
  --disable-sensor --disable-hidapi --disable-loadso --disable-cpuinfo --enable-video-opengles2 \
  --disable-video-opengl)
# The game makes its own sounds (WAV in memory), so the mixer needs no decoder libraries.
have libSDL2_mixer.a || (cd "$(dir_of libsdl2-mixer)" && cmake_build -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VENDORED=OFF)
have libSDL2_ttf.a || (cd "$(dir_of libsdl2-ttf)" && cmake_build -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_VENDORED=OFF)
rm -rf "$work"
touch "$prefix/.done"
echo "$prefix"
