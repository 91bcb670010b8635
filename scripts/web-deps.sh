#!/usr/bin/env bash
# The libraries of the web build, compiled to WebAssembly from Debian's source packages of the
# archive this machine's packages come from (fetched with apt-get source through a deb-src list of
# the same archive, kept with its own package lists in the cache: the machine's apt set-up is not
# touched). They are built once per set of versions into the user's cache folder, so every clone on
# the machine shares them.
#
#   scripts/web-deps.sh prefix   prints the folder the libraries are (or will be) installed in
#   scripts/web-deps.sh build    builds them there unless that is done; prints the folder
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/slidegate/web"
APT_DIR="$CACHE/apt"
SRC_DIR="$CACHE/sources"
JOBS="${WEB_JOBS:-6}"
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten finds its JavaScript modules there

# Source package names, in build order where one needs another.
SOURCES=(libsdl2 freetype libsdl2-ttf pixman cairo box2d fmtlib spdlog nlohmann-json3 sqlite3)

apt_private() {
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$APT_DIR/sources.list.d" \
    -o Dir::State::Lists="$APT_DIR/lists" -o Dir::Cache="$APT_DIR/cache" -o Debug::NoLocking=1 "$@"
}

# The deb-src entries of the archive the machine's own deb entries name.
write_source_list() {
  mkdir -p "$APT_DIR/sources.list.d" "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  rm -f "$APT_DIR/sources.list.d/"*
  local f found=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q '^URIs:.*debian' "$f" || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$APT_DIR/sources.list.d/$(basename "$f")"
    found=1
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^deb .*debian' "$f" | sed -E 's/^deb /deb-src /' >>"$APT_DIR/sources.list.d/slidegate.list" || true
  done
  [ -s "$APT_DIR/sources.list.d/slidegate.list" ] && found=1
  rm -f "$APT_DIR/sources.list.d/slidegate.list.empty"
  [ "$found" = 1 ] || { echo "web-deps: no Debian archive in /etc/apt to take sources from" >&2; return 1; }
}

ensure_lists() {
  if ! ls "$APT_DIR/lists/"*Sources* >/dev/null 2>&1; then
    write_source_list
    apt_private update -qq >/dev/null
  fi
}

# The .dsc file apt-get source fetches for a package (asked in an empty folder: it lists only
# what the folder lacks).
dsc_of() {
  mkdir -p "$APT_DIR/empty"
  (cd "$APT_DIR/empty" && apt_private source --print-uris -qq "$1" 2>/dev/null) | grep -o "[^/']*\.dsc" | head -1
}

# "name version" of every source package, as apt-get source would fetch it.
versions() {
  ensure_lists
  local pkg dsc
  for pkg in "${SOURCES[@]}"; do
    dsc=$(dsc_of "$pkg")
    [ -n "$dsc" ] || { echo "web-deps: no source package $pkg in the archive" >&2; return 1; }
    echo "$pkg ${dsc%.dsc}"
  done
}

# The folder is keyed by the package versions, the compiler and this recipe.
prefix() {
  local key
  key=$( { versions; emcc --version | sed -n 1p; cat "$0"; } | sha256sum | cut -c1-16)
  echo "$CACHE/deps-$key"
}

# Unpacks a source package into $2 (Debian's patches applied where its format carries them).
unpack() {
  local pkg=$1 dest=$2 dsc
  mkdir -p "$SRC_DIR"
  dsc=$(dsc_of "$pkg")
  if [ ! -f "$SRC_DIR/$dsc" ] || ! (cd "$SRC_DIR" && dpkg-source --no-check -x "$dsc" "$dest" >/dev/null 2>&1); then
    # apt-get source keeps what it already has; a missing Debian diff leaves the upstream tarball.
    (cd "$SRC_DIR" && apt_private source --download-only -qq "$pkg" >/dev/null 2>&1) || true
    rm -rf "$dest"
    if ! (cd "$SRC_DIR" && dpkg-source --no-check -x "$dsc" "$dest" >/dev/null 2>&1); then
      local orig
      orig=$(ls "$SRC_DIR/${dsc%%_*}_"*.orig.tar.* 2>/dev/null | grep -v -- '-[a-z]*\.tar\|\.asc$' | head -1)
      [ -n "$orig" ] || { echo "web-deps: could not fetch the source of $pkg" >&2; return 1; }
      mkdir -p "$dest" && tar -xf "$orig" -C "$dest" --strip-components=1
    fi
  fi
}

cmake_lib() {  # name source-folder cmake-options...
  local name=$1 src=$2
  shift 2
  emcmake cmake -S "$src" -B "$WORK/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$OUT" -DCMAKE_PREFIX_PATH="$OUT" -DCMAKE_FIND_ROOT_PATH="$OUT" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$WORK/$name.log" 2>&1
  cmake --build "$WORK/build-$name" -j"$JOBS" >>"$WORK/$name.log" 2>&1
  cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1
}


build_libsdl2() {
  cmake_lib sdl2 "$WORK/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_freetype() {
  cmake_lib freetype "$WORK/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
}

build_libsdl2-ttf() {
  cmake_lib sdl2-ttf "$WORK/libsdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

autotools_lib() {  # name source-folder configure-options...
  local name=$1 src=$2
  shift 2
  mkdir -p "$WORK/build-$name"
  # Debian's patches leave the autotools inputs newer than their shipped outputs; the outputs
  # are what is built from, so make must not try to remake them (with tools we do not need).
  find "$src" -name aclocal.m4 -exec touch {} +
  sleep 1
  find "$src" \( -name configure -o -name Makefile.in -o -name config.h.in \) -exec touch {} +
  # Their configure scripts predate the wasm32 triple; any cross target compiles the same.
  (cd "$WORK/build-$name" && EM_PKG_CONFIG_PATH="$OUT/lib/pkgconfig" \
    emconfigure "$src/configure" --prefix="$OUT" --host=i686-pc-linux-gnu --disable-shared --enable-static "$@") \
    >"$WORK/$name.log" 2>&1
}

build_pixman() {
  autotools_lib pixman "$WORK/pixman" --disable-openmp --disable-loongson-mmi --disable-mmx --disable-sse2 \
    --disable-ssse3 --disable-vmx --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon --disable-arm-iwmmxt \
    --disable-mips-dspr2 --disable-gcc-inline-asm --disable-gtk --disable-libpng --disable-timers
  (cd "$WORK/build-pixman" && emmake make -j"$JOBS" -C pixman install && emmake make install-pkgconfigDATA) \
    >>"$WORK/pixman.log" 2>&1
}

# Only the image surface: the game paints its pictures into memory and uploads them.
build_cairo() {
  local off=() f
  for f in xlib xlib-xrender xcb xlib-xcb xcb-shm qt quartz win32 os2 beos drm gallium png gl glesv2 glesv3 cogl \
    directfb vg egl glx wgl script ft fc ps pdf svg test-surfaces tee xml pthread gobject trace interpreter symbol-lookup; do
    off+=("--enable-$f=no")
  done
  # A page has one thread: cairo goes without its locks.
  CFLAGS="-O2 -DCAIRO_NO_MUTEX=1" ax_cv_c_float_words_bigendian=no autotools_lib cairo "$WORK/cairo" --disable-valgrind --disable-gtk-doc "${off[@]}"
  (cd "$WORK/build-cairo" && emmake make -j"$JOBS" -C src install-libLTLIBRARIES install-cairoincludeHEADERS \
    install-nodist_cairoincludeHEADERS) >>"$WORK/cairo.log" 2>&1
}

build_box2d() {
  cmake_lib box2d "$WORK/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_fmtlib() { cmake_lib fmt "$WORK/fmtlib" -DFMT_TEST=OFF -DFMT_DOC=OFF -DCMAKE_CXX_FLAGS=-fwasm-exceptions; }

build_spdlog() {
  cmake_lib spdlog "$WORK/spdlog" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
    -DSPDLOG_NO_THREAD_ID=ON -DCMAKE_CXX_FLAGS=-fwasm-exceptions
}

build_nlohmann-json3() { cmake_lib json "$WORK/nlohmann-json3" -DJSON_BuildTests=OFF; }

# The amalgamation is made by the source tree's own make rule (host compiler and tclsh), then
# compiled once; a page has one thread and its store no write-ahead log (no shared memory).
build_sqlite3() {
  mkdir -p "$WORK/build-sqlite"
  (cd "$WORK/build-sqlite" && "$WORK/sqlite3/configure" --disable-tcl >/dev/null && make sqlite3.c sqlite3.h) \
    >"$WORK/sqlite.log" 2>&1
  local flags=(-O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
               -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_DQS=0)
  (cd "$WORK/build-sqlite" && emcc "${flags[@]}" -c sqlite3.c -o sqlite3.o && emar rcs libsqlite3.a sqlite3.o) \
    >>"$WORK/sqlite.log" 2>&1
  mkdir -p "$OUT/include" "$OUT/lib"
  cp "$WORK/build-sqlite/sqlite3.h" "$WORK/sqlite3/src/sqlite3ext.h" "$OUT/include/" 2>/dev/null ||
    cp "$WORK/build-sqlite/sqlite3.h" "$OUT/include/"
  cp "$WORK/build-sqlite/libsqlite3.a" "$OUT/lib/"
}

run_build() {  # package...: one after another, each logged; a failure names its log
  local pkg
  for pkg in "$@"; do
    [ -f "$WORK/.built-$pkg" ] && continue  # done by an earlier run that stopped later on
    local t0=$SECONDS
    if ! "build_$pkg"; then
      echo "web-deps: building $pkg failed; see $WORK/ (the last lines follow)" >&2
      tail -20 "$(ls -t "$WORK"/*.log | head -1)" >&2
      return 1
    fi
    touch "$WORK/.built-$pkg"
    echo "web-deps: $pkg built in $((SECONDS - t0)) s"
  done
}

build() {
  local target
  target=$(prefix)
  if [ -f "$target/.complete" ]; then
    echo "$target"
    return 0
  fi
  mkdir -p "$CACHE"
  exec 9>"$CACHE/.lock"
  flock 9  # another clone may be building the same folder
  if [ -f "$target/.complete" ]; then
    echo "$target"
    return 0
  fi
  local t0=$SECONDS
  echo "web-deps: building the web libraries from Debian sources into $target (once per version set)" >&2
  # A build that stopped half-way goes on from the last library it finished.
  WORK="$target.work"
  mkdir -p "$WORK"
  # Installed where it stays (the pkg-config files name the folder); complete once marked so.
  OUT="$target"
  local pkg
  for pkg in "${SOURCES[@]}"; do
    [ -d "$WORK/$pkg" ] || unpack "$pkg" "$WORK/$pkg"
  done
  # SDL2's configure is the long pole: it runs beside the rest, which it does not need.
  run_build libsdl2 freetype libsdl2-ttf >"$WORK/chain-sdl.out" 2>&1 &
  local sdl=$! status=0
  run_build pixman cairo box2d fmtlib spdlog nlohmann-json3 sqlite3 >"$WORK/chain-rest.out" 2>&1 || status=1
  wait "$sdl" || status=1
  cat "$WORK/chain-sdl.out" "$WORK/chain-rest.out" >&2
  [ "$status" = 0 ] || return 1
  versions >"$OUT/VERSIONS"
  touch "$OUT/.complete"
  rm -rf "$WORK"
  echo "web-deps: done in $((SECONDS - t0)) s" >&2
  echo "$target"
}

case "${1:-}" in
  prefix) prefix ;;
  build) build ;;
  versions) versions ;;
  *) echo "usage: $0 prefix|build|versions" >&2; exit 2 ;;
esac
