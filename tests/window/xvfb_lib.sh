# shellcheck shell=bash
# Helpers shared by the tests that drive the real window under Xvfb with xdotool. Those used in
# the X server read the caller's $wid (the game's main window), $pid (the game's process), $wd
# (its scratch folder), $shots (where screenshots go) and $driver (zazu-script).

# The tests' own tools run in a UTF-8 locale whatever the caller's is (on a bare system LANG is
# unset): xdotool matches the boxes' Japanese titles only in one. C.UTF-8 is in every glibc.
export LC_ALL=C.UTF-8
# The game itself is started with no locale at all, as on such a system, and must choose a
# UTF-8 one by itself: run this in the subshell that then starts it.
no_locale() {
  local v
  for v in $(compgen -e); do
    case $v in LANG | LANGUAGE | LC_*) unset "$v" ;; esac
  done
}

# Runs COMMAND every 50 ms until it succeeds or SECONDS have passed.
now_us() { echo "${EPOCHREALTIME//[.,]/}"; }
wait_until() {  # SECONDS COMMAND...
  local end=$(($(now_us) + $1 * 1000000))
  shift
  until "$@"; do
    [ "$(now_us)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# The same cell clicks as driver commands.
zs_clicks() { local c; for c in "$@"; do echo "click $c"; done; }

# Windows of the game shown besides the main window: menus and boxes. There is no window
# manager, so a box has no frame and its title is read from the window's name.
popups() { xdotool search --onlyvisible --class zazu 2>/dev/null | grep -vx "$wid"; }
popups_at_least() { [ "$(popups | wc -l)" -ge "$1" ]; }
no_popups() { [ -z "$(popups)" ]; }
geometry() {  # WINDOW FIELD: X, Y, WIDTH or HEIGHT of the window
  xdotool getwindowgeometry --shell "$1" | sed -n "s/^$2=//p"
}

# The game's process has ended.
gone() { ! kill -0 "$pid" 2>/dev/null; }

# ---- Outside the X server: the test's start.

# Skips the test (status 77) when one of the tools is missing.
need_tools() {  # TOOL...
  local t
  for t in "$@"; do
    command -v "$t" >/dev/null || { echo "$t is missing"; exit 77; }
  done
}
# A scratch folder in $wd, removed when the test ends; with ZAZU_SHOTS set, the screenshots left
# in $wd/shots are copied to that folder first.
scratch_folder() {
  wd=$(mktemp -d)
  trap keep_shots EXIT
}
keep_shots() {
  if [ -n "${ZAZU_SHOTS:-}" ]; then
    mkdir -p "$ZAZU_SHOTS" && cp "$wd"/shots/*.png "$ZAZU_SHOTS"/ 2>/dev/null
  fi
  rm -rf "$wd"
}

# ---- Inside the X server.

# Stops the test with a message, ending the game if it still runs.
fail() {
  echo "FAIL: $*"
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}

# The driver's pictures: runs the script on stdin with the working folder FOLDER; its transcript
# is left in $wd/NAME.out.
drive() {  # FOLDER NAME
  QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$driver" --workdir "$1" >"$wd/$2.out" 2>&1 ||
    fail "the driver failed on $2: $(cat "$wd/$2.out")"
}

# The game's main window, once shown: sets $wid; false when none appeared within 20 s.
find_window() {
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^Ravaro zazu\$" | head -n 1)
  [ -n "$wid" ]
}
# Escape on the main window: true when the game has ended within 10 s.
escape_ends_game() {
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool key --clearmodifiers Escape
  wait_until 10 gone
}

# Opens the menu of the bar at window pixel column X with a click: false when none opened.
open_menu_at() {  # X
  xdotool mousemove --window "$wid" "$1" $((bar / 2)) click 1
  wait_until 5 popups_at_least 1 || return 1
  # A menu is shown a moment before it takes the keyboard; keys sent in between reach the main
  # window and are lost.
  sleep 0.2
}

# A screenshot of the screen, kept as $shots/NAME.png.
screen_shot() { import -window root "$shots/$1.png"; }

# Waits for the box with that title, keeps a screenshot, answers it with the key and waits until
# that box has gone (another with the same title may follow). Sets $box.
box_shown() { box=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1); [ -n "$box" ]; }
box_closed() { ! xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -qx "$2"; }
answer_box() {  # TITLE KEY SHOT
  wait_until 10 box_shown "$1" || { screen_shot "$3"; fail "no box titled '$1' appeared"; }
  screen_shot "$3"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key --clearmodifiers "$2"
  wait_until 10 box_closed "$1" "$box" || fail "the box titled '$1' did not go away on $2"
}

# ---- The window at zoom 1 against the driver's pictures.

# The window shows the menu bar, $bar pixels high, and then the surface. It is placed a pixel off
# the screen's corner, so its screenshot lacks ox columns and oy rows. window_offsets sets ox and
# oy; find_surface then finds the bar's height from the start position, which must match the
# driver's picture REF exactly, and leaves the screenshot in $wd/window.png.
window_offsets() {
  local x y
  x=$(geometry "$wid" X) y=$(geometry "$wid" Y)
  ox=$((x < 0 ? -x : 0)) oy=$((y < 0 ? -y : 0))
  bar=0
}
find_surface() {  # REF
  import -window "$wid" "$wd/window.png" 2>/dev/null || return 1
  for bar in $(seq 16 30) $(seq "$oy" 15) $(seq 31 60); do
    [ "$(diff_pixels "$wd/window.png" "$1" 60 0 440 380)" = 0 ] && return 0
  done
  return 1
}

# Surface area X Y W H in the screenshot, and the number of pixels in which that area of the
# screenshot and of the picture REF (a surface picture) differ.
crop_window() { echo "$3x$4+$(($1 - ox))+$(($2 + bar - oy))"; }
diff_pixels() {  # SHOT REF X Y W H
  local r
  r=$(compare -metric AE "$1[$(crop_window "$3" "$4" "$5" "$6")]" "$2[$5x$6+$3+$4]" null: 2>&1)
  r=${r%% *}
  [[ $r =~ ^[0-9]+$ ]] && echo "$r" || echo unknown
}

# Board cell (x, y) starts at surface pixel (70 + 33x, 7 + 41y) and is 33 x 41 pixels; the surface
# lies under the bar. All the clicks of one call go through one xdotool.
clicks() {  # "X Y [right]"...
  local c x y b args=()
  for c in "$@"; do
    read -r x y b <<<"$c"
    args+=(mousemove --window "$wid" $((70 + 33 * x + 16)) $((7 + 41 * y + 20 + bar)) click)
    if [ "${b:-left}" = right ]; then args+=(3); else args+=(1); fi
  done
  xdotool "${args[@]}"
}
