#!/usr/bin/env bash
# The web build, for ./play --web and ./test (sourced by both, after scripts/setup.sh):
#   web_install_missing   Emscripten, Chromium and dpkg-dev from Debian; false when they cannot be had
#   web_build             the libraries (cached, scripts/web-deps.sh), then the page in build/web/
#   web_serve ARGS        serves build/web/ (scripts/web-serve.py: --lan, --port N)
#   web_test              the browser tests in headless Chromium (tests/web/browser_test.py)

WEB_PACKAGES=(emscripten chromium dpkg-dev python3)
WEB_BUILD_DIR=build/web-cmake  # CMake's own files, kept out of the served folder
WEB_PAGE_DIR=build/web
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten finds its JavaScript modules there

web_install_missing() {
  local missing=() pkg
  for pkg in "${WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq >/dev/null 2>&1 || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1 &&
    command -v emcc >/dev/null && command -v chromium >/dev/null
}

web_build() {
  local deps
  deps=$(scripts/web-deps.sh build) || return 1
  if [ ! -f "$WEB_BUILD_DIR/build.ninja" ] || [ "$(cat "$WEB_BUILD_DIR/.deps" 2>/dev/null)" != "$deps" ]; then
    rm -rf "$WEB_BUILD_DIR"
    emcmake cmake -S . -B "$WEB_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$deps" \
      -DCMAKE_FIND_ROOT_PATH="$deps" -DSLIDEGATE_WEB_OUT="$PWD/$WEB_PAGE_DIR" >/dev/null || return 1
    echo "$deps" >"$WEB_BUILD_DIR/.deps"
  fi
  cmake --build "$WEB_BUILD_DIR" -- -j"${WEB_JOBS:-6}"
}

web_serve() {
  exec python3 scripts/web-serve.py "$WEB_PAGE_DIR" "$@"
}

web_test() {
  python3 tests/web/browser_test.py "$WEB_PAGE_DIR"
}
