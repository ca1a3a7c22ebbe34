#!/usr/bin/env bash
# run_scenario.sh DRIVER SCRIPT.zs: runs the script in a fresh working folder and compares the
# transcript with SCRIPT.expected. A folder SCRIPT.files beside it, if present, is copied into
# the working folder first; a script with the line "# with sounds" gets the game's four sounds.
set -u
driver=$1 zs=$2
exp=${zs%.zs}.expected
wd=$(mktemp -d)
trap 'rm -rf "$wd"' EXIT
[ -d "${zs%.zs}.files" ] && cp -r "${zs%.zs}.files/." "$wd/"
if grep -qx '# with sounds' "$zs"; then
  cp "$(dirname "$zs")"/../../assets/sounds/*.wav "$wd/"
fi
actual=$(cd "$wd" && QT_QPA_PLATFORM=offscreen "$driver" --workdir "$wd" "$zs" 2>"$wd/.stderr")
rc=$?
expected_rc=0
grep -q '^error line ' "$exp" && expected_rc=2
if [ "$rc" -ne "$expected_rc" ]; then
  echo "exit status $rc, expected $expected_rc"; cat "$wd/.stderr"; exit 1
fi
if [ "$actual" != "$(cat "$exp")" ]; then
  diff <(printf '%s\n' "$actual") "$exp"; cat "$wd/.stderr"; exit 1
fi
