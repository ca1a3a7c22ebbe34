#!/usr/bin/env bash
# The Debian package's sources agree with the rest of the tree: its Build-Depends are the set-up's
# list of packages, whatever versions they name (so `apt-get build-dep ./` also prepares ./setup.sh, and the set-up what the
# package's build needs), and the version in debian/changelog is the newest release of the
# metainfo and the version the manual page names.
#   packaging_test.sh SOURCE_DIR
set -u
src=$1
fail() { echo "FAIL: $*"; exit 1; }

setup_list=$(sed -n '/^packages=(/,/)/p' "$src/setup.sh" | tr -d '()' | sed 's/^packages=//' | tr ' ' '\n' |
             grep -v '^$' | sort)
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$src/debian/control" | grep -v '^#' |
                sed -e 's/^Build-Depends://' -e '/^[A-Z][A-Za-z-]*:/d' | tr ',' '\n' | sed 's/^ *//; s/ *(.*$//; s/ *$//' |
                grep -v '^$' | grep -vx 'debhelper-compat' | sort)
[ -n "$setup_list" ] || fail "no package list read from setup.sh"
[ "$setup_list" = "$build_depends" ] ||
  fail "Build-Depends and the set-up's list differ: $(diff <(echo "$setup_list") <(echo "$build_depends") | grep '^[<>]' | tr '\n' ' ')"

version=$(sed -nE '1s/^zazu \(([^)]+)\) .*/\1/p' "$src/debian/changelog")
[ -n "$version" ] || fail "debian/changelog does not begin with a zazu entry"
release=$(grep -m 1 -oE '<release version="[^"]+"' "$src/tools/launcher/example.zazu.zazu.metainfo.xml" | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metainfo's newest release is '$release', debian/changelog's version $version"
grep -qE "^\.TH ZAZU 6 [0-9-]+ \"zazu $version\" " "$src/docs/zazu.6" ||
  fail "the manual page does not name version $version: $(grep '^\.TH' "$src/docs/zazu.6")"
echo "debian/control, setup.sh, debian/changelog, the metainfo and the manual page agree (version $version)"
