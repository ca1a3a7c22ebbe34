#!/usr/bin/env bash
# Every text marked in src/ has its English translation: lupdate, run over the sources into a
# copy of translations/zazu_en.ts, finds no text the file lacks (it would come in unfinished),
# none the sources no longer use (vanished), and no translation left unfinished or empty.
#   check_translations.sh LUPDATE SOURCE_DIR
set -u
lupdate=$1 src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp "$src/translations/zazu_en.ts" "$tmp/zazu_en.ts"
"$lupdate" -tr-function-alias QT_TRANSLATE_NOOP+=ZAZU_TEXT -source-language ja -target-language en \
  -locations none "$src/src" -ts "$tmp/zazu_en.ts" >"$tmp/lupdate.log" 2>&1 || { cat "$tmp/lupdate.log"; fail "lupdate failed"; }
grep -q 'Found [0-9]* source text(s) (0 new and' "$tmp/lupdate.log" ||
  { cat "$tmp/lupdate.log"; fail "texts marked in src/ are missing from translations/zazu_en.ts (tools/update_translations.sh)"; }
# Warnings of lupdate name marks it could not read.
if grep -E 'warning|Cannot|Unterminated|Discarding' "$tmp/lupdate.log"; then fail "lupdate warned"; fi
if grep -n -B3 'type="unfinished"' "$tmp/zazu_en.ts"; then fail "untranslated texts"; fi
if grep -n -B3 'type="vanished"\|type="obsolete"' "$tmp/zazu_en.ts"; then fail "translations of texts no longer used"; fi
if grep -n -B3 '<translation></translation>\|<translation/>' "$tmp/zazu_en.ts"; then fail "empty translations"; fi
# The file is as lupdate keeps it: the check's run changed nothing in it.
cmp -s "$tmp/zazu_en.ts" "$src/translations/zazu_en.ts" || {
  diff "$src/translations/zazu_en.ts" "$tmp/zazu_en.ts" | head -20; fail "translations/zazu_en.ts is not as lupdate writes it"; }
n=$(grep -c '<message>' "$tmp/zazu_en.ts")
echo "all $n marked texts are translated"
