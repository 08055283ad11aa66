#!/usr/bin/env bash
# Takes the store screenshots that the AppStream metadata lists (packaging/screenshots/), with the
# game itself: headless runs of three levels, steered by a fixed input script, each captured at
# frame 900. Usage: tools/store_screenshots.sh [GAME_BINARY] (default build/default/plonkwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/default/plonkwise}
out=$root/packaging/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Tap away the get-ready banner and the tutorial box, then steer round the field so that a few
# pieces are captured and a line is being drawn at frame 900.
cat >"$work/moves.txt" <<'MOVES'
200 tap
230 tap
260 key up
300 key right
330 key down
380 key left
420 key up
470 key left
500 key down
530 tap
560 key right
600 key up
640 key left
680 key down
720 key right
760 key up
800 key left
840 key down
MOVES

shot() { # name, level, seed
  "$game" --headless --fixed-dt 0.016667 --seed "$3" --play "$2" --frames 900 --input-script "$work/moves.txt" \
    --prefs "$work/$1.sqlite3" --screenshot "$out/$1.png@900" 2>/dev/null
}
mkdir -p "$out"
shot capture 0:1:1 1
shot episode-3 0:3:4 3
shot boss 0:1:10 2
ls -l "$out"
