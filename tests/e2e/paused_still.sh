#!/usr/bin/env bash
# Behind the pause screen the level stands still, so its frames repeat exactly (and a window does
# not draw them again): a level of plain enemies and a boss level, paused by the pause button, look
# the same a second and two seconds later; unpaused, the same level moves over that second.
set -u
game=$1; out=$3/paused_still
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

printf '350 down 100 80\n351 up 100 80\n' > "$out/pause.txt"
for level in 0:1:2 0:1:10; do
  name=${level//:/-}
  rm -f "$out/$name.sqlite3"
  "$game" --headless --fixed-dt 0.016667 --seed 3 --play "$level" --prefs "$out/$name.sqlite3" --input-script "$out/pause.txt" \
    --frames 580 --screenshot "$out/$name-a.png@460" --screenshot "$out/$name-b.png@520" --screenshot "$out/$name-c.png@580" \
    --trace "$out/$name.jsonl" >/dev/null 2>&1 || fail "$level paused run exited $?"
  grep -q '"event":"paused"' "$out/$name.jsonl" || fail "$level was not paused"
  cmp -s "$out/$name-a.png" "$out/$name-b.png" || fail "$level moves behind the pause screen (frames 460 and 520 differ)"
  cmp -s "$out/$name-a.png" "$out/$name-c.png" || fail "$level moves behind the pause screen (frames 460 and 580 differ)"
done

rm -f "$out/playing.sqlite3"
"$game" --headless --fixed-dt 0.016667 --seed 3 --play 0:1:2 --prefs "$out/playing.sqlite3" --frames 520 \
  --screenshot "$out/playing-a.png@460" --screenshot "$out/playing-b.png@520" >/dev/null 2>&1 || fail "unpaused run exited $?"
cmp -s "$out/playing-a.png" "$out/playing-b.png" && fail "the unpaused level should move between frames 460 and 520"
echo ok
