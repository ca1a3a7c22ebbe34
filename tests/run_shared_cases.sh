#!/usr/bin/env bash
# run_shared_cases.sh DRIVER SHARED KIND: runs SHARED/cases/KIND-*.zs; skipped when absent.
set -u
driver=$1 shared=$2 kind=$3
[ -x "$shared/run-cases" ] || { echo "no shared cases at $shared"; exit 77; }
ls "$shared"/cases/"$kind"-*.zs >/dev/null 2>&1 || { echo "no $kind cases"; exit 77; }
"$shared/run-cases" "$driver" "$shared"/cases/"$kind"-*.zs
