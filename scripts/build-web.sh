#!/usr/bin/env bash
# Builds the browser version into build-web/: brawlix.html, .js, .wasm and .data (the assets).
# Installs Debian's emscripten and the library sources it needs, and builds those libraries
# once into a cache outside the clone (BRAWLIX_WEB_CACHE, default /var/cache/brawlix-web as root,
# else $XDG_CACHE_HOME/brawlix-web), since SDL2 and friends take minutes and never change.
#   scripts/build-web.sh            libraries (if missing) and the game
#   scripts/build-web.sh --libs     libraries only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
if [ "$(id -u)" = 0 ]; then
  cache=${BRAWLIX_WEB_CACHE:-/var/cache/brawlix-web}
else
  cache=${BRAWLIX_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brawlix-web}
fi
prefix=$cache/prefix
src=$cache/src
# Bump when a library's build settings change, so the cache is rebuilt.
libs_version=3

sudo_if() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
apt_install() {
  local missing=()
  for p in "$@"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  sudo_if apt-get update -qq
  sudo_if env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"
}

# Header-only libraries come from the native packages; the rest is built from source.
apt_install emscripten dpkg-dev cmake ninja-build tcl gzip fonts-dejavu-core \
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev

# emcc runs its tools under the system node; Debian keeps their modules here.
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten keeps its cache (system libraries) under /usr/share; a user build needs its own.
if [ "$(id -u)" != 0 ]; then export EM_CACHE=$cache/em-cache; fi

build_libs() {
  if [ -f "$prefix/.done-$libs_version" ]; then return 0; fi
  echo "== Building the web libraries into $cache (once)"
  if ! grep -rqs '^Types: deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    sudo_if tee /etc/apt/sources.list.d/brawlix-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    sudo_if apt-get update -qq
  fi
  rm -rf "$prefix" "$src/build"
  mkdir -p "$src" "$prefix/include" "$prefix/lib"
  local pkgs=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer box2d sqlite3 freetype)
  (cd "$src" && for p in "${pkgs[@]}"; do
    ls -d "$src/$p"-[0-9]*/ >/dev/null 2>&1 || apt-get source -qq --download-only "$p" >/dev/null
    ls -d "$src/$p"-[0-9]*/ >/dev/null 2>&1 || dpkg-source -x --no-check "$(ls "$p"_*.dsc | head -1)" >/dev/null
  done)
  local d
  dir_of() { ls -d "$src/$1"-[0-9]*/ | head -1; }
  ecm() {  # ecm SOURCE BUILD cmake-args...
    local s=$1 b=$2; shift 2
    emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >/dev/null
    cmake --build "$b" -j "$jobs" >/dev/null
    cmake --install "$b" >/dev/null
  }
  echo "   SDL2"
  ecm "$(dir_of libsdl2)" "$src/build/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
  echo "   freetype"
  ecm "$(dir_of freetype)" "$src/build/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  echo "   SDL2_ttf"
  ecm "$(dir_of libsdl2-ttf)" "$src/build/ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  echo "   SDL2_image"
  ecm "$(dir_of libsdl2-image)" "$src/build/image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  echo "   SDL2_mixer"
  ecm "$(dir_of libsdl2-mixer)" "$src/build/mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  echo "   Box2D"
  ecm "$(dir_of box2d)" "$src/build/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
  echo "   SQLite"
  d=$(dir_of sqlite3)
  # The source tree generates its amalgamation with a native tclsh; the browser gets no threads.
  if [ ! -f "$d/sqlite3.c" ]; then
    (mkdir -p "$src/build/sqlite-native" && cd "$src/build/sqlite-native" && "$d/configure" >/dev/null &&
      make -j "$jobs" sqlite3.c >/dev/null && cp sqlite3.c sqlite3.h "$d/")
  fi
  emcc -O2 -c "$d/sqlite3.c" -o "$src/build/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$src/build/sqlite3.o"
  cp "$d/sqlite3.h" "$prefix/include/"
  # Header-only libraries: only their folders, not the rest of the native /usr/include.
  mkdir -p "$prefix/header-only"
  for h in nlohmann spdlog fmt CLI; do cp -r "/usr/include/$h" "$prefix/header-only/"; done
  touch "$prefix/.done-$libs_version"
}

build_libs
[ "${1:-}" = --libs ] && exit 0

echo "== Building the game for the browser"
emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAWLIX_TESTS=OFF \
  -DBRAWLIX_BENCH=OFF -DBRAWLIX_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$root/build-web" -j "$jobs"
wasm=$root/build-web/brawlix.wasm
echo "build-web/brawlix.html ready: $(stat -c %s "$wasm") bytes of wasm, $(gzip -9c "$wasm" | wc -c) gzipped"
