#!/usr/bin/env bash
# The install rules: `cmake --install` of the build into a staging prefix puts the binary, the
# content, the launcher, the icons, the AppStream metadata and the manual page in place; the
# launcher and the metadata pass Debian's validators, the manual page reads without warnings, every
# icon has the size its folder says, and the metadata's screenshots are the committed ones. The
# staged binary, started away from the source tree and without --content, plays a level from
# its own copy of the content.
set -u
build=$1; check=$2; out=$3/install
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

stage=$out/stage
cmake --install "$build" --prefix "$stage" >"$out/install.txt" 2>&1 || { cat "$out/install.txt"; fail "cmake --install exited $?"; }

app_id=com.trevonk.plonkwise
desktop=$stage/share/applications/$app_id.desktop
metainfo=$stage/share/metainfo/$app_id.metainfo.xml
manual=$stage/share/man/man6/plonkwise.6.gz
data=$stage/share/games/plonkwise
for f in "$stage/games/plonkwise" "$desktop" "$metainfo" "$manual" "$data/settings.json" "$data/Data/globals.json" \
         "$stage/share/icons/hicolor/scalable/apps/plonkwise.svg" "$stage/share/doc/plonkwise/copyright"; do
  [[ -f $f ]] || fail "not installed: ${f#"$stage"/}"
done
[[ -x $stage/games/plonkwise ]] || fail "the installed binary is not executable"
# The content folder is the whole shipped content, as the game reads it from the source tree.
(cd "$source_dir/content" && find . -type f ! -name README.md | sort) >"$out/source_files.txt"
(cd "$data" && find . -type f | sort) >"$out/installed_files.txt"
diff -q "$out/source_files.txt" "$out/installed_files.txt" >/dev/null || fail "installed content differs from content/: $(diff "$out/source_files.txt" "$out/installed_files.txt" | head -n 5)"

# Validators: no errors, and no warnings either.
desktop-file-validate "$desktop" >"$out/desktop.txt" 2>&1 || fail "desktop-file-validate: $(cat "$out/desktop.txt")"
[[ -s $out/desktop.txt ]] && fail "desktop-file-validate: $(cat "$out/desktop.txt")"
appstreamcli validate --no-net --pedantic "$metainfo" >"$out/appstream.txt" 2>&1 || fail "appstreamcli validate: $(cat "$out/appstream.txt")"
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>"$out/man_warnings.txt" >/dev/null \
  || fail "man could not read the manual page"
[[ -s $out/man_warnings.txt ]] && fail "manual page warnings: $(head -n 3 "$out/man_warnings.txt")"
zcat "$manual" | grep -qF '\-\-play' || fail "the manual page lacks the command line"

# The launcher names the installed program and an installed icon.
[[ $(sed -n 's/^Exec=//p' "$desktop") == plonkwise ]] || fail "Exec is not the installed program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 24 32 48 64 128 256 512; do
  png=$stage/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [[ -f $png ]] || fail "no ${size}x${size} icon"
  "$check" "$png" | grep -q "^size ${size}x${size} " || fail "the ${size}x${size} icon is $("$check" "$png" | head -n 1)"
done

# Every screenshot the metadata lists is one the game took (packaging/screenshots), of the size stated.
shots=$(grep -o '<image[^>]*>[^<]*' "$metainfo")
[[ -n $shots ]] || fail "the metadata lists no screenshots"
while read -r line; do
  name=${line##*/}; w=$(sed -n 's/.*width="\([0-9]*\)".*/\1/p' <<<"$line"); h=$(sed -n 's/.*height="\([0-9]*\)".*/\1/p' <<<"$line")
  png=$source_dir/packaging/screenshots/$name
  [[ -f $png ]] || fail "screenshot $name is not in packaging/screenshots"
  "$check" "$png" --min-colours 40 | grep -q "^size ${w}x${h} " || fail "screenshot $name is not ${w}x${h} or looks blank"
done <<<"$shots"

# A level played by the staged binary, from a folder outside the source tree and without
# --content: the log names the staged content, and the level runs as from the build folder.
mkdir -p "$out/run" && cd "$out/run" || fail "no run folder"
env -u PLONK_CONTENT_DIR "$stage/games/plonkwise" --headless --fixed-dt 0.016667 --seed 1 --play 0:1:1 --frames 600 \
  --input-script "$here/scripts/smoke_moves.txt" --trace trace.jsonl --prefs prefs.sqlite3 --log log.txt \
  --screenshot level.png >stdout.txt 2>stderr.txt || fail "the installed game exited $? ($(tail -n 2 stderr.txt))"
grep -qxF "[info] Content from $data" log.txt || fail "content not read from the staged data folder: $(grep 'Content from' log.txt)"
grep -q '^\[error\]' log.txt && fail "errors in the log: $(grep '^\[error\]' log.txt | head -n 3)"
grep -q '"event":"scene_load","scene":"GameScene"' trace.jsonl || fail "the level was not loaded"
grep -q '"event":"move_completed"' trace.jsonl || fail "no move was completed in the level"
"$check" level.png --min-colours 40 >/dev/null || fail "the level screenshot looks blank"
echo "ok"
