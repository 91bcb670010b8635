#!/usr/bin/env bash
# Shared by ./play and ./test: install the Debian packages that are missing, then configure and
# build one preset. Quick when nothing changed.
set -euo pipefail

# clang builds the sanitizer preset (the phones' compiler), so every change builds with both.
PACKAGES=(cmake g++ clang libclang-rt-14-dev ninja-build pkg-config
          libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libcairo2-dev
          nlohmann-json3-dev libsqlite3-dev libspdlog-dev libfmt-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-wqy-microhei fonttools)

install_missing() {
  local missing=()
  for pkg in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_preset PRESET [TARGET...]: configures PRESET where needed and builds the targets given,
# or all of them, on BUILD_JOBS jobs (every core unless told).
build_preset() {
  local preset=$1
  shift
  # A preset that changed (its compiler, say) needs a fresh configure of a folder made before.
  if [ ! -f "build/$preset/build.ninja" ] || [ CMakePresets.json -nt "build/$preset/CMakeCache.txt" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --build --preset "$preset" "${targets[@]}" -- -j"${BUILD_JOBS:-$(nproc)}"
}
