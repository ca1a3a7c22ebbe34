#!/usr/bin/env bash
# The finished program, played the way a person plays it: installed with `cmake --install` into a
# scratch prefix and started through its launcher (HOME and XDG_DATA_HOME in a scratch folder),
# three times, under Xvfb, with real mouse clicks and keys only.
#
# Run 1 (a fresh working folder): the level LEVEL2, a game as 先手 against the computer, four
# moves each answered by the computer; the record written through the file panel with a file name,
# a game name and a player's name typed in; 局面 → 最初 and a game as 後手 (the computer opens);
# 局面 → 最初, △ twice and a game as 先手 with two lances off the computer's side. Escape.
# Run 2: the record read back through the file panel and stepped through with 進 to its end;
# the options 背景画 → 竹, 移動指導 on, 経過時間 off and BGM off, and the settings file they
# leave. Escape.
# Run 3: the bamboo background is back, and a picked piece has its reach outlined in white.
# Escape.
#
# At every stage the window must show what the off-screen driver draws after the same input, in
# the places that matter: board, stands, the level and handicap texts, the last-move panels and
# the move number. Not compared: the clocks, which show the real time taken here and nothing in
# the driver, and the rest of the background, checked against the tile itself where it matters.
#
# Usage: xvfb_end_to_end.sh BUILD_DIR SOURCE_DIR
# With ZAZU_SHOTS set, the screenshots of every stage, the driver's pictures they were compared
# with and, on a mismatch, a picture of the difference are left in that folder.
# shellcheck disable=SC2317  # the conditions below are run by wait_until
set -u
. "$(dirname "$0")/xvfb_lib.sh"

if [ "${1:-}" != "--inner" ]; then
  [ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR SOURCE_DIR"; exit 2; }
  need_tools xvfb-run xdotool import convert compare iconv
  build=$(cd "$1" && pwd) && src=$(cd "$2" && pwd) || exit 2
  scratch_folder
  # The installed tree when the build has one (its launcher prepares the working folder);
  # otherwise the build's game in a folder holding the four sounds.
  if [ -f "$src/tools/launcher/zazu.in" ] && grep -q '^install(' "$src/CMakeLists.txt"; then
    cmake --install "$build" --prefix "$wd/prefix" >"$wd/install.log" 2>&1 ||
      { cat "$wd/install.log"; echo "cmake --install failed"; exit 1; }
    mode=installed
  else
    mkdir -p "$wd/data/zazu" && cp "$src"/assets/sounds/*.wav "$wd/data/zazu/"
    mode=build
  fi
  timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$0" --inner "$mode" "$build" "$src" "$wd"
  exit $?
fi

# ---- Inside the X server from here on. ----
mode=$2 build=$3 src=$4 wd=$5
driver=$build/zazu-script
folder=$wd/data/zazu   # the game's working folder, where the file panel starts
pictures=$src/assets/pictures
shots=$wd/shots
mkdir -p "$shots" "$wd/home"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT
failed=0

# ---- the window

# The game is started with no locale (see xvfb_lib.sh).
start_game() {
  if [ "$mode" = installed ]; then
    (cd / && no_locale && HOME="$wd/home" XDG_DATA_HOME="$wd/data" SDL_AUDIODRIVER=dummy \
       exec "$wd/prefix/bin/zazu") >>"$wd/game.out" 2>&1 &
  else
    (cd "$folder" && no_locale && HOME="$wd/home" SDL_AUDIODRIVER=dummy exec "$build/zazu") >>"$wd/game.out" 2>&1 &
  fi
  pid=$!
  find_window || { cat "$wd/game.out"; fail "no window appeared"; }
  [ "$(readlink "/proc/$pid/cwd")" = "$folder" ] || fail "the game runs in $(readlink "/proc/$pid/cwd")"
}
quit_with_escape() {
  escape_ends_game || fail "Escape did not end the game"
  wait "$pid"
  local rc=$?
  pid=""
  [ "$rc" -eq 0 ] || { cat "$wd/game.out"; fail "the game ended with status $rc"; }
}

# The menu bar's items, left to right, as the centres of the runs of dark pixels in the bar.
bar_names=(対局 局面 戻 進 △ ▽ 棋譜 ｵﾌﾟｼｮﾝ その他)
find_bar_items() {
  local xs
  xs=$(convert "$wd/window.png" -crop "$((600 - ox))x$((bar - 4 - oy))+0+1" +repage -colorspace gray \
         -depth 8 txt:- |
       awk -F'[,: ()]+' -v ox="$ox" -v w="$((590 - ox))" '
         NR > 1 && $4 < 160 && $1 < w { dark[$1] = 1 }
         END {
           start = -1; prev = -100
           for (x = 0; x < w; x++) if (dark[x]) {
             if (x - prev > 8) { if (start >= 0) print int((start + prev) / 2) + ox; start = x }
             prev = x
           }
           if (start >= 0) print int((start + prev) / 2) + ox
         }')
  mapfile -t bar_x <<<"$xs"
  [ "${#bar_x[@]}" -eq "${#bar_names[@]}" ] ||
    fail "the menu bar shows ${#bar_x[@]} items, not ${#bar_names[@]} (at x = ${bar_x[*]})"
}
window_up() {  # REF SHOT: starts the game and waits for the start position REF
  start_game
  window_offsets
  wait_until 10 find_surface "$1" || { cp "$wd/window.png" "$shots/$2.png"; fail "the window does not show the start position"; }
  find_bar_items
  cp "$wd/window.png" "$shots/$2.png"
}

# ---- input

# Board cells are clicked with clicks (xvfb_lib.sh).
click_surface() {  # X Y: a click at that pixel of the surface
  xdotool mousemove --window "$wid" "$1" $(($2 + bar)) click 1
}
bar_item() {  # NAME: sets item_x, the pixel column of that item of the menu bar
  local i
  for i in "${!bar_names[@]}"; do
    [ "${bar_names[$i]}" = "$1" ] && { item_x=${bar_x[$i]}; return; }
  done
  fail "no bar item $1"
}
click_bar() {  # NAME: a click on that item of the menu bar
  bar_item "$1"
  xdotool mousemove --window "$wid" "$item_x" $((bar / 2)) click 1
}

# Opens the menu NAME of the bar with a click, marks its item N with the keyboard and, with SUB,
# goes right into that item's submenu and marks its item SUB; Return chooses. SHOT keeps a picture
# of the open menu.
choose() {  # NAME N [SUB [SHOT]]
  local i
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  bar_item "$1"
  open_menu_at "$item_x" || fail "the menu $1 did not open"
  for ((i = 0; i < $2; i++)); do xdotool key Down; done
  if [ -n "${3:-}" ]; then
    xdotool key Right
    wait_until 5 popups_at_least 2 || fail "the submenu of item $2 of $1 did not open"
    for ((i = 1; i < $3; i++)); do xdotool key Down; done
  fi
  [ -n "${4:-}" ] && screen_shot "$4"
  xdotool key Return
  wait_until 5 no_popups_but_boxes || fail "the menu $1 stayed open"
}
# A message box may follow a menu item at once; only menus count here, named after the program.
no_popups_but_boxes() {
  local w
  for w in $(popups); do [ "$(xdotool getwindowname "$w" 2>/dev/null)" = zazu ] && return 1; done
  return 0
}

# ---- comparing the window with the driver's pictures

# Pixels are compared with diff_pixels (xvfb_lib.sh).
# The places compared, as surface pixels X:Y:W:H: the board (cells 1-9 x 1-8), the top stand
# (cells -1 and 0, rows 1-5), the bottom stand (cells 11 and 12, rows 4-8), the level (cells -2
# to 0, row 0), the handicap (cells 11-14, row 2), the last-move panels (cells -2 to 0, row 8 and
# cells 12-14, row 3) and the move number (cells 13 and 14, row 4).
areas="board:103:48:298:329 top_stand:37:48:66:206 bottom_stand:433:171:66:206 level:4:7:99:41
handicap:433:89:132:41 top_move:4:335:99:41 bottom_move:466:130:99:41 move_number:499:171:66:41"
areas_match() {  # REF
  local a name x y w h
  import -window "$wid" "$wd/window.png" 2>/dev/null || return 1
  for a in $areas; do
    IFS=: read -r name x y w h <<<"$a"
    [ "$(diff_pixels "$wd/window.png" "$1" "$x" "$y" "$w" "$h")" = 0 ] || return 1
  done
}
# The window must come to show, within SECONDS, what the driver drew; on a mismatch the areas
# that differ are named and a picture of the difference is kept.
check_window() {  # STAGE REF [SECONDS]
  local ok=0 a name x y w h n bad=""
  wait_until "${3:-5}" areas_match "$2" && ok=1
  cp "$wd/window.png" "$shots/$1.png"
  cp "$2" "$shots/$1.driver.png"
  if [ "$ok" = 1 ]; then
    echo "$1: the window shows what the driver draws"
    return 0
  fi
  for a in $areas; do
    IFS=: read -r name x y w h <<<"$a"
    n=$(diff_pixels "$wd/window.png" "$2" "$x" "$y" "$w" "$h")
    [ "$n" = 0 ] || bad="$bad $name ($n pixels)"
  done
  compare "$wd/window.png[$(crop_window 0 0 560 430)]" "$2[560x430+0+0]" "$shots/$1.diff.png" 2>/dev/null
  echo "FAIL: $1: the window differs from the driver's picture in:$bad"
  failed=1
}
# Surface area X Y W H of the last screenshot against area W x H at (PX, PY) of a picture file.
area_is() {  # X Y W H PICTURE PX PY
  local r
  r=$(compare -metric AE "$wd/window.png[$(crop_window "$1" "$2" "$3" "$4")]" "$5[$3x$4+$6+$7]" null: 2>&1)
  [ "${r%% *}" = 0 ]
}
# Cell (X, Y) of the last screenshot without its outline (top row and left column), against the
# same part of a picture file.
cell_is() { area_is $((70 + 33 * $1 + 1)) $((7 + 41 * $2 + 1)) 32 40 "$3" 1 1; }  # X Y PICTURE
# Background cell (X, Y) of the last screenshot against the tile: the tile is a pixel column wider
# than the cell, and the next cell covers that column.
background_is() { area_is $((70 + 33 * $1)) $((7 + 41 * $2)) 33 41 "$3" 0 0; }  # X Y TILE
# The colour of surface pixel (X, Y) of the last screenshot, as "R,G,B".
pixel() {
  convert "$wd/window.png" -format "%[fx:int(255*p{$(($1 - ox)),$(($2 + bar - oy))}.r)],%[fx:int(255*p{$(($1 - ox)),$(($2 + bar - oy))}.g)],%[fx:int(255*p{$(($1 - ox)),$(($2 + bar - oy))}.b)]" info:
}

# ---- run 1: against the computer, a record written, 後手, a handicap

# The person's moves as first player, each answered by the computer: pawns from (7,6), (3,6)
# and again (7,5) (the computer takes it), then (5,6).
moves=("7 6|7 5" "3 6|3 5" "7 5|7 4" "5 6|5 5")
gote_move=("5 6" "5 5")
mkdir -p "$wd/ref1"
{
  echo "snapshot $wd/ref_start.png"
  echo "menu TAIKYOKU"
  echo "menu LEVEL2"
  echo "menu TAIKYOKU"
  echo "menu SENTE"
  for k in "${!moves[@]}"; do
    IFS='|' read -r a b <<<"${moves[$k]}"
    zs_clicks "$a" "$b"
    echo "snapshot $wd/ref_move$((k + 1)).png"
  done
  echo "dump log"
  echo "menu STOP"
  echo "menu CANCEL"
  echo "menu TAIKYOKU"
  echo "menu GOTE"
  echo "snapshot $wd/ref_gote_opening.png"
  zs_clicks "${gote_move[@]}"
  echo "snapshot $wd/ref_gote_move.png"
  echo "menu STOP"
  echo "menu CANCEL"
  echo "menu LBEL_UP"
  echo "draw on"
  echo "menu LBEL_UP"
  echo "draw off"
  echo "snapshot $wd/ref_handicap.png"
  echo "menu TAIKYOKU"
  echo "menu SENTE"
  echo "snapshot $wd/ref_handicap_sente.png"
} | drive "$wd/ref1" ref1
grep '^log [0-9]*: ' "$wd/ref1.out" | sed 's/^log [0-9]*: //' >"$wd/ref_log"
[ "$(wc -l <"$wd/ref_log")" -eq 8 ] || fail "the driver logged $(wc -l <"$wd/ref_log") moves, not 8"
# The handicap area the window is compared in holds this text at the second △.
grep -qF 'draw text "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:４級" 6615 1490 15 10 1' "$wd/ref1.out" ||
  fail "the driver did not draw ﾊﾝﾃﾞｨｷｬｯﾌﾟ:４級 in the handicap area"

echo "== run 1"
window_up "$wd/ref_start.png" 01_start
echo "the board lies under a menu bar of $bar pixels; bar items at x = ${bar_x[*]}"
if [ "$mode" = installed ]; then
  [ "$(readlink "/proc/$pid/exe")" = "$wd/prefix/libexec/zazu/zazu" ] ||
    fail "the window belongs to $(readlink "/proc/$pid/exe")"
fi

choose 対局 3 2 02_menu_level2
choose 対局 2 1 03_menu_sente
answer_box " " Return 04_box_man_to_move
for k in "${!moves[@]}"; do
  IFS='|' read -r a b <<<"${moves[$k]}"
  clicks "$a" "$b"
  # The computer pauses 0.4 s, thinks and answers inside the click; the window has its answer
  # when it shows the driver's picture after the same clicks.
  check_window "$(printf '%02d_move%d' $((5 + k)) $((k + 1)))" "$wd/ref_move$((k + 1)).png" 10
done

# The record: 棋譜 → 書込, the file name, the game name and the first player's name typed into
# their fields (the surface pixels of Text1, Text2 and Text3), RETURN.
choose 棋譜 2
typed() {  # X Y TEXT: a click into the field at that surface pixel, then the text typed
  click_surface "$1" "$2"
  xdotool type --delay 20 "$3"
}
typed 140 217 game1
typed 140 169 "e2e cup"
typed 140 185 Taro
screen_shot 09_panel_write
click_surface 252 212
answer_box "  " Return 10_box_written
record=$folder/game1.棋譜
[ -f "$record" ] || fail "no game1.棋譜 in the working folder: $(ls "$folder")"
# Header: the game name, the second player (none typed), the first player; then one line a move,
# CR LF. The moves and captures are the driver's to the letter; the clocks are the real seconds
# taken here: whole numbers, each side's total going on from its last, charged to the mover only.
check_record() {
  local got lines i l r s0 s1 u0 u1 sb=0 ub=0
  mapfile -t got <"$record"
  mapfile -t lines <"$wd/ref_log"
  [ "${#got[@]}" -eq $((3 + ${#lines[@]})) ] || { echo "${#got[@]} lines, not $((3 + ${#lines[@]}))"; return 1; }
  if [ "${got[0]}" != $'e2e cup\r' ] || [ "${got[1]}" != $'\r' ] || [ "${got[2]}" != $'Taro\r' ]; then
    echo "header: $(printf '%q ' "${got[@]:0:3}")"
    return 1
  fi
  for i in "${!lines[@]}"; do
    l=${got[$((i + 3))]} r=${lines[$i]}
    if [ "${#l}" -ne 38 ] || [ "${l:37}" != $'\r' ]; then
      echo "move line $((i + 1)) is not 37 characters and CR LF: '$l'"
      return 1
    fi
    [ "${l:0:17}" = "${r:0:17}" ] || { echo "move line $((i + 1)) is '${l:0:17}', the driver logged '${r:0:17}'"; return 1; }
    read -r s0 s1 u0 u1 <<<"${l:17:20}"
    if ! [[ "$s0$s1$u0$u1" =~ ^[0-9]+$ ]] || [ "$s0" -ne "$sb" ] || [ "$u0" -ne "$ub" ] ||
       [ "$s1" -lt "$s0" ] || [ "$u1" -lt "$u0" ]; then
      echo "move line $((i + 1)) has clocks '${l:17:20}'"
      return 1
    fi
    if [ "${l:5:4}" -lt 0 ]; then [ "$u1" -eq "$u0" ]; else [ "$s1" -eq "$s0" ]; fi ||
      { echo "move line $((i + 1)) charges the side that did not move: '${l:17:20}'"; return 1; }
    sb=$s1 ub=$u1
  done
}
why=$(check_record) || fail "game1.棋譜: $why"
echo "game1.棋譜 holds the header typed and the driver's $(wc -l <"$wd/ref_log") moves"

# 局面 → 最初, then 後手: the computer opens at once, without a box; one move each after it.
choose 局面 1
choose 対局 2 2 11_menu_gote
check_window 12_gote_opening "$wd/ref_gote_opening.png" 10
box_shown " " && fail "a box came up when the computer opened"
clicks "${gote_move[@]}"
check_window 13_gote_move "$wd/ref_gote_move.png" 10

# 局面 → 最初, △ twice: "ﾊﾝﾃﾞｨｷｬｯﾌﾟ:４級" and the computer's lances gone from (1,1) and (9,1),
# its knights still beside them; then 先手.
choose 局面 1
click_bar △
wait_until 5 no_popups || fail "△ opened something"
click_bar △
check_window 14_handicap "$wd/ref_handicap.png"
for c in "1 1 kara" "9 1 kara" "2 1 ue_kei" "8 1 ue_kei" "1 8 sita_kyou" "9 8 sita_kyou"; do
  read -r x y p <<<"$c"
  cell_is "$x" "$y" "$pictures/$p.png" || { echo "FAIL: cell ($x, $y) does not show $p"; failed=1; }
done
choose 対局 2 1
answer_box " " Return 15_box_handicap_sente
check_window 16_handicap_sente "$wd/ref_handicap_sente.png"
quit_with_escape
echo "Escape ended run 1"

# ---- run 2: the record read and replayed; the options

mkdir -p "$wd/ref2"
cp "$record" "$folder/Ravarozazu.ini" "$wd/ref2/"
steps=$(wc -l <"$wd/ref_log")
{
  echo "menu KIFU_READ"
  echo "file game1.棋譜"
  echo "snapshot $wd/ref_loaded.png"
  for ((k = 1; k <= steps; k++)); do
    echo "menu AFTER"
    echo "snapshot $wd/ref_step$k.png"
  done
  echo "menu AFTER"
  echo "menu OPTION"
  echo "menu TAKE"
  echo "snapshot $wd/ref_bamboo.png"
  echo "menu OPTION"
  echo "menu SIDOU"
  echo "menu OPTION"
  echo "menu KEIKA"
  echo "menu OPTION"
  echo "menu BGM"
} | drive "$wd/ref2" ref2
grep -q '^msgbox OK "進む" "終わり"$' "$wd/ref2.out" || fail "the driver did not reach the record's end"

echo "== run 2"
window_up "$wd/ref_start.png" 20_start
# 棋譜 → 読込 shows the lists; the file list starts in the working folder and holds the record
# alone, so it is the list's first line.
choose 棋譜 1
screen_shot 21_panel_read
click_surface 60 161
answer_box 棋譜 Return 22_box_loaded
answer_box 棋譜 Return 23_box_step_with_susumu
check_window 24_loaded "$wd/ref_loaded.png"
for ((k = 1; k <= steps; k++)); do
  click_bar 進
  check_window "$(printf '%02d_replay%d' $((24 + k)) "$k")" "$wd/ref_step$k.png"
done
# The replayed position is the one the game reached: the same pieces on every square and the
# same stands. Outlines differ: the computer's last destination is outlined in white in the game
# and not when it is replayed, so the board's grid lines are painted over on both sides; and the
# start of a game repaints the row labels' column with the background tile, a pixel wider than a
# cell, whose last column covers the left edge of the bottom stand (surface x = 433), which a
# replay never does, so that column is left out of the stand.
grid=""
for ((i = 0; i <= 9; i++)); do grid+="line $((33 * i)),0 $((33 * i)),328 "; done
for ((j = 0; j <= 8; j++)); do grid+="line 0,$((41 * j)) 297,$((41 * j)) "; done
convert "$wd/window.png" -crop "$(crop_window 103 48 298 329)" +repage -fill black -draw "$grid" "$wd/replayed.png"
convert "$wd/ref_move4.png" -crop 298x329+103+48 +repage -fill black -draw "$grid" "$wd/played.png"
n=$(compare -metric AE "$wd/replayed.png" "$wd/played.png" null: 2>&1)
[ "${n%% *}" = 0 ] || { echo "FAIL: the replayed board differs from the played one in $n pixels"; failed=1; }
for a in top_stand:37:48:66:206 bottom_stand:434:171:65:206; do
  IFS=: read -r name x y w h <<<"$a"
  n=$(diff_pixels "$wd/window.png" "$wd/ref_move4.png" "$x" "$y" "$w" "$h")
  [ "$n" = 0 ] || { echo "FAIL: the replayed $name differs from the played one in $n pixels"; failed=1; }
done
echo "the replay ends in the position the game reached"
click_bar 進
answer_box 進む Return "$(printf '%02d_box_end' $((25 + steps)))"

# The options: 背景画 → 竹 (the third background), 移動指導, 経過時間, BGM.
choose ｵﾌﾟｼｮﾝ 1 3 40_menu_bamboo
check_window 41_bamboo "$wd/ref_bamboo.png"
choose ｵﾌﾟｼｮﾝ 2
choose ｵﾌﾟｼｮﾝ 3
choose ｵﾌﾟｼｮﾝ 4
screen_shot 42_options_set
printf '背景画=竹\r\n移動指導=ON\r\n経過時間=OFF\r\nBGM=OFF\r\n' | iconv -f UTF-8 -t CP932 >"$wd/ini.expected"
ini_written() { cmp -s "$wd/ini.expected" "$folder/Ravarozazu.ini"; }
wait_until 5 ini_written ||
  fail "Ravarozazu.ini holds $(od -c "$folder/Ravarozazu.ini" | head -n 5), not the four lines chosen"
cmp -s "$wd/ini.expected" "$wd/ref2/Ravarozazu.ini" || fail "the driver wrote another Ravarozazu.ini"
echo "Ravarozazu.ini holds the four lines chosen"
quit_with_escape
echo "Escape ended run 2"

# ---- run 3: the options back after a restart

mkdir -p "$wd/ref3"
cp "$folder/Ravarozazu.ini" "$wd/ref3/"
{
  echo "snapshot $wd/ref_restart.png"
  echo "menu TAIKYOKU"
  echo "menu START"
  echo "click 7 6"
  echo "snapshot $wd/ref_guidance.png"
  zs_clicks "7 5" "3 3" "3 4" "7 5" "7 4" "3 4" "3 5"
  echo "snapshot $wd/ref_two_person.png"
} | drive "$wd/ref3" ref3

echo "== run 3"
window_up "$wd/ref_restart.png" 50_restart
for c in "15 6" "-2 4" "5 11" "14 7"; do
  read -r x y <<<"$c"
  background_is "$x" "$y" "$pictures/haikei_take.png" ||
    { echo "FAIL: background cell ($x, $y) does not show the bamboo tile"; failed=1; }
done
echo "the bamboo background is back"
# A two-person game; the pawn on (7,6) picked: its cell outlined in red (colour 12), the square it
# reaches, (7,5), in white (colour 15).
choose 対局 1 1
answer_box " " Return 51_box_sente_to_move
clicks "7 6"
check_window 52_guidance "$wd/ref_guidance.png"
for c in "301 232 255,255,255" "334 232 255,255,255" "317 212 255,255,255" \
         "317 253 255,0,0" "301 273 255,0,0" "317 294 255,0,0"; do
  read -r x y want <<<"$c"
  colour=$(pixel "$x" "$y")
  [ "$colour" = "$want" ] || { echo "FAIL: pixel ($x, $y) is $colour, not $want"; failed=1; }
done
echo "the reach of the picked pawn is outlined in white"
# The two-person game goes on: both sides move in turn, as the driver shows after the same clicks.
clicks "7 5" "3 3" "3 4" "7 5" "7 4" "3 4" "3 5"
check_window 53_two_person "$wd/ref_two_person.png"
echo "four more moves of the two-person game match the driver"
quit_with_escape
echo "Escape ended run 3"
exit "$failed"
