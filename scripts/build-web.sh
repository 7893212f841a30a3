#!/usr/bin/env bash
# Builds the browser version into build-web/: brawlix.html, .js, .wasm and .data (the assets),
# its icons, manifest and service worker, and .gz and .br copies (serve with scripts/web_server.py).
# Installs Debian's emscripten and the library sources it needs (SDL2, FreeType, SDL2_image,
# Box2D, SQLite, libwebp), and builds those libraries
# once into a cache outside the clone (BRAWLIX_WEB_CACHE, default /var/cache/brawlix-web as root,
# else $XDG_CACHE_HOME/brawlix-web), since SDL2 and friends take minutes and never change.
#   scripts/build-web.sh            libraries (if missing) and the game
#   scripts/build-web.sh --libs     libraries only
#   scripts/build-web.sh --page     libraries and the page (with the node build that draws its icons
#                                   and the clip worker's instance of the game)
set -euo pipefail
case "${1:-}" in
  "" | --libs | --page) ;;
  *) echo "usage: scripts/build-web.sh [--libs | --page]" >&2; exit 2 ;;
esac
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
libs_version=4

sudo_if() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
apt_install() {
  local missing=()
  for p in "$@"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  sudo_if apt-get update -qq
  sudo_if env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"
}

# Header-only libraries come from the native packages; the rest is built from source.
apt_install emscripten dpkg-dev cmake ninja-build tcl gzip brotli fonttools python3 fonts-dejavu-core nodejs \
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev

# emcc runs its tools under the system node; Debian keeps their modules here.
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten keeps its cache (system libraries) under /usr/share; a user build needs its own.
if [ "$(id -u)" != 0 ]; then export EM_CACHE=$cache/em-cache; fi

# SDL2's own CMake configure runs a few hundred checks, each a full emcc run: minutes on two
# cores. SDL ships a fixed configuration for emscripten (SDL_config_emscripten.h, picked by its
# generic SDL_config.h), so its sources are compiled straight, in parallel, as emscripten's own
# port does. A small package file lets the satellite libraries' CMake find the result.
build_sdl2() {
  local s=${1%/} b=$src/build/sdl2 v
  mkdir -p "$b" "$prefix/include/SDL2" "$prefix/lib/cmake/SDL2"
  (cd "$s/src" && {
    ls ./*.c
    for d in atomic audio cpuinfo dynapi events file haptic hidapi joystick libm locale misc power render \
      sensor stdlib thread timer video audio/disk audio/dummy audio/emscripten filesystem/emscripten \
      haptic/dummy joystick/emscripten loadso/dlopen locale/emscripten misc/emscripten power/emscripten \
      render/opengles2 render/software sensor/dummy thread/generic timer/unix video/emscripten video/yuv2rgb; do
      ls "$d"/*.c
    done
  }) | sed 's|^\./||' >"$b/sources"
  rm -f "$b"/*.o
  # One object per source, named by its path (several folders hold a SDL_sysloadso.c and such).
  xargs -P "$jobs" -I{} sh -c 'emcc -O3 -DNDEBUG -w -fno-strict-aliasing -I"$1/include" \
    -idirafter "$1/src/video/khronos" -c "$1/src/$2" -o "$3/$(echo "$2" | tr / _).o"' sh "$s" {} "$b" <"$b/sources"
  emar rcs "$prefix/lib/libSDL2.a" "$b"/*.o
  cp "$s"/include/*.h "$prefix/include/SDL2/"
  v=$(sed -n 's/^#define SDL_\(MAJOR_VERSION\|MINOR_VERSION\|PATCHLEVEL\) *\([0-9]*\).*/\2/p' \
    "$s/include/SDL_version.h" | paste -sd.)
  cat >"$prefix/lib/cmake/SDL2/SDL2Config.cmake" <<CONFIG
# Written by scripts/build-web.sh for the static browser SDL2 beside it.
if(NOT TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2-static STATIC IMPORTED)
  set_target_properties(SDL2::SDL2-static PROPERTIES IMPORTED_LOCATION "$prefix/lib/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "$prefix/include;$prefix/include/SDL2")
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
set(SDL2_FOUND TRUE)
CONFIG
  cat >"$prefix/lib/cmake/SDL2/SDL2ConfigVersion.cmake" <<CONFIG
set(PACKAGE_VERSION "$v")
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
CONFIG
}

# apt-get source needs a deb-src entry: the same mirror and release the machine installs from.
add_deb_src() {
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then
    return 0
  fi
  local uri suite
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n 's/^URIs: *//p' | tr ' ' '\n' |
    grep '/debian/*$' | head -1)
  [ -n "$uri" ] || uri=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\/debian\/*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -1)
  sudo_if tee /etc/apt/sources.list.d/brawlix-deb-src.sources >/dev/null <<EOF
Types: deb-src
URIs: ${uri:-http://deb.debian.org/debian}
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  sudo_if apt-get update -qq
}

build_libs() {
  if [ -f "$prefix/.done-$libs_version" ]; then return 0; fi
  echo "== Building the web libraries into $cache (once)"
  add_deb_src
  rm -rf "$prefix" "$src/build"
  mkdir -p "$src" "$prefix/include" "$prefix/lib"
  # As root, apt would warn that its download user cannot write the cache folder.
  local apt_root=()
  [ "$(id -u)" = 0 ] && apt_root=(-o APT::Sandbox::User=root)
  local pkgs=(libsdl2 libsdl2-image box2d sqlite3 freetype)
  (cd "$src" && for p in "${pkgs[@]}"; do
    ls -d "$src/$p"-[0-9]*/ >/dev/null 2>&1 || apt-get source -qq "${apt_root[@]}" --download-only "$p" >/dev/null
    ls -d "$src/$p"-[0-9]*/ >/dev/null 2>&1 || dpkg-source -x --no-check "$(ls "$p"_*.dsc | head -1)" >/dev/null
  done)
  local d
  dir_of() { ls -d "$src/$1"-[0-9]*/ | head -1; }
  ecm() {  # ecm SOURCE BUILD cmake-args...
    local s=$1 b=$2; shift 2
    mkdir -p "$b"
    # Quiet unless it fails: then the end of its log.
    if ! { emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" &&
      cmake --build "$b" -j "$jobs" && cmake --install "$b"; } >"$b.log" 2>&1; then
      tail -n 40 "$b.log" >&2
      echo "build-web: building $s failed (whole log: $b.log)" >&2
      return 1
    fi
  }
  echo "   SDL2"
  build_sdl2 "$(dir_of libsdl2)"
  echo "   freetype"
  ecm "$(dir_of freetype)" "$src/build/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  echo "   SDL2_image"
  ecm "$(dir_of libsdl2-image)" "$src/build/image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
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

# libwebp (with libwebpmux's animation encoder) for the page's clips, kept apart from the set above
# so adding it does not rebuild the others.
webp_version=1
build_webp() {
  if [ -f "$prefix/.done-webp-$webp_version" ]; then return 0; fi
  echo "   libwebp"
  add_deb_src
  local apt_root=() s b=$src/build/webp
  [ "$(id -u)" = 0 ] && apt_root=(-o APT::Sandbox::User=root)
  (cd "$src" && {
    ls -d "$src"/libwebp-[0-9]*/ >/dev/null 2>&1 || apt-get source -qq "${apt_root[@]}" --download-only libwebp >/dev/null
    ls -d "$src"/libwebp-[0-9]*/ >/dev/null 2>&1 || dpkg-source -x --no-check "$(ls libwebp_*.dsc | head -1)" >/dev/null
  })
  s=$(ls -d "$src"/libwebp-[0-9]*/ | head -1)
  mkdir -p "$b"
  # The browser build runs one thread and no SIMD (wasm SIMD is not on every phone).
  if ! { emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF \
    -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
    -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
    -DWEBP_BUILD_LIBWEBPMUX=ON && cmake --build "$b" -j "$jobs" && cmake --install "$b"; } >"$b.log" 2>&1; then
    tail -n 40 "$b.log" >&2
    echo "build-web: building $s failed (whole log: $b.log)" >&2
    return 1
  fi
  touch "$prefix/.done-webp-$webp_version"
}

build_libs
build_webp
[ "${1:-}" = --libs ] && exit 0

echo "== Building the game for the browser"
# Quiet unless it fails.
if ! out=$(emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAWLIX_TESTS=OFF \
  -DBRAWLIX_BENCH=OFF -DBRAWLIX_WEB_PREFIX="$prefix" 2>&1); then
  echo "$out" >&2
  exit 1
fi
targets=()
# The page's icons are drawn by the node build.
[ "${1:-}" = --page ] && targets=(--target brawlix --target brawlix-node --target brawlix-clip)
cmake --build "$root/build-web" -j "$jobs" "${targets[@]}"
# Icons, manifest, service worker and the precompressed copies scripts/web_server.py sends.
python3 "$root/scripts/web_package.py" "$root/build-web"
wasm=$root/build-web/brawlix.wasm
echo "build-web/brawlix.html ready: $(stat -c %s "$wasm") bytes of wasm, $(stat -c %s "$wasm.br") with brotli"
