#!/usr/bin/env bash
# The player's line over a plain field: the line's light core and dark outline, the start marker,
# the character inside its shield at the tip, and the figures of every player level below the field.
set -u
game=$1; check=$2; out=$3/line
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --fixed-dt 0.016667 --frames 30 --scene LineDemo --screenshot "$out/line.png" --log "$out/log.txt" \
  || fail "line run exited $?"
! grep -q '\[error\]' "$out/log.txt" || fail "errors in the log: $(grep '\[error\]' "$out/log.txt" | head -3)"
pixel() { "$check" "$out/line.png" --pixel "$1" "$2" | sed -n 's/^pixel [0-9]* [0-9]* = //p'; }
channel() { echo "$1" | cut -d' ' -f"$2"; }
# Canvas = (90 + x, 1650 - y) for game-area (x, y). The line runs up x = 150 from y = 500 to 650.
core=$(pixel 240 1070)
(( $(channel "$core" 1) > 230 && $(channel "$core" 2) > 230 )) || fail "the line's core should be light: $core"
edge=$(pixel 248 1070)
(( $(channel "$edge" 1) < 60 )) || fail "the line should have a dark outline: $edge"
marker=$(pixel 240 1150)
(( $(channel "$marker" 1) > 200 && $(channel "$marker" 2) < 120 )) || fail "the start marker's red centre should show: $marker"
free=$(pixel 800 1400)
[[ $free == "112 74 150 255" ]] || fail "the free area colour: $free"
"$check" "$out/line.png" --min-colours 40 >/dev/null || fail "line screenshot looks blank"
echo ok
