#!/usr/bin/env bash
# The Debian package made from the build (CPack's DEB generator): lintian finds no error or
# warning in it, it declares the libraries and fonts the game needs, and its files, unpacked into
# an empty root, play a level from the package's own content.
set -u
build=$1; check=$2; out=$3/package
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.txt" 2>&1 || { tail -n 20 "$out/cpack.txt"; fail "cpack exited $?"; }
debs=("$out"/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}

lintian --fail-on error,warning "$deb" >"$out/lintian.txt" 2>&1 || fail "lintian: $(grep -v 'root privileges' "$out/lintian.txt" | head -n 10)"

depends=$(dpkg-deb -f "$deb" Depends)
for need in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libcurl4 libfribidi0 \
            libpcre2-8-0 fonts-noto-core; do
  [[ $depends == *"$need"* ]] || fail "Depends lacks $need: $depends"
done
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "not in the games section"

root=$out/root
dpkg-deb -x "$deb" "$root" || fail "cannot unpack the package"
[[ -f $root/usr/share/applications/com.trevonk.plonkwise.desktop ]] || fail "the package has no launcher"
mkdir -p "$out/run" && cd "$out/run" || fail "no run folder"
env -u PLONK_CONTENT_DIR "$root/usr/games/plonkwise" --headless --fixed-dt 0.016667 --seed 1 --play 0:1:1 --frames 400 \
  --input-script "$here/scripts/smoke_moves.txt" --trace trace.jsonl --prefs prefs.sqlite3 --log log.txt \
  --screenshot level.png >stdout.txt 2>stderr.txt || fail "the packaged game exited $? ($(tail -n 2 stderr.txt))"
grep -qxF "[info] Content from $root/usr/share/games/plonkwise" log.txt || fail "content not read from the package: $(grep 'Content from' log.txt)"
grep -q '^\[error\]' log.txt && fail "errors in the log: $(grep '^\[error\]' log.txt | head -n 3)"
grep -q '"event":"move_completed"' trace.jsonl || fail "no move was completed in the level"
"$check" level.png --min-colours 40 >/dev/null || fail "the level screenshot looks blank"
echo "ok"
