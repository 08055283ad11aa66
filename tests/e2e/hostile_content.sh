#!/usr/bin/env bash
# Broken or hostile packaged content keeps the game running and the level playable: each case is a
# copy of the shipped content with one file changed, played headless for a few hundred frames with
# a move; the run must end with exit 0 (no hang: a time limit guards it), log the warning or error
# that names the file, and still complete the move.
set -u
game=$1; out=$3/hostile_content
here=$(cd "$(dirname "$0")" && pwd)
shipped=$(cd "$here/../../content" && pwd)
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

printf '230 key down\n' >"$out/move.txt"

# case name | file under content/ | sed expression | text the log must hold (the huge coin count
# needs no message: the sanitizer build stops on a float that does not fit an int)
cases=(
  "huge speed|Data/player_setup.json|s/\"movementSpeed\": 10,/\"movementSpeed\": 1e30,/|Data/player_setup: player level 0: \"movementSpeed\" 1e+30 is outside 1..100; using 100"
  "huge coins|Data/globals.json|s/\"initialCoinsAmount\": 100/\"initialCoinsAmount\": 1e300/|"
  "level off the field|Data/Episodes/episode_1.json|0,/\"startX\": 230,/s//\"startX\": 1e12,/|level \"e1_l2\", enemy 0: \"startX\" 1e+12 is outside 0..900; using 900"
  "goal below one|Data/Episodes/episode_1.json|0,/\"goalFillRate\": 62/s//\"goalFillRate\": -5/|\"goalFillRate\" -5 is outside 1..95; using 1"
  "garbage after the JSON|Data/items.json|\$s/\$/\\x00{\"garbage\": /|Data/items"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name file expr expect <<<"$entry"
  dir="$out/${name// /_}"
  mkdir -p "$dir"
  cp -r "$shipped" "$dir/content"
  sed -i "$expr" "$dir/content/$file"
  cmp -s "$shipped/$file" "$dir/content/$file" && fail "$name: the sed expression changed nothing in $file"
  timeout 120 "$game" --headless --fixed-dt 0.016667 --seed 3 --frames 420 --content "$dir/content" --play 0:1:2 \
    --input-script "$out/move.txt" --trace "$dir/trace.jsonl" --prefs "$dir/prefs.sqlite3" --log "$dir/log.txt" \
    2>"$dir/stderr.txt"
  rc=$?
  [[ $rc == 0 ]] || fail "$name: exit $rc (124 is the time limit)"
  grep -q '"event":"move_started"' "$dir/trace.jsonl" || fail "$name: the character never set off"
  if [[ -n $expect ]]; then
    grep -qF -- "$expect" "$dir/log.txt" || fail "$name: the log does not say \"$expect\""
  fi
  echo "$name: played on"
done
echo ok
