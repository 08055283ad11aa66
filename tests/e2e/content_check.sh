#!/usr/bin/env bash
# The content check runs when the game starts: with the shipped content the log has no warning or
# error at all; with a copy in which a boss names a second form that does not exist and a sound of
# a move is gone, the log names each file and the missing name.
set -u
game=$1; out=$3/content_check
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --fixed-dt 0.016667 --frames 60 --play 0:1:10 --prefs "$out/shipped.sqlite3" 2>"$out/shipped.log" >/dev/null ||
  fail "shipped content: exit $?"
grep -E '^\[(warning|error)\]' "$out/shipped.log" && fail "the shipped content raises the lines above"

content=$out/content
rm -rf "$content" && cp -r "${PLONK_CONTENT_DIR:-$here/../../content}" "$content"
sed -i 's/"mothPrefab": "MothBoss"/"mothPrefab": "NoSuchMoth"/' "$content/Templates/MaggotBoss.json"
rm "$content/Sounds/CompleteLine.wav"
"$game" --headless --fixed-dt 0.016667 --frames 5 --content "$content" --prefs "$out/broken.sqlite3" 2>"$out/broken.log" >/dev/null ||
  fail "broken content: exit $?"
grep -qF '[error] Content check: Templates/MaggotBoss.json: "mothPrefab" names template "NoSuchMoth", which does not exist' "$out/broken.log" ||
  fail "no error for the boss's second form: $(grep 'Content check' "$out/broken.log")"
grep -qF '[error] Content check: Sounds/CompleteLine.wav: missing (nor .ogg); the code plays it as a sound effect' "$out/broken.log" ||
  fail "no error for the missing sound: $(grep 'Content check' "$out/broken.log")"
[[ $(grep -c 'Content check' "$out/broken.log") == 2 ]] || fail "more errors than the two breakages: $(grep 'Content check' "$out/broken.log")"
echo ok
