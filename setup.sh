#!/usr/bin/env bash
# zazu set-up: installs what is missing from Debian's packages, builds, then plays or tests.
#   ./setup.sh play   build and start the game
#   ./setup.sh test   build and run every test (unit, scenario, window, sanitizers)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
mode=${1:-play}

# The same list is the Debian package's Build-Depends (debian/control).
packages=(g++ clang libclang-rt-14-dev cmake ninja-build pkg-config qt6-base-dev qt6-l10n-tools libgl-dev libsdl2-dev fairy-stockfish
          fonts-ipafont-mincho fonts-urw-base35 libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth xdotool x11-utils imagemagick locales desktop-file-utils appstream groff-base git)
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

# The checkout's state: a git checkout's status, to show that building and testing leave nothing
# in the source tree. Compared before and after, so a tree with work in progress can be tested.
in_git_checkout() { git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; }
tree_state() { git -C "$here" status --porcelain --untracked-files=all; }
if [ "$mode" = test ] && in_git_checkout; then
  tree_before=$(tree_state)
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
    # No test wrote into the source tree (tests write in the build folders and temporary folders).
    if [ -n "${tree_before+set}" ]; then
      tree_after=$(tree_state)
      if [ "$tree_after" = "$tree_before" ]; then
        echo "source tree: the build and the tests left it as it was (git status)"
      else
        echo "source tree: FAILED, the build or the tests changed it:"
        diff <(printf '%s\n' "$tree_before") <(printf '%s\n' "$tree_after") | grep '^[<>]' || true
        status=1
      fi
    else
      echo "source tree: not a git checkout, so what the tests leave in it is not checked"
    fi
    exit $status
    ;;
  *)
    echo "usage: ./setup.sh [play|test]" >&2
    exit 2
    ;;
esac
