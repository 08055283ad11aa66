#!/usr/bin/env bash
# The motion gallery: a clip frozen at three moments, coins in a tween sequence, a particle burst.
set -u
game=$1; check=$2; out=$3/motion
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }
"$game" --headless --fixed-dt 0.016667 --frames 40 --scene GalleryMotion \
  --screenshot "$out/motion_f12.png@12" --screenshot "$out/motion.png" || fail "run exited $?"
"$check" "$out/motion_f12.png" --min-colours 40 || fail "motion gallery looks blank"
pixel() { "$check" "$1" --pixel "$2" "$3" | sed -n 's/^pixel [0-9]* [0-9]* = //p'; }
# The first coin has left its start by frame 40 and the blob frozen at 0 ms stands on the floor.
[[ $(pixel "$out/motion_f12.png" 200 1180) != $(pixel "$out/motion.png" 200 1180) ]] || fail "coins did not move"
[[ $(pixel "$out/motion.png" 220 700) == "88 196 107 255" ]] || fail "the 0 ms blob should be on the floor: $(pixel "$out/motion.png" 220 700)"
echo ok
