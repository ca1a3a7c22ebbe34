#!/usr/bin/env bash
# Starts the real game in a real X window under Xvfb, checks that the window shows the same
# board the off-screen driver draws, then quits it with the Escape key, after a menu was opened
# and closed with Escape.
set -u
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
driver=$(dirname "$game")/zazu-script
for t in xvfb-run xdotool import compare; do
  command -v "$t" >/dev/null || { echo "$t is missing"; exit 77; }
done
wd=$(mktemp -d)
trap 'rm -rf "$wd"' EXIT
cat > "$wd/inner.sh" <<'INNER'
set -u
game=$1 driver=$2 wd=$3
cd "$wd"
mkdir run && cd run
# No sound card here: SDL's dummy driver stands in, so start-up shows no warning box.
SDL_AUDIODRIVER=dummy "$game" 2>"$wd/game.stderr" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "Ravaro zazu" | head -n 1)
[ -n "$wid" ] || { echo "no window appeared"; cat "$wd/game.stderr"; exit 1; }
sleep 1
import -window "$wid" "$wd/shot.png" || exit 1
# What the off-screen driver draws for the same start.
mkdir "$wd/ref" && printf 'snapshot %s/ref.png\n' "$wd" | QT_QPA_PLATFORM=offscreen "$driver" --workdir "$wd/ref" >/dev/null 2>&1
# The window shows the menu bar and then the surface; the window is placed a pixel off the
# screen's corner, so the screenshot may lack its first column. Find the bar's height; then the
# board and stands (pixels 60..500 x 0..380 of the surface) must match exactly.
convert "$wd/ref.png" -crop 440x380+60+0 +repage "$wd/ref_part.png"
found=""
for dx in 0 1; do
  for off in $(seq 0 60); do
    convert "$wd/shot.png" -crop 440x380+$((60 - dx))+$off +repage "$wd/shot_part.png"
    ae=$(compare -metric AE "$wd/shot_part.png" "$wd/ref_part.png" null: 2>&1)
    if [ "$ae" = "0" ]; then found=$off; break 2; fi
  done
done
[ -n "$found" ] || { echo "the window does not show the board"; exit 1; }
echo "board found under a menu bar of $found pixels"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
# The menu 対局 opened with a click and closed with Escape: the game goes on, and the menu bar
# does not keep the keyboard, so the next Escape reaches the window.
popups() { xdotool search --onlyvisible --class zazu 2>/dev/null | grep -vx "$wid"; }
xdotool mousemove --window "$wid" 20 $((found / 2)) click 1
for i in $(seq 1 50); do [ -n "$(popups)" ] && break; sleep 0.1; done
[ -n "$(popups)" ] || { echo "the menu 対局 did not open"; exit 1; }
sleep 0.2  # a menu takes the keyboard a moment after it is shown
xdotool key --clearmodifiers Escape
for i in $(seq 1 50); do [ -z "$(popups)" ] && break; sleep 0.1; done
[ -z "$(popups)" ] || { echo "Escape did not close the menu"; exit 1; }
sleep 0.3
kill -0 "$pid" 2>/dev/null || { echo "the Escape that closed the menu ended the game"; exit 1; }
xdotool key --clearmodifiers Escape
for i in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "Escape did not end the game"; kill "$pid"; exit 1; fi
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || { echo "the game ended with status $rc"; exit 1; }
echo "Escape ended the game"
INNER
[ -n "${ZAZU_KEEP_SHOT:-}" ] && trap "cp \"$wd/shot.png\" \"$wd/ref.png\" /tmp/ 2>/dev/null; rm -rf \"$wd\"" EXIT
xvfb-run -a -s "-screen 0 1024x768x24" bash "$wd/inner.sh" "$game" "$driver" "$wd"
