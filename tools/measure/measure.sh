#!/usr/bin/env bash
# Measures the game, and optionally an earlier commit of it, in one run on this machine:
#   - the move enumerator (perft nodes/s from the start at depths 5 and 6, and from three
#     positions with full hands) and the computer's move search, with Google Benchmark;
#   - the real window under Xvfb: start to the first whole frame (and the processor time the
#     event thread had used by then, a steadier figure than the wall clock's on a busy machine),
#     resident memory after start,
#     CPU over IDLE seconds with no game and the music off, CPU over IDLE seconds while the
#     person thinks in a game against the computer with the clock on, and click to the
#     computer's move on screen;
#   - when Fairy-Stockfish is installed, its perft of the same positions under a definition of
#     these rules (tools/measure/zazu.ini), counts checked against ours;
#   - the floor under the window figures, in the column "bare": a Qt main window of the same
#     shape that only paints a flat colour (tools/measure/bare_window.cpp), its start to first
#     frame, its memory, its answer to the same clicks after the same 0.4 s pause, and its CPU
#     with a 50 ms timer that does nothing, as the game's clock;
#   - a long session in the real window under Xvfb (bench/long_session.cpp: a two-person game of
#     LONG moves, each painted before the next, kept games left out): resident memory at its
#     start and after 1 000 and 10 000 moves shown, the median and the slowest move, and a change
#     of zoom to 200 % and back after the last move, beside the same change at the start (the
#     floor: the zoom's own cost, with nothing drawn before); the bare window's memory is the
#     floor under the memory figures; then, with the move list shown, a click on its first row
#     and on its last (a jump across all the moves) and on a row 200 up and back, beside a click
#     on the row above (one step, the floor);
#   - how often the event thread is woken, in wake-ups a second ("_wakeups_per_s"): the main
#     thread's voluntary context switches (each time it slept and something woke it) from
#     /proc/PID/task/PID/status, over the same seconds as the CPU figures (idle, and a person
#     thinking with the clock on), the bare window's idle and with its 50 ms timer beside them;
#   - when Fairy-Stockfish is installed, the game at the engine's levels: ENGINE1 chosen from the
#     menu a second before a game against the computer begins, the first reply against the later
#     ones (engine_reply_first_ms, engine_reply_later_ms; the bare window's first and later
#     answers beside them), then the level that thinks 1.4 s (ENGINE5, or ENGINE21 of the
#     ladder) and the event thread's wake-ups while the engine
#     thinks, from 0.6 s to 1.6 s after the person's move (a sample counts only when the engine
#     used most of that second: a refused click leaves it idle);
#   - the cost of a move as a game grows, through the script driver (tools/measure/keeping.py):
#     a two-person game of KEEP_MOVES moves kept as it is played ("kept_"), and the same game
#     with a file where the folder of kept games would be, so that nothing can be kept
#     ("unkept_", the floor); the mean move at moves 100, 300, 1000, 3000 and 10000, the time
#     to move 3000 and to the end; and the store's own cost of a move at moves 100 to 10000 in
#     the caller's thread (bench/records_bench, BM_KeepMove).
# Each build is made in Release under a temporary folder; base and new alternate round by round
# and the figures printed are medians (maxima for the reply). Nothing here is a test: run it by
# hand when the figures are wanted.
#
#   tools/measure/measure.sh [--base COMMIT] [--rounds N] [--idle SECONDS] [--replies N] [--starts N]
#                            [--long MOVES] [--keep-moves N] [--only keeping]
#
# --starts N: each round starts each program N times for the start-up figures (default 1).
# --long MOVES: the moves of the long session (default 10000; 0 leaves it out).
# --keep-moves N: the length of the game whose moves are timed, KEEP_MOVES (default 10000).
# --only keeping: only the cost of a move as a game grows, kept and not.
#
# Needs: cmake, ninja, g++, libbenchmark-dev, Xvfb, xdotool, iconv, python3, pkg-config, the
# libX11, libXext and libXdamage headers (libx11-dev, libxext-dev, libxdamage-dev).
# The probe reads the window when the server reports drawing in it; PROBE_POLL=1 makes it poll.
# The game's sound goes to SDL's "dummy" driver unless SDL_AUDIODRIVER says otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
base="" rounds=3 idle=30 replies=5 starts=1 long=10000 keep_moves=10000 only=""
while [ $# -gt 0 ]; do
  case $1 in
    --base) base=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --idle) idle=$2; shift 2 ;;
    --replies) replies=$2; shift 2 ;;
    --starts) starts=$2; shift 2 ;;
    --long) long=$2; shift 2 ;;
    --keep-moves) keep_moves=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    *) echo "usage: $0 [--base COMMIT] [--rounds N] [--idle SECONDS] [--replies N] [--starts N] [--long MOVES]" \
            "[--keep-moves N] [--only keeping]" >&2; exit 2 ;;
  esac
done
jobs=${JOBS:-4}
work=$(mktemp -d /tmp/zazu-measure.XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export LC_ALL=C.UTF-8
now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

# ---- builds -------------------------------------------------------------------------------------
build() {  # SOURCE BUILD: the game and the benchmarks run here, nothing else
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAZU_TESTS=OFF >"$2.log" 2>&1 &&
    cmake --build "$2" -j "$jobs" --target zazu zazu-script perft_bench opponent_bench long_session records_bench \
      >>"$2.log" 2>&1 || { cat "$2.log"; exit 1; }
}
names=(new)
mkdir -p "$work/new"
build "$repo" "$work/new/build"
if [ -n "$base" ]; then
  # The base commit's program with this tree's benchmarks, so both run the same measurements.
  mkdir -p "$work/base/src"
  git -C "$repo" archive "$base" | tar -x -C "$work/base/src"
  rm -rf "$work/base/src/bench"
  cp -r "$repo/bench" "$work/base/src/bench"
  build "$work/base/src" "$work/base/build"
  names=(base new)
fi
g++ -O2 -std=c++17 "$here/window_probe.cpp" -lX11 -lXext -lXdamage -ldl -o "$work/window_probe"
mkdir -p "$work/bare"
# shellcheck disable=SC2046
g++ -O2 -std=c++17 -fPIC "$here/bare_window.cpp" $(pkg-config --cflags --libs Qt6Widgets) -o "$work/bare/zazu-bare"

# ---- figures: NAME KEY VALUE lines in $work/figures ---------------------------------------------
fig() { echo "$1 $2 $3" >>"$work/figures"; }
: >"$work/figures"

# ---- benchmarks ---------------------------------------------------------------------------------
run_benchmarks() {  # NAME
  local b=$work/$1/build/bench
  "$b/perft_bench" --benchmark_format=json >"$work/perft.json" 2>/dev/null
  "$b/opponent_bench" --benchmark_format=json >"$work/opponent.json" 2>/dev/null
  python3 - "$1" "$work/perft.json" "$work/opponent.json" >>"$work/figures" <<'EOF'
import json, sys
name = sys.argv[1]
for b in json.load(open(sys.argv[2]))["benchmarks"]:
    label = b.get("label", "?")
    depth = b["name"].split("/")[2]
    print(name, f"perft_{label}_d{depth}_Mnps", b["items_per_second"] / 1e6)
    print(name, f"perft_{label}_d{depth}_nodes", int(b["nodes"]))
for b in json.load(open(sys.argv[3]))["benchmarks"]:
    level = b["name"].split("/")[1]
    print(name, f"search_L{level}_median_ms", b["median_ms"])
    print(name, f"search_L{level}_max_ms", b["max_ms"])
    print(name, f"search_L{level}_candidates_per_s", b["items_per_second"])
EOF
}

# ---- the window ---------------------------------------------------------------------------------
display=""
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

cpu_tasks() {  # PID: "TID NANOSECONDS" for each of its threads, the processor time each has had
  local t
  for t in /proc/"$1"/task/*; do
    read -r a _ <"$t/schedstat" 2>/dev/null && echo "${t##*/} $a"
  done
}
cpu_percent() {  # PID SECONDS
  # Thread by thread: a thread that ends meanwhile takes its time with it, so a sum over the
  # threads alive at each end could even fall. A thread there at both ends counts what it had
  # meanwhile, one that began meanwhile all it has had.
  local before after
  before=$(cpu_tasks "$1"); sleep "$2"; after=$(cpu_tasks "$1")
  python3 - "$2" "$before" "$after" <<'PY'
import sys
seconds, before, after = float(sys.argv[1]), sys.argv[2], sys.argv[3]
parse = lambda text: {l.split()[0]: int(l.split()[1]) for l in text.splitlines() if l.strip()}
b, a = parse(before), parse(after)
used = sum(ns - b.get(tid, 0) for tid, ns in a.items())
print(used / (seconds * 1e9) * 100)
PY
}
rss_mb() { awk '/^VmRSS:/ { print $2 / 1024 }' "/proc/$1/status"; }
# The event thread's voluntary context switches so far.
switches() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$1/task/$1/status"; }
# NAME KEY PID SECONDS: its processor use (KEY_cpu_percent) and the event thread's wake-ups a
# second (KEY_wakeups_per_s) over the same seconds.
sample() {
  local before after t0 t1 cpu
  before=$(switches "$3"); t0=$(now_us)
  cpu=$(cpu_percent "$3" "$4")
  after=$(switches "$3"); t1=$(now_us)
  fig "$1" "${2}_cpu_percent" "$cpu"
  fig "$1" "${2}_wakeups_per_s" "$(python3 -c "print(($after - $before) / (($t1 - $t0) / 1e6))")"
}

# Starts NAME (the game of that build, or "bare") in a fresh working folder and records its start
# to the first frame, the event thread's processor time by then and its memory (not with
# FIGURES=0). Leaves the program running: its process in $pid, its window in $wid.
start_program() {  # NAME [ARGUMENT]
  local wd t0 out class=zazu
  wd=$(mktemp -d "$work/$1/run.XXXXXX")
  cp "$repo"/assets/sounds/*.wav "$wd/"
  # Green background, no guidance, the clock shown, the music off.
  printf '背景画=緑\r\n移動指導=OFF\r\n経過時間=ON\r\nBGM=OFF\r\n' | iconv -f UTF-8 -t CP932 >"$wd/Ravarozazu.ini"
  t0=$(now_us)
  if [ "$1" = bare ]; then
    class=zazu-bare
    (cd "$wd" && exec "$work/bare/zazu-bare" "${@:2}") >"$wd/game.out" 2>&1 &
  else
    (cd "$wd" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} exec "$work/$1/build/zazu") >"$wd/game.out" 2>&1 &
  fi
  pid=$!
  out=$(PROBE_CLASS=$class "$work/window_probe" first-frame "$t0") || { echo "no window from $1"; kill "$pid"; return 1; }
  wid=$(sed -n 's/.*window=\([0-9]*\).*/\1/p' <<<"$out")
  [ "${FIGURES:-1}" = 0 ] && return 0
  fig "$1" first_frame_ms "$(sed -n 's/.*first_frame_ms=\([0-9.-]*\).*/\1/p' <<<"$out")"
  local ns
  read -r ns _ <"/proc/$pid/task/$pid/schedstat" || return 1
  fig "$1" start_cpu_ms "$(python3 -c "print($ns / 1e6)")"
  fig "$1" rss_mb "$(rss_mb "$pid")"
}
stop_program() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

run_window() {  # NAME
  local w h bar s
  start_program "$1" || return 0
  sample "$1" idle "$pid" "$idle"
  # 対局 → 対局(COM) → 先手, then the box that says so.
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  w=$WIDTH h=$HEIGHT
  s=$(python3 -c "print($w / 600)")
  bar=$("$work/window_probe" bar "$wid")
  xdotool mousemove --window "$wid" 20 $((bar / 2)) click 1
  sleep 0.5
  xdotool key Down Down Right Return
  sleep 0.8
  local box
  box=$(xdotool search --onlyvisible --name '^ $' 2>/dev/null | head -n 1 || true)
  [ -n "$box" ] && { xdotool windowfocus --sync "$box" 2>/dev/null || true; xdotool key --clearmodifiers Return; }
  sleep 0.5
  sample "$1" thinking "$pid" "$idle"
  measure_replies "$1" "$s" "$bar"
  stop_program
}

# Pawn pushes of the person, each answered by the computer; the board is the region watched.
# The figure is KEY (reply_ms), or KEY_first and KEY_later for the first reply and the others.
measure_replies() {  # NAME SCALE BAR [KEY SPLIT]
  local s=$2 bar=$3 key=${4:-reply_ms} cols=(1 9 2 8 3 7 4 6) k cell px out
  cell() { python3 -c "print(round(($1) * $s))"; }
  for ((k = 0; k < replies && k < ${#cols[@]}; k++)); do
    local x=${cols[$k]}
    out=$("$work/window_probe" reply "$wid" \
            "$(cell "70 + 33 * $x + 16")" "$(($(cell "7 + 41 * 6 + 20") + bar))" \
            "$(cell "70 + 33 * $x + 16")" "$(($(cell "7 + 41 * 5 + 20") + bar))" \
            "$(cell "70 + 33")" "$(($(cell "7 + 41") + bar))" "$(cell "33 * 9")" "$(cell "41 * 8")") || true
    px=$(sed -n 's/.*reply_ms=\([0-9.-]*\).*/\1/p' <<<"$out")
    # A refused click (the square taken meanwhile) shows no answer: not a sample.
    if python3 -c "import sys; sys.exit(0 if ${px:--1} > 350 else 1)"; then
      if [ -n "${5:-}" ]; then
        fig "$1" "${key}_$([ "$k" -eq 0 ] && echo first || echo later)_ms" "$px"
      else
        fig "$1" "$key" "$px"
      fi
    fi
  done
}

run_bare() {
  start_program bare || return 0
  sample bare idle "$pid" "$idle"
  # Its answer to the same clicks: the second of each pair is answered after the same pause; the
  # first answer of the fresh window and the later ones are the floor under the engine's.
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ -n "$fsf" ] && measure_replies bare "$(python3 -c "print($WIDTH / 600)")" "$("$work/window_probe" bar "$wid")" \
    engine_reply split
  measure_replies bare "$(python3 -c "print($WIDTH / 600)")" "$("$work/window_probe" bar "$wid")"
  stop_program
  "$work/bare/zazu-bare" --tick >/dev/null 2>&1 &
  pid=$!
  sleep 1
  sample bare thinking "$pid" "$idle"
  stop_program
}

# ---- the engine's levels ------------------------------------------------------------------------
# A menu item of 対局 → COM対局ﾚﾍﾞﾙ chosen with the keyboard, as a person may: the submenu opens
# on LEVEL1. Builds with the ladder's submenu (思考エンジン, after LEVEL3) hold the engine's levels
# there; older ones list ENGINE1 to ENGINE5 right after LEVEL3.
source_of() { [ "$1" = base ] && echo "$work/base/src" || echo "$repo"; }
has_engine_submenu() { grep -q '"ENGINES"' "$(source_of "$1")/src/platform/menu_table.h" 2>/dev/null; }
choose_engine() {  # NAME BAR RUNG
  # From LEVEL1: down to LEVEL3, then to the engine's first item (or its submenu, opened).
  local keys=(Down Down Down) k
  has_engine_submenu "$1" && keys+=(Right)
  for ((k = 1; k < $3; k++)); do keys+=(Down); done
  xdotool mousemove --window "$wid" 20 $(($2 / 2)) click 1
  sleep 0.5
  xdotool key Down Down Down Right "${keys[@]}" Return
  sleep 0.5
}
# The level whose thinking the wake-ups are counted over: ENGINE5 before the ladder, its top
# (1.4 s) after.
thinking_rung() { has_engine_submenu "$1" && echo 21 || echo 5; }
run_engine() {  # NAME
  [ -n "$fsf" ] || return 0
  local w s bar box k out px epid cpu0 cpu1
  FIGURES=0 start_program "$1" || return 0
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  w=$WIDTH
  s=$(python3 -c "print($w / 600)")
  bar=$("$work/window_probe" bar "$wid")
  choose_engine "$1" "$bar" 1
  sleep 1
  xdotool mousemove --window "$wid" 20 $((bar / 2)) click 1
  sleep 0.5
  xdotool key Down Down Right Return
  sleep 0.8
  box=$(xdotool search --onlyvisible --name '^ $' 2>/dev/null | head -n 1 || true)
  [ -n "$box" ] && { xdotool windowfocus --sync "$box" 2>/dev/null || true; xdotool key --clearmodifiers Return; }
  sleep 0.5
  measure_replies "$1" "$s" "$bar" engine_reply split
  choose_engine "$1" "$bar" "$(thinking_rung "$1")"
  # The golds on either side of the king step up and back: moves the person can always make.
  local moves=("4 8 4 7" "6 8 6 7" "4 7 4 8" "6 7 6 8" "4 8 4 7" "6 8 6 7")
  cell() { python3 -c "print(round(($1) * $s))"; }
  for ((k = 0; k < ${#moves[@]}; k++)); do
    read -r fx fy tx ty <<<"${moves[$k]}"
    epid=$(pgrep -P "$pid" -x fairy-stockfish | head -n 1 || true)
    [ -n "$epid" ] || break
    cpu0=$(awk '{ print $14 + $15 }' "/proc/$epid/stat")
    out=$("$work/window_probe" wakeups "$wid" "$pid" \
            "$(cell "70 + 33 * $fx + 16")" "$(($(cell "7 + 41 * $fy + 20") + bar))" \
            "$(cell "70 + 33 * $tx + 16")" "$(($(cell "7 + 41 * $ty + 20") + bar))" 600 1000) || continue
    cpu1=$(awk '{ print $14 + $15 }' "/proc/$epid/stat" 2>/dev/null || echo "$cpu0")
    # The engine thought through the span (over 1.4 s in clock ticks of 10 ms: 1 s at least).
    [ $((cpu1 - cpu0)) -ge 100 ] || continue
    fig "$1" engine_thinking_wakeups_per_s "$(sed -n 's/.*wakeups_per_s=\([0-9.-]*\).*/\1/p' <<<"$out")"
  done
  stop_program
}

# ---- a move as the game grows -------------------------------------------------------------------
run_keeping() {  # NAME
  local mode wd k v
  for mode in kept unkept; do
    wd=$(mktemp -d "$work/$1/keep.XXXXXX")
    [ "$mode" = unkept ] && : >"$wd/対局記録"
    python3 "$here/keeping.py" "$work/$1/build/zazu-script" "$wd" "$keep_moves" >"$work/keeping.out"
    while read -r k v; do fig "$1" "${mode}_$k" "$v"; done <"$work/keeping.out"
    rm -rf "$wd"
  done
  "$work/$1/build/bench/records_bench" --benchmark_filter='BM_KeepMove' --benchmark_format=json \
    >"$work/keep.json" 2>/dev/null
  python3 - "$1" "$work/keep.json" >>"$work/figures" <<'EOF'
import json, sys
for b in json.load(open(sys.argv[2]))["benchmarks"]:
    print(sys.argv[1], f"store_move_us_at_{b['name'].split('/')[1]}", b["real_time"])
EOF
}

# ---- a long session -----------------------------------------------------------------------------
# The real window shown on the Xvfb display, in a fresh working folder with the same settings as
# above; its "KEY VALUE" lines become figures "long_KEY".
run_long() {  # NAME
  [ "$long" -gt 0 ] || return 0
  local wd
  wd=$(mktemp -d "$work/$1/long.XXXXXX")
  printf '背景画=緑\r\n移動指導=OFF\r\n経過時間=ON\r\nBGM=OFF\r\n' | iconv -f UTF-8 -t CP932 >"$wd/Ravarozazu.ini"
  (cd "$wd" && QT_QPA_PLATFORM=xcb "$work/$1/build/bench/long_session" "$long" 1000 10000) >"$wd/figures" 2>"$wd/errors" ||
    { echo "long session of $1 failed:"; cat "$wd/errors"; return 0; }
  local k v
  while read -r k v; do fig "$1" "long_$k" "$v"; done <"$wd/figures"
}

# ---- the outside engine -------------------------------------------------------------------------
fsf=$(command -v fairy-stockfish || command -v /usr/games/fairy-stockfish || true)
fsf_perft() {  # FEN DEPTH: prints "nodes seconds"
  local t0 t1 nodes
  t0=$(now_us)
  nodes=$(printf 'setoption name VariantPath value %s\nsetoption name UCI_Variant value zazu\nposition fen %s\ngo perft %s\nquit\n' \
            "$here/zazu.ini" "$1" "$2" | "$fsf" 2>&1 | sed -n 's/^Nodes searched: //p')
  t1=$(now_us)
  echo "$nodes $(((t1 - t0)))"
}
run_fsf() {
  local start="lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[] w - - 0 1"
  local -A fens=(
    [start]=$start
    [open]="ln1gk4/2s6/ppp1pp2p/6p2/3P5/P1P1P1PPP/6S2/4KG1NL[PPLNSGpplnsg] w - - 0 1"
    [kings]="4k4/9/2p3p2/9/9/2P3P2/9/4K4[PPPPPPPLLNNSSGGpppppppllnnssgg] w - - 0 1"
    [late]="4gk2l/6s2/p4p1+Np/1p7/2+p3P2/P3P2+sP/1S7/L1GK5[PPPPLNSGppppplnng] b - - 0 1")
  local idle_us name depth r
  read -r _ idle_us < <(fsf_perft "$start" 1)  # the engine's own start-up, taken off each time
  for name in start:5 start:6 open:3 kings:3 late:3; do
    depth=${name#*:} name=${name%:*}
    read -r nodes us < <(fsf_perft "${fens[$name]}" "$depth")
    fig fsf "perft_${name}_d${depth}_nodes" "$nodes"
    fig fsf "perft_${name}_d${depth}_Mnps" "$(python3 -c "print($nodes / max(1, $us - $idle_us))")"
  done
}

for ((r = 1; r <= rounds; r++)); do
  for n in "${names[@]}"; do
    echo "round $r: $n" >&2
    run_keeping "$n"
    [ "$only" = keeping ] && continue
    run_benchmarks "$n"
    run_window "$n"
    run_engine "$n"
    run_long "$n"
  done
  [ "$only" = keeping ] && continue
  echo "round $r: bare" >&2
  run_bare
  # More starts, the programs taking turns.
  for ((k = 1; k < starts; k++)); do
    for n in "${names[@]}" bare; do
      start_program "$n" && stop_program
    done
  done
  [ -n "$fsf" ] && run_fsf
done

# ---- the table ----------------------------------------------------------------------------------
python3 - "$work/figures" "${names[@]}" <<'EOF'
import statistics, sys
from collections import defaultdict
figs = defaultdict(lambda: defaultdict(list))
for line in open(sys.argv[1]):
    n, k, v = line.split()
    figs[k][n].append(float(v))
cols = sys.argv[2:] + [c for c in ("bare", "fsf") if any(c in d for d in figs.values())]
print("| figure | " + " | ".join(cols) + " |")
print("| --- |" + " --- |" * len(cols))
for k in sorted(figs):
    cells = []
    for n in cols:
        v = figs[k].get(n)
        if not v:
            cells.append("")
        elif k in ("reply_ms", "engine_reply_first_ms", "engine_reply_later_ms"):
            cells.append(f"{statistics.median(v):.1f} (max {max(v):.1f}, n={len(v)})")
        elif k == "long_move_max_ms":
            cells.append(f"{max(v):.4g} (max, n={len(v)})")
        elif k in ("first_frame_ms", "start_cpu_ms"):
            cells.append(f"{statistics.median(v):.1f} (n={len(v)})")
        elif k.endswith("_nodes"):
            cells.append(f"{int(v[0])}" + ("" if len(set(v)) == 1 else " (varies!)"))
        else:
            cells.append(f"{statistics.median(v):.4g}")
    print(f"| {k} | " + " | ".join(cells) + " |")
# The first engine reply against the later ones, and issue 15's figures against the bare window.
def med(k, n):
    v = figs.get(k, {}).get(n)
    return statistics.median(v) if v else None
for n in cols:
    f, l = med("engine_reply_first_ms", n), med("engine_reply_later_ms", n)
    if f is not None and l is not None:
        print(f"{n}: first engine reply - later ones (medians) = {f - l:+.1f} ms")
for n in sys.argv[2:]:
    for k, what in (("first_frame_ms", "first frame"), ("reply_ms", "reply median")):
        a, b = med(k, n), med(k, "bare")
        if a is not None and b is not None:
            print(f"{n}: {what} - bare = {a - b:+.1f} ms")
    a, b = med("thinking_cpu_percent", n), med("thinking_cpu_percent", "bare")
    if a is not None and b is not None:
        print(f"{n}: CPU with the clock on - bare 50 ms timer = {a - b:+.3f} %")
nodes = [k for k in figs if k.endswith("_nodes")]
bad = [k for k in nodes if len({int(x) for n in figs[k] for x in figs[k][n]}) > 1]
print("perft counts " + ("DIFFER: " + ", ".join(bad) if bad else "agree") + " across builds and engine")
EOF
