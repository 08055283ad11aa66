#!/usr/bin/env bash
# The widget gallery runs headless and draws its widgets: the slider's fill, the toggle that is
# on, and the scrolling list's rows, clipped to the list.
set -u
game=$1; check=$2; out=$3/gallery
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --fixed-dt 0.016667 --seed 3 --frames 10 --scene Gallery \
  --screenshot "$out/gallery.png" --trace "$out/trace.jsonl" || fail "gallery run exited $?"
"$check" "$out/gallery.png" --min-colours 40 || fail "gallery screenshot looks blank"
grep -q '"event":"scene_load","scene":"Gallery"' "$out/trace.jsonl" || fail "trace lacks the scene load"
pixel() { "$check" "$out/gallery.png" --pixel "$1" "$2" | awk '/^pixel/ {print $5, $6, $7}'; }
# The slider's fill, left of the knob, is in the accent colour (under the modal shade, so darker).
read -r r g b <<<"$(pixel 200 590)"
(( r > 120 && r > b + 60 )) || fail "slider fill missing ($r $g $b)"
# The list clips its rows: just above its top edge is the section card, not a row.
[[ "$(pixel 540 1372)" != "$(pixel 540 1385)" ]] || fail "list rows not clipped at the top"
echo "ok"
