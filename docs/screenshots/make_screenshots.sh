#!/usr/bin/env bash
# Makes the screenshots named in tools/launcher/example.zazu.zazu.metainfo.xml: runs
# screenshots.zs through the script driver in a fresh working folder (no settings file, the
# four sounds) and writes its PNGs into OUT_DIR (default: this folder).
#   docs/screenshots/make_screenshots.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$(cd "${2:-$here}" && pwd)
wd=$(mktemp -d)
trap 'rm -rf "$wd"' EXIT
cp "$here"/../../assets/sounds/*.wav "$wd/"
(cd "$wd" && LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "$build/zazu-script" --workdir "$wd" "$here/screenshots.zs" \
   >"$wd/.transcript" 2>"$wd/.stderr") || { cat "$wd/.transcript" "$wd/.stderr"; exit 1; }
for f in "$wd"/*.png; do
  cp "$f" "$out/"
  echo "$out/$(basename "$f")"
done
