#!/usr/bin/env bash
# zazu set-up: installs what is missing from Debian's packages, builds, then plays or tests.
#   ./setup.sh play   build and start the game
#   ./setup.sh test   build and run every test (unit, scenario, window, sanitizers)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
mode=${1:-play}

packages=(g++ clang libclang-rt-14-dev cmake ninja-build pkg-config qt6-base-dev libgl-dev libsdl2-dev fairy-stockfish
          fonts-ipafont-mincho fonts-urw-base35 libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth xdotool x11-utils imagemagick locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
  else
    echo "Some packages are missing. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

case "$mode" in
  play)
    # The game keeps its settings and finds its sounds in its own working folder; the sounds
    # are put there on the first run and whenever they are missing.
    data="${XDG_DATA_HOME:-$HOME/.local/share}/zazu"
    mkdir -p "$data"
    for f in assets/sounds/*.wav; do
      [ -f "$data/$(basename "$f")" ] || cp "$f" "$data/"
    done
    cd "$data"
    exec "$here/build/zazu"
    ;;
  test)
    # Everything once as shipped, then again under the sanitizers, the window tests included.
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAZU_SANITIZE=ON -DZAZU_BENCH=OFF \
      -DZAZU_WINDOW_TESTS=ON >/dev/null
    cmake --build build-asan -j "$jobs"
    # The record and KIF readers under libFuzzer, for a bounded time.
    CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAZU_FUZZ=ON \
      -DZAZU_TESTS=OFF -DZAZU_BENCH=OFF >/dev/null
    cmake --build build-fuzz -j "$jobs" --target record_fuzz kif_fuzz
    status=0
    (cd build && ctest --output-on-failure -j "$jobs") || status=1
    (cd build-asan && ctest --output-on-failure -j "$jobs") || status=1
    (cd build-fuzz && ctest --output-on-failure) || status=1
    exit $status
    ;;
  *)
    echo "usage: ./setup.sh [play|test]" >&2
    exit 2
    ;;
esac
