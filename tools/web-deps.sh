#!/usr/bin/env bash
# Builds the libraries of the browser build with Emscripten from Debian 12's own source packages (apt-get
# source, so apt checks every file against the signed archive): SDL2, FreeType, SDL2_ttf, SQLite and Bullet.
# Emscripten's own port cache is frozen on Debian, so its -sUSE_SDL=2 cannot be used.
# The result is cached in $EC_WEB_CACHE (default ~/.cache/exact-change-web): each library is built once;
# delete the folder to build them again. Prints the prefix the game links against on its last line.
set -euo pipefail

cache="${EC_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/exact-change-web}"
prefix="$cache/prefix"
jobs="$(nproc 2>/dev/null || echo 2)"
mkdir -p "$cache/src" "$cache/build" "$prefix"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Unpacks Debian source package $1 (once) and prints its folder.
unpack() {
  local package="$1"
  local dir
  dir="$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$package-*" 2>/dev/null | head -n 1)"
  if [ -z "$dir" ]; then
    (cd "$cache/src" && apt-get source -qq "$package" > /dev/null 2>&1) || {
      echo "Cannot fetch the Debian source package $package (is a deb-src line for bookworm configured?)" >&2
      exit 1
    }
    dir="$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -n 1)"
  fi
  echo "$dir"
}

# Builds a CMake project once: name, source folder, extra CMake arguments.
build_cmake() {
  local name="$1" source="$2"
  shift 2
  if [ -f "$cache/build/$name.done" ]; then
    return 0
  fi
  echo "Building $name for the browser (once; cached in $cache)..."
  emcmake cmake -S "$source" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$cache/build/$name.log" 2>&1 || {
    tail -n 30 "$cache/build/$name.log" >&2
    exit 1
  }
  cmake --build "$cache/build/$name" -j "$jobs" >> "$cache/build/$name.log" 2>&1 &&
    cmake --install "$cache/build/$name" >> "$cache/build/$name.log" 2>&1 || {
    tail -n 30 "$cache/build/$name.log" >&2
    exit 1
  }
  touch "$cache/build/$name.done"
}

build_cmake SDL2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
build_cmake freetype "$(unpack freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_cmake SDL2_ttf "$(unpack libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_INSTALL=ON
build_cmake bullet "$(unpack bullet)" -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_BULLET3=OFF

# SQLite's source package builds its one-file amalgamation with host tools; that file is then compiled for
# the browser without threads or extension loading.
if [ ! -f "$cache/build/sqlite.done" ]; then
  echo "Building SQLite for the browser (once; cached in $cache)..."
  src="$(unpack sqlite3)"
  mkdir -p "$cache/build/sqlite"
  (cd "$cache/build/sqlite" && "$src/configure" > configure.log 2>&1 && make sqlite3.c > make.log 2>&1) || {
    echo "Cannot make SQLite's amalgamation (see $cache/build/sqlite)" >&2
    exit 1
  }
  emcc -O2 -c "$cache/build/sqlite/sqlite3.c" -o "$cache/build/sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_WAL_SYNCHRONOUS=1
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite/sqlite3.o"
  cp "$cache/build/sqlite/sqlite3.h" "$prefix/include/"
  touch "$cache/build/sqlite.done"
fi

echo "$prefix"
