#!/usr/bin/env bash
# zazu-match with the built-in levels (no engine needed): one line per game, each player's line,
# the summary line in its fixed form, the same games from the same seed however many are played at
# once, the list of levels, and refusals of bad arguments.
#   match_test.sh ZAZU_MATCH
set -u
match=$1
fail() { echo "FAIL: $*"; exit 1; }

# Everything but the time taken, which is the machine's.
games() { "$match" "$@" | sed 's/; time per move .*//'; }
out=$(games level2 level1 --games 3 --seed 5 --max-moves 40 --jobs 1) || fail "the match ended with $?"
echo "$out"
[ "$(echo "$out" | grep -c '^game ')" = 3 ] || fail "not one line per game"
last=$(echo "$out" | tail -n 1)
[[ $last =~ ^level2\ vs\ level1:\ \+([0-9]+)\ =([0-9]+)\ -([0-9]+)\ score\ ([0-9]+\.[0-9])%$ ]] ||
  fail "the summary line is '$last'"
w=${BASH_REMATCH[1]} d=${BASH_REMATCH[2]} l=${BASH_REMATCH[3]} p=${BASH_REMATCH[4]}
[ $((w + d + l)) = 3 ] || fail "the results do not add up to the games"
[ "$p" = "$(awk -v w="$w" -v d="$d" 'BEGIN { printf "%.1f", 100 * (w + d / 2) / 3 }')" ] || fail "the score is $p"
# Each game of a pair starts from the same opening with the sides swapped.
opening() { echo "$out" | sed -n "s/^game $1: .* opening \\([^:]*\\): .*/\\1/p"; }
echo "$out" | grep -q '^game 1: level2 (bottom) - level1 (top), opening ' || fail "game 1 has the wrong sides"
echo "$out" | grep -q '^game 2: level1 (bottom) - level2 (top), opening ' || fail "game 2 has the wrong sides"
[ -n "$(opening 1)" ] && [ "$(opening 1)" = "$(opening 2)" ] || fail "the games of a pair have other openings"
[ "$(opening 1)" != "$(opening 3)" ] || fail "two pairs have the same opening"
echo "$out" | grep -qx 'level2: king capture passed up [0-9]* of [0-9]* times' || fail "no line for level2"
echo "$out" | grep -q '^level2 vs level1: 95% interval \[' || fail "no interval"
[ "$(games level2 level1 --games 3 --seed 5 --max-moves 40 --jobs 3)" = "$out" ] || fail "three at once played other games"
[ "$(games level2 level1 --games 3 --seed 5 --max-moves 40)" = "$out" ] || fail "the same seed played other games"
[ "$(games level2 level1 --games 3 --seed 6 --max-moves 40)" != "$out" ] || fail "another seed played the same games"
# Longer games, where the levels differ, the same one at a time and many at once.
[ "$(games level3 level1 --games 8 --seed 2 --jobs 1)" = "$(games level3 level1 --games 8 --seed 2 --jobs 8)" ] ||
  fail "eight at once played other games"

# The levels it knows: the built-in ones, then the engine's ladder, weakest first.
list=$("$match" --list) || fail "--list ended with $?"
[ "$(echo "$list" | head -n 4 | tr '\n' ' ')" = "level1 level2 level3 engine1 " ] || fail "--list printed: $list"
[ "$(echo "$list" | grep -c '^engine[0-9]*$')" -ge 12 ] || fail "--list names fewer than 12 engine levels: $list"

# The ladder's first steps, where the engine is installed: a line per step, the ratings, the span;
# and two engine levels give the same games one at a time as four at once.
if ladder=$("$match" --ladder --steps 2-3 --games 2 --max-moves 12 --jobs 2 2>"${TMPDIR:-/tmp}/match_test.$$"); then
  echo "$ladder"
  [ "$(echo "$ladder" | grep -c '^engine[23] vs engine[12]: +[0-9]* =[0-9]* -[0-9]* score [0-9.]*% \[')" = 2 ] ||
    fail "not one line for each step"
  echo "$ladder" | grep -q '^rating engine1 [0-9]*$' || fail "no rating for engine1"
  echo "$ladder" | grep -q '^span engine1 to engine3: ' || fail "no span"
  [ "$(games engine3 engine1 --games 4 --max-moves 30 --jobs 1)" = "$(games engine3 engine1 --games 4 --max-moves 30 --jobs 4)" ] ||
    fail "four engine games at once played other games"
else
  grep -q "not installed" "${TMPDIR:-/tmp}/match_test.$$" || { cat "${TMPDIR:-/tmp}/match_test.$$"; fail "--ladder failed"; }
  echo "the engine is not installed: its part skipped"
fi
rm -f "${TMPDIR:-/tmp}/match_test.$$"

for args in "level1" "level1 level9" "level1 level2 --games 0" "level1 level2 --games x" "level1 level2 --seed" \
  "level1 level2 --jobs 0" "--list level1" "--ladder level1" "level1 engine:20:0:1000" "level1 engine:20:0:1000:1000:" \
  "level1 engine:20:0:1000:1000:5" "level1 engine:21:0:1000:1000" "level1 level2 --steps 2-3" "--ladder --steps 1-2" \
  "--ladder --steps 3-2"; do
  # shellcheck disable=SC2086
  "$match" $args >/dev/null 2>&1
  [ $? = 2 ] || fail "zazu-match $args was not refused"
done
echo "zazu-match plays and reports as it should"
