#!/usr/bin/env bash
# Progress lasts: a fresh run leaves the save text in the store, starting with the shipped coins
# and boosters; the hero tutorial shown in that run is saved at once and does not show again when
# the game is started a second time on the same store; and the save points (the first start, every
# scene change, the tutorial, the window losing the focus, the end of the run) are in the trace.
# The store is read with the sqlite3 command-line tool.
set -u
game=$1; out=$3/progress_saves
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }
command -v sqlite3 >/dev/null || fail "the sqlite3 command-line tool is missing (scripts/setup installs it)"

store=$out/prefs.sqlite3
rm -f "$store"* "$out"/*.jsonl "$out"/*.log
# The hero tutorial shows about 3.5 s in; the window loses the focus once near the end.
printf '280 focus_lost\n' >"$out/input.txt"
run() { # name
  "$game" --headless --fixed-dt 0.016667 --seed 5 --play 0:1:1 --frames 330 --prefs "$store" --input-script "$out/input.txt" \
    --trace "$out/$1.jsonl" --log "$out/$1.log" 2>"$out/$1.stderr" || fail "$1 run exited $?"
  if grep -E '^\[(warning|error)\]' "$out/$1.log"; then fail "$1 run: the lines above"; fi
}
saves() { grep '"event":"progress_saved"' "$out/$1.jsonl" | sed 's/.*"reason":"\([a-z_]*\)".*/\1/' | tr '\n' ' '; }
saveText() { sqlite3 "$store" "SELECT value FROM preferences WHERE key = 'SAVE_DATA'"; }

run first
text=$(saveText)
[[ $text == '{"CoinsAmount":100,"FreeStyleSwipe":3,"Invulnerability":3,"SlowdownEnemies":3'* ]] || fail "save text: $text"
[[ $text == *'"seenTutorial":1,'* ]] || fail "the hero tutorial was not saved as seen: $text"
grep -q '"event":"screen_shown","box":"tutorial hero","screen":"Tutorial"' "$out/first.jsonl" || fail "the first run shows no hero tutorial"
[[ $(saves first) == "migration scene_change tutorial_seen background scene_change quit " ]] || fail "first run's saves: $(saves first)"
grep -q '^\[info\] Migrating android data from player prefs to cloud saves' "$out/first.log" || fail "no migration on a fresh store"

run second
grep -q '"screen":"Tutorial"' "$out/second.jsonl" && fail "the second launch shows a tutorial again: $(grep Tutorial "$out/second.jsonl")"
grep -q '"event":"screen_shown","screen":"GetReady"' "$out/second.jsonl" || fail "the second launch never reached the level"
grep -q '^\[info\] Loading android save data from disk' "$out/second.log" || fail "the second launch did not load the save text"
[[ $(saves second) == "scene_change background scene_change quit " ]] || fail "second run's saves: $(saves second)"
[[ $(saveText) == "$text" ]] || fail "the second run changed the save text: $(saveText)"
echo ok
