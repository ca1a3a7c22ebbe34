#!/usr/bin/env bash
# Brings translations/zazu_en.ts up to date with the texts marked in src/ (translate() and
# ZAZU_TEXT, texts/texts.h): new texts come in unfinished, texts no longer used go. Translate the
# new ones (Qt Linguist, or by hand in the file), then build: lrelease makes zazu_en.qm.
#   tools/update_translations.sh [LUPDATE]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${1:-/usr/lib/qt6/bin/lupdate}
exec "$lupdate" -silent -tr-function-alias QT_TRANSLATE_NOOP+=ZAZU_TEXT -source-language ja -target-language en \
  -locations none -no-obsolete "$here/src" -ts "$here/translations/zazu_en.ts"
