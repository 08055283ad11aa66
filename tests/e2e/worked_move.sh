#!/usr/bin/env bash
# The worked move of the first level (cell size 10, start (450, 0), up, right, down), played
# headless from input scripts: the trace must show the captured piece, its share and score; the
# same script run twice gives byte-identical traces; swipes and keys (return passing the first
# tutorial box where the swipes tap) give the same level; and the final state hashes to the
# stored value, so any change in behaviour shows.
set -u
game=$1; check=$2; out=$3/worked_move
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
# The worked move needs a first level without enemies (the first capture then wins it), so it plays
# a copy of the content whose first episode starts with such a level; the shipped level 1 has a slime.
content=$out/content
rm -rf "$content" && cp -r "${PLONK_CONTENT_DIR:-$here/../../content}" "$content"
# Only episode 1: the packaged episodes load 0.09 s apart, and the script's frames assume one.
rm -f "$content"/Data/Episodes/*
cat > "$content/Data/Episodes/episode_1.json" <<'JSON'
{"episodeEndScoreBonus": 5000, "levels": [
 {"id": "worked_move", "goalFillRate": 60, "enemies": [], "gradientId": "meadow", "gridPatternName": "", "playerStartIndex": 6},
 {"id": "boss", "goalFillRate": 60, "enemies": [], "gradientId": "meadow", "gridPatternName": ""}]}
JSON
fail() { echo "FAIL: $*"; exit 1; }
GOLDEN_HASH=b447da6ca637a466

run() { # script, trace, prefs, extra args
  local script=$1 trace=$2 prefs=$3; shift 3
  rm -f "$prefs"*
  "$game" --headless --fixed-dt 0.016667 --seed 11 --play 0:1:1 --frames 420 --input-script "$here/scripts/$script" \
    --trace "$trace" --prefs "$prefs" --content "$content" "$@" 2>>"$out/stderr.txt" || fail "$script exited $?"
}
run worked_move_keys.txt "$out/keys1.jsonl" "$out/p1.sqlite3" --screenshot "$out/drawing.png@300" --screenshot "$out/complete.png@400"
run worked_move_keys.txt "$out/keys2.jsonl" "$out/p2.sqlite3"
run worked_move_swipes.txt "$out/swipes.jsonl" "$out/p3.sqlite3"

move=$(grep '"event":"move_completed"' "$out/keys1.jsonl") || fail "no completed move"
[[ $move == *'"captured":[[450.0,0.0],[450.0,500.0],[500.0,500.0],[500.0,0.0]]'* ]] || fail "captured piece: $move"
[[ $move == *'"points":[[450.0,0.0],[450.0,10.0],'* ]] || fail "line should start at (450, 0)"
[[ $move == *'[500.0,10.0],[500.0,0.0]]'* ]] || fail "line should end with the character at (500, 0)"
[[ $move == *'"score":200'* ]] || fail "move score: $move"
[[ $move == *'"move":0.0205761'* ]] || fail "move share should be 2.06 %: $move"
grep -q '"event":"move_started","x":450.0,"y":0.0' "$out/keys1.jsonl" || fail "move should start at (450, 0)"
# With no enemies on the field every enemy counts as caught: the first capture wins the level.
grep -q '"event":"level_complete","bonus":0,"score":200' "$out/keys1.jsonl" || fail "level should complete with score 200"

# The first run also took screenshots; apart from those lines the traces are identical.
grep -v '"event":"screenshot"' "$out/keys1.jsonl" > "$out/keys1.play.jsonl"
cmp -s "$out/keys1.play.jsonl" "$out/keys2.jsonl" || fail "two runs of the same script differ"
grep '"level_state"' "$out/keys1.jsonl" > "$out/a.txt"
grep '"level_state"' "$out/swipes.jsonl" > "$out/b.txt"
cmp -s "$out/a.txt" "$out/b.txt" || fail "swipes and keys should end in the same state"
grep -q "\"hash\":\"$GOLDEN_HASH\"" "$out/keys1.jsonl" || fail "final state hash changed: $(grep level_state "$out/keys1.jsonl")"
"$check" "$out/complete.png" --min-colours 30 >/dev/null || fail "level-complete screenshot looks blank"
echo ok
