#!/usr/bin/env bash
# run_fuzz.sh FUZZER DIR regressions|SECONDS: runs the kept failing inputs of DIR/regressions
# once each, or fuzzes from the seeds of DIR/corpus for SECONDS (in a scratch copy, so the
# repository's corpus stays as committed). A new failing input is left in the scratch folder and
# named in the output; copy it to DIR/regressions once fixed.
set -u
fuzzer=$1 dir=$2 what=$3
if [ "$what" = regressions ]; then
  inputs=("$dir"/regressions/*)
  [ -e "${inputs[0]}" ] || { echo "no regression inputs"; exit 0; }
  exec "$fuzzer" "${inputs[@]}"
fi
work=$(mktemp -d)
cp "$dir"/corpus/* "$work"/ 2>/dev/null
mkdir -p "$work/crashes"
"$fuzzer" -max_total_time="$what" -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$work/crashes/" "$work" 2>&1 | tail -n 15
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ]; then
  echo "the fuzzer found a failing input: $(ls "$work/crashes")  (kept in $work/crashes)"
  exit 1
fi
rm -rf "$work"
