#!/usr/bin/env bash
# A field over the episode picture after five captures: captured cells show the picture, the free
# area shows the gradient colour and the cut lines stay drawn.
set -u
game=$1; check=$2; out=$3/field
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --fixed-dt 0.016667 --frames 190 --scene Field --screenshot "$out/field.png" --screenshot "$out/bounce.png@36" \
  --trace "$out/trace.jsonl" || fail "field run exited $?"
[[ $(grep -c '"event":"capture"' "$out/trace.jsonl") == 5 ]] || fail "expected five captures"
pixel() { "$check" "$out/field.png" --pixel "$1" "$2" | sed -n 's/^pixel [0-9]* [0-9]* = //p'; }
# Canvas = (90 + x, 1650 - y) for game-area (x, y).
[[ $(pixel 790 520) == "255 216 74 255" ]] || fail "the sun of the picture should show in the captured top-right corner: $(pixel 790 520)"
[[ $(pixel 540 950) == "112 73 150 255" ]] || fail "the free area should have the gradient colour: $(pixel 540 950)"
[[ $(pixel 540 1300) == "255 244 214 255" ]] || fail "the first cut line should stay drawn: $(pixel 540 1300)"
"$check" "$out/field.png" --min-colours 20 >/dev/null || fail "field screenshot looks blank"
echo ok
