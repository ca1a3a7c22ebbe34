#!/usr/bin/env bash
# kept_games_process.sh DRIVER: games kept by the game itself, through the script driver.
#  1. A game killed with SIGKILL after move N leaves its kept file with exactly N moves.
#  2. With 200 kept games in the folder, the 201st removes the oldest (by the time it was
#     written, not by its name) and nothing else.
#  3. A folder that cannot be written to (a file size limit of 0, as a full disk) gives one
#     message in the run, the game goes on, and no file is left.
#  4. A game another instance is playing is never removed by this one's clean-up, however long
#     ago it was last written and however its name sorts.
#  5. Killed with SIGKILL at a random moment while a long game streams in, move after move: the
#     kept file holds every move the driver had reported done, and at most the one then in hand
#     besides, and reads back through 読込 with all of them (a last line cut off left out).
#     KILL_TRIES=N sets the number of tries (default 8).
set -u
driver=$1
fail() { echo "FAIL: $*"; exit 1; }
wd=$(mktemp -d)
trap 'kill -9 "${pid:-0}" 2>/dev/null; rm -rf "$wd"' EXIT
export QT_QPA_PLATFORM=offscreen

# 1. The script comes through a pipe that stays open: the driver waits for more, mid-game.
moves=("click 7 6" "click 7 5" "click 3 3" "click 3 4" "click 7 5" "click 7 4" "click 1 3" "click 1 4")
for n in 1 3; do
  rm -rf "$wd"/* && mkdir -p "$wd/run" && mkfifo "$wd/in"
  "$driver" --workdir "$wd/run" < "$wd/in" > "$wd/out" 2>/dev/null &
  pid=$!
  exec 3> "$wd/in"
  echo "menu START" >&3
  for ((k = 0; k < 2 * n; ++k)); do echo "${moves[k]}" >&3; done
  echo "dump TEJUN_NO" >&3
  for _ in $(seq 100); do grep -q "^TEJUN_NO=$n$" "$wd/out" && break; sleep 0.1; done
  grep -q "^TEJUN_NO=$n$" "$wd/out" || fail "the driver did not reach move $n"
  kill -9 "$pid"; wait "$pid" 2>/dev/null; exec 3>&-
  kept=("$wd"/run/対局記録/*.棋譜)
  [ ${#kept[@]} -eq 1 ] || fail "expected one kept game, found ${#kept[@]}"
  lines=$(tr -d '\r' < "${kept[0]}" | wc -l)
  [ "$lines" -eq $((3 + n)) ] || fail "after move $n the kept file has $((lines - 3)) moves"
  rm -f "$wd/in"
done

# 2. 200 games are there already, written days ago, the earlier names the later; a file of
#    another name stays.
rm -rf "$wd"/* && mkdir -p "$wd/run/対局記録"
for i in $(seq -w 1 200); do
  f="$wd/run/対局記録/19990101-000$i.棋譜"
  printf 'x\r\ny\r\nz\r\n' > "$f"
  touch -d "@$(( $(date +%s) - 3 * 86400 - 10#$i * 60 ))" "$f"
done
echo keep > "$wd/run/対局記録/メモ.txt"
touch -d "@$(( $(date +%s) - 400 * 86400 ))" "$wd/run/対局記録/メモ.txt"
printf 'menu START\nclick 7 6\nclick 7 5\n' | "$driver" --workdir "$wd/run" > /dev/null 2>&1
[ -e "$wd/run/対局記録/19990101-000200.棋譜" ] && fail "the game written first was not removed"
[ -e "$wd/run/対局記録/19990101-000001.棋譜" ] || fail "a game written later was removed"
[ -e "$wd/run/対局記録/20000101-100000.棋譜" ] || fail "the new game was not kept"
[ -e "$wd/run/対局記録/メモ.txt" ] || fail "another file was removed"
count=$(ls "$wd/run/対局記録" | grep -c '\.棋譜$')
[ "$count" -eq 200 ] || fail "$count kept games, expected 200"

# 3. Every write fails as on a full disk; the game is played on and the message comes once.
rm -rf "$wd"/* && mkdir -p "$wd/run"
out=$( (trap '' XFSZ; ulimit -f 0; printf 'menu START\nclick 7 6\nclick 7 5\nclick 3 3\nclick 3 4\ndump TEJUN_NO\n' |
        "$driver" --workdir "$wd/run" 2>/dev/null) )
[ "$(grep -c '^msgbox OK "対局記録" "対局の記録を書き込めませんでした' <<< "$out")" -eq 1 ] ||
  fail "expected one message, got: $out"
grep -q '^TEJUN_NO=2$' <<< "$out" || fail "the game did not go on: $out"
[ -z "$(ls -A "$wd/run/対局記録" 2>/dev/null)" ] || fail "a full disk left files: $(ls -A "$wd/run/対局記録")"

# 4. One instance plays on (its game written ten days ago, named before every other game); a
#    second one, among 199 old games, begins a game of its own.
rm -rf "$wd"/* && mkdir -p "$wd/run/対局記録" "$wd/other" && mkfifo "$wd/in"
"$driver" --workdir "$wd/run" < "$wd/in" > "$wd/out" 2>/dev/null &
pid=$!
exec 3> "$wd/in"
printf 'menu START\nclick 7 6\nclick 7 5\ndump TEJUN_NO\n' >&3
for _ in $(seq 100); do grep -q "^TEJUN_NO=1$" "$wd/out" && break; sleep 0.1; done
playing="$wd/run/対局記録/20000101-100000.棋譜"
[ -e "$playing" ] || fail "the first instance kept no game"
mv "$playing" "$wd/run/対局記録/19980101-000000.棋譜"
playing="$wd/run/対局記録/19980101-000000.棋譜"
touch -d "@$(( $(date +%s) - 10 * 86400 ))" "$playing"
for i in $(seq -w 1 199); do
  f="$wd/run/対局記録/19990101-000$i.棋譜"
  printf 'x\r\ny\r\nz\r\n' > "$f"
  touch -d "@$(( $(date +%s) - 3 * 86400 ))" "$f"
done
printf 'menu START\nclick 7 6\nclick 7 5\n' | "$driver" --workdir "$wd/run" > /dev/null 2>&1
[ -e "$playing" ] || fail "the game the first instance plays was removed"
count=$(ls "$wd/run/対局記録" | grep -c '\.棋譜$')
[ "$count" -eq 201 ] || fail "$count kept games, expected 201"
kill -9 "$pid"; wait "$pid" 2>/dev/null; exec 3>&-

# 5. Two people move their golds to and fro: a game far longer than the time it is given.
steps=("click 4 8" "click 4 7" "click 4 1" "click 4 2" "click 4 7" "click 4 8" "click 4 2" "click 4 1")
{
  echo "menu START"
  for ((k = 0; k < 4000; ++k)); do printf '%s\n%s\ndump TEJUN_NO\n' "${steps[(2 * k) % 8]}" "${steps[(2 * k + 1) % 8]}"; done
} > "$wd/long.zs"
for try in $(seq "${KILL_TRIES:-8}"); do
  rm -rf "$wd/run" && mkdir -p "$wd/run"
  "$driver" --workdir "$wd/run" "$wd/long.zs" > "$wd/out" 2>/dev/null &
  pid=$!
  for _ in $(seq 200); do grep -q '^TEJUN_NO=' "$wd/out" && break; sleep 0.02; done
  sleep "$(printf '0.%03d' $((RANDOM % 1000)))"
  kill -9 "$pid"; wait "$pid" 2>/dev/null
  done=$(grep '^TEJUN_NO=' "$wd/out" | tail -n 1 | cut -d= -f2)
  [ -n "$done" ] || fail "try $try: the driver made no move"
  kept=("$wd"/run/対局記録/*.棋譜)
  [ ${#kept[@]} -eq 1 ] && [ -f "${kept[0]}" ] || fail "try $try: expected one kept game"
  lines=$(($(tr -cd '\n' < "${kept[0]}" | wc -c) - 3))
  [ "$lines" -eq "$done" ] || [ "$lines" -eq $((done + 1)) ] ||
    fail "try $try: $done moves made, the kept file holds $lines"
  read=$(printf 'menu KIFU_READ\ndir 対局記録\nfile %s\ndump TEJUN_SU\n' "$(basename "${kept[0]}")" |
         "$driver" --workdir "$wd/run" 2>/dev/null)
  grep -q "^TEJUN_SU=$lines$" <<< "$read" || fail "try $try: the kept file of $lines moves read back as: $read"
done
echo "kept games: kill -9, the 201st game, a full disk, a game in play elsewhere, kill -9 mid-game: all as expected"
