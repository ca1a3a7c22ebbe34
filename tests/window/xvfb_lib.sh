# Helpers shared by the tests that drive the real window under Xvfb with xdotool. They read the
# caller's $wid (the game's main window) and $pid (the game's process).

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
