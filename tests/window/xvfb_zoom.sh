#!/usr/bin/env bash
# The real game on a 3840 x 2160 screen under Xvfb: it opens at the zoom chosen for that screen
# (3: at 4 the window would not fit) with the whole window on the screen and its icon set; a
# move made with real clicks at that zoom shows on the board as the driver draws it at zoom 3;
# Ctrl+minus and Ctrl+plus change the window's size and back; the zoom last chosen is kept over
# a restart.
#   xvfb_zoom.sh GAME
set -u
. "$(dirname "$0")/xvfb_lib.sh"
if [ "${1:-}" != --inner ]; then
  need_tools xvfb-run xdotool xprop import convert compare
  game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  scratch_folder
  timeout 150 xvfb-run -a -s "-screen 0 3840x2160x24" bash "$0" --inner "$game" "$(dirname "$game")/zazu-script" "$wd"
  exit $?
fi

# ---- Inside the X server from here on. ----
game=$2 driver=$3 wd=$4
mkdir -p "$wd/run" "$wd/ref"

# The driver's pictures at zoom 3: the start, and after the pawn move (3,6)-(3,5).
printf 'zoom 3\nsnapshot %s\nmenu START\nclick 3 6\nclick 3 5\nsnapshot %s\n' \
  "$wd/ref_start.png" "$wd/ref_moved.png" | drive "$wd/ref" ref

start_game() {
  (cd "$wd/run" && no_locale && SDL_AUDIODRIVER=dummy exec "$game") >>"$wd/game.out" 2>&1 &
  pid=$!
  find_window || fail "no window appeared: $(cat "$wd/game.out")"
}
width() { geometry "$wid" WIDTH; }
width_is() { [ "$(width)" = "$1" ]; }
quit_game() {
  escape_ends_game || fail "Escape did not end the game"
  wait "$pid"
}

start_game
# At zoom z the window is 600 z pixels wide.
wait_until 10 width_is 1800 || fail "the window opened $(width) pixels wide, not 1800 (zoom 3)"
x=$(geometry "$wid" X) y=$(geometry "$wid" Y) h=$(geometry "$wid" HEIGHT)
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + 1800)) -le 3840 ] && [ $((y + h)) -le 2160 ] ||
  fail "the window at $x,$y, 1800 x $h, is not wholly on the 3840 x 2160 screen"
echo "the window opened at zoom 3: 1800 x $h at $x,$y"
xprop -id "$wid" _NET_WM_ICON | grep -q "Icon (48 x 48)" || fail "the window has no _NET_WM_ICON"
echo "the window has its icon"

# The board (cells 1..9 x 1..8 at zoom 3) must look as the driver draws it; the surface lies
# under the menu bar, whose height is found from the start position.
board="891x984+309+143"
bar=""
find_bar() {
  import -window "$wid" "$wd/shot.png" 2>/dev/null || return 1
  convert "$wd/ref_start.png" -crop 300x150+309+143 +repage "$wd/ref_part.png"
  local off
  for off in $(seq 0 150); do
    convert "$wd/shot.png" -crop 300x150+309+$((143 + off)) +repage "$wd/shot_part.png"
    if [ "$(compare -metric AE "$wd/shot_part.png" "$wd/ref_part.png" null: 2>&1)" = 0 ]; then
      bar=$off
      return 0
    fi
  done
  return 1
}
wait_until 10 find_bar || fail "the window does not show the start position drawn at zoom 3"
echo "the board lies under a menu bar of $bar pixels"

# 対局 → 対局(人間) → スタート with the keyboard, then the box "先手の番です".
open_menu_at 40 || fail "the menu 対局 did not open"
xdotool key Down Right
wait_until 5 popups_at_least 2 || fail "the submenu 対局(人間) did not open"
xdotool key Return
wait_until 10 popups_at_least 1 || fail "no box followed スタート"
xdotool key Return
wait_until 10 no_popups || fail "the box did not go away"

# The pawn (3,6) to (3,5) with real clicks at cell centres: cell (x, y) spans surface pixels
# 210 + 99x and 20 + 123y onward, 99 x 123.
for c in "3 6" "3 5"; do
  read -r cx cy <<<"$c"
  xdotool mousemove --window "$wid" $((210 + 99 * cx + 49)) $((20 + 123 * cy + 61 + bar)) click 1
done
board_moved() {
  import -window "$wid" "$wd/shot.png" 2>/dev/null || return 1
  local a
  a=$(compare -metric AE "$wd/shot.png[891x984+309+$((143 + bar))]" "$wd/ref_moved.png[$board]" null: 2>&1)
  [ "$a" = 0 ]
}
wait_until 5 board_moved || fail "the board after the clicks differs from the driver's at zoom 3"
echo "the move made with real clicks at zoom 3 shows as the driver draws it"

# Ctrl+minus: zoom 2.5 (1500 pixels wide); Ctrl+plus: back to 3; Ctrl+minus again, kept.
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+minus
wait_until 5 width_is 1500 || fail "Ctrl+minus left the window $(width) pixels wide, not 1500"
xdotool key --clearmodifiers ctrl+plus
wait_until 5 width_is 1800 || fail "Ctrl+plus left the window $(width) pixels wide, not 1800"
xdotool key --clearmodifiers ctrl+minus
wait_until 5 width_is 1500 || fail "the second Ctrl+minus left the window $(width) pixels wide"
echo "Ctrl+minus and Ctrl+plus changed the window's size and back"
# The window takes its new size before the choice is written to the file: wait for both.
wait_until 5 grep -qx "zoom=2.5" "$wd/run/zazu.conf" || fail "zazu.conf holds: $(cat "$wd/run/zazu.conf" 2>&1)"
quit_game

# The zoom last chosen is kept over a restart; Ctrl+0 goes back to the size chosen for the screen.
start_game
wait_until 10 width_is 1500 || fail "after a restart the window is $(width) pixels wide, not 1500"
echo "the zoom 2.5 was kept over a restart"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+0
wait_until 5 width_is 1800 || fail "Ctrl+0 left the window $(width) pixels wide, not 1800"
echo "Ctrl+0 went back to the zoom chosen for the screen"
quit_game
