#!/usr/bin/env bash
# A whole two-person game in the real game's window under Xvfb, with real input only: the menus
# opened by a click on the bar and walked with the keyboard, the boxes answered with keys, every
# move made by a mouse click on the board or the stand (a push by each side, a capture, a
# promotion with the right button, a drop, the king's capture). Twice during the game the window
# must show exactly what the off-screen driver draws after the same input. After the winner's box
# the question "続けますか？" is answered No, and the game must end with status 0.
#
# Before the game the clock display (ｵﾌﾟｼｮﾝ → 経過時間) is switched off, as a player may: the
# clocks would show the real time of day, and their timer would repaint the window every second,
# which hides drawing that never reaches the screen by itself.
#
# Usage: xvfb_two_person_game.sh PATH/TO/zazu   (zazu-script must lie beside it)
# With ZAZU_SHOTS set, the screenshots of every stage, the driver's pictures they were compared
# with and, on a mismatch, a picture of the difference are left in that folder.
# shellcheck disable=SC2317  # the conditions below are run by wait_until
set -u

. "$(dirname "$0")/xvfb_lib.sh"

if [ "${1:-}" != "--inner" ]; then
  need_tools xvfb-run xdotool import convert compare iconv
  game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  sounds=$(cd "$(dirname "$0")/../../assets/sounds" && pwd)
  scratch_folder
  timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$0" --inner "$game" "$(dirname "$game")/zazu-script" "$sounds" "$wd"
  exit $?
fi

# ---- Inside the X server from here on. ----
game=$2 driver=$3 sounds=$4 wd=$5
shots=$wd/shots
mkdir -p "$shots" "$wd/run" "$wd/ref"
cp "$sounds"/*.wav "$wd/run/"
cp "$sounds"/*.wav "$wd/ref/"
failed=0

popup_right_of() {  # X: a menu opened further right than X pixels
  local w
  for w in $(popups); do
    [ "$(geometry "$w" X)" -gt "$1" ] && return 0
  done
  return 1
}
# 対局 is the first menu of the bar; a click opens it.
open_taikyoku() { open_menu_at 20 || fail "the menu 対局 did not open"; }
# Closes whatever menu is open. Escape only while one is: on the main window it quits the game.
close_menus() {
  local n
  for n in 1 2 3 4; do
    no_popups && return 0
    xdotool key Escape
    wait_until 1 no_popups && return 0
  done
  no_popups
}

# Compared: all of the surface the window shows (whole, set below), and inside it the board and
# the two stands.
areas="board:103:48:298:329 top_stand:37:48:66:206 bottom_stand:433:171:66:206"
window_matches() {  # REF
  import -window "$wid" "$wd/window.png" 2>/dev/null &&
    [ "$(diff_pixels "$wd/window.png" "$1" "${whole[@]}")" = 0 ]
}
# The window must come to show what the driver drew; on a mismatch the areas that differ are
# named and a picture of the difference is kept.
check_window() {  # STAGE REF
  local ok=0
  wait_until 3 window_matches "$2" && ok=1
  cp "$wd/window.png" "$shots/$1.png"
  cp "$2" "$shots/$1.driver.png"
  if [ "$ok" = 1 ]; then
    echo "$1: the window shows what the driver draws"
    return 0
  fi
  set -- "$1" "$2" "${whole[@]}"
  compare "$wd/window.png[$(crop_window "$3" "$4" "$5" "$6")]" "$2[$5x$6+$3+$4]" "$shots/$1.diff.png" 2>/dev/null
  local a name x y w h n rest bad=""
  rest=$(diff_pixels "$wd/window.png" "$2" "$3" "$4" "$5" "$6")
  for a in $areas; do
    IFS=: read -r name x y w h <<<"$a"
    n=$(diff_pixels "$wd/window.png" "$2" "$x" "$y" "$w" "$h")
    [ "$n" = 0 ] && continue
    bad="$bad $name ($n pixels);"
    [ "$n" = unknown ] || [ "$rest" = unknown ] || rest=$((rest - n))
  done
  [ "$rest" = 0 ] || bad="$bad the texts beside the board, panels and clocks ($rest pixels)"
  echo "$1: the window differs from the driver's picture in:$bad"
  failed=1
}

# The moves, as (column, row) cells; the bottom side moves first.
# Moves 1 to 4: a pawn push by each side on column 5, (5,5)x(5,4) takes the top pawn, the top
# pawn (1,3)-(1,4); then the bottom pawn on (5,4) is picked (outlined in red).
part1=("5 6" "5 5" "5 3" "5 4" "5 5" "5 4" "1 3" "1 4" "5 4")
# Moves 5 to 7: that pawn steps to (5,3) with the right button and promotes, (9,3)-(9,4), and the
# captured pawn is dropped from the bottom stand (column 11, row 4) on (5,5).
part2=("5 3 right" "9 3" "9 4" "11 4" "5 5")
# Moves 8 to 11: (1,4)-(1,5), the promoted pawn (5,3)-(5,2), (9,4)-(9,5), and it takes the king
# on (5,1).
part3=("1 4" "1 5" "5 3" "5 2" "9 4" "9 5" "5 2" "5 1")

# The driver's pictures for the same start and the same input.
{
  echo "snapshot $wd/ref_start.png"
  echo "menu KEIKA"
  echo "menu START"
  zs_clicks "${part1[@]}"
  echo "snapshot $wd/ref_part1.png"
  zs_clicks "${part2[@]}"
  echo "snapshot $wd/ref_part2.png"
} | drive "$wd/ref" ref

# Start, with no locale. No sound card here: SDL's dummy driver stands in, so start-up shows no
# warning box.
cd "$wd/run" || exit 1
(no_locale && SDL_AUDIODRIVER=dummy exec "$game") >"$wd/game.stdout" 2>"$wd/game.stderr" &
pid=$!
find_window || fail "no window appeared: $(cat "$wd/game.stderr")"

# Find the menu bar's height from the start position (see xvfb_lib.sh).
window_offsets
wait_until 10 find_surface "$wd/ref_start.png" || fail "the window does not show the start position"
echo "the board lies under a menu bar of $bar pixels"
whole=("$ox" 0 $((600 - ox)) $(($(geometry "$wid" HEIGHT) - bar)))
screen_shot 01_start

# The clock display off: from the open 対局, Left goes round to その他 at the bar's end and on
# to ｵﾌﾟｼｮﾝ, whose first item is then marked; two Downs mark 経過時間 and Return chooses it.
# The settings file in the working folder then says so.
xdotool windowfocus --sync "$wid" 2>/dev/null || true
opened=""
for attempt in 1 2 3; do
  open_taikyoku
  xdotool key Left Left
  if wait_until 5 popup_right_of 100; then opened=1; break; fi
  close_menus || { echo "a menu stayed open"; exit 1; }
done
[ -n "$opened" ] || { echo "the menu ｵﾌﾟｼｮﾝ did not open"; exit 1; }
screen_shot 02_menu_option
xdotool key Down Down Return
wait_until 5 no_popups || { echo "the menu ｵﾌﾟｼｮﾝ stayed open"; exit 1; }
printf '経過時間=OFF\r\n' | iconv -f UTF-8 -t CP932 >"$wd/keika_off"
keika_off() { grep -qF -f "$wd/keika_off" Ravarozazu.ini 2>/dev/null; }
wait_until 5 keika_off || { echo "経過時間 was not switched off"; exit 1; }

# 対局 → 対局(人間) → スタート: Down marks 対局(人間), Right opens its submenu with スタート
# marked, Return chooses it; the box "先手の番です" follows.
open_taikyoku
xdotool key Down Right
wait_until 5 popups_at_least 2 || { echo "the submenu 対局(人間) did not open"; exit 1; }
screen_shot 03_menu_start
xdotool key Return
answer_box " " Return 04_box_sente
wait_until 5 no_popups || { echo "the menu 対局 stayed open"; exit 1; }

clicks "${part1[@]}"
check_window 05_board_pick "$wd/ref_part1.png"
clicks "${part2[@]}"
check_window 06_board_promoted_drop "$wd/ref_part2.png"

# The king's capture ends the game: the winner's box, then the question, answered No.
clicks "${part3[@]}"
answer_box "終了" Return 07_box_winner
answer_box "再ゲーム" n 08_box_again
wait_until 10 gone || { echo "answering No did not end the game"; kill "$pid"; exit 1; }
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || { echo "the game ended with status $rc"; cat "$wd/game.stderr"; exit 1; }
echo "answering No ended the game"
exit "$failed"
