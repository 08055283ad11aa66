#!/usr/bin/env bash
# Every level of the regular tier loads and survives a scripted play: the game exits with 0, the
# trace reports the level it was asked for, no living enemy ends outside the field, and the log
# shows no warning or error (a broken episode file, a missing template or sound) and no sanitizer
# report.
set -u
game=$1; out=$3/all_levels_smoke
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
FRAMES=${PLONK_SMOKE_FRAMES:-900}

one() { # episode level
  local e=$1 l=$2 tag=e$1_l$2
  rm -f "$out/$tag.sqlite3"*
  "$game" --headless --fixed-dt 0.016667 --seed $((e * 100 + l)) --frames "$FRAMES" --play "0:$e:$l" \
    --input-script "$here/scripts/smoke_moves.txt" --trace "$out/$tag.jsonl" --prefs "$out/$tag.sqlite3" \
    2>"$out/$tag.log"
  local rc=$?
  [[ $rc == 0 ]] || { echo "FAIL $tag: exited $rc"; return 1; }
  grep -q "\"event\":\"level_loaded\".*\"episode\":$e,.*\"level\":$l," "$out/$tag.jsonl" ||
    { echo "FAIL $tag: no level_loaded for episode $e level $l"; return 1; }
  grep -q '"event":"level_state".*"enemiesOutside":0' "$out/$tag.jsonl" ||
    { echo "FAIL $tag: an enemy ended outside the field: $(grep level_state "$out/$tag.jsonl")"; return 1; }
  if grep -E "^\[(warning|error)\]|runtime error:|AddressSanitizer" "$out/$tag.log" | head -3 | grep .; then
    echo "FAIL $tag: see $out/$tag.log"; return 1
  fi
  return 0
}
export -f one
export game out here FRAMES

start=$SECONDS
# Four levels at a time: each run is single-threaded and short.
for e in 1 2 3 4 5 6; do for l in 1 2 3 4 5 6 7 8 9 10; do echo "$e $l"; done; done |
  xargs -P 4 -n 2 bash -c 'one "$0" "$1"' > "$out/results.txt"
status=$?
cat "$out/results.txt"
[[ $status == 0 ]] || { echo "FAIL: $(grep -c FAIL "$out/results.txt") levels failed"; exit 1; }
echo "ok: 60 levels in $((SECONDS - start)) s"
