#!/usr/bin/env bash
# run_scenarios_in_locale.sh DRIVER SCENARIO_DIR none|comma: every scenario again, in another
# locale, with the same expected transcripts.
#   none   no locale at all: LANG, LANGUAGE and every LC_ variable unset, as on a bare system.
#          The program must choose a UTF-8 locale by itself (kanji file names, texts, titles).
#   comma  a German locale, which writes numbers with a decimal comma and words the system's
#          messages in German; it is made here with localedef into a scratch folder, and the test
#          is skipped (77) where localedef or its sources are missing.
set -u
driver=$1 dir=$2 kind=$3
here=$(cd "$(dirname "$0")" && pwd)
for v in $(compgen -e); do
  case $v in LANG | LANGUAGE | LC_*) unset "$v" ;; esac
done
case $kind in
  none) ;;
  comma)
    command -v localedef >/dev/null || { echo "localedef is missing"; exit 77; }
    locales=$(mktemp -d)
    trap 'rm -rf "$locales"' EXIT
    localedef -i de_DE -f UTF-8 "$locales/de_DE.utf8" >/dev/null 2>&1 ||
      { echo "localedef cannot make de_DE.UTF-8 here"; exit 77; }
    export LOCPATH=$locales LANG=de_DE.UTF-8
    [ "$(printf '%s' "$(LC_ALL=$LANG locale decimal_point 2>/dev/null)")" = , ] ||
      { echo "the locale made here does not load"; exit 77; }
    ;;
  *) echo "usage: $0 DRIVER SCENARIO_DIR none|comma"; exit 2 ;;
esac
failed=0 n=0
for zs in "$dir"/*.zs; do
  n=$((n + 1))
  out=$("$here/run_scenario.sh" "$driver" "$zs" 2>&1) || {
    echo "FAIL $(basename "$zs"):"
    printf '%s\n' "$out" | head -n 20
    failed=$((failed + 1))
  }
done
echo "$((n - failed)) of $n scenarios give their transcripts in this locale"
[ "$failed" -eq 0 ]
