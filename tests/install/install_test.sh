#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands where; moves the installed tree
# and checks the launcher against a stand-in game (arguments, working folder, sounds, errors);
# then starts the real installed game the way a person would, by name from PATH, under Xvfb,
# and quits it with Escape. The paths have spaces and non-ASCII letters in them on purpose.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1 src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix="$tmp/pre fix 接頭"
# Run from the repository's root, as a person would: the install writes under the build folder
# and the prefix only, so the checkout's state is the same after it as before.
tree_state() { git -C "$src" status --porcelain --untracked-files=all; }
check_tree=0
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  check_tree=1
  tree_before=$(tree_state)
else
  echo "$src is not a git checkout: what the install leaves in it is not checked"
fi
(cd "$src" && cmake --install "$build" --prefix "$prefix") >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; fail "cmake --install failed"; }
if [ "$check_tree" = 1 ]; then
  tree_after=$(tree_state)
  [ "$tree_after" = "$tree_before" ] ||
    fail "the install changed the source tree: $(diff <(echo "$tree_before") <(echo "$tree_after") | grep '^[<>]')"
fi

# ---- the layout
sounds=(その他.wav 禁止.wav 駒打音.wav BGM.wav)
sizes=(48 64 128 256)
metainfo=share/metainfo/example.zazu.zazu.metainfo.xml
expected=(bin/zazu libexec/zazu/zazu share/applications/zazu.desktop share/zazu/zazu-variant.ini share/zazu/zazu_en.qm
          share/icons/hicolor/scalable/apps/zazu.svg "$metainfo" share/man/man6/zazu.6)
for s in "${sounds[@]}"; do expected+=("share/zazu/sounds/$s"); done
for n in "${sizes[@]}"; do expected+=("share/icons/hicolor/${n}x${n}/apps/zazu.png"); done
for f in "${expected[@]}"; do
  [ -f "$prefix/$f" ] || fail "the install lacks $f"
done
[ "$(ls -A "$prefix/bin")" = zazu ] || fail "bin holds more than the launcher: $(ls -A "$prefix/bin")"
[ -x "$prefix/bin/zazu" ] || fail "the launcher is not executable"
[ -x "$prefix/libexec/zazu/zazu" ] || fail "the game is not executable"
[ "$(head -n 1 "$prefix/bin/zazu")" = "#!/bin/sh" ] || fail "the launcher is not a sh script"
sh -n "$prefix/bin/zazu" || fail "the launcher does not parse"
for s in "${sounds[@]}"; do
  cmp -s "$src/assets/sounds/$s" "$prefix/share/zazu/sounds/$s" || fail "the installed $s differs"
done

# The installed game finds the engine's rules file the install put beside its data: of the places
# the program names for it, one, taken from the program's folder, is the installed file.
game_dir="$prefix/libexec/zazu"
found=
while IFS= read -r place; do
  case $place in /*) ;; *) place="$game_dir/$place" ;; esac
  cmp -s "$place" "$prefix/share/zazu/zazu-variant.ini" && found=$place
done < <(grep -aoE '[^[:cntrl:]"]*zazu-variant\.ini' "$game_dir/zazu" | sort -u)
[ -n "$found" ] || fail "the installed game names no place of its rules file that holds the installed one"
# And its English translation the same way.
found=
while IFS= read -r place; do
  case $place in /*) ;; *) place="$game_dir/$place" ;; esac
  cmp -s "$place" "$prefix/share/zazu/zazu_en.qm" && found=$place
done < <(grep -aoE '[^[:cntrl:]"]*zazu_en\.qm' "$game_dir/zazu" | sort -u)
[ -n "$found" ] || fail "the installed game names no place of its translation that holds the installed one"
cmp -s "$build/zazu_en.qm" "$prefix/share/zazu/zazu_en.qm" || fail "the installed translation differs from the build's"

# The desktop entry, the software centres' description and the manual page pass their own
# validators with no error and no warning.
entry="$prefix/share/applications/zazu.desktop"
out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "the desktop entry does not validate: $out"
out=$(appstreamcli validate --no-net "$prefix/$metainfo" 2>&1)
rc=$?
[ "$rc" -eq 0 ] && ! grep -qE '^[EW]: ' <<<"$out" || fail "the metainfo does not validate: $out"
grep -qxF '  <launchable type="desktop-id">zazu.desktop</launchable>' "$prefix/$metainfo" ||
  fail "the metainfo does not name the desktop entry as its launchable"
# Each screenshot it names lies in docs/screenshots with the size it states: the zoom-2 source
# twice the size of its zoom-1 thumbnail.
shots=0
while read -r type width height scale name; do
  got=$(identify -format '%w %h' "$src/docs/screenshots/$name" 2>/dev/null) ||
    fail "the metainfo names the screenshot $name, which docs/screenshots lacks"
  [ "$got" = "$width $height" ] || fail "the screenshot $name is $got, the metainfo says $width $height"
  case $type:$scale in
    source:2) [ -f "$src/docs/screenshots/${name%@2x.png}.png" ] || fail "$name has no 1x picture" ;;
    thumbnail:1) ;;
    *) fail "the screenshot $name is a $type at scale $scale" ;;
  esac
  shots=$((shots + 1))
done < <(sed -nE 's|.*<image type="([a-z]+)" width="([0-9]+)" height="([0-9]+)"( scale="([0-9])")?>https://[^<]*/docs/screenshots/([^/<]+)</image>.*|\1 \2 \3 \5 \6|p' \
           "$prefix/$metainfo" | awk '{ if (NF == 4) { $5 = $4; $4 = 1 } print }')
[ "$shots" -eq "$(grep -c '<image ' "$prefix/$metainfo")" ] && [ "$shots" -ge 2 ] ||
  fail "the metainfo's screenshots are not all in docs/screenshots ($shots read)"
# (read from standard input: preconv would name a path of non-ASCII letters in a line troff refuses)
out=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -Kutf8 -ww -z <"$prefix/share/man/man6/zazu.6" 2>&1) && [ -z "$out" ] ||
  fail "the manual page has faults: $out"
# Exec names the installed launcher by its absolute path (quoted: the prefix has a blank), so the
# entry works without the prefix's bin on the PATH.
grep -qxF "Exec=\"$prefix/bin/zazu\"" "$entry" || fail "the desktop entry's Exec is '$(grep ^Exec= "$entry")'"
for line in Type=Application Name=zazu Icon=zazu Terminal=false "Categories=Game;BoardGame;"; do
  grep -qxF "$line" "$entry" || fail "the desktop entry lacks $line"
done

for n in "${sizes[@]}"; do
  png="$prefix/share/icons/hicolor/${n}x${n}/apps/zazu.png"
  got=$(identify -format '%w %h %A' "$png") || fail "identify cannot read $png"
  case $got in
    "$n $n True" | "$n $n Blend") ;;
    *) fail "the ${n}x${n} icon is '$got', not $n x $n with transparency" ;;
  esac
  # Transparent around the piece, opaque in its middle.
  alpha=$(convert "$png" -format "%[fx:p{0,0}.a] %[fx:p{$((n / 2)),$((n / 2))}.a]" info:)
  [ "$alpha" = "0 1" ] || fail "the ${n}x${n} icon's corner and centre have alpha '$alpha', not '0 1'"
done
svg="$prefix/share/icons/hicolor/scalable/apps/zazu.svg"
grep -q '<svg ' "$svg" && grep -q '</svg>' "$svg" || fail "zazu.svg is not an SVG"
echo "the layout is complete"

# ---- the launcher, in a moved tree, against a stand-in that reports what it was given
moved="$tmp/moved ツリー"
mv "$prefix" "$moved"
stand="$tmp/stand in"
cp -a "$moved" "$stand"
cat >"$stand/libexec/zazu/zazu" <<'EOF'
#!/bin/sh
pwd -P >"$STAND_OUT/cwd"
printf '%s\0' "$@" >"$STAND_OUT/args"
exit 7
EOF
data="$tmp/data データ"
mkdir -p "$data/zazu"
# A sound already in the folder is the player's and stays as it is.
printf 'mine' >"$data/zazu/駒打音.wav"
args=("two words" "" "非ASCII 名前" '$HOME * "q"' "--flag")
STAND_OUT=$tmp HOME="$tmp/nohome" XDG_DATA_HOME="$data" "$stand/bin/zazu" "${args[@]}" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 7 ] || { cat "$tmp/err"; fail "the launcher ended with $rc, not the game's 7"; }
[ "$(cat "$tmp/cwd")" = "$(cd "$data/zazu" && pwd -P)" ] || fail "the game ran in $(cat "$tmp/cwd")"
printf '%s\0' "${args[@]}" | cmp -s - "$tmp/args" || fail "the game did not get its arguments as given"
for s in その他.wav 禁止.wav BGM.wav; do
  cmp -s "$src/assets/sounds/$s" "$data/zazu/$s" || fail "the launcher did not copy $s"
done
[ "$(cat "$data/zazu/駒打音.wav")" = mine ] || fail "the launcher replaced a sound that was there"
[ -z "$(find "$data/zazu" -name '.*')" ] || fail "the launcher left passing files: $(ls -A "$data/zazu")"
[ ! -e "$tmp/nohome" ] || fail "the launcher used HOME although XDG_DATA_HOME was set"
# Without XDG_DATA_HOME the folder is under HOME.
rm -f "$tmp/cwd"
(unset XDG_DATA_HOME; STAND_OUT=$tmp HOME="$tmp/home ホーム" "$stand/bin/zazu" 2>"$tmp/err")
[ "$(cat "$tmp/cwd" 2>/dev/null)" = "$tmp/home ホーム/.local/share/zazu" ] ||
  { cat "$tmp/err"; fail "without XDG_DATA_HOME the game ran in '$(cat "$tmp/cwd" 2>/dev/null)'"; }

# The errors: a folder that cannot be made, and a game that is not there.
printf 'x' >"$tmp/a file"
rm -f "$tmp/cwd"
STAND_OUT=$tmp HOME="$tmp" XDG_DATA_HOME="$tmp/a file" "$stand/bin/zazu" 2>"$tmp/err"
rc=$?
[ "$rc" -ne 0 ] && [ ! -e "$tmp/cwd" ] || fail "the launcher went on without its folder (status $rc)"
grep -qF "cannot make the folder $tmp/a file/zazu" "$tmp/err" || fail "no clear message: $(cat "$tmp/err")"
rm "$stand/libexec/zazu/zazu"
STAND_OUT=$tmp HOME="$tmp" XDG_DATA_HOME="$data" "$stand/bin/zazu" 2>"$tmp/err"
rc=$?
[ "$rc" -ne 0 ] && grep -qF "the game program is missing" "$tmp/err" ||
  fail "a missing game gave status $rc and '$(cat "$tmp/err")'"
echo "the launcher passes arguments, makes and fills its folder and reports its errors"

# ---- the real game, started by name from PATH through a link, under Xvfb
for t in xvfb-run xdotool; do
  command -v "$t" >/dev/null || { echo "$t is missing"; exit 77; }
done
mkdir "$tmp/path dir"
ln -s "$moved/bin/zazu" "$tmp/path dir/zazu"
real="$tmp/real データ"
cat >"$tmp/inner.sh" <<'INNER'
set -u
tmp=$1 moved=$2 real=$3 src=$4
fail() { echo "FAIL: $*"; exit 1; }
# No sound card here: SDL's dummy driver stands in, so start-up shows no warning box.
(cd / && PATH="$tmp/path dir:$PATH" HOME="$tmp/home ホーム" XDG_DATA_HOME="$real" SDL_AUDIODRIVER=dummy \
   exec zazu) 2>"$tmp/game.stderr" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "Ravaro zazu" | head -n 1)
[ -n "$wid" ] || { cat "$tmp/game.stderr"; kill "$pid" 2>/dev/null; fail "no window appeared"; }
# The launcher's process became the game, running from the moved tree in its folder.
[ "$(readlink "/proc/$pid/exe")" = "$moved/libexec/zazu/zazu" ] ||
  fail "the window belongs to $(readlink "/proc/$pid/exe")"
[ "$(readlink "/proc/$pid/cwd")" = "$real/zazu" ] || fail "the game runs in $(readlink "/proc/$pid/cwd")"
for s in その他.wav 禁止.wav 駒打音.wav BGM.wav; do
  cmp -s "$src/assets/sounds/$s" "$real/zazu/$s" || fail "the working folder lacks $s"
done
for i in $(seq 1 50); do
  [ -f "$real/zazu/Ravarozazu.ini" ] && break
  sleep 0.1
done
[ -f "$real/zazu/Ravarozazu.ini" ] || fail "the game wrote no Ravarozazu.ini in its folder"
echo "the window is up; the working folder holds: $(cd "$real/zazu" && ls | tr '\n' ' ')"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers Escape
for i in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then kill "$pid"; fail "Escape did not end the game"; fi
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || { cat "$tmp/game.stderr"; fail "the game ended with status $rc"; }
echo "Escape ended the game"
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$tmp/inner.sh" "$tmp" "$moved" "$real" "$src"
